// A window of another program, as one that pops up while the saver runs: it opens a
// small top-level window above the others at the given place, takes the activation
// unless told "quiet", prints whether it holds the activation, and stays for the
// given milliseconds.
// Usage: otherwindow <milliseconds> [quiet]
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  const ULONGLONG stay = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 5000;
  const bool quiet = argc > 2 && std::wcscmp(argv[2], L"quiet") == 0;

  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"otherwindow";
  RegisterClassW(&wc);
  const HWND hwnd = CreateWindowExW(WS_EX_TOPMOST | (quiet ? WS_EX_NOACTIVATE : 0), L"otherwindow",
                                    L"Another program", WS_POPUP | WS_BORDER, 40, 40, 200, 120, nullptr,
                                    nullptr, wc.hInstance, nullptr);
  if (hwnd == nullptr) return 1;
  if (quiet) {
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  } else {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
  }
  std::printf("active=%d\n", GetForegroundWindow() == hwnd ? 1 : 0);
  std::fflush(stdout);

  const ULONGLONG until = GetTickCount64() + stay;
  while (GetTickCount64() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}
