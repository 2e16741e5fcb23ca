#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "startup/modSaver.h"

namespace modSaver {

namespace {

// The program's one generator. A Lehmer generator yields 1 .. 2^31 - 2; its top 24
// bits make an exact float in [0, 1) that can never round up to 1.
struct Generator {
  std::minstd_rand engine;
  DrawSource source;

  float draw() {
    if (source) return source();
    return static_cast<float>(engine() >> 7) * 0x1p-24f;
  }
};

Generator& generator() {
  static Generator instance;
  return instance;
}

float Draw() { return generator().draw(); }

// A whole number as a 16-bit integer, or an overflow error as the conversion gives.
std::int16_t to_integer(double value) {
  if (value < -32768.0 || value > 32767.0) throw std::overflow_error("Overflow");
  return static_cast<std::int16_t>(value);
}

float seconds_since_midnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  const std::tm local = *std::localtime(&whole);
  const auto fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

}  // namespace

void SetDrawSource(DrawSource source) { generator().source = std::move(source); }

void SeedRandom() {
  const float seed = seconds_since_midnight();
  generator().engine.seed(std::bit_cast<std::uint32_t>(seed));
}

void RandomPoint(const forms::Form& Window, std::int16_t& PointX, std::int16_t& PointY) {
  const float width = Window.Width();
  PointX = to_integer(std::floor(static_cast<double>(Draw()) * width));
  const float height = Window.Height();
  PointY = to_integer(std::floor(static_cast<double>(Draw()) * height));
}

std::int32_t RandomColor() {
  const float first = Draw();
  const float second = Draw();
  const float third = Draw();
  const auto component = [](float draw) {
    return static_cast<std::int32_t>(std::lround(static_cast<double>(draw) * 255.0));
  };
  return component(first) + 256 * component(second) + 65536 * component(third);
}

void HideCursor(platform::System& system) {
  while (system.ShowCursor(0) >= 0) {
  }
}

void RestoreCursor(platform::System& system) {
  while (system.ShowCursor(-1) < 0) {
  }
}

void WriteSettingsFile(forms::App& app, const std::int16_t& Value) {
  try {
    // Joined as a path: the file goes inside the folder, and a folder that already
    // ends with a separator (a drive's root) gets no second one.
    const std::filesystem::path file = std::filesystem::path(app.Path()) / L"SSAVER.INI";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << Value << "\r\n";
  } catch (...) {
    // Nothing the caller could do with a failure here; it is passed over by design.
  }
}

std::int16_t EmptyFunction() { return 0; }

}  // namespace modSaver
