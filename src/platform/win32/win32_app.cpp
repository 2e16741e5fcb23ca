/*
 * Builds real windows for the forms layer and routes their messages back to it. create_window
 * registers a class named after the form and creates the top-level window, whose FormWindow
 * reaches form_proc through WM_NCCREATE. It then makes one child window or timer per control, with
 * ids counting up from first_control_id in control order, so an id maps straight back to its slot.
 * form_proc and control_proc find their FormWindow or ControlWindow through GWLP_USERDATA and pass
 * messages on to on_form_message and on_control_message only while the form is loaded.
 * destroy_window moves the FormWindow into retired_, which run_modal clears only after its loop
 * has ended.
 */
#include "platform/win32/win32_app.h"

#include <windowsx.h>

#include <cmath>

#include "platform/command_line.h"
#include "platform/instance.h"

namespace win32 {

namespace {

// Child control ids start above IDOK and IDCANCEL, which the system sends on its own
// for Enter and Escape in some windows; no control of ours answers to them.
constexpr int first_control_id = 100;

// In the session's own namespace: copies of the program in other sessions (another
// user signed in at the same time) are not this session's previous instance.
const wchar_t* const instance_mutex_name = L"Local\\Quillstone.scr single instance";

// Pins the platform-neutral codes in instance.h to the Windows ones, so that a mismatch fails the
// build.
static_assert(platform::error_access_denied == ERROR_ACCESS_DENIED);
static_assert(platform::error_invalid_handle == ERROR_INVALID_HANDLE);
static_assert(platform::error_already_exists == ERROR_ALREADY_EXISTS);

// A system color keeps its index in the low byte and is looked up through GetSysColor; any other
// color keeps only its low 24 bits.
COLORREF to_colorref(forms::Color color) {
  if (forms::is_system_color(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

// Rounds to the nearest pixel at 15 twips to a pixel: 1440 twips give 96 and 22 twips give 1.
int twips_to_pixels(float twips) { return static_cast<int>(std::lround(twips / forms::twips_per_pixel)); }

// GetKeyState sets the high bit while a key is down, so the short is negative; each held modifier
// adds its own mask.
std::int16_t shift_state() {
  std::int16_t shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= forms::vbShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= forms::vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= forms::vbAltMask;
  return shift;
}

// Turns the MK_ flags of a mouse message into the forms button mask; a move with left and right
// held gives both bits.
std::int16_t mouse_buttons(WPARAM wparam) {
  std::int16_t button = 0;
  if (wparam & MK_LBUTTON) button |= forms::vbLeftButton;
  if (wparam & MK_RBUTTON) button |= forms::vbRightButton;
  if (wparam & MK_MBUTTON) button |= forms::vbMiddleButton;
  return button;
}

// A click is a button pressed and then released over the same window, whichever of
// the three buttons it is. Feeds one mouse message to the tracker and says whether
// it completes a click.
bool completes_click(HWND hwnd, UINT& pressed, UINT message, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      pressed = message;
      // Capture keeps the release coming to this window even after the pointer has left it, so the
      // up message can test where it happened.
      SetCapture(hwnd);
      return false;
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
      // A double-click counts as a press: subtracting the DBLCLK-to-DOWN offset gives the matching
      // DOWN message, so the next release can still complete a click.
      pressed = message - (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
      SetCapture(hwnd);
      return false;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
      // Uses the same offset from UP to DOWN, so a left press ended by a right release is no
      // click; the release point must also lie inside the client area.
      const bool same_button = pressed == message - (WM_LBUTTONUP - WM_LBUTTONDOWN);
      pressed = 0;
      if (GetCapture() == hwnd) ReleaseCapture();
      RECT client;
      GetClientRect(hwnd, &client);
      return same_button && PtInRect(&client, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
    }
    // Losing the capture to another window abandons the click under way.
    case WM_CAPTURECHANGED:
      pressed = 0;
      return false;
    default:
      return false;
  }
}

// Reads into a buffer one longer than the length to leave room for the terminator, then trims it;
// an empty window gives an empty string.
std::wstring window_text(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The downs, ups and double-clicks of all three buttons share one message range; WM_CAPTURECHANGED
// is included so that completes_click can reset its state.
bool is_button_message(UINT message) {
  return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) || message == WM_CAPTURECHANGED;
}

struct WindowStyle {
  DWORD style;
  DWORD ex_style;
};

// Any caption or title-bar button calls for WS_CAPTION; otherwise the window is a bare popup.
// WS_CLIPCHILDREN keeps the form's background fill from painting over its controls.
WindowStyle style_of(const forms::Form::Design& d) {
  const bool title_bar = !d.caption.empty() || d.control_box || d.min_button || d.max_button;
  DWORD style = WS_CLIPCHILDREN | (title_bar ? WS_CAPTION : WS_POPUP);
  switch (d.border_style) {
    case forms::BorderStyle::None: break;
    case forms::BorderStyle::FixedSingle: style |= WS_BORDER; break;
    case forms::BorderStyle::Sizable: style |= WS_THICKFRAME; break;
  }
  if (d.control_box) style |= WS_SYSMENU;
  if (d.min_button) style |= WS_MINIMIZEBOX;
  if (d.max_button) style |= WS_MAXIMIZEBOX;
  DWORD ex_style = WS_EX_CONTROLPARENT;
  if (d.stacking == forms::Stacking::AboveOthers) ex_style |= WS_EX_TOPMOST;
  return {style, ex_style};
}

// Sized at 96 dots per inch, as every position is (15 twips to a pixel), so that a
// caption keeps fitting its box on a screen of any other resolution.
UniqueFont create_font(const forms::Font& font) {
  constexpr float pixels_per_point = 96.0f / 72.0f;
  LOGFONTW lf{};
  // A negative height asks for the character height in pixels: a 12-point font gives -16.
  lf.lfHeight = -static_cast<LONG>(std::lround(font.size * pixels_per_point));
  lf.lfWeight = font.weight;
  lf.lfItalic = font.italic;
  lf.lfUnderline = font.underline;
  lf.lfStrikeOut = font.strikethrough;
  lf.lfCharSet = static_cast<BYTE>(font.charset);
  // Copies at most LF_FACESIZE - 1 characters and terminates, so a longer face name is cut.
  lstrcpynW(lf.lfFaceName, font.name.c_str(), LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&lf));
}

}  // namespace

// One per control: its child window, or its timer, the GDI objects it draws with, and the
// procedure it had before subclassing, which gets every message this code does not handle.
struct Win32App::ControlWindow {
  forms::Control* control = nullptr;
  HWND hwnd = nullptr;
  UniqueBitmap bitmap;
  UniqueFont font;
  UniqueBrush back_brush;
  WNDPROC base_proc = nullptr;
  // Nonzero only for a timer whose SetTimer succeeded; close stops it through this id.
  UINT_PTR timer_id = 0;
  UINT pressed = 0;  // the button message that began a click, if one is under way
};

// Owns one form's window and its controls in creation order, so controls[i] has the id
// first_control_id + i.
struct Win32App::FormWindow {
  Win32App* app = nullptr;
  forms::Form* form = nullptr;
  HWND hwnd = nullptr;
  UniqueBrush back_brush;
  std::vector<std::unique_ptr<ControlWindow>> controls;
  UINT pressed = 0;  // the button message that began a click, if one is under way

  FormWindow() = default;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  // Destroys the window if close has not already done so.
  ~FormWindow() { close(); }

  // Stops the timers and destroys the window with its controls; the bitmaps, fonts
  // and brushes go with this object, once nothing draws with them any more.
  void close() {
    // A second call, or one after creation has failed, does nothing.
    if (hwnd == nullptr) return;
    // The timers were set on the form window, so they are stopped through its handle before that
    // handle goes.
    for (const auto& c : controls)
      if (c->timer_id != 0) KillTimer(hwnd, c->timer_id);
    DestroyWindow(hwnd);
    hwnd = nullptr;
  }

  // Direct index lookup: id 103 is controls[3]; ids below the range, such as IDOK's, give null.
  ControlWindow* control_by_id(int id) const {
    const int index = id - first_control_id;
    if (index < 0 || index >= static_cast<int>(controls.size())) return nullptr;
    return controls[static_cast<std::size_t>(index)].get();
  }
  // A null child never matches, so a null GetFocus() result never lands on a timer, whose hwnd is
  // null.
  ControlWindow* control_by_hwnd(HWND child) const {
    for (const auto& c : controls)
      if (c->hwnd == child && child != nullptr) return c.get();
    return nullptr;
  }
  ControlWindow* control_of(const forms::Control& control) const {
    for (const auto& c : controls)
      if (c->control == &control) return c.get();
    return nullptr;
  }
};

// GetLastError is read straight after CreateMutexW, before any other call can overwrite it. The
// handle is kept for the app's lifetime, so the name stays held and later copies find it existing.
Win32App::Win32App(HINSTANCE instance) : instance_(instance) {
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, instance_mutex_name);
  const DWORD error = GetLastError();
  instance_mutex_.reset(mutex);
  previous_instance_ = platform::another_instance_runs(
      mutex != nullptr ? platform::MutexMade::Yes : platform::MutexMade::No, error);
}

// Defaulted here, where FormWindow is a complete type, so that the unique_ptrs to it can be
// destroyed.
Win32App::~Win32App() = default;

// GetModuleFileNameW returns the buffer size when it has to cut the path, so the buffer doubles
// until the result fits: a 300-character path fills 260, then fits in 520.
std::wstring Win32App::Path() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (n < file.size()) {
      file.resize(n);
      break;
    }
    file.resize(file.size() * 2);
  }
  return platform::folder_of(file);
}

