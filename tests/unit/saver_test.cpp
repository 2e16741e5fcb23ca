/*
 * Tests for the frmQuillstone saver window, run through a Harness that fakes the screen, the sound
 * devices, the clock and the input, and logs each system call. Each test builds a Saver fixture,
 * which sets the screen size, folder and device count and then shows the form. The test then
 * drives the app with time, mouse, click, key, activation or close events. It checks which
 * pictures show, where they stand, the call log and the cursor counter. ends_program reports
 * whether an action ended the program.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <limits>

#include "harness.h"
#include "saver/frmQuillstone.h"

namespace {

// A loaded, shown saver window on a screen of the given size; its modal wait returns
// at once so that the test plays the user.
struct Saver : Harness {
  // The screen size and device count are set before Show because loading counts the devices and
  // activation reads the screen metrics. The default 800x600 screen gets the design layout.
  explicit Saver(std::int32_t width = 800, std::int32_t height = 600,
                 std::wstring folder = L"C:\\Savers", std::int32_t devices = 0)
      : Harness({L"/s", false, std::move(folder)}), form(app, system) {
    system.screen_width = width;
    system.screen_height = height;
    system.wave_devices = devices;
    form.Show(forms::vbModal);
  }

  // The order here matches each Layout entry and the enum below, so index i means the same picture
  // everywhere, and tick % 12 walks the cycle.
  std::array<forms::Image*, 12> images() {
    return {&form.imgTitleBar, &form.imgSpeech, &form.imgCorvale, &form.imgRomance,
            &form.imgWar,      &form.imgSpears, &form.imgFilm,    &form.imgEmberlark,
            &form.imgLove,     &form.imgVictory, &form.imgHalvek, &form.imgOstrane};
  }
  // Shows exactly the named pictures.
  void show_only(std::initializer_list<forms::Image*> shown) {
    // Hiding every picture first makes the named ones the only ones on show.
    for (auto* image : images()) image->SetVisible(false);
    for (auto* image : shown) image->SetVisible(true);
  }
  // Names come back in images() order, not in the order they were shown.
  std::vector<std::wstring> on_show() {
    std::vector<std::wstring> names;
    for (auto* image : images())
      if (image->Visible()) names.push_back(image->name());
    return names;
  }
  // One cycle step is 10000 ms of app time; returns whether that step ended the program.
  bool tick() {
    return ends_program([&] { app.advance(10000); });
  }

  frmQuillstone form;
};

// ---- Layout ---------------------------------------------------------------------------

struct Place {
  float left, top;
};
using Layout = std::array<Place, 12>;

// Entries follow images() order; for example index 4, imgWar, stands at (48, 40) here and at (6,
// 2) in the VGA layout.
const Layout design_layout = {{{152, 32}, {88, 200}, {104, 192}, {504, 384}, {48, 40}, {416, 296},
                               {440, 8}, {96, 384}, {616, 176}, {304, 216}, {416, 128}, {24, 240}}};
const Layout vga_layout = {{{70, 32}, {4, 200}, {14, 100}, {440, 300}, {6, 2}, {270, 240}, {280, 8},
                            {96, 384}, {490, 176}, {270, 216}, {416, 128}, {24, 180}}};

struct LayoutCase {
  std::int32_t width, height;
  const Layout* expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class SaverLayout : public testing::TestWithParam<LayoutCase> {};

// Only an exact 640x480 screen switches layouts: 640x400 and 720x480 each match one dimension and
// still expect the design layout, as does 0x0.
TEST_P(SaverLayout, PicturesStandWhereTheScreenSizeWantsThem) {
  const auto& c = GetParam();
  Saver s(c.width, c.height);
  const auto images = s.images();
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i]->Left(), (*c.expected)[i].left) << images[i]->name();
    EXPECT_EQ(images[i]->Top(), (*c.expected)[i].top) << images[i]->name();
    // On the small screen every picture must also fit wholly inside 640x480.
    if (c.expected == &vga_layout) {
      EXPECT_LE(images[i]->Left() + images[i]->Width(), 640) << images[i]->name();
      EXPECT_LE(images[i]->Top() + images[i]->Height(), 480) << images[i]->name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SaverLayout,
                         testing::Values(LayoutCase{640, 480, &vga_layout}, LayoutCase{800, 600, &design_layout},
                                         LayoutCase{1024, 768, &design_layout},
                                         LayoutCase{640, 400, &design_layout},
                                         LayoutCase{720, 480, &design_layout},
                                         LayoutCase{0, 0, &design_layout}),
                         [](const auto& info) {
                           // The test name is the screen size, e.g. "640x480".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(SaverWindow, LoadsWithOnlyTheBannerAndActivatesInOrder) {
  Saver s(640, 480);
  EXPECT_EQ(s.on_show(), (Calls{L"imgTitleBar"}));
  // Loading counts the devices before the window shows; hiding the cursor and reading both screen
  // metrics happen only after Show, on activation.
  EXPECT_EQ(s.log.calls, (Calls{L"Create frmQuillstone", L"Path", L"waveOutGetNumDevs",
                                L"Show frmQuillstone", L"ShowCursor 0", L"GetSystemMetrics 0",
                                L"GetSystemMetrics 1"}));
  const auto& d = s.form.design();
  EXPECT_EQ(d.window_state, forms::WindowState::Maximized);
  EXPECT_EQ(d.scale_mode, forms::ScaleMode::Pixels);
  EXPECT_EQ(d.back_color, forms::vbBlack);
  EXPECT_TRUE(d.caption.empty() && !d.control_box && !d.min_button && !d.max_button);
}

// The second activation hides the cursor again (-1 to -2), but the pictures keep their VGA places
// instead of being laid out twice.
TEST(SaverWindow, AReactivationLowersTheCounterAgainAndMovesNothing) {
  Saver s(640, 480);
  s.app.activate(s.form);
  EXPECT_EQ(s.system.cursor_counter, -2);
  EXPECT_EQ(s.form.imgWar.Left(), 6);
  EXPECT_EQ(s.form.imgWar.Top(), 2);
}

// ---- Image cycle ------------------------------------------------------------------------

TEST(ImageCycle, AFullTurnShowsEachPictureForTenSecondsThenTheBannerAgain) {
  Saver s;
  // At 9999 ms the first tick has not fired yet; the next millisecond reaches 10000.
  s.app.advance(9999);
  EXPECT_EQ(s.on_show(), (Calls{L"imgTitleBar"}));
  s.app.advance(1);
  const auto images = s.images();
  // Ticks 1 to 11 show Speech through Ostrane. Tick 12 gives images[0], the banner, and tick 13
  // gives Speech again, so the cycle wraps.
  for (std::size_t tick = 1; tick <= 13; ++tick) {
    EXPECT_EQ(s.on_show(), (Calls{images[tick % 12]->name()})) << "after tick " << tick;
    s.app.advance(10000);
  }
}

struct CycleCase {
  const char* what;
  std::vector<int> shown;                 // indices into the cycle
  // One inner list per tick; an empty list means nothing is on show.
  std::vector<std::vector<int>> after;    // what shows after each tick
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.what; }

class ImageCycleStates : public testing::TestWithParam<CycleCase> {};

TEST_P(ImageCycleStates, OnlyTheFirstRowThatAppliesActs) {
  const auto& c = GetParam();
  Saver s;
  const auto images = s.images();
  // Starts from the given pictures rather than the banner the load left showing.
  for (auto* image : images) image->SetVisible(false);
  for (int i : c.shown) images[static_cast<std::size_t>(i)]->SetVisible(true);
  for (std::size_t t = 0; t < c.after.size(); ++t) {
    s.tick();
    Calls expected;
    for (int i : c.after[t]) expected.push_back(images[static_cast<std::size_t>(i)]->name());
    EXPECT_EQ(s.on_show(), expected) << c.what << ", tick " << t + 1;
  }
}

// Names for images() indices, in the same order.
enum { TitleBar, Speech, Corvale, Romance, War, Spears, Film, Emberlark, Love, Victory, Halvek, Ostrane };

// Traced: with nothing shown the cycle never restarts. Banner with Speech leaves only Speech after
// one tick, then Corvale. Ostrane alone wraps to the banner, then Speech.
INSTANTIATE_TEST_SUITE_P(
    OddStates, ImageCycleStates,
    testing::Values(CycleCase{"nothing shown", {}, {{}, {}, {}}},
                    CycleCase{"banner with war", {TitleBar, War}, {{TitleBar, War}, {TitleBar, War}}},
                    CycleCase{"banner with speech", {TitleBar, Speech}, {{Speech}, {Corvale}}},
                    CycleCase{"corvale with romance",
                              {Corvale, Romance},
                              {{Corvale, War}, {Romance, War}, {Romance, Spears}}},
                    CycleCase{"ostrane back to the banner", {Ostrane}, {{TitleBar}, {Speech}}}),
    NamedByWhat());

// ---- Ending on input --------------------------------------------------------------------

struct Move {
  float x, y;
};

struct MouseCase {
  const char* what;
  std::vector<Move> moves;
  // The index is into moves; the loop stops at the first move that ends the program.
  int ends_at;  // index of the move that ends the program, -1 for none
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.what; }

class MouseRules : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseRules, TheFirstPositionIsRecordedAndAnotherOneEnds) {
  const auto& c = GetParam();
  Saver s;
  int ended = -1;
  // Stops after the first ending move, because the form is gone after it.
  for (std::size_t i = 0; i < c.moves.size() && ended < 0; ++i)
    if (ends_program([&] { s.app.mouse_move(s.form, c.moves[i].x, c.moves[i].y); }))
      ended = static_cast<int>(i);
  EXPECT_EQ(ended, c.ends_at) << c.what;
  // Activation lowers the counter to -1; the exit sequence shows the cursor twice, giving 1.
  EXPECT_EQ(s.system.cursor_counter, ended < 0 ? -1 : 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MouseRules,
    testing::Values(MouseCase{"resting", {{417, 233}, {417, 233}, {417, 233}}, -1},
                    MouseCase{"one pixel right", {{417, 233}, {417, 233}, {418, 233}}, 2},
                    MouseCase{"one pixel down", {{417, 233}, {417, 234}}, 1},
                    MouseCase{"origin then rest", {{0, 0}, {5, 9}, {5, 9}}, -1},
                    MouseCase{"origin twice then move", {{0, 0}, {0, 0}, {5, 9}, {6, 9}}, 3},
                    MouseCase{"origin then move", {{0, 0}, {5, 9}, {6, 9}}, 2},
                    MouseCase{"one coordinate zero", {{0, 120}, {0, 121}}, 1},
                    MouseCase{"back to the origin", {{0, 120}, {0, 0}}, 1},
                    // Over the banner (152..652 x 32..112) the picture takes the mouse.
                    MouseCase{"over the picture", {{200, 50}, {300, 60}, {400, 70}}, -1},
                    MouseCase{"out onto black", {{200, 50}, {10, 10}, {10, 10}, {11, 10}}, 3},
                    MouseCase{"recorded then over the picture and back",
                              {{10, 10}, {200, 50}, {10, 10}, {12, 10}},
                              3}),
    NamedByWhat());

// Each way out runs the same exit sequence, unloading once; losing the activation to
// another window counts as one, since the keys would then go where nobody sees them.
TEST(EndingOnInput, TheExitSequenceRunsInOrderAndUnloadsOnce) {
  struct Case {
    const char* what;
    std::function<void(Saver&)> act;
  };
  // Each case gets a fresh Saver, so one case's exit cannot affect the next.
  const Case cases[] = {
      {"a click", [](Saver& s) { s.app.click(s.form, 5, 5); }},
      {"a key", [](Saver& s) { s.app.key_down(s.form, 65); }},
      {"a second position",
       [](Saver& s) {
         s.app.mouse_move(s.form, 5, 5);
         s.app.mouse_move(s.form, 6, 5);
       }},
      {"another window activated", [](Saver& s) { s.app.deactivate(s.form); }},
  };
  for (const Case& c : cases) {
    Saver s;
    // Clearing the log leaves only the calls made by the exit itself.
    s.log.clear();
    EXPECT_TRUE(ends_program([&] { c.act(s); })) << c.what;
    // Two cursor shows, then the parameter call, then one Destroy and End; a second Destroy would
    // mean a second unload.
    EXPECT_EQ(s.log.calls, (Calls{L"ShowCursor -1", L"SystemParametersInfoA 0 0 null 0", L"ShowCursor -1",
                                  L"Destroy frmQuillstone", L"End"}))
        << c.what;
    EXPECT_FALSE(s.form.loaded()) << c.what;
    EXPECT_EQ(s.system.cursor_counter, 1) << c.what;
  }
}

TEST(EndingOnInput, EveryKeyEndsTheProgram) {
  // Every key code from 1 to 254 is tried with each listed shift value, each on a new window.
  for (std::int16_t key = 1; key < 255; ++key)
    for (std::int16_t shift : {0, 1, 2, 4, 7}) {
      Saver s;
      EXPECT_TRUE(ends_program([&] { s.app.key_down(s.form, key, shift); })) << key << "/" << shift;
    }
}

TEST(EndingOnInput, AClickEndsOnBlackButNotOnThePictureOnShow) {
  Saver on_picture;
  // (300, 60) lies on the banner (152..652 x 32..112), so the picture takes the click.
  EXPECT_FALSE(ends_program([&] { on_picture.app.click(on_picture.form, 300, 60); }));
  Saver on_hidden_picture;  // imgSpeech's place, while it is hidden
  // In the design layout imgSpeech starts at (88, 200), but a hidden picture does not take the
  // click, so the form does.
  EXPECT_TRUE(ends_program([&] { on_hidden_picture.app.click(on_hidden_picture.form, 300, 240); }));
}

TEST(EndingOnInput, TheCursorCounterBalance) {
  struct Case {
    int activations;
    std::int32_t while_running, after_exit;
  };
  // Three activations hide the cursor three times (-3); the exit adds only two shows, leaving -1.
  for (const Case c : {Case{1, -1, 1}, Case{3, -3, -1}}) {
    Saver s;
    for (int i = 1; i < c.activations; ++i) s.app.activate(s.form);
    EXPECT_EQ(s.system.cursor_counter, c.while_running);
    EXPECT_TRUE(ends_program([&] { s.app.key_down(s.form, 65); }));
    EXPECT_EQ(s.system.cursor_counter, c.after_exit);
  }
}

TEST(EndingOnInput, AnotherWayOfUnloadingRaisesTheCounterOnce) {
  Saver s;
  // Closing the form another way runs one cursor show: -1 + 1 = 0.
  s.app.close(s.form);
  EXPECT_EQ(s.system.cursor_counter, 0);
  EXPECT_FALSE(s.form.loaded());
  // No app time has passed, so the closing took no tick.
  EXPECT_EQ(s.app.now(), 0u);
  // The timer is stopped with the unload, so the banner stays on show after a minute.
  s.app.advance(60000);  // no tick after the unload
  EXPECT_EQ(s.on_show(), (Calls{L"imgTitleBar"}));
}

// ---- Sound at load ----------------------------------------------------------------------

struct SoundCase {
  const char* what;
  std::int32_t devices;
  std::wstring folder;
  std::wstring command;  // empty: none
};

void PrintTo(const SoundCase& c, std::ostream* os) {
  *os << c.devices << " devices, folder \"" << utf8(c.folder) << "\"";
}

class SoundAtLoad : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundAtLoad, OneQuotedPlayCommandWhenADeviceExists) {
  const auto& c = GetParam();
  // Only the device count and folder vary; the screen stays 800x600.
  Saver s(800, 600, c.folder, c.devices);
  Calls commands;
  for (const auto& call : s.log.calls)
    if (call.starts_with(L"mciExecute ")) commands.push_back(call.substr(11));
  EXPECT_EQ(commands, c.command.empty() ? Calls{} : Calls{c.command});
}

// Counts of 0, -1 and the most negative value give no command, so only a positive count plays. A
// drive root folder gets no doubled backslash.
INSTANTIATE_TEST_SUITE_P(
    Devices, SoundAtLoad,
    testing::Values(SoundCase{"no device", 0, L"C:\\Savers", L""},
                    SoundCase{"count minus one", -1, L"C:\\Savers", L""},
                    SoundCase{"count with only the top bit set", std::numeric_limits<std::int32_t>::min(),
                              L"C:\\Savers", L""},
                    SoundCase{"one device", 1, L"C:\\Savers", L"Play \"C:\\Savers\\everyman.wav\""},
                    SoundCase{"a blank in the folder", 3, L"C:\\Program Files\\Quillstone",
                              L"Play \"C:\\Program Files\\Quillstone\\everyman.wav\""},
                    SoundCase{"the drive root", 1, L"C:\\", L"Play \"C:\\everyman.wav\""},
                    SoundCase{"a Cyrillic folder", 1, L"C:\\Пример\\Заставка",
                              L"Play \"C:\\Пример\\Заставка\\everyman.wav\""}),
    NamedByWhat());

TEST(SoundAtLoad, LoadReadsTheFolderCountsTheDevicesAndStartsTheSoundBeforeTheWindowShows) {
  Saver s(800, 600, L"D:\\Savers", 1);
  // The folder is read twice, once before counting devices and once to build the play command, and
  // the sound starts before Show.
  const Calls first(s.log.calls.begin(), s.log.calls.begin() + 6);
  EXPECT_EQ(first, (Calls{L"Create frmQuillstone", L"Path", L"waveOutGetNumDevs", L"Path",
                          L"mciExecute Play \"D:\\Savers\\everyman.wav\"", L"Show frmQuillstone"}));
}

}  // namespace
