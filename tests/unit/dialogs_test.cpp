/*
 * Tests the settings window and the password dialog on the headless toolkit. Each test builds a
 * Harness, creates the form and shows it modal, then clears the log so that only calls made by the
 * action under test remain. It then drives clicks, keys or button handlers and checks whether the
 * form unloaded and which calls were logged. Parameterised suites take their cases from small
 * structs and are named through NamedByWhat. The Password fixture bundles a harness with a dialog
 * that is already shown.
 */
#include "dialogs/frmPassword.h"
#include "dialogs/frmSettings.h"
#include "harness.h"

namespace {

// ---- Settings window --------------------------------------------------------------------

struct ClickCase {
  // Turned into the test's name by NamedByWhat.
  const char* what;
  float x, y;  // twips, on the client area
  bool closes;
};

// GoogleTest prints a parameter through PrintTo when reporting, and printing only the description
// keeps failure messages short.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class SettingsClicks : public testing::TestWithParam<ClickCase> {};

TEST_P(SettingsClicks, BackgroundTextAndPictureCloseTheWindowButTheBannerDoesNot) {
  const auto& c = GetParam();
  Harness h;
  frmSettings form(h.app);
  form.Show(forms::vbModal);
  // Drops the creation and show calls, so the expectation below sees only what the click caused.
  h.log.clear();
  h.app.click(form, c.x, c.y);
  // loaded() is false after the click exactly when the form unloaded itself.
  EXPECT_EQ(!form.loaded(), c.closes);
  // The window only unloads itself; it never ends the program.
  EXPECT_EQ(h.log.calls, c.closes ? Calls{L"Destroy frmSettings"} : Calls{});
}

// Points are in twips. 60,60 and 3000,5400 fall on bare client area, 3000,500 on the banner, and
// the last two on the picture and the label.
INSTANTIATE_TEST_SUITE_P(Places, SettingsClicks,
                         testing::Values(ClickCase{"background", 60, 60, true},
                                         ClickCase{"background below the text", 3000, 5400, true},
                                         ClickCase{"banner", 3000, 500, false},
                                         ClickCase{"picture", 2500, 2500, true},
                                         ClickCase{"text", 2500, 4500, true}),
                         NamedByWhat());

TEST(SettingsWindow, KeysMouseMovementAndLosingTheActivationRunNothing) {
  Harness h;
  frmSettings form(h.app);
  form.Show(forms::vbModal);
  h.log.clear();
  // Key codes 27 and 13 are Escape and Enter.
  h.app.key_down(form, 27);
  h.app.key_down(form, 13);
  // Moves to two different points, so a change of pointer position is covered as well as a first
  // reading.
  h.app.mouse_move(form, 60, 60);
  h.app.mouse_move(form, 600, 600);
  h.app.deactivate(form);
  EXPECT_TRUE(form.loaded());
  EXPECT_TRUE(h.log.calls.empty());
}

TEST(SettingsWindow, ControlsLieInsideTheClientAreaWithoutOverlapping) {
  Harness h;
  frmSettings form(h.app);
  const auto& client = form.design().client;
  const auto& controls = form.controls();
  // Each control must end within the client width and height.
  for (const auto* a : controls) {
    EXPECT_LE(a->Left() + a->Width(), client.width) << a->name();
    EXPECT_LE(a->Top() + a->Height(), client.height) << a->name();
    for (const auto* b : controls)
      if (a != b) {
        // Any two controls must be apart vertically, with one ending at or above the other's top.
        // So controls sit in separate bands, never side by side.
        EXPECT_TRUE(a->Top() + a->Height() <= b->Top() || b->Top() + b->Height() <= a->Top())
            << a->name() << " / " << b->name();
      }
  }
  EXPECT_EQ(form.imgSettings.Picture(), IDB_ROMANCE);
  // The caption length must be from 200 to 256 characters inclusive.
  EXPECT_GE(form.lblSettings.Caption().size(), 200u);
  EXPECT_LE(form.lblSettings.Caption().size(), 256u);
}

// ---- Password dialog --------------------------------------------------------------------

struct Password : Harness {
  // Harness is the base and is built first, so log and app exist before the dialog is made from
  // app.
  Password() : form(app) { form.Show(forms::vbModal); }
  // Goes through the box's typed path rather than SetText, so the text arrives as a user's entry.
  void type(forms::TextBox& box, const std::wstring& text) { box.typed(text); }
  frmPassword form;
};

TEST(PasswordDialog, OpensWithBothFieldsEmptyMaskedAndTheFocusInTheFirst) {
  Harness h;
  frmPassword form(h.app);
  // Leftover text and a cleared mask are set before showing; Show must reset both.
  form.txtPassword.SetText(L"left over");
  form.txtPassword.SetPasswordChar(0);
  form.Show(forms::vbModal);
  EXPECT_EQ(form.txtPassword.Text(), L"");
  EXPECT_EQ(form.txtPassword.PasswordChar(), L'*');
  EXPECT_EQ(form.txtConfirm.Text(), L"");
  EXPECT_EQ(form.txtConfirm.PasswordChar(), L'*');
  EXPECT_EQ(form.ActiveControl(), &form.txtPassword);
  EXPECT_EQ(form.design().caption, L"Change Password");
}

TEST(PasswordDialog, TabWalksNewPasswordOkConfirmationCancel) {
  Password p;
  // From the first field, Tab goes to OK, the confirmation, Cancel, then wraps to the new
  // password. Shift+Tab from there goes back to Cancel.
  const std::vector<const forms::Control*> forwards = {&p.form.cmdOK, &p.form.txtConfirm, &p.form.cmdCancel,
                                                       &p.form.txtPassword};
  for (const auto* expected : forwards) {
    p.app.key_down(p.form, forms::vbKeyTab);
    EXPECT_EQ(p.form.ActiveControl(), expected);
  }
  p.app.key_down(p.form, forms::vbKeyTab, forms::vbShiftMask);
  EXPECT_EQ(p.form.ActiveControl(), &p.form.cmdCancel);
}

struct EnterCase {
  const char* what;
  std::wstring password, confirmation;
  // Modifier mask sent with the Enter key.
  std::int16_t shift;
  bool closes;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
  *os << "\"" << utf8(c.password) << "\" and \"" << utf8(c.confirmation) << "\", shift " << c.shift;
}

class PasswordEnter : public testing::TestWithParam<EnterCase> {};

TEST_P(PasswordEnter, EnterInTheNewPasswordRunsOk) {
  const auto& c = GetParam();
  Password p;
  p.type(p.form.txtPassword, c.password);
  p.type(p.form.txtConfirm, c.confirmation);
  // Typing may log calls, so the log is cleared and only what Enter caused remains.
  p.log.clear();
  p.app.key_down(p.form, forms::vbKeyReturn, c.shift);
  EXPECT_EQ(!p.form.loaded(), c.closes);
  if (c.closes) {
    EXPECT_EQ(p.log.calls, (Calls{L"Destroy frmPassword"}));
    EXPECT_EQ(p.form.txtPassword.Text(), L"");  // nothing of the entry stays behind
  } else {
    // A rejected entry logs exactly one message box, and its text starts with the dialog's
    // caption. Neither entry may appear in it, both fields are emptied, and the focus returns to
    // the first field.
    ASSERT_EQ(p.log.calls.size(), 1u);
    EXPECT_TRUE(p.log.calls[0].starts_with(L"MsgBox Change Password: "));
    for (const auto& entry : {c.password, c.confirmation}) {  // the entries are never shown
      if (!entry.empty()) {
        EXPECT_EQ(p.log.calls[0].find(entry), std::wstring::npos);
      }
    }
    EXPECT_EQ(p.form.txtPassword.Text(), L"");
    EXPECT_EQ(p.form.txtConfirm.Text(), L"");
    EXPECT_EQ(p.form.ActiveControl(), &p.form.txtPassword);
  }
}

// Equal entries close the dialog with any modifier held, and an empty pair counts as equal. The
// comparison is case-sensitive, so "quill" and "Quill" are refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, PasswordEnter,
    testing::Values(EnterCase{"both empty", L"", L"", 0, true},
                    EnterCase{"equal", L"quill", L"quill", 0, true},
                    EnterCase{"equal with Shift", L"quill", L"quill", forms::vbShiftMask, true},
                    EnterCase{"equal with Ctrl", L"quill", L"quill", forms::vbCtrlMask, true},
                    EnterCase{"differing in case", L"quill", L"Quill", 0, false},
                    EnterCase{"confirmation empty", L"quill", L"", 0, false},
                    EnterCase{"new password empty with Shift", L"", L"stone", forms::vbShiftMask, false}),
    NamedByWhat());

