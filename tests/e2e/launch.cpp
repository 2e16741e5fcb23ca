// Starts a program with an exact command line, as the screen-saver host does:
// "<program>" followed, when QS_ARGS is set, by one blank and QS_ARGS as it stands
// (an empty tail and a trailing blank survive, which a shell's argv cannot promise).
// Waits for the program, watching whether it ever shows a window, then prints one line
// (exit code, windows seen, milliseconds from start to exit) and exits with its code.
// When QS_EVENT is set, an event of that name is made first and held meanwhile, as
// some other program might hold one under the name the program uses for itself.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Watch {
  DWORD process_id;
  bool window_seen;
};

BOOL CALLBACK look_for_window(HWND hwnd, LPARAM watch_ptr) {
  auto* watch = reinterpret_cast<Watch*>(watch_ptr);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == watch->process_id && IsWindowVisible(hwnd)) watch->window_seen = true;
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: launch <program>   (tail of the command line in QS_ARGS)\n", stderr);
    return 2;
  }
  std::wstring line = L"\"" + std::wstring(argv[1]) + L"\"";
  wchar_t tail[1024];
  const DWORD n = GetEnvironmentVariableW(L"QS_ARGS", tail, 1024);
  if (n > 0 && n < 1024) line += L" " + std::wstring(tail, n);

  HANDLE event = nullptr;
  wchar_t event_name[256];
  const DWORD event_name_length = GetEnvironmentVariableW(L"QS_EVENT", event_name, 256);
  if (event_name_length > 0 && event_name_length < 256) {
    event = CreateEventW(nullptr, TRUE, FALSE, event_name);
    if (event == nullptr) {
      std::fprintf(stderr, "launch: CreateEvent failed (%lu)\n", GetLastError());
      return 3;
    }
  }

  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "launch: CreateProcess failed (%lu)\n", GetLastError());
    return 3;
  }
  const ULONGLONG started = GetTickCount64();
  CloseHandle(pi.hThread);
  Watch watch{pi.dwProcessId, false};
  while (WaitForSingleObject(pi.hProcess, 10) == WAIT_TIMEOUT) EnumWindows(look_for_window, reinterpret_cast<LPARAM>(&watch));
  const ULONGLONG elapsed = GetTickCount64() - started;
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  if (event != nullptr) CloseHandle(event);
  std::printf("launch: exit=%lu window=%d elapsed=%llu\n", code, watch.window_seen ? 1 : 0, elapsed);
  std::fflush(stdout);
  return static_cast<int>(code);
}
