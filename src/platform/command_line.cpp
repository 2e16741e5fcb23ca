#include "platform/command_line.h"

namespace platform {

namespace {
constexpr bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }
}  // namespace

std::wstring command_tail(std::wstring_view line) {
  std::size_t i = 0;
  if (!line.empty() && line.front() == L'"') {
    const std::size_t close = line.find(L'"', 1);
    i = close == std::wstring_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !is_blank(line[i])) ++i;
  }
  while (i < line.size() && is_blank(line[i])) ++i;
  return std::wstring(line.substr(i));
}

std::wstring folder_of(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring_view::npos) return {};
  // Keep the separator of a root ("C:\", "\") so that the result still names it.
  const bool root = slash == 0 || (slash == 2 && path[1] == L':');
  return std::wstring(path.substr(0, root ? slash + 1 : slash));
}

}  // namespace platform
