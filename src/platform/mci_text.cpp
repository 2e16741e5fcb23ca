/*
 * Builds a new string, handing the text between each closed pair of quotes to the callback.
 */
#include "platform/mci_text.h"

namespace platform {

std::wstring rewrite_quoted(std::wstring_view command,
                            const std::function<std::wstring(const std::wstring&)>& rewrite) {
  std::wstring out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t open = command.find(L'"', at);
    const std::size_t close = open == std::wstring_view::npos ? open : command.find(L'"', open + 1);
    // With no further quote, or an unmatched one, the tail is copied as it stands: play "a" "b
    // gives play "<rewritten a>" "b.
    if (close == std::wstring_view::npos) break;
    out += command.substr(at, open + 1 - at);
    out += rewrite(std::wstring(command.substr(open + 1, close - open - 1)));
    out += L'"';
    at = close + 1;
  }
  out += command.substr(at);
  return out;
}

}  // namespace platform