std::wstring Win32App::Command() { return platform::command_tail(GetCommandLineW()); }

void Win32App::end_program() { ExitProcess(0); }

// The owner is the last loaded form in the map's pointer order, or none; the box then shows above
// that window.
void Win32App::MsgBox(const std::wstring& prompt, const std::wstring& title) {
  HWND owner = nullptr;
  for (const auto& [form, window] : windows_)
    if (form->loaded()) owner = window->hwnd;
  MessageBoxW(owner, prompt.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

Win32App::FormWindow* Win32App::window_of(const forms::Form& form) const {
  const auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Each form gets its own class, named after it, which carries its icon.
void Win32App::register_class(const forms::Form& form) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = form_proc;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  if (form.design().icon != 0) {
    wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(form.design().icon));
    wc.hIconSm = wc.hIcon;
  }
  wc.lpszClassName = form.name().c_str();
  RegisterClassExW(&wc);  // a second load of the same form finds its class there already
}

bool Win32App::create_window(forms::Form& form) {
  register_class(form);
  auto window = std::make_unique<FormWindow>();
  window->app = this;
  window->form = &form;
  const auto& d = form.design();
  // The brush lives with the FormWindow and fills the background on WM_ERASEBKGND.
  window->back_brush.reset(CreateSolidBrush(to_colorref(d.back_color)));

  const auto [style, ex_style] = style_of(d);
  // The design gives the client area in twips. AdjustWindowRectEx then grows the rectangle by the
  // frame and caption, so the client comes out at that size: a 4800 by 3600 twip client is 320 by
  // 240 pixels inside the frame.
  RECT r{twips_to_pixels(d.client.left), twips_to_pixels(d.client.top), 0, 0};
  r.right = r.left + twips_to_pixels(d.client.width);
  r.bottom = r.top + twips_to_pixels(d.client.height);
  AdjustWindowRectEx(&r, style, FALSE, ex_style);
  // WM_NCCREATE stores the window state with the handle.
  const HWND created = CreateWindowExW(ex_style, form.name().c_str(), d.caption.c_str(), style, r.left,
                                       r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                       instance_, window.get());
  // WM_NCCREATE may already have stored a handle that the failed creation destroyed; clearing it
  // keeps ~FormWindow from calling DestroyWindow on it.
  if (created == nullptr) {
    window->hwnd = nullptr;
    return false;
  }

  int id = first_control_id;
  // Controls are made only now, because they are children of the form window and timers are set on
  // its handle.
  for (forms::Control* control : form.controls()) create_control(*window, *control, id++);
  // Moving the unique_ptr leaves the object where it is, so the pointer stored in the window's
  // user data stays valid. Only forms whose window was created enter the map.
  windows_[&form] = std::move(window);
  return true;
}

void Win32App::create_control(FormWindow& window, forms::Control& control, int id) {
  auto cw = std::make_unique<ControlWindow>();
  cw->control = &control;
  const forms::Form& form = *window.form;
  const auto& r = control.rect();
  const int x = form.to_pixels(r.left), y = form.to_pixels(r.top);
  const int w = form.to_pixels(r.width), h = form.to_pixels(r.height);
  DWORD style = WS_CHILD | (control.Visible() ? WS_VISIBLE : 0);
  DWORD ex_style = 0;
  const wchar_t* window_class = nullptr;
  std::wstring text;
  const forms::Font* font = nullptr;
  const forms::Font default_font = forms::default_font();

  switch (control.kind()) {
    case forms::Control::Kind::Image:
      // SS_NOTIFY makes the image take the mouse over its area, clicks included.
      window_class = L"STATIC";
      style |= SS_BITMAP | SS_NOTIFY;
      // A missing resource leaves bitmap empty, so no image is set and the control stays blank.
      cw->bitmap.reset(static_cast<HBITMAP>(
          LoadImageW(instance_, MAKEINTRESOURCEW(static_cast<forms::Image&>(control).Picture()),
                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
      break;
    case forms::Control::Kind::Label: {
      const auto& label = static_cast<forms::Label&>(control);
      window_class = L"STATIC";
      style |= SS_LEFT | SS_NOTIFY;
      text = label.Caption();
      font = &label.style().font;
      // Each label gets its own brush for its back color, which is handed back in
      // WM_CTLCOLORSTATIC.
      cw->back_brush.reset(CreateSolidBrush(to_colorref(label.style().back_color)));
      break;
    }
    case forms::Control::Kind::TextBox: {
      const auto& box = static_cast<forms::TextBox&>(control);
      window_class = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL | (box.PasswordChar() != 0 ? ES_PASSWORD : 0);
      ex_style |= WS_EX_CLIENTEDGE;
      text = box.Text();
      font = &default_font;
      break;
    }
    case forms::Control::Kind::CommandButton:
      window_class = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
      text = static_cast<forms::CommandButton&>(control).Caption();
      font = &default_font;
      break;
    case forms::Control::Kind::Timer: {
      const auto interval = static_cast<forms::Timer&>(control).Interval();
      // A timer has no window: it is set on the form window with its control id as the timer id,
      // so control_by_id finds it from WM_TIMER's wparam. An interval of 0 sets none.
      if (interval > 0) cw->timer_id = SetTimer(window.hwnd, static_cast<UINT_PTR>(id), interval, nullptr);
      // Pushed even without a timer, so that every later control keeps the slot that matches its
      // id.
      window.controls.push_back(std::move(cw));
      return;
    }
  }

  cw->hwnd = CreateWindowExW(ex_style, window_class, text.c_str(), style, x, y, w, h, window.hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  // The control draws the bitmap, but ownership stays with the ControlWindow, which frees it.
  if (cw->bitmap) SendMessageW(cw->hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(cw->bitmap.get()));
  if (font != nullptr) {
    // Each control gets its own font, kept alive in the ControlWindow, because WM_SETFONT does not
    // take ownership of it.
    cw->font = create_font(*font);
    SendMessageW(cw->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(cw->font.get()), FALSE);
  }
  if (control.kind() == forms::Control::Kind::TextBox) {
    const wchar_t password_char = static_cast<forms::TextBox&>(control).PasswordChar();
    // Replaces the default mask character that ES_PASSWORD brings with the form's own.
    if (password_char != 0) SendMessageW(cw->hwnd, EM_SETPASSWORDCHAR, password_char, 0);
  }
  // Text boxes raise KeyDown, images and labels Click, and buttons take Enter, in our
  // own procedure.
  SetWindowLongPtrW(cw->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cw.get()));
  // The user data is set before the procedure is swapped, so control_proc finds its ControlWindow
  // from the very first message it sees; the old procedure is kept for everything else.
  cw->base_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(cw->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control_proc)));
  window.controls.push_back(std::move(cw));
}

void Win32App::show_window(forms::Form& form) {
  FormWindow* window = window_of(form);
  if (window == nullptr) return;
  const bool maximised = form.design().window_state == forms::WindowState::Maximized;
  ShowWindow(window->hwnd, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  UpdateWindow(window->hwnd);
  // Brings the form to the front so that it takes the keyboard input.
  SetForegroundWindow(window->hwnd);
}

bool Win32App::tab_navigation(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  for (const auto& [form, window] : windows_) {
    // Only the loaded form that holds the key's target handles it, and the form's own tab order
    // picks the next control.
    if (!form->loaded() || !IsChild(window->hwnd, message.hwnd)) continue;
    ControlWindow* focused = window->control_by_hwnd(GetFocus());
    forms::Control* next = form->next_in_tab_order(focused ? focused->control : nullptr,
                                                   GetKeyState(VK_SHIFT) < 0);
    // With no next control, the Tab goes on to normal dispatch.
    if (next == nullptr) return false;
    next->SetFocus();
    return true;
  }
  return false;
}

void Win32App::run_modal(forms::Form& form) {
  MSG message;
  // Checked after each message, so an Unload inside a handler ends the loop once that message is
  // done.
  while (form.loaded()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW gives -1 on error; the loop stops rather than spin on it.
    if (got == -1) break;
    if (got == 0) {
      // Hand WM_QUIT on to whatever loop lies outside this one.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // A Tab taken here never reaches the focused control.
    if (tab_navigation(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Only now, with no handler of a destroyed window still on the stack, are the retired
  // FormWindows freed.
  retired_.clear();
}

void Win32App::destroy_window(forms::Form& form) {
  const auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  // close runs first, so the window and its timers are gone before the object moves to retired_;
  // erasing the entry stops window_of from finding the form.
  it->second->close();
  retired_.push_back(std::move(it->second));
  windows_.erase(it);
}

// Brings the child window into line with the control, touching only what differs, so a call with
// nothing changed causes no repaint.
void Win32App::control_changed(forms::Control& control) {
  FormWindow* window = window_of(control.parent());
  ControlWindow* cw = window ? window->control_of(control) : nullptr;
  if (cw == nullptr || cw->hwnd == nullptr) return;
  const forms::Form& form = control.parent();

  RECT now;
  GetWindowRect(cw->hwnd, &now);
  // GetWindowRect gives screen coordinates; mapping both corners into the form's client area lets
  // them be compared with the control's position.
  MapWindowPoints(nullptr, window->hwnd, reinterpret_cast<POINT*>(&now), 2);
  const int x = form.to_pixels(control.Left()), y = form.to_pixels(control.Top());
  if (now.left != x || now.top != y)
    SetWindowPos(cw->hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  const bool visible = (GetWindowLongW(cw->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  // SW_SHOWNA shows the control without activating it, so the focus stays where it is.
  if (visible != control.Visible()) ShowWindow(cw->hwnd, control.Visible() ? SW_SHOWNA : SW_HIDE);

  if (control.kind() == forms::Control::Kind::TextBox) {
    const auto& box = static_cast<const forms::TextBox&>(control);
    std::wstring shown = window_text(cw->hwnd);
    if (shown != box.Text()) SetWindowTextW(cw->hwnd, box.Text().c_str());
    // The text read back may be a typed password, so it is overwritten before the string's memory
    // goes.
    SecureZeroMemory(shown.data(), shown.size() * sizeof(wchar_t));
    // A new mask character needs a repaint before the existing text redraws with it.
    if (static_cast<wchar_t>(SendMessageW(cw->hwnd, EM_GETPASSWORDCHAR, 0, 0)) != box.PasswordChar()) {
      SendMessageW(cw->hwnd, EM_SETPASSWORDCHAR, box.PasswordChar(), 0);
      InvalidateRect(cw->hwnd, nullptr, TRUE);
    }
  }
}

void Win32App::control_focused(forms::Control& control) {
  FormWindow* window = window_of(control.parent());
  ControlWindow* cw = window ? window->control_of(control) : nullptr;
  // A timer has no window and takes no focus.
  if (cw != nullptr && cw->hwnd != nullptr) ::SetFocus(cw->hwnd);
}

LRESULT CALLBACK Win32App::form_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The FormWindow arrives as lpCreateParams and is tied to the handle here, before
  // CreateWindowExW returns; any message before this one finds no user data and gets default
  // handling.
  if (message == WM_NCCREATE) {
    auto* window = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    window->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Cleared on the last message the handle gets, while window still holds this call's pointer.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  // An unloaded form gets default handling only, so no event reaches a form that is going.
  if (window == nullptr || !window->form->loaded()) return DefWindowProcW(hwnd, message, wparam, lparam);
  try {
    return on_form_message(*window, message, wparam, lparam);
  } catch (...) {
    // A failure inside a handler must not unwind through the system's code.
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

LRESULT Win32App::on_form_message(FormWindow& window, UINT message, WPARAM wparam, LPARAM lparam) {
  forms::Form& form = *window.form;
  const HWND hwnd = window.hwnd;
  if (is_button_message(message)) {
    // Every button message is consumed here; Click fires only for a press and release of the same
    // button inside the client area.
    if (completes_click(hwnd, window.pressed, message, lparam)) form.Click();
    return 0;
  }
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      // Returning 1 tells the system that the background is already painted.
      FillRect(reinterpret_cast<HDC>(wparam), &client, window.back_brush.get());
      return 1;
    }
    case WM_CTLCOLORSTATIC: {
      ControlWindow* cw = window.control_by_hwnd(reinterpret_cast<HWND>(lparam));
      // Other static children, images among them, get the form's own background brush.
      if (cw == nullptr || cw->control->kind() != forms::Control::Kind::Label)
        return reinterpret_cast<LRESULT>(window.back_brush.get());
      const auto& style = static_cast<const forms::Label*>(cw->control)->style();
      auto dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, to_colorref(style.fore_color));
      SetBkColor(dc, to_colorref(style.back_color));
      // The label's brush fills its area behind the text, whose colors are set on the DC above.
      return reinterpret_cast<LRESULT>(cw->back_brush.get());
    }
    case WM_COMMAND: {
      ControlWindow* cw = window.control_by_id(LOWORD(wparam));
      // Also checks the sender's handle, so a notification whose id merely falls within the range
      // is ignored.
      if (cw == nullptr || cw->hwnd != reinterpret_cast<HWND>(lparam)) return 0;
      forms::Control& control = *cw->control;
      switch (HIWORD(wparam)) {
        case BN_CLICKED:
          // A STATIC with SS_NOTIFY sends STN_CLICKED under the same code as BN_CLICKED, so the
          // kind check keeps images and labels out; their clicks come through control_proc.
          if (control.kind() == forms::Control::Kind::CommandButton && control.on_click) control.on_click();
          break;
        case EN_CHANGE:
          // Only an EDIT child sends EN_CHANGE, so the cast is to the text box, which is told the
          // window's new text.
          static_cast<forms::TextBox&>(control).typed(window_text(cw->hwnd));
          break;
        case EN_SETFOCUS:
        case BN_SETFOCUS:
          // Either focus notice tells the form which control now holds the focus.
          form.focus_changed(&control);
          break;
        default: break;
      }
      return 0;
    }
    case WM_TIMER: {
      // The timer id is the control id, so control_by_id finds the timer.
      ControlWindow* cw = window.control_by_id(static_cast<int>(wparam));
      if (cw != nullptr && cw->control->kind() == forms::Control::Kind::Timer) {
        auto& timer = static_cast<forms::Timer&>(*cw->control);
        if (timer.on_timer) timer.on_timer();
      }
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      auto key = static_cast<std::int16_t>(wparam);
      auto shift = shift_state();
      form.KeyDown(key, shift);
      // After the form's KeyDown, Alt combinations still get default handling, Alt+F4 and the
      // system menu among them, unless the handler has unloaded the form.
      if (message == WM_SYSKEYDOWN && form.loaded()) return DefWindowProcW(hwnd, message, wparam, lparam);
      return 0;
    }
    case WM_MOUSEMOVE: {
      auto button = mouse_buttons(wparam);
      auto shift = shift_state();
      // The form gets the mouse position in its own units, converted from pixels.
      float x = form.from_pixels(GET_X_LPARAM(lparam));
      float y = form.from_pixels(GET_Y_LPARAM(lparam));
      form.MouseMove(button, shift, x, y);
      return 0;
    }
    case WM_ACTIVATE:
      // A window that is going has been unloaded before it loses the activation, and
      // raises nothing then: messages to an unloaded form never reach this point.
      if (LOWORD(wparam) == WA_INACTIVE) {
        form.Deactivate();
      } else if (HIWORD(wparam) == 0) {
        if (forms::Control* focus = form.ActiveControl()) {
          if (ControlWindow* cw = window.control_of(*focus)) ::SetFocus(cw->hwnd);
        } else {
          ::SetFocus(hwnd);
        }
        form.Activate();
      }
      return 0;
    case WM_GETMINMAXINFO:
      // A window without a title bar maximises over the whole monitor, taskbar
      // included, with its frame beyond the monitor's edges.
      if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) {
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi);
        RECT r = mi.rcMonitor;
        // Growing the monitor rectangle by the frame puts the frame just outside the monitor, and
        // ptMaxPosition is taken from the monitor's origin. A 1920 by 1080 monitor and a 1-pixel
        // border give the position -1,-1 and the size 1922 by 1082.
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMaxPosition = {r.left - mi.rcMonitor.left, r.top - mi.rcMonitor.top};
        info->ptMaxSize = {r.right - r.left, r.bottom - r.top};
        // The tracking maximum is raised too, since the maximised size cannot exceed it.
        info->ptMaxTrackSize.x = std::max(info->ptMaxTrackSize.x, info->ptMaxSize.x);
        info->ptMaxTrackSize.y = std::max(info->ptMaxTrackSize.y, info->ptMaxSize.y);
        return 0;
      }
      break;
    case WM_SIZE:
      // The new client size in pixels reaches the form in twips: 640 by 480 becomes 9600 by 7200.
      form.resized(static_cast<float>(LOWORD(lparam) * forms::twips_per_pixel),
                   static_cast<float>(HIWORD(lparam) * forms::twips_per_pixel));
      return 0;
    case WM_CLOSE:
      // Closing goes through the app's Unload instead of DefWindowProcW, which would destroy the
      // window itself.
      window.app->Unload(form);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK Win32App::control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* cw = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const WNDPROC base = cw->base_proc;
  try {
    // Only a control on a loaded form is handled here; an exception from a handler is swallowed,
    // and the message then gets the base procedure's handling.
    if (cw->control->parent().loaded()) return on_control_message(*cw, message, wparam, lparam);
  } catch (...) {
  }
  return CallWindowProcW(base, hwnd, message, wparam, lparam);
}

LRESULT Win32App::on_control_message(ControlWindow& cw, UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND hwnd = cw.hwnd;
  const WNDPROC base = cw.base_proc;
  forms::Control& control = *cw.control;
  if (control.kind() == forms::Control::Kind::CommandButton) {
    // Enter presses the focused button, as in every dialog; the button itself knows
    // only Space. The window has no default button, so Enter elsewhere presses none.
    if (message == WM_KEYDOWN && wparam == VK_RETURN) {
      if (control.on_click) control.on_click();
      return 0;
    }
    return CallWindowProcW(base, hwnd, message, wparam, lparam);
  }
  if (control.kind() != forms::Control::Kind::TextBox) {
    // An image or a label takes the mouse over its area; a click on it is its own.
    if (!is_button_message(message)) return CallWindowProcW(base, hwnd, message, wparam, lparam);
    // Clicks on images and labels come from the mouse messages here, and those messages never
    // reach the STATIC, which on_form_message ignores for these kinds anyway.
    if (completes_click(hwnd, cw.pressed, message, lparam) && control.on_click) control.on_click();
    return 0;
  }
  auto& box = static_cast<forms::TextBox&>(control);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Only a text box with a handler raises KeyDown; the key then still reaches the EDIT's own
      // procedure.
      if (box.on_key_down) {
        auto key = static_cast<std::int16_t>(wparam);
        auto shift = shift_state();
        box.on_key_down(key, shift);
        // The handler may have closed the window, and the field with it.
        if (!IsWindow(hwnd)) return 0;
      }
      break;
    case WM_CHAR:
      // A single-line field has no use for Enter; swallow it rather than beep.
      if (wparam == L'\r') return 0;
      break;
    default: break;
  }
  // Everything else, key and character messages included, runs the EDIT's own procedure.
  return CallWindowProcW(base, hwnd, message, wparam, lparam);
}

}  // namespace win32
