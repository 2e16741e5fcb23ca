/*
 * Implements the portable half of the forms layer. Each control registers with its window as it is
 * built and reports its own changes to the App only while that window is loaded. The App drives a
 * window's life through Show and Unload and leaves the platform work to the backend's create,
 * show, run and destroy hooks. Text boxes overwrite their entry whenever it is replaced, and again
 * when their window unloads.
 */
#include "platform/forms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace forms {

Font default_font() { return Font{L"MS Sans Serif"}; }

Control::Control(Form& parent, Kind kind, std::wstring name, Rect design, Visibility visibility,
                 std::int16_t tab_index)
    : parent_(parent),
      kind_(kind),
      name_(std::move(name)),
      rect_(design),
      visible_(visibility == Visibility::Shown),
      tab_index_(tab_index) {
  // Runs inside the derived form's member initialisation, after the Form base exists, so controls_
  // ends up in member declaration order.
  parent_.add(*this);
}

void Control::changed() {
  // Before the window loads there is no platform window, so only the stored value changes.
  if (parent_.loaded()) parent_.app().control_changed(*this);
}

void Control::SetLeft(float value) {
  rect_.left = value;
  changed();
}

void Control::SetTop(float value) {
  rect_.top = value;
  changed();
}

void Control::SetFocus() {
  // Labels, images and timers ignore the call. An unloaded window still records the focus, but
  // Show later overwrites it with the first control in tab order.
  if (!takes_focus()) return;
  parent_.focus_changed(this);
  if (parent_.loaded()) parent_.app().control_focused(*this);
}

void Control::SetVisible(bool value) {
  visible_ = value;
  changed();
}

Image::Image(Form& parent, std::wstring name, Rect design, int picture, Visibility visibility)
    : Control(parent, Kind::Image, std::move(name), design, visibility, 0), picture_(picture) {}

Label::Label(Form& parent, std::wstring name, Rect design, std::int16_t tab_index,
             std::wstring caption, Style style)
    : Control(parent, Kind::Label, std::move(name), design, Visibility::Shown, tab_index),
      caption_(std::move(caption)),
      style_(std::move(style)) {}

Label::Label(Form& parent, std::wstring name, Rect design, std::int16_t tab_index,
             std::wstring caption)
    : Label(parent, std::move(name), design, tab_index, std::move(caption), Style{}) {}

TextBox::TextBox(Form& parent, std::wstring name, Rect design, std::int16_t tab_index,
                 wchar_t password_char)
    : Control(parent, Kind::TextBox, std::move(name), design, Visibility::Shown, tab_index),
      password_char_(password_char) {}

TextBox::~TextBox() { wipe(); }

void TextBox::SetText(std::wstring value) {
  wipe();
  text_ = std::move(value);
  changed();
}

void TextBox::SetPasswordChar(wchar_t value) {
  password_char_ = value;
  changed();
}

void TextBox::typed(std::wstring value) {
  wipe();
  text_ = std::move(value);
}

void TextBox::wipe() {
  // Overwrite before release: an entry may be a password.
  std::fill(text_.begin(), text_.end(), L'\0');
  text_.clear();
}

CommandButton::CommandButton(Form& parent, std::wstring name, Rect design, std::int16_t tab_index,
                             std::wstring caption)
    : Control(parent, Kind::CommandButton, std::move(name), design, Visibility::Shown, tab_index),
      caption_(std::move(caption)) {}

Timer::Timer(Form& parent, std::wstring name, std::uint32_t interval)
    : Control(parent, Kind::Timer, std::move(name), Rect{}, Visibility::Shown, 0),
      interval_(interval) {}

Form::Form(App& app, std::wstring name, Design design)
    : app_(app),
      name_(std::move(name)),
      design_(std::move(design)),
      width_(design_.client.width),
      height_(design_.client.height) {}

void Form::Show(std::int16_t style) { app_.Show(*this, style); }

void Form::Unload(std::int16_t&) {}
void Form::KeyDown(std::int16_t&, std::int16_t&) {}
void Form::MouseMove(std::int16_t&, std::int16_t&, float&, float&) {}

Control* Form::next_in_tab_order(const Control* from, bool backwards) const {
  std::vector<Control*> order;
  for (Control* c : controls_)
    if (c->takes_focus() && c->Visible()) order.push_back(c);
  if (order.empty()) return nullptr;
  // stable_sort keeps declaration order among controls with equal TabIndex values.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  const auto at = std::find(order.begin(), order.end(), from);
  // A starting point outside the order, such as nullptr or a hidden control, gives the first
  // control, or the last when going backwards.
  if (at == order.end()) return backwards ? order.back() : order.front();
  const auto index = static_cast<std::size_t>(at - order.begin());
  const std::size_t n = order.size();
  // Adding n keeps the unsigned index from wrapping below zero. With three controls, backwards
  // from index 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives (2 + 1) % 3 = 0.
  return order[backwards ? (index + n - 1) % n : (index + 1) % n];
}

int Form::units_per_pixel() const {
  return design_.scale_mode == ScaleMode::Pixels ? 1 : twips_per_pixel;
}

int Form::to_pixels(float units) const {
  // Rounds to the nearest pixel, with halves rounding away from zero; 100 twips / 15 = 6.67 gives
  // 7.
  return static_cast<int>(std::lround(units / static_cast<float>(units_per_pixel())));
}

void App::End() {
  end_program();
  std::abort();  // not reached: ending the program never returns
}

void App::Show(Form& form, std::int16_t style) {
  if (!form.loaded()) {
    if (!create_window(form)) return;
    // loaded_ is set before Load runs, so Load can change controls, move the focus or unload the
    // window with the App listening.
    form.loaded_ = true;
    form.active_control_ = form.next_in_tab_order(nullptr, false);
    form.Load();
  }
  // Load may have unloaded the window again; then there is nothing to show.
  if (!form.loaded()) return;
  show_window(form);
  if (style == vbModal) run_modal(form);
}

void App::Unload(Form& form) {
  if (!form.loaded()) return;
  std::int16_t cancel = 0;
  // The window's own handler may set cancel to nonzero to keep the window.
  form.Unload(cancel);
  if (cancel != 0) return;
  // The window is marked unloaded before destroy_window, so events the platform raises as the
  // window goes find it unloaded and are dropped.
  form.loaded_ = false;
  form.active_control_ = nullptr;
  destroy_window(form);
  // The form object outlives its window as a default instance, so entries such as passwords are
  // wiped here rather than in the destructor.
  for (Control* c : form.controls())
    if (c->kind() == Control::Kind::TextBox) static_cast<TextBox*>(c)->wipe();
}

}  // namespace forms
