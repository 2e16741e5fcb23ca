// The end-to-end suite's hands and eyes inside Windows, as one long-lived process.
// It starts the program with exact command lines, as the screen-saver host does
// ("<program>" and, when given, one blank and the tail as it stands: an empty tail and
// a trailing blank survive, which a shell's argv cannot promise), tells when and how
// a started copy ends and whether it ever showed a window, and describes the windows
// on show. Staying up for the whole suite also keeps Wine's own services running
// between launches, which an emulated machine would otherwise start afresh each time.
//
// One command per line on standard input; every answer ends with a line holding ".".
//   start [TAIL]   starts a copy;                   answers: started pid=N | failed error=N
//   wait MS        waits up to MS ms for the copy started last to end;
//                                                   answers: exit=N window=0|1 elapsed=MS | running
//   windows        the visible top-level windows of our classes and message boxes,
//                  each with its child controls
//   cursor         the cursor as the thread of the window in front sees it
//                                                   answers: cursor flags=N (GetCursorInfo's;
//                                                   1: it shows)
//   hold NAME      makes an event of that name and holds it until the next stop, as
//                  another program might hold one under the name the program uses
//   stop           ends every copy that still runs, and waits for it; lets go of
//                  what it holds
//   quit           ends the driver
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return out;
}

std::wstring widen(const std::string& text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
  out.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return out;
}

// ---- the copies started --------------------------------------------------------------

struct Copy {
  HANDLE process = nullptr;
  DWORD id = 0;
  ULONGLONG started = 0;
  bool window_seen = false;  // written by the watcher under the lock
};

CRITICAL_SECTION lock;
std::vector<Copy> copies;
HANDLE copy_started;  // wakes the watcher

BOOL CALLBACK mark_owner(HWND hwnd, LPARAM) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  for (Copy& c : copies)
    if (c.id == owner) c.window_seen = true;
  return TRUE;
}

// While a copy runs that has shown no window yet, looks every 10 ms for one, so that
// even a window shown only for a moment is seen; otherwise sleeps until a copy starts.
DWORD WINAPI watch(void*) {
  for (;;) {
    EnterCriticalSection(&lock);
    bool watching = false;
    for (const Copy& c : copies)
      if (!c.window_seen && WaitForSingleObject(c.process, 0) == WAIT_TIMEOUT) watching = true;
    if (watching) EnumWindows(mark_owner, 0);
    LeaveCriticalSection(&lock);
    if (watching) {
      Sleep(10);
    } else {
      WaitForSingleObject(copy_started, INFINITE);
    }
  }
}

void start(const std::wstring& program, const std::string& rest, bool with_tail) {
  std::wstring line = L"\"" + program + L"\"";
  if (with_tail) line += L" " + widen(rest);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::printf("failed error=%lu\n", GetLastError());
    return;
  }
  CloseHandle(pi.hThread);
  EnterCriticalSection(&lock);
  copies.push_back(Copy{pi.hProcess, pi.dwProcessId, GetTickCount64(), false});
  LeaveCriticalSection(&lock);
  SetEvent(copy_started);
  std::printf("started pid=%lu\n", pi.dwProcessId);
}

void wait_for_last(DWORD milliseconds) {
  EnterCriticalSection(&lock);
  const Copy last = copies.empty() ? Copy{} : copies.back();
  LeaveCriticalSection(&lock);
  if (last.process == nullptr) {
    std::printf("none\n");
    return;
  }
  if (WaitForSingleObject(last.process, milliseconds) != WAIT_OBJECT_0) {
    std::printf("running\n");
    return;
  }
  const ULONGLONG ended = GetTickCount64();
  DWORD code = 0;
  GetExitCodeProcess(last.process, &code);
  EnterCriticalSection(&lock);
  const bool seen = copies.back().window_seen;
  LeaveCriticalSection(&lock);
  std::printf("exit=%lu window=%d elapsed=%llu\n", code, seen ? 1 : 0, ended - last.started);
}

// Windows keeps a cursor display counter per input queue, and another process asking
// is told the state of the foreground thread's: the only way to see from outside
// whether the window in front hides the cursor, which no screenshot shows.
void cursor() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info)) {
    std::printf("failed error=%lu\n", GetLastError());
    return;
  }
  std::printf("cursor flags=%lu\n", static_cast<unsigned long>(info.flags));
}

std::vector<HANDLE> held;

void hold(const std::string& name) {
  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, widen(name).c_str());
  if (event == nullptr) {
    std::printf("failed error=%lu\n", GetLastError());
    return;
  }
  held.push_back(event);
}

void stop_all() {
  for (HANDLE h : held) CloseHandle(h);
  held.clear();
  EnterCriticalSection(&lock);
  std::vector<Copy> ending;
  ending.swap(copies);
  LeaveCriticalSection(&lock);
  for (Copy& c : ending) {
    if (WaitForSingleObject(c.process, 0) == WAIT_TIMEOUT) {
      TerminateProcess(c.process, 1);
      WaitForSingleObject(c.process, 30000);
    }
    CloseHandle(c.process);
  }
}

