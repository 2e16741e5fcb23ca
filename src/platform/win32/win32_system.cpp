#include "platform/win32/win32_system.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>

#include "platform/mci_text.h"

namespace win32 {

std::int32_t Win32System::ShowCursor(std::int32_t show) { return ::ShowCursor(show != 0); }

std::int32_t Win32System::GetSystemMetrics(std::int32_t index) { return ::GetSystemMetrics(index); }

std::int32_t Win32System::SystemParametersInfoA(std::int32_t action, std::int32_t param, void* pv,
                                                std::int32_t win_ini) {
  return ::SystemParametersInfoA(static_cast<UINT>(action), static_cast<UINT>(param), pv,
                                 static_cast<UINT>(win_ini));
}

std::int32_t Win32System::waveOutGetNumDevs() {
  return static_cast<std::int32_t>(::waveOutGetNumDevs());
}

namespace {

bool ansi_can_spell(const std::wstring& text) {
  BOOL lost = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), nullptr,
                      0, nullptr, &lost);
  return !lost;
}

// A wave driver may open its file through ANSI calls (Wine's does, whatever entry
// point the command came by), so a file name that the ANSI code page cannot spell
// goes by its short form, which it can. Where the file system keeps no short names,
// the long one is all there is.
std::wstring spelled_for_the_driver(const std::wstring& file) {
  if (ansi_can_spell(file)) return file;
  const DWORD length = GetShortPathNameW(file.c_str(), nullptr, 0);
  if (length == 0) return file;
  std::wstring short_form(length, L'\0');
  const DWORD written = GetShortPathNameW(file.c_str(), short_form.data(), length);
  if (written == 0 || written >= length) return file;
  short_form.resize(written);
  return short_form;
}

}  // namespace

// Runs the command through mciSendStringW rather than mciExecute. mciExecute shows a
// message box when a command fails (a missing sound file, say), which would hold the
// saver up behind its own full-screen window with nobody there to dismiss it; and it
// takes ANSI text, in which a folder named outside the system's code page would lose
// its letters, and the sound its file.
std::int32_t Win32System::mciExecute(const std::wstring& command) {
  const std::wstring sent = platform::rewrite_quoted(command, spelled_for_the_driver);
  return static_cast<std::int32_t>(mciSendStringW(sent.c_str(), nullptr, 0, nullptr) == 0);
}

}  // namespace win32
