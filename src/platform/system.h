// The five Windows routines that Quillstone calls directly, as one interface, so that
// the windows can run against the real ones or against an in-memory stand-in.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// GetSystemMetrics indices (spelled so as not to meet <windows.h>'s macros).
inline constexpr std::int32_t sm_cxscreen = 0;
inline constexpr std::int32_t sm_cyscreen = 1;

class System {
 public:
  System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System() = default;

  // Lowers (flag 0) or raises (any other flag) the cursor display counter and returns
  // the new counter; the cursor shows while it is 0 or more.
  virtual std::int32_t ShowCursor(std::int32_t show) = 0;
  virtual std::int32_t GetSystemMetrics(std::int32_t index) = 0;
  virtual std::int32_t SystemParametersInfoA(std::int32_t action, std::int32_t param, void* pv,
                                             std::int32_t win_ini) = 0;
  virtual std::int32_t waveOutGetNumDevs() = 0;
  // Runs one MCI command string, every character of it kept, and reports nothing.
  virtual std::int32_t mciExecute(const std::wstring& command) = 0;
};

}  // namespace platform
