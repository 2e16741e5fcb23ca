#include "platform/win32/win32_system.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>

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

// Runs the command through mciSendStringA rather than mciExecute: mciExecute shows a
// message box when a command fails (a missing sound file, say), which would hold the
// saver up behind its own full-screen window with nobody there to dismiss it.
std::int32_t Win32System::mciExecute(const std::wstring& command) {
  const int wide_length = static_cast<int>(command.size());
  const int length =
      WideCharToMultiByte(CP_ACP, 0, command.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, command.data(), wide_length, ansi.data(), length, nullptr,
                      nullptr);
  return static_cast<std::int32_t>(mciSendStringA(ansi.c_str(), nullptr, 0, nullptr) == 0);
}

}  // namespace win32
