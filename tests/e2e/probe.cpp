// Prints what the end-to-end tests look at from inside Windows: every visible
// top-level window of our classes (and message boxes) with its style, its client
// rectangle on the screen and its child controls.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Converts in two passes. The first call only asks for the size, which counts the terminating null
// because the length is given as -1. The resize then drops that null, and a failed size query of 0
// gives an empty string.
std::string narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return out;
}

// Class names longer than 255 characters are cut to fit the buffer, which GetClassNameW keeps
// null-terminated.
std::wstring class_of(HWND hwnd) {
  wchar_t name[256];
  GetClassNameW(hwnd, name, 256);
  return name;
}

// Asks with a one-second timeout and gives up on a hung window, so one frozen window cannot stall
// the probe. The buffer starts empty, so a failed or timed-out send yields an empty string.
std::wstring text_of(HWND hwnd) {
  wchar_t text[1024];
  text[0] = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000,
                      nullptr);
  return text;
}

// The height that a label's text takes when broken into lines at its width, in the
// forms layer's default font (MS Sans Serif, 8.25 points).
long text_height(const std::wstring& text, long width) {
  HDC dc = GetDC(nullptr);
  // Font height in pixels for 8.25 points at 96 dots per inch: 825 * 96 / 7200 is 11. It is
  // negated so that CreateFontW matches the character height rather than the cell height.
  const int height = -MulDiv(825, 96, 7200);
  HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                           L"MS Sans Serif");
  HGDIOBJ old = SelectObject(dc, font);
  // With DT_CALCRECT, DrawTextW draws nothing and only sets bottom to the wrapped height, breaking
  // lines at the given width.
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // The old font is put back before ours is deleted, so the font is no longer selected into the DC
  // when it goes.
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return r.bottom;
}

// Focus belongs to the GUI thread that owns the window, so it is read from that thread's info
// rather than from GetFocus. A failed call leaves the zeroed struct and reports no focus.
HWND focus_of(HWND hwnd) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info);
  return info.hwndFocus;
}

BOOL CALLBACK print_child(HWND child, LPARAM top) {
  RECT r;
  GetWindowRect(child, &r);
  // The rectangle comes in screen coordinates and is mapped into the client coordinates of the
  // top-level window that arrives through the LPARAM.
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(top), reinterpret_cast<POINT*>(&r), 2);
  const std::wstring cls = class_of(child);
  std::printf("  child class=%s id=%d rect=%ld,%ld,%ld,%ld visible=%d focus=%d", narrow(cls).c_str(),
              GetDlgCtrlID(child), r.left, r.top, r.right - r.left, r.bottom - r.top,
              IsWindowVisible(child) ? 1 : 0, focus_of(child) == child ? 1 : 0);
  // Edit controls report their length and mask character instead of their text, so a password
  // field's contents are never printed.
  if (lstrcmpiW(cls.c_str(), L"Edit") == 0) {
    const auto length = SendMessageW(child, WM_GETTEXTLENGTH, 0, 0);
    const auto password_char = SendMessageW(child, EM_GETPASSWORDCHAR, 0, 0);
    std::printf(" length=%ld passwordchar=%ld", static_cast<long>(length), static_cast<long>(password_char));
  } else {
    const std::wstring text = text_of(child);
    // An empty caption skips the font measurement and prints a height of 0.
    std::printf(" textheight=%ld text=\"%s\"", text.empty() ? 0L : text_height(text, r.right - r.left),
                narrow(text).c_str());
  }
  std::printf("\n");
  return TRUE;
}

BOOL CALLBACK print_window(HWND hwnd, LPARAM) {
  // Returning TRUE keeps EnumWindows going past the skipped window.
  if (!IsWindowVisible(hwnd)) return TRUE;
  const std::wstring cls = class_of(hwnd);
  // Only classes beginning with "frm" and the standard dialog class #32770, which message boxes
  // use, are printed.
  if (cls.rfind(L"frm", 0) != 0 && cls != L"#32770") return TRUE;
  RECT client;
  GetClientRect(hwnd, &client);
  // The client rectangle is mapped to the screen so that it compares directly with the frame
  // rectangle.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT frame;
  GetWindowRect(hwnd, &frame);
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
  std::printf("window class=%s title=\"%s\" client=%ld,%ld,%ld,%ld frame=%ld,%ld,%ld,%ld"
              " style=%08lx exstyle=%08lx caption=%d sysmenu=%d thickframe=%d border=%d"
              " minbox=%d maxbox=%d maximized=%d topmost=%d foreground=%d\n",
              narrow(cls).c_str(), narrow(text_of(hwnd)).c_str(), client.left, client.top,
              client.right - client.left, client.bottom - client.top, frame.left, frame.top,
              frame.right - frame.left, frame.bottom - frame.top, static_cast<unsigned long>(style),
              static_cast<unsigned long>(ex_style), (style & WS_CAPTION) == WS_CAPTION,
              (style & WS_SYSMENU) != 0, (style & WS_THICKFRAME) != 0, (style & WS_BORDER) != 0,
              (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0, IsZoomed(hwnd) ? 1 : 0,
              (ex_style & WS_EX_TOPMOST) != 0, GetForegroundWindow() == hwnd);
  // EnumChildWindows also reaches nested descendants, and each is printed relative to this
  // window's client area.
  EnumChildWindows(hwnd, print_child, reinterpret_cast<LPARAM>(hwnd));
  return TRUE;
}

}  // namespace

int wmain() {
  // Flushes before exiting so that a reader on the pipe gets all the output.
  EnumWindows(print_window, 0);
  std::fflush(stdout);
  return 0;
}
