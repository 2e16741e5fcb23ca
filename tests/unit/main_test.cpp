/*
 * Tests how modSaver::Main chooses a window from the command line and whether another instance
 * runs. Both facts are given to the headless app through the harness options. on_modal lets a test
 * act as the user and close the window that comes up. ends_program catches the ProgramEnded throw
 * that ends each run. The log is then filtered to the calls Main makes itself and compared in
 * order.
 */
#include <string>

#include "harness.h"
#include "startup/modSaver.h"

namespace {

struct SelectionCase {
  // The command tail as Main receives it.
  std::wstring command;
  bool previous_instance;
  std::wstring shown;  // empty: no window
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << "\"" << utf8(c.command) << "\"" << (c.previous_instance ? " beside another instance" : "");
}

// The command line spelled out in words where it holds signs: "/c:1234" is
// slash_c_colon_1234, and the empty one is empty.
std::string selection_name(const testing::TestParamInfo<SelectionCase>& info) {
  const SelectionCase& c = info.param;
  // An empty line starts as "empty". Otherwise each sign becomes a word set between blanks, which
  // case_name then turns into single underscores.
  std::string words = c.command.empty() ? "empty" : "";
  for (const wchar_t ch : c.command) {
    switch (ch) {
      case L'/': words += " slash "; break;
      case L'-': words += " dash "; break;
      case L':': words += " colon "; break;
      case L' ': words += " blank "; break;
      default: words += utf8(std::wstring(1, ch));
    }
  }
  if (c.previous_instance) words += " beside another instance";
  // For example, "/p 1234" becomes " slash p blank 1234" and then slash_p_blank_1234.
  return case_name(words);
}

class MainSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(MainSelection, ShowsTheSelectedWindowThenEnds) {
  const SelectionCase& c = GetParam();
  Harness h({c.command, c.previous_instance});
  std::wstring shown;
  // The user closes whatever window comes up.
  h.app.on_modal = [&](forms::Form& form) {
    shown = form.name();
    h.app.close(form);
  };

  EXPECT_TRUE(ends_program([&] { modSaver::Main(h.app, h.system); }));
  EXPECT_EQ(shown, c.shown);

  Calls main_calls;
  // Keeps only Main's own calls and drops creation, destruction and the forms' other calls.
  for (const auto& call : h.log.calls)
    if (call == L"PrevInstance" || call == L"Command" || call == L"End" || call.starts_with(L"Show "))
      main_calls.push_back(call);
  Calls expected{L"PrevInstance"};
  // Command is read only when no other instance runs. At most one window is shown, and End always
  // comes last.
  if (!c.previous_instance) expected.push_back(L"Command");
  if (!c.shown.empty()) expected.push_back(L"Show " + c.shown);
  expected.push_back(L"End");
  EXPECT_EQ(main_calls, expected);
}

// In this table, a tail holding an s in either case starts the saver, even beside an a. An a
// without an s opens the password dialog, and any other tail without blanks or colons opens
// settings. Tails with a blank or a colon show no window, and nor does any line when another
// instance runs.
const SelectionCase selection_table[] = {
    {L"", false, L"frmSettings"},
    {L"/c", false, L"frmSettings"},
    {L"/p", false, L"frmSettings"},
    {L"c", false, L"frmSettings"},
    {L"x", false, L"frmSettings"},
    {L"/", false, L"frmSettings"},
    {L"/a", false, L"frmPassword"},
    {L"/A", false, L"frmPassword"},
    {L"a", false, L"frmPassword"},
    {L"A", false, L"frmPassword"},
    {L"a/", false, L"frmPassword"},
    {L"/s", false, L"frmQuillstone"},
    {L"/S", false, L"frmQuillstone"},
    {L"s", false, L"frmQuillstone"},
    {L"S", false, L"frmQuillstone"},
    {L"-s", false, L"frmQuillstone"},
    {L"sa", false, L"frmQuillstone"},
    {L"as", false, L"frmQuillstone"},
    {L"SA", false, L"frmQuillstone"},
    {L"Sa", false, L"frmQuillstone"},
    {L"AS", false, L"frmQuillstone"},
    {L"/s ", false, L""},
    {L" /s", false, L""},
    {L"/c:1234", false, L""},
    {L"/p 1234", false, L""},
    {L"/s", true, L""},
    {L"", true, L""},
    {L"/a", true, L""},
};

INSTANTIATE_TEST_SUITE_P(Table, MainSelection, testing::ValuesIn(selection_table), selection_name);

TEST(Main, ClosingTheSettingsWindowEndsTheProgramAtOnce) {
  Harness h({L""});
  // Clicks the settings background, which unloads the window, so Main must log End right after
  // Destroy.
  h.app.on_modal = [&](forms::Form& form) { h.app.click(form, 30, 30); };
  EXPECT_TRUE(ends_program([&] { modSaver::Main(h.app, h.system); }));
  EXPECT_EQ(h.log.calls, (Calls{L"PrevInstance", L"Command", L"Create frmSettings", L"Show frmSettings",
                                L"Destroy frmSettings", L"End"}));
}

TEST(Main, AWindowThePlatformCannotMakeEndsTheProgramInsteadOfWaitingForever) {
  // The last option makes the window impossible to create. The log then holds Create but no Show
  // before End.
  Harness h({L"/s", false, L"C:\\Savers", true});
  EXPECT_TRUE(ends_program([&] { modSaver::Main(h.app, h.system); }));
  EXPECT_EQ(h.log.calls, (Calls{L"PrevInstance", L"Command", L"Create frmQuillstone", L"End"}));
}

TEST(Main, TheSaverEndsTheProgramItselfAndMainNeverResumes) {
  Harness h({L"/s"});
  // Main would end the program too once the modal show returned, so the end must
  // come from within the key press, before control goes back to the modal wait.
  bool key_press_returned = false;
  h.app.on_modal = [&](forms::Form& form) {
    // Key 32 is Space, which ends the saver from inside the key handler.
    h.app.key_down(form, 32);
    key_press_returned = true;
  };
  EXPECT_TRUE(ends_program([&] { modSaver::Main(h.app, h.system); }));
  EXPECT_FALSE(key_press_returned);
  // The last three calls: the cursor counter is raised once, the saver form is destroyed, then
  // End. End appears once in the whole log.
  const Calls tail(h.log.calls.end() - 3, h.log.calls.end());
  EXPECT_EQ(tail, (Calls{L"ShowCursor -1", L"Destroy frmQuillstone", L"End"}));
  EXPECT_EQ(std::count(h.log.calls.begin(), h.log.calls.end(), L"End"), 1);
}

}  // namespace
