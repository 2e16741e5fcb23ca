#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace {

TEST(CommandLine, TheTailIsWhatFollowsTheProgramNameAndItsBlanks) {
  struct Case {
    std::wstring line, tail;
  };
  for (const Case& c : {Case{L"\"C:\\Savers\\Quillstone.scr\" /s", L"/s"},
                        Case{L"\"C:\\Program Files\\Quillstone.scr\"", L""},
                        Case{L"\"C:\\Program Files\\Quillstone.scr\" /s ", L"/s "},
                        Case{L"\"C:\\Q.scr\"   /p 1234", L"/p 1234"},
                        Case{L"C:\\Savers\\Quillstone.scr /c:1234", L"/c:1234"},
                        Case{L"Quillstone.scr", L""},
                        Case{L"\"C:\\unclosed quote", L""}}) {
    EXPECT_EQ(platform::command_tail(c.line), c.tail) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(CommandLine, TheFolderHasNoTrailingSeparatorButARootKeepsIts) {
  struct Case {
    std::wstring file, folder;
  };
  for (const Case& c : {Case{L"C:\\Savers\\Quillstone.scr", L"C:\\Savers"},
                        Case{L"C:\\Program Files\\Q\\Quillstone.scr", L"C:\\Program Files\\Q"},
                        Case{L"C:\\Quillstone.scr", L"C:\\"},
                        Case{L"\\\\server\\share\\Quillstone.scr", L"\\\\server\\share"},
                        Case{L"Quillstone.scr", L""}}) {
    EXPECT_EQ(platform::folder_of(c.file), c.folder) << std::string(c.file.begin(), c.file.end());
  }
}

}  // namespace
