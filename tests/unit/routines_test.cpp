/*
 * Tests modSaver's routines. Random points and colours are driven by exact draws through the Draws
 * guard, and the cursor hide and show loops run against the headless cursor counter. The settings
 * file is written into a temporary folder of each test's own. Sized gives a form with a chosen
 * client size. A Draws object must outlive every call that draws, since it installs the draw
 * source on construction and clears it on destruction.
 */
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "harness.h"
#include "startup/modSaver.h"

namespace {

// Feeds the module's generator exact draws for the life of the test.
class Draws {
 public:
  // The lambda captures this, so the object must stay in place while the source is set. Popping
  // from an empty deque is undefined, so each test supplies exactly the draws it needs.
  explicit Draws(std::deque<float> draws) : draws_(std::move(draws)) {
    modSaver::SetDrawSource([this] {
      const float d = draws_.front();
      draws_.pop_front();
      return d;
    });
  }
  // Resets the source to an empty function, handing the module back to its own generator.
  ~Draws() { modSaver::SetDrawSource({}); }
  std::size_t left() const { return draws_.size(); }

 private:
  std::deque<float> draws_;
};

// The largest float below 1, the top end of a draw in [0, 1).
const float just_below_one = std::nextafter(1.0f, 0.0f);

// A window of a given size in twips.
class Sized final : public forms::Form {
 public:
  Sized(forms::App& app, float width, float height) : Form(app, L"frmSized", design(width, height)) {}

