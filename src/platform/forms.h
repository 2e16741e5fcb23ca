// The forms layer: windows, their controls and the application object, as the
// windows of Quillstone are written against them. No platform header is seen here;
// the backends under win32/ and headless/ give it life.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace forms {

// Designs are stored in twips; one pixel is always 15 of them.
inline constexpr int twips_per_pixel = 15;

inline constexpr std::int16_t vbModal = 1;
inline constexpr std::int16_t vbKeyReturn = 13;
inline constexpr std::int16_t vbKeyTab = 9;
inline constexpr std::int16_t vbKeyEscape = 27;
inline constexpr std::int16_t vbKeySpace = 32;

// Shift state bits of KeyDown and MouseMove.
inline constexpr std::int16_t vbShiftMask = 1;
inline constexpr std::int16_t vbCtrlMask = 2;
inline constexpr std::int16_t vbAltMask = 4;

// Mouse button bits of MouseMove.
inline constexpr std::int16_t vbLeftButton = 1;
inline constexpr std::int16_t vbRightButton = 2;
inline constexpr std::int16_t vbMiddleButton = 4;

enum class ScaleMode : std::int16_t { Twips = 1, Pixels = 3 };
enum class BorderStyle : std::int16_t { None = 0, FixedSingle = 1, Sizable = 2 };
enum class WindowState : std::int16_t { Normal = 0, Minimized = 1, Maximized = 2 };
enum class Visibility { Shown, Hidden };
enum class Stacking { Normal, AboveOthers };

// A colour is red + 256 * green + 65536 * blue; a value with the top bit set names
// a system colour by its index in the low byte instead.
using Color = std::int32_t;
inline constexpr Color vbBlack = 0;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbButtonFace = static_cast<Color>(0x8000000Fu);
inline constexpr Color vbButtonText = static_cast<Color>(0x80000012u);

constexpr bool is_system_color(Color c) { return (static_cast<std::uint32_t>(c) & 0x80000000u) != 0; }

struct Font {
  std::wstring name;
  float size = 8.25f;  // points
  std::int16_t weight = 400;
  std::int16_t charset = 0;
  bool underline = false;
  bool italic = false;
  bool strikethrough = false;
};

// The toolkit's own font, used wherever a design sets none.
Font default_font();

// A rectangle in a window's scale unit.
struct Rect {
  float left = 0, top = 0, width = 0, height = 0;
};

class App;
class Form;

class Control {
 public:
  enum class Kind { Image, Label, TextBox, CommandButton, Timer };

  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  Kind kind() const { return kind_; }
  const std::wstring& name() const { return name_; }
  Form& parent() const { return parent_; }

  float Left() const { return rect_.left; }
  float Top() const { return rect_.top; }
  float Width() const { return rect_.width; }
  float Height() const { return rect_.height; }
  void SetLeft(float value);
  void SetTop(float value);
  const Rect& rect() const { return rect_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  std::int16_t TabIndex() const { return tab_index_; }

  // Text boxes and command buttons take the keyboard focus; the other kinds never do.
  bool takes_focus() const { return kind_ == Kind::TextBox || kind_ == Kind::CommandButton; }
  // Images and labels that are shown take the mouse over their own area.
  bool takes_mouse() const { return visible_ && (kind_ == Kind::Image || kind_ == Kind::Label); }

  // Gives the control the keyboard focus.
  void SetFocus();

  // The control's Click handler; a control without one leaves it empty.
  std::function<void()> on_click;

 protected:
  Control(Form& parent, Kind kind, std::wstring name, Rect design, Visibility visibility,
          std::int16_t tab_index);
  void changed();

 private:
  Form& parent_;
  Kind kind_;
  std::wstring name_;
  Rect rect_;
  bool visible_;
  std::int16_t tab_index_;
};

// An image control shows one bitmap resource at the bitmap's own size.
class Image final : public Control {
 public:
  Image(Form& parent, std::wstring name, Rect design, int picture,
        Visibility visibility = Visibility::Shown);
  int Picture() const { return picture_; }

 private:
  int picture_;
};

class Label final : public Control {
 public:
  struct Style {
    Color fore_color = vbButtonText;
    Color back_color = vbButtonFace;
    Font font = default_font();
  };
  Label(Form& parent, std::wstring name, Rect design, std::int16_t tab_index, std::wstring caption,
        Style style);
  Label(Form& parent, std::wstring name, Rect design, std::int16_t tab_index, std::wstring caption);
  const std::wstring& Caption() const { return caption_; }
  const Style& style() const { return style_; }

 private:
  std::wstring caption_;
  Style style_;
};

class TextBox final : public Control {
 public:
  TextBox(Form& parent, std::wstring name, Rect design, std::int16_t tab_index,
          wchar_t password_char = 0);
  ~TextBox() override;

  const std::wstring& Text() const { return text_; }
  void SetText(std::wstring value);
  wchar_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(wchar_t value);

  // The backend reports what the user typed, without echoing it back to the field.
  void typed(std::wstring value);
  // Leaves nothing of the entry behind in memory.
  void wipe();

  // The KeyDown handler: key code and shift state, by reference.
  std::function<void(std::int16_t& key_code, std::int16_t& shift)> on_key_down;

 private:
  std::wstring text_;
  wchar_t password_char_;
};

class CommandButton final : public Control {
 public:
  CommandButton(Form& parent, std::wstring name, Rect design, std::int16_t tab_index,
                std::wstring caption);
  const std::wstring& Caption() const { return caption_; }

