// Runs the saver's sound command through the program's own system routine for the
// everyman.wav beside this file, and prints the routine's result: 1 when MCI took the
// command and started the sound, 0 when it refused it. The end-to-end tests run it
// from a folder whose name lies outside the ANSI code page.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/win32/win32_system.h"

int wmain() {
  std::wstring file(MAX_PATH, L'\0');
  file.resize(GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size())));
  win32::Win32System system;
  const std::int32_t result = system.mciExecute(L"Play \"" + platform::folder_of(file) + L"\\everyman.wav\"");
  std::printf("mciExecute=%d\n", static_cast<int>(result));
  std::fflush(stdout);
  return 0;
}
