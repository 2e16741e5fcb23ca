// The Windows routines in memory: a cursor display counter, a screen size and a
// count of wave devices that tests set, and every call written to the shared log.
#pragma once

#include "platform/headless/call_log.h"
#include "platform/system.h"

namespace headless {

class HeadlessSystem final : public platform::System {
 public:
  explicit HeadlessSystem(CallLog& log) : log_(log) {}

  std::int32_t cursor_counter = 0;
  std::int32_t screen_width = 800;
  std::int32_t screen_height = 600;
  std::int32_t wave_devices = 0;

  std::int32_t ShowCursor(std::int32_t show) override;
  std::int32_t GetSystemMetrics(std::int32_t index) override;
  std::int32_t SystemParametersInfoA(std::int32_t action, std::int32_t param, void* pv,
                                     std::int32_t win_ini) override;
  std::int32_t waveOutGetNumDevs() override;
  std::int32_t mciExecute(const std::wstring& command) override;

 private:
  CallLog& log_;
};

}  // namespace headless
