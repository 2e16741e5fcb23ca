// An in-memory forms backend for unit tests: no display, a virtual clock, and a log of
// what the program asked of the toolkit. Tests play the user through its input methods.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/headless/call_log.h"

namespace headless {

class HeadlessApp final : public forms::App {
 public:
  struct Options {
    std::wstring command;
    bool previous_instance = false;
    std::wstring path = L"C:\\Savers";
    bool window_creation_fails = false;
  };

  HeadlessApp(CallLog& log, Options options);

  std::wstring Path() override;
  bool PrevInstance() override;
  std::wstring Command() override;
  void MsgBox(const std::wstring& prompt, const std::wstring& title) override;
  void control_changed(forms::Control&) override {}
  void control_focused(forms::Control&) override {}

  // Stands in for the user while a window is shown modally. When it returns with the
  // window still loaded, the modal show returns all the same.
  std::function<void(forms::Form&)> on_modal;

  // Input, routed as the real toolkit routes it. Positions are in the window's scale unit.
  void click(forms::Form& form, float x, float y);
  void mouse_move(forms::Form& form, float x, float y, std::int16_t button = 0,
                  std::int16_t shift = 0);
  void key_down(forms::Form& form, std::int16_t key_code, std::int16_t shift = 0);
  void activate(forms::Form& form);
  // Another window, of this program or another, takes the activation.
  void deactivate(forms::Form& form);
  // The user closes the window through the system (Alt+F4, the task list).
  void close(forms::Form& form);
  // Moves the virtual clock on, firing every timer that falls due on the way.
  void advance(std::uint64_t milliseconds);

  std::uint64_t now() const { return now_; }

 protected:
  // Logs the end and throws forms::ProgramEnded, so that the test sees it.
  void end_program() override;
  bool create_window(forms::Form& form) override;
  void show_window(forms::Form& form) override;
  void run_modal(forms::Form& form) override;
  void destroy_window(forms::Form& form) override;

 private:
  // The control that takes the mouse at a point, or nullptr for the window itself.
  forms::Control* control_at(forms::Form& form, float x, float y) const;

  CallLog& log_;
  Options options_;
  std::uint64_t now_ = 0;
  std::map<forms::Timer*, std::uint64_t> due_;
};

}  // namespace headless
