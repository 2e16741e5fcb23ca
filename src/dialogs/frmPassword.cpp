#include "dialogs/frmPassword.h"

namespace {

forms::Form::Design stored_design() {
  forms::Form::Design d;
  d.caption = L"Change Password";
  d.control_box = false;
  d.max_button = false;
  d.min_button = false;
  d.scale_mode = forms::ScaleMode::Twips;
  d.client = {2415, 4515, 5310, 1635};
  return d;
}

// The letter that would be an access key is only drawn underlined; it binds no key.
forms::Label::Style underlined() {
  forms::Label::Style style;
  style.font = forms::Font{L"MS Sans Serif", 8.25f, 400, 0, true, false, false};
  return style;
}

}  // namespace

frmPassword::frmPassword(forms::App& app)
    : Form(app, L"frmPassword", stored_design()),
      Label1(*this, L"Label1", {120, 120, 3255, 255}, 0, L"Change password for Windows Screen Saver"),
      txtPassword(*this, L"txtPassword", {1920, 600, 1575, 375}, 1, L'*'),
      cmdOK(*this, L"cmdOK", {3960, 360, 1215, 375}, 2, L"OK"),
      txtConfirm(*this, L"txtConfirm", {1920, 1080, 1575, 375}, 3, L'*'),
      cmdCancel(*this, L"cmdCancel", {3960, 840, 1215, 375}, 4, L"Cancel"),
      lblN(*this, L"lblN", {120, 720, 135, 255}, 5, L"N", underlined()),
      lblNewPass(*this, L"lblNewPass", {240, 720, 1095, 255}, 6, L"ew password:"),
      lblCon(*this, L"lblCon", {120, 1200, 315, 255}, 7, L"Con"),
      lblF(*this, L"lblF", {405, 1200, 90, 240}, 8, L"f", underlined()),
      lblConfirmNew(*this, L"lblConfirmNew", {450, 1200, 1365, 270}, 9, L"irm new password:") {
  txtPassword.on_key_down = [this](std::int16_t& key, std::int16_t& shift) {
    txtPassword_KeyDown(key, shift);
  };
  cmdOK.on_click = [this] { cmdOK_Click(); };
  cmdCancel.on_click = [this] { cmdCancel_Click(); };
}

void frmPassword::Load() {
  txtPassword.SetText(L"");
  txtPassword.SetPasswordChar(L'*');
}

// Enter runs OK's handler as a plain call; the focus stays in the field.
void frmPassword::txtPassword_KeyDown(std::int16_t& KeyCode, std::int16_t&) {
  if (KeyCode == forms::vbKeyReturn) cmdOK_Click();
}

// Matching entries close the dialog. The screen saver keeps no password, so there is
// nothing to save; entries that differ are cleared for the user to type again.
void frmPassword::cmdOK_Click() {
  if (txtPassword.Text() == txtConfirm.Text()) {
    app().Unload(*this);
    return;
  }
  app().MsgBox(L"The new password and its confirmation do not match. Please type them again.",
               L"Change Password");
  txtPassword.SetText(L"");
  txtConfirm.SetText(L"");
  txtPassword.SetFocus();
}

void frmPassword::cmdCancel_Click() { app().Unload(*this); }
