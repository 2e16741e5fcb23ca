#include "startup/modSaver.h"

#include <algorithm>
#include <string>

#include "dialogs/frmPassword.h"
#include "dialogs/frmSettings.h"
#include "saver/frmQuillstone.h"

namespace modSaver {

namespace {

// Only letters matter to the switch, and no character outside A-Z lower-cases to
// one of the letters searched for, so the plain ASCII mapping is exact here.
std::wstring LCase(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; });
  return text;
}

}  // namespace

void Main(forms::App& app, platform::System& system) {
  if (app.PrevInstance()) app.End();

  const std::wstring command = app.Command();
  // The length is tested on the string as read: a switch with anything after it,
  // a single blank included, is not a switch this program answers.
  if (command.length() > 2) app.End();

  if (LCase(command).find(L's') != std::wstring::npos) {
    app.Default<frmQuillstone>(system).Show(forms::vbModal);
  } else if (LCase(command).find(L'a') != std::wstring::npos) {
    app.Default<frmPassword>().Show(forms::vbModal);
  } else {
    app.Default<frmSettings>().Show(forms::vbModal);
  }
  app.End();
}

}  // namespace modSaver