 private:
  std::wstring caption_;
};

// A timer raises its Timer event every Interval milliseconds from its window's load
// until its window unloads.
class Timer final : public Control {
 public:
  Timer(Form& parent, std::wstring name, std::uint32_t interval);
  std::uint32_t Interval() const { return interval_; }

  std::function<void()> on_timer;

 private:
  std::uint32_t interval_;
};

// A top-level window. Derived classes declare their controls as members, which
// register themselves here in declaration order, and override the event handlers
// they have.
class Form {
 public:
  struct Design {
    std::wstring caption;
    BorderStyle border_style = BorderStyle::Sizable;
    bool control_box = true;
    bool max_button = true;
    bool min_button = true;
    WindowState window_state = WindowState::Normal;
    ScaleMode scale_mode = ScaleMode::Twips;
    int icon = 0;  // an icon resource, 0 for none
    Color back_color = vbButtonFace;
    Rect client;  // screen position and size of the client area, in twips
    Stacking stacking = Stacking::Normal;
  };

  Form(App& app, std::wstring name, Design design);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  // Loads and shows the window; with vbModal, returns once it has unloaded.
  void Show(std::int16_t style);

  // The window's own events; each does nothing unless the window overrides it.
  // Deactivate comes when another window takes the activation from this one.
  virtual void Load() {}
  virtual void Activate() {}
  virtual void Deactivate() {}
  virtual void Unload(std::int16_t& cancel);
  virtual void Click() {}
  virtual void KeyDown(std::int16_t& key_code, std::int16_t& shift);
  virtual void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y);

  App& app() const { return app_; }
  const std::wstring& name() const { return name_; }
  const Design& design() const { return design_; }
  const std::vector<Control*>& controls() const { return controls_; }
  bool loaded() const { return loaded_; }

  // The control that has the keyboard focus, if any.
  Control* ActiveControl() const { return active_control_; }
  void focus_changed(Control* control) { active_control_ = control; }
  // The next control in tab order that takes the focus, wrapping round; nullptr when none does.
  Control* next_in_tab_order(const Control* from, bool backwards) const;

  // The client area's size in twips: the design's until the platform reports another.
  float Width() const { return width_; }
  float Height() const { return height_; }
  void resized(float width, float height) {
    width_ = width;
    height_ = height;
  }

  // Units of the window's scale to one pixel of the screen: 15 in twips, 1 in pixels.
  int units_per_pixel() const;
  // A distance the platform reports in pixels (a pointer position, say), in the
  // window's scale unit. Whole pixels give whole twips, exactly.
  float from_pixels(int pixels) const { return static_cast<float>(pixels * units_per_pixel()); }
  // A distance in the window's scale unit, to the nearest whole pixel.
  int to_pixels(float units) const;

 private:
  friend class Control;
  friend class App;
  void add(Control& control) { controls_.push_back(&control); }

  App& app_;
  std::wstring name_;
  Design design_;
  std::vector<Control*> controls_;
  Control* active_control_ = nullptr;
  bool loaded_ = false;
  float width_;
  float height_;
};

// Thrown by End where the program cannot really stop (the headless backend), so that
// the caller of Main sees the end.
struct ProgramEnded {};

// The application object and the window services behind Show and Unload.
class App {
 public:
  App() = default;
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  virtual ~App() = default;

  // The program file's folder, without a trailing backslash unless it is a drive's root.
  virtual std::wstring Path() = 0;
  // True while another instance of the program runs.
  virtual bool PrevInstance() = 0;
  // The arguments as one string, without the program's name.
  virtual std::wstring Command() = 0;
  // Stops the program at once; a waiting modal show never returns.
  [[noreturn]] void End();

  // The default instance of a window class, created on first use.
  template <class F, class... Args>
  F& Default(Args&&... args) {
    auto& slot = instances_[std::type_index(typeid(F))];
    if (!slot) slot = std::make_unique<F>(*this, std::forward<Args>(args)...);
    return static_cast<F&>(*slot);
  }

  // Loads the window (Load runs before it shows), shows it and, for a modal show,
  // waits until it has unloaded.
  void Show(Form& form, std::int16_t style);
  // Runs the window's Unload handler; unless it cancels, the window and its controls
  // go and raise no later event.
  void Unload(Form& form);

  // A modal message box with one OK button, owned by the window on show.
  virtual void MsgBox(const std::wstring& prompt, const std::wstring& title) = 0;

  // Called by a control whose position, visibility or text changed.
  virtual void control_changed(Control& control) = 0;
  // Called by a control that is given the focus.
  virtual void control_focused(Control& control) = 0;

 protected:
  // Ends the process; returns only where it cannot (the headless backend throws).
  virtual void end_program() = 0;
  // Creates the window and its controls, hidden, and starts its timers; false when the
  // platform could not make the window, which then counts as never loaded.
  virtual bool create_window(Form& form) = 0;
  // Makes the window visible; the platform then activates it.
  virtual void show_window(Form& form) = 0;
  // Handles the window's events until it has unloaded.
  virtual void run_modal(Form& form) = 0;
  virtual void destroy_window(Form& form) = 0;

 private:
  std::map<std::type_index, std::unique_ptr<Form>> instances_;
};

}  // namespace forms
