// Text work on MCI command strings, shared by the Win32 system routines and the tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The command with each double-quoted part (a file name) passed through `rewrite`;
// the quotes and everything outside them stay as they stand. An opening quote that
// no quote closes leaves the rest of the command unchanged.
std::wstring rewrite_quoted(std::wstring_view command,
                            const std::function<std::wstring(const std::wstring&)>& rewrite);

}  // namespace platform