TEST(PasswordDialog, OkAndCancelButtons) {
  struct Case {
    const char* what;
    std::wstring password, confirmation;
    bool cancel;
    bool closes;
  };
  for (const Case& c : {Case{"ok, equal", L"abc", L"abc", false, true}, Case{"ok, different", L"abc", L"abd", false, false},
                        Case{"cancel, different", L"abc", L"abd", true, true}}) {
    Password p;
    p.type(p.form.txtPassword, c.password);
    p.type(p.form.txtConfirm, c.confirmation);
    forms::CommandButton& button = c.cancel ? p.form.cmdCancel : p.form.cmdOK;
    // Calls the click handler directly, bypassing key and focus routing.
    button.on_click();
    EXPECT_EQ(!p.form.loaded(), c.closes) << c.what;
  }
}

// Enter and Space press the button that has the focus; Escape presses none, since the
// dialog has no cancel button.
TEST(PasswordDialog, KeysOnAFocusedButton) {
  struct Case {
    const char* what;
    bool on_cancel;
    std::int16_t key;
    std::wstring confirmation;  // the new password is "abc"
    bool closes;
    bool complains;
  };
  for (const Case& c : {Case{"Enter on OK, equal", false, forms::vbKeyReturn, L"abc", true, false},
                        Case{"Enter on OK, different", false, forms::vbKeyReturn, L"abd", false, true},
                        Case{"Space on OK, equal", false, forms::vbKeySpace, L"abc", true, false},
                        Case{"Enter on Cancel, different", true, forms::vbKeyReturn, L"abd", true, false},
                        Case{"Escape on OK, equal", false, forms::vbKeyEscape, L"abc", false, false},
                        Case{"Escape on Cancel", true, forms::vbKeyEscape, L"abd", false, false}}) {
    Password p;
    p.type(p.form.txtPassword, L"abc");
    p.type(p.form.txtConfirm, c.confirmation);
    (c.on_cancel ? p.form.cmdCancel : p.form.cmdOK).SetFocus();
    p.log.clear();
    p.app.key_down(p.form, c.key);
    EXPECT_EQ(!p.form.loaded(), c.closes) << c.what;
    // complains holds only when the single logged call is a message box.
    EXPECT_EQ(p.log.calls.size() == 1 && p.log.calls[0].starts_with(L"MsgBox "), c.complains) << c.what;
  }
}

TEST(PasswordDialog, EnterInTheConfirmationAndEscapePressNothing) {
  Password p;
  p.type(p.form.txtPassword, L"abc");
  p.type(p.form.txtConfirm, L"abc");
  // In the confirmation field, Enter does nothing, unlike in the new password field.
  p.form.txtConfirm.SetFocus();
  p.log.clear();
  p.app.key_down(p.form, forms::vbKeyReturn);
  p.app.key_down(p.form, forms::vbKeyEscape);
  p.form.txtPassword.SetFocus();
  p.app.key_down(p.form, forms::vbKeyEscape);
  // Alt+N presses no access key on this dialog.
  p.app.key_down(p.form, 'N', forms::vbAltMask);
  EXPECT_TRUE(p.form.loaded());
  EXPECT_TRUE(p.log.calls.empty());
  // The focus stays where the last SetFocus put it.
  EXPECT_EQ(p.form.ActiveControl(), &p.form.txtPassword);
}

}  // namespace
