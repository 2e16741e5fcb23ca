// What the application object derives from the process's own command line and file
// name. Pure text work, so both backends and the tests share it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The command line without the program's name (quoted or not) and the blanks that
// follow it; blanks at its end are kept.
std::wstring command_tail(std::wstring_view command_line);

// The folder of a program file's full path, without a trailing backslash unless the
// folder is a drive's root ("C:\").
std::wstring folder_of(std::wstring_view file_path);

}  // namespace platform
