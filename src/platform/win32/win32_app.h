// The forms layer on real Win32 windows: a top-level window per form, a child window
// per control (STATIC for images and labels, EDIT for text boxes, BUTTON for command
// buttons), SetTimer for timers and a nested message loop for the modal show.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/forms.h"
#include "platform/win32/handles.h"

namespace win32 {

class Win32App final : public forms::App {
 public:
  explicit Win32App(HINSTANCE instance);
  ~Win32App() override;

  std::wstring Path() override;
  bool PrevInstance() override { return previous_instance_; }
  std::wstring Command() override;
  void MsgBox(const std::wstring& prompt, const std::wstring& title) override;
  void control_changed(forms::Control& control) override;
  void control_focused(forms::Control& control) override;

 protected:
  void end_program() override;
  bool create_window(forms::Form& form) override;
  void show_window(forms::Form& form) override;
  void run_modal(forms::Form& form) override;
  void destroy_window(forms::Form& form) override;

 private:
  struct ControlWindow;
  struct FormWindow;

  static LRESULT CALLBACK form_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT on_form_message(FormWindow& window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT on_control_message(ControlWindow& control, UINT message, WPARAM wparam,
                                    LPARAM lparam);

  void register_class(const forms::Form& form);
  void create_control(FormWindow& window, forms::Control& control, int id);
  // Moves the focus on by Tab or Shift+Tab; false when the message is not such a key.
  bool tab_navigation(const MSG& message);
  FormWindow* window_of(const forms::Form& form) const;

  HINSTANCE instance_;
  UniqueHandle instance_mutex_;
  bool previous_instance_ = false;
  std::map<const forms::Form*, std::unique_ptr<FormWindow>> windows_;
  // Windows destroyed from inside their own message handling live on until the
  // handling has unwound.
  std::vector<std::unique_ptr<FormWindow>> retired_;
};

}  // namespace win32
