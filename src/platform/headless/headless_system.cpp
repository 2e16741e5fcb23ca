/*
 * Answers each System call from public fields that tests set, after writing one line per call to
 * the shared CallLog with the call's name and arguments, so a test can check both the answers and
 * the order of calls.
 */
#include "platform/headless/headless_system.h"

namespace headless {

std::int32_t HeadlessSystem::ShowCursor(std::int32_t show) {
  log_.add(L"ShowCursor " + std::to_wstring(show));
  // Any nonzero flag counts up and zero counts down: two hides from 0 give -2, and two shows are
  // then needed to reach 0 again.
  cursor_counter += show != 0 ? 1 : -1;
  return cursor_counter;
}

std::int32_t HeadlessSystem::GetSystemMetrics(std::int32_t index) {
  log_.add(L"GetSystemMetrics " + std::to_wstring(index));
  switch (index) {
    case platform::sm_cxscreen: return screen_width;
    case platform::sm_cyscreen: return screen_height;
    default: return 0;
  }
}

std::int32_t HeadlessSystem::SystemParametersInfoA(std::int32_t action, std::int32_t param,
                                                   void* pv, std::int32_t win_ini) {
  log_.add(L"SystemParametersInfoA " + std::to_wstring(action) + L" " + std::to_wstring(param) +
           (pv == nullptr ? L" null " : L" ptr ") + std::to_wstring(win_ini));
  return 0;
}

std::int32_t HeadlessSystem::waveOutGetNumDevs() {
  log_.add(L"waveOutGetNumDevs");
  return wave_devices;
}

std::int32_t HeadlessSystem::mciExecute(const std::wstring& command) {
  log_.add(L"mciExecute " + command);
  return 1;
}

}  // namespace headless
