// The Windows routines themselves.
#pragma once

#include "platform/system.h"

namespace win32 {

// The first four overrides pass their arguments, cast to the Windows types, to the Windows call of
// the same name.
class Win32System final : public platform::System {
 public:
  std::int32_t ShowCursor(std::int32_t show) override;
  std::int32_t GetSystemMetrics(std::int32_t index) override;
  std::int32_t SystemParametersInfoA(std::int32_t action, std::int32_t param, void* pv,
                                     std::int32_t win_ini) override;
  std::int32_t waveOutGetNumDevs() override;
  // Returns 1 when mciSendStringW accepts the command, else 0.
  std::int32_t mciExecute(const std::wstring& command) override;
};

}  // namespace win32