 private:
  static Design design(float width, float height) {
    Design d;
    // Only the client size is set; every other design field keeps its default.
    d.client = {0, 0, width, height};
    return d;
  }
};

TEST(RandomPoint, TheFirstDrawGoesToTheWidth) {
  struct Case {
    float width, height, first, second;
    std::int16_t x, y;
  };
  // Coordinates are the draw times the size, truncated: 0.25 × 400 = 100 and 0.5 × 300 = 150. A
  // draw just below one gives the size minus one, for example 399, and a zero width gives 0. A
  // width of 32768 gives 32767, the largest 16-bit value.
  for (const Case& c : {Case{400, 300, 0.25f, 0.5f, 100, 150}, Case{400, 300, just_below_one, 0.0f, 399, 0},
                        Case{0, 300, just_below_one, just_below_one, 0, 299},
                        Case{32768, 1, just_below_one, 0.0f, 32767, 0}}) {
    Harness h;
    Sized window(h.app, c.width, c.height);
    Draws draws({c.first, c.second});
    std::int16_t x = -1, y = -1;
    modSaver::RandomPoint(window, x, y);
    EXPECT_EQ(x, c.x) << c.width << " x " << c.height;
    EXPECT_EQ(y, c.y) << c.width << " x " << c.height;
    EXPECT_EQ(draws.left(), 0u);
  }
}

TEST(RandomPoint, AResultOutsideSixteenBitsOverflowsToTheCaller) {
  Harness h;
  // 0.5 × 70000 = 35000 does not fit in 16 bits, so the height throws after x has already taken
  // 100.
  Sized tall(h.app, 400, 70000);
  Draws draws({0.25f, 0.5f});
  std::int16_t x = -1, y = -1;
  EXPECT_THROW(modSaver::RandomPoint(tall, x, y), std::overflow_error);
  EXPECT_EQ(x, 100);  // set before the height failed
  EXPECT_EQ(y, -1);   // keeps its former value

  // Here 0.5 × 70000 fails already on x, so x keeps the 100 from the previous call.
  Sized wide(h.app, 70000, 300);
  Draws more({0.5f, 0.5f});
  EXPECT_THROW(modSaver::RandomPoint(wide, x, y), std::overflow_error);
  EXPECT_EQ(x, 100);
}

TEST(RandomColor, DrawsRedThenGreenThenBlue) {
  struct Case {
    float red, green, blue;
    std::int32_t colour;
  };
  // Red is the low byte of the colour, green the middle one and blue the high one. So the cases
  // expect blue alone as 255 × 65536, and green alone as 255 × 256.
  for (const Case& c : {Case{0, 0, just_below_one, 255 * 65536}, Case{0.2f, 0.6f, 0.999f, 51 + 153 * 256 + 255 * 65536},
                        Case{1.0f / 511, 0.9981f, 0, 255 * 256}}) {
    Draws draws({c.red, c.green, c.blue});
    EXPECT_EQ(modSaver::RandomColor(), c.colour) << c.red << " " << c.green << " " << c.blue;
  }
}

TEST(RandomGenerator, DrawsStayBelowOneAfterSeeding) {
  modSaver::SeedRandom();
  Harness h;
  Sized window(h.app, 1, 1);
  // In a 1-by-1 window every point must be 0,0. A draw of 1 or more would give 1, so 100000 seeded
  // draws check that none reaches one.
  for (int i = 0; i < 100000; ++i) {
    std::int16_t x = -1, y = -1;
    modSaver::RandomPoint(window, x, y);
    ASSERT_EQ(x, 0);
    ASSERT_EQ(y, 0);
  }
}

TEST(CursorLoops, DriveTheCounterUntilTheCursorIsSurelyHiddenOrShown) {
  struct Case {
    bool hide;
    std::int32_t start, calls, end;
  };
  // Each loop calls at least once, then repeats until the counter is below zero when hiding, or at
  // zero or above when showing. So hiding from 2 takes three calls to reach -1, and hiding from -3
  // one call to reach -4. Showing from -4 takes four calls to reach 0, and from 0 one call to
  // reach 1.
  for (const Case& c : {Case{true, 0, 1, -1}, Case{true, 2, 3, -1}, Case{true, -3, 1, -4}, Case{false, -1, 1, 0},
                        Case{false, -4, 4, 0}, Case{false, 0, 1, 1}}) {
    Harness h;
    h.system.cursor_counter = c.start;
    c.hide ? modSaver::HideCursor(h.system) : modSaver::RestoreCursor(h.system);
    // Only the cursor calls are logged here, so the log's size counts them.
    EXPECT_EQ(static_cast<std::int32_t>(h.log.calls.size()), c.calls) << c.hide << " from " << c.start;
    EXPECT_EQ(h.system.cursor_counter, c.end) << c.hide << " from " << c.start;
  }
}

TEST(EmptyFunction, ReturnsZero) { EXPECT_EQ(modSaver::EmptyFunction(), 0); }

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test's name, so no two tests share a
    // folder. Anything an earlier run left behind is removed first.
    folder_ = std::filesystem::temp_directory_path() /
              ("quillstone-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "SAVERS");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder_;
};

TEST_F(SettingsFile, GoesInsideTheProgramsFolderAndHoldsOnlyTheLastValue) {
  const auto savers = folder_ / "SAVERS";
  Harness h({L"", false, savers.wstring()});
  std::int16_t value = 3;
  modSaver::WriteSettingsFile(h.app, value);
  value = -12;
  modSaver::WriteSettingsFile(h.app, value);
  // After two writes, the file holds only the last value followed by CR LF.
  EXPECT_EQ(read(savers / "SSAVER.INI"), "-12\r\n");
  // Nothing lands beside the folder under a name run together with it.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "SAVERSSSAVER.INI"));
}

// A drive's root is the folder that ends with its separator ("C:\" on Windows).
TEST_F(SettingsFile, AFolderEndingWithASeparatorGetsNoSecondOne) {
  const auto savers = folder_ / "SAVERS";
  // Appends a separator, so the folder already ends with one, as a drive root does.
  Harness h({L"", false, savers.wstring() + static_cast<wchar_t>(std::filesystem::path::preferred_separator)});
  const std::int16_t value = 32767;
  modSaver::WriteSettingsFile(h.app, value);
  EXPECT_EQ(read(savers / "SSAVER.INI"), "32767\r\n");
}

TEST_F(SettingsFile, AFolderWhereNoFileCanBeCreatedIsPassedOverInSilence) {
  // The folder does not exist, so no file can be created in it. The call must neither throw nor
  // create the folder.
  const auto missing = folder_ / "MISSING";
  Harness h({L"", false, missing.wstring()});
  const std::int16_t value = 1;
  EXPECT_NO_THROW(modSaver::WriteSettingsFile(h.app, value));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "SAVERS"));
}

}  // namespace