// ---- the windows on show ---------------------------------------------------------------

std::wstring class_of(HWND hwnd) {
  wchar_t name[256];
  GetClassNameW(hwnd, name, 256);
  return name;
}

std::wstring text_of(HWND hwnd) {
  wchar_t text[1024];
  text[0] = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      nullptr);
  return text;
}

// The height that a label's text takes when broken into lines at its width, in the
// forms layer's default font (MS Sans Serif, 8.25 points).
long text_height(const std::wstring& text, long width) {
  HDC dc = GetDC(nullptr);
  const int height = -MulDiv(825, 96, 7200);
  HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                           L"MS Sans Serif");
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return r.bottom;
}

HWND focus_of(HWND hwnd) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info);
  return info.hwndFocus;
}

BOOL CALLBACK print_child(HWND child, LPARAM top) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(top), reinterpret_cast<POINT*>(&r), 2);
  const std::wstring cls = class_of(child);
  std::printf("  child class=%s id=%d rect=%ld,%ld,%ld,%ld visible=%d focus=%d", narrow(cls).c_str(),
              GetDlgCtrlID(child), r.left, r.top, r.right - r.left, r.bottom - r.top,
              IsWindowVisible(child) ? 1 : 0, focus_of(child) == child ? 1 : 0);
  if (lstrcmpiW(cls.c_str(), L"Edit") == 0) {
    const auto length = SendMessageW(child, WM_GETTEXTLENGTH, 0, 0);
    const auto password_char = SendMessageW(child, EM_GETPASSWORDCHAR, 0, 0);
    std::printf(" length=%ld passwordchar=%ld", static_cast<long>(length), static_cast<long>(password_char));
  } else {
    const std::wstring text = text_of(child);
    std::printf(" textheight=%ld text=\"%s\"", text.empty() ? 0L : text_height(text, r.right - r.left),
                narrow(text).c_str());
  }
  std::printf("\n");
  return TRUE;
}

BOOL CALLBACK print_window(HWND hwnd, LPARAM) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  const std::wstring cls = class_of(hwnd);
  if (cls.rfind(L"frm", 0) != 0 && cls != L"#32770") return TRUE;
  RECT client;
  GetClientRect(hwnd, &client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT frame;
  GetWindowRect(hwnd, &frame);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  // Wine keeps the X window that stands for a top-level window under this property;
  // xdotool needs it to give that window the keyboard.
  const auto x_window = reinterpret_cast<ULONG_PTR>(GetPropW(hwnd, L"__wine_x11_whole_window"));
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
  std::printf("window class=%s pid=%lu xid=%lu title=\"%s\" client=%ld,%ld,%ld,%ld frame=%ld,%ld,%ld,%ld"
              " style=%08lx exstyle=%08lx caption=%d sysmenu=%d thickframe=%d border=%d"
              " minbox=%d maxbox=%d maximized=%d topmost=%d foreground=%d\n",
              narrow(cls).c_str(), owner, static_cast<unsigned long>(x_window), narrow(text_of(hwnd)).c_str(),
              client.left, client.top, client.right - client.left, client.bottom - client.top, frame.left,
              frame.top, frame.right - frame.left, frame.bottom - frame.top, static_cast<unsigned long>(style),
              static_cast<unsigned long>(ex_style), (style & WS_CAPTION) == WS_CAPTION,
              (style & WS_SYSMENU) != 0, (style & WS_THICKFRAME) != 0,
              (style & WS_BORDER) != 0 && (style & WS_CAPTION) != WS_CAPTION, (style & WS_MINIMIZEBOX) != 0,
              (style & WS_MAXIMIZEBOX) != 0, IsZoomed(hwnd) ? 1 : 0, (ex_style & WS_EX_TOPMOST) != 0,
              GetForegroundWindow() == hwnd ? 1 : 0);
  EnumChildWindows(hwnd, print_child, reinterpret_cast<LPARAM>(hwnd));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: driver <program>   (commands on standard input)\n", stderr);
    return 2;
  }
  const std::wstring program = argv[1];
  InitializeCriticalSection(&lock);
  copy_started = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(CreateThread(nullptr, 0, watch, nullptr, 0, nullptr));

  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t blank = line.find(' ');
    const std::string verb = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (verb == "start") {
      start(program, rest, blank != std::string::npos);
    } else if (verb == "wait") {
      wait_for_last(static_cast<DWORD>(std::strtoul(rest.c_str(), nullptr, 10)));
    } else if (verb == "windows") {
      EnumWindows(print_window, 0);
    } else if (verb == "cursor") {
      cursor();
    } else if (verb == "hold") {
      hold(rest);
    } else if (verb == "stop") {
      stop_all();
    } else if (verb == "quit") {
      stop_all();
      std::printf(".\n");
      std::fflush(stdout);
      return 0;
    } else {
      std::printf("unknown command %s\n", verb.c_str());
    }
    std::printf(".\n");
    std::fflush(stdout);
  }
  stop_all();
  return 0;
}
