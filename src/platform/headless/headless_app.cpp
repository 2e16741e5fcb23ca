/*
 * Implements the in-memory backend. Every request the program makes of the platform is appended to
 * the shared CallLog, and timers live in a map from each timer to its next due time on a virtual
 * clock. The test's input methods route clicks, moves and keys to a control or to the window
 * itself. Each of these methods returns without raising anything for a window that is not loaded.
 */
#include "platform/headless/headless_app.h"

#include <algorithm>
#include <limits>

namespace headless {

using forms::Control;
using forms::Form;

HeadlessApp::HeadlessApp(CallLog& log, Options options) : log_(log), options_(std::move(options)) {}

std::wstring HeadlessApp::Path() {
  log_.add(L"Path");
  return options_.path;
}

bool HeadlessApp::PrevInstance() {
  log_.add(L"PrevInstance");
  return options_.previous_instance;
}

std::wstring HeadlessApp::Command() {
  log_.add(L"Command");
  return options_.command;
}

void HeadlessApp::end_program() {
  log_.add(L"End");
  throw forms::ProgramEnded{};
}

void HeadlessApp::MsgBox(const std::wstring& prompt, const std::wstring& title) {
  log_.add(L"MsgBox " + title + L": " + prompt);
}

bool HeadlessApp::create_window(Form& form) {
  log_.add(L"Create " + form.name());
  if (options_.window_creation_fails) return false;
  for (Control* c : form.controls())
    if (c->kind() == Control::Kind::Timer) {
      auto* timer = static_cast<forms::Timer*>(c);
      // A timer with Interval 0 is never scheduled; one of 10000 created at now 0 first falls due
      // at 10000.
      if (timer->Interval() > 0) due_[timer] = now_ + timer->Interval();
    }
  return true;
}

void HeadlessApp::show_window(Form& form) {
  log_.add(L"Show " + form.name());
  form.Activate();
}

void HeadlessApp::run_modal(Form& form) {
  if (on_modal) on_modal(form);
}

void HeadlessApp::destroy_window(Form& form) {
  log_.add(L"Destroy " + form.name());
  // Dropping the window's timers keeps advance from firing them after the unload.
  std::erase_if(due_, [&](const auto& entry) { return &entry.first->parent() == &form; });
  // The platform takes the activation from a window as it goes; unloaded already,
  // the window raises nothing then.
  deactivate(form);
}

Control* HeadlessApp::control_at(Form& form, float x, float y) const {
  const auto& controls = form.controls();
  // Later controls lie above earlier ones.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    Control* c = *it;
    const auto& r = c->rect();
    // Bounds are half-open: a control at left 0 and width 100 takes x from 0 up to, but not
    // including, 100.
    if (c->takes_mouse() && x >= r.left && x < r.left + r.width && y >= r.top &&
        y < r.top + r.height)
      return c;
  }
  return nullptr;
}

void HeadlessApp::click(Form& form, float x, float y) {
  if (!form.loaded()) return;
  if (Control* c = control_at(form, x, y)) {
    if (c->on_click) c->on_click();
  } else {
    form.Click();
  }
}

void HeadlessApp::mouse_move(Form& form, float x, float y, std::int16_t button,
                             std::int16_t shift) {
  // A move over a shown image or label raises no window MouseMove.
  if (!form.loaded() || control_at(form, x, y) != nullptr) return;
  form.MouseMove(button, shift, x, y);
}

void HeadlessApp::key_down(Form& form, std::int16_t key_code, std::int16_t shift) {
  if (!form.loaded()) return;
  Control* focus = form.ActiveControl();
  // Tab moves the focus only when a control has it; with the Shift bit set it goes backwards.
  if (key_code == forms::vbKeyTab && focus != nullptr) {
    form.focus_changed(form.next_in_tab_order(focus, (shift & forms::vbShiftMask) != 0));
    return;
  }
  if (focus != nullptr) {
    if (focus->kind() == Control::Kind::TextBox) {
      auto* box = static_cast<forms::TextBox*>(focus);
      if (box->on_key_down) box->on_key_down(key_code, shift);
    } else if (focus->kind() == Control::Kind::CommandButton &&
               (key_code == forms::vbKeyReturn || key_code == forms::vbKeySpace)) {
      // A focused button is pressed by Enter, as in every dialog, and by Space.
      if (focus->on_click) focus->on_click();
    }
    return;
  }
  // The window's KeyDown hears keys only when no control has the focus.
  form.KeyDown(key_code, shift);
}

void HeadlessApp::activate(Form& form) {
  if (form.loaded()) form.Activate();
}

void HeadlessApp::deactivate(Form& form) {
  if (form.loaded()) form.Deactivate();
}

void HeadlessApp::close(Form& form) { Unload(form); }

void HeadlessApp::advance(std::uint64_t milliseconds) {
  const std::uint64_t until = now_ + milliseconds;
  for (;;) {
    auto next = std::min_element(due_.begin(), due_.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    // A timer due exactly at the end of the span still fires.
    if (next == due_.end() || next->second > until) break;
    forms::Timer* timer = next->first;
    now_ = next->second;
    // The timer is rescheduled before its handler runs, so a handler that unloads the window
    // erases an entry that is already up to date. For example, an interval of 10000 advanced by
    // 25000 from 0 fires at 10000 and 20000 and leaves now at 25000.
    next->second += timer->Interval();
    if (timer->on_timer) timer->on_timer();
  }
  now_ = until;
}

}  // namespace headless
