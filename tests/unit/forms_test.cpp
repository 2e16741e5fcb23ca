/*
 * Tests platform helpers and the forms layer's scale conversion without a real window. It covers
 * extracting the command tail and the folder from paths, and rewriting quoted file names in MCI
 * command strings. It also covers the single-instance decision taken from a mutex result and last
 * error, and pixel-to-unit conversion through a minimal Form subclass. Most tests loop over a
 * table of cases and tag each failure with its input.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/command_line.h"
#include "platform/instance.h"
#include "platform/mci_text.h"

namespace {

TEST(CommandLine, TheTailIsWhatFollowsTheProgramNameAndItsBlanks) {
  struct Case {
    std::wstring line, tail;
  };
  // The tail starts after the program name and the blanks that follow it. Trailing blanks are
  // kept, and an unclosed quote takes the whole line, leaving an empty tail.
  for (const Case& c : {Case{L"\"C:\\Savers\\Quillstone.scr\" /s", L"/s"},
                        Case{L"\"C:\\Program Files\\Quillstone.scr\"", L""},
                        Case{L"\"C:\\Program Files\\Quillstone.scr\" /s ", L"/s "},
                        Case{L"\"C:\\Q.scr\"   /p 1234", L"/p 1234"},
                        Case{L"C:\\Savers\\Quillstone.scr /c:1234", L"/c:1234"},
                        Case{L"Quillstone.scr", L""},
                        Case{L"\"C:\\unclosed quote", L""}}) {
    // Narrows by casting each wchar_t to char, which is enough for these ASCII-only lines.
    EXPECT_EQ(platform::command_tail(c.line), c.tail) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(CommandLine, TheFolderHasNoTrailingSeparatorButARootKeepsIts) {
  struct Case {
    std::wstring file, folder;
  };
  // A drive root keeps its backslash ("C:\"), a share path does not, and a bare file name gives an
  // empty folder.
  for (const Case& c : {Case{L"C:\\Savers\\Quillstone.scr", L"C:\\Savers"},
                        Case{L"C:\\Program Files\\Q\\Quillstone.scr", L"C:\\Program Files\\Q"},
                        Case{L"C:\\Quillstone.scr", L"C:\\"},
                        Case{L"\\\\server\\share\\Quillstone.scr", L"\\\\server\\share"},
                        Case{L"Quillstone.scr", L""}}) {
    EXPECT_EQ(platform::folder_of(c.file), c.folder) << std::string(c.file.begin(), c.file.end());
  }
}

TEST(MciText, EachQuotedFileNameIsRewrittenAndTheRestKept) {
  // Replaces each name with its length in angle brackets, so the result shows exactly which text
  // between the quotes was handed over. "C:\Пример\everyman.wav" has 22 characters and becomes
  // <22>.
  const auto shorten = [](const std::wstring& file) { return L"<" + std::to_wstring(file.size()) + L">"; };
  struct Case {
    std::wstring command, sent;
  };
  // Only text between a pair of quotes is rewritten. An unquoted path passes unchanged, an empty
  // pair gives <0>, and an unclosed quote leaves the rest as it was.
  for (const Case& c : {Case{L"Play \"C:\\Пример\\everyman.wav\"", L"Play \"<22>\""},
                        Case{L"Play \"C:\\Program Files\\Q\\everyman.wav\" wait", L"Play \"<31>\" wait"},
                        Case{L"Play C:\\Savers\\everyman.wav", L"Play C:\\Savers\\everyman.wav"},
                        Case{L"copy \"a\" \"bc\"", L"copy \"<1>\" \"<2>\""},
                        Case{L"Play \"\"", L"Play \"<0>\""},
                        Case{L"Play \"C:\\unclosed", L"Play \"C:\\unclosed"}}) {
    EXPECT_EQ(platform::rewrite_quoted(c.command, shorten), c.sent) << utf8(c.command);
  }
}

TEST(SingleInstance, WhatTheMutexSaysOfAnotherInstance) {
  using platform::MutexMade;
  struct Case {
    const char* what;
    MutexMade made;
    std::uint32_t last_error;
    bool another;
  };
  // Another instance counts only when the mutex was made but already existed, or when it could not
  // be reached for lack of access. A name held by another kind of object, or a lack of memory,
  // does not count.
  for (const Case& c : {Case{"made new", MutexMade::Yes, 0, false},
                        Case{"opened, already there", MutexMade::Yes, platform::error_already_exists, true},
                        Case{"there, out of reach", MutexMade::No, platform::error_access_denied, true},
                        Case{"the name held by another kind", MutexMade::No, platform::error_invalid_handle, false},
                        Case{"no memory for it", MutexMade::No, 8, false}}) {
    EXPECT_EQ(platform::another_instance_runs(c.made, c.last_error), c.another) << c.what;
  }
}

// A window measured in the given unit.
class Measured final : public forms::Form {
 public:
  // The design sets only the scale mode; everything else keeps Design's defaults.
  Measured(forms::App& app, forms::ScaleMode mode) : Form(app, L"frmMeasured", design(mode)) {}

 private:
  static Design design(forms::ScaleMode mode) {
    Design d;
    d.scale_mode = mode;
    return d;
  }
};

// Pointer positions come in pixels; a window in twips sees them as exactly 15 times
// as many twips, so that two readings of one position compare equal and a move of
// one pixel differs by 15.
TEST(Scale, PixelsBecomeWholeUnitsAndBack) {
  Harness h;
  const Measured twips(h.app, forms::ScaleMode::Twips);
  const Measured pixels(h.app, forms::ScaleMode::Pixels);
  // Every pixel from -100 to 4000 must map to exactly p * 15 twips and convert back to itself.
  // ASSERT stops at the first failure instead of reporting thousands.
  for (int p = -100; p <= 4000; ++p) {
    ASSERT_EQ(twips.from_pixels(p), static_cast<float>(p * 15)) << p;
    ASSERT_EQ(pixels.from_pixels(p), static_cast<float>(p)) << p;
    ASSERT_EQ(twips.to_pixels(twips.from_pixels(p)), p) << p;
    ASSERT_EQ(pixels.to_pixels(pixels.from_pixels(p)), p) << p;
  }
  struct Case {
    float twips;
    int pixels;
  };
  // Twips to pixels rounds to the nearest pixel. 7 twips is 0.47 pixel and gives 0, 8 twips is
  // 0.53 and gives 1, and 3015 / 15 is exactly 201.
  for (const Case c : {Case{1140, 76}, Case{5475, 365}, Case{7, 0}, Case{8, 1}, Case{3015, 201}}) {
    EXPECT_EQ(twips.to_pixels(c.twips), c.pixels) << c.twips;
  }
}

}  // namespace
