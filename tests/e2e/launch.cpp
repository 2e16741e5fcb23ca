// Starts a program with an exact command line, as the screen-saver host does:
// "<program>" followed, when QS_ARGS is set, by one blank and QS_ARGS as it stands
// (an empty tail and a trailing blank survive, which a shell's argv cannot promise).
// Waits for the program and exits with its exit code.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: launch <program>   (tail of the command line in QS_ARGS)\n", stderr);
    return 2;
  }
  std::wstring line = L"\"" + std::wstring(argv[1]) + L"\"";
  wchar_t tail[1024];
  const DWORD n = GetEnvironmentVariableW(L"QS_ARGS", tail, 1024);
  if (n > 0 && n < 1024) line += L" " + std::wstring(tail, n);

  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "launch: CreateProcess failed (%lu)\n", GetLastError());
    return 3;
  }
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}
