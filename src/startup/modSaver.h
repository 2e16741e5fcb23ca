// The start-up module: Main and the module's general routines.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/forms.h"
#include "platform/system.h"

namespace modSaver {

// Refuses a second instance, shows the window that the command-line switch selects
// (none for a command line longer than two characters) and ends the program.
[[noreturn]] void Main(forms::App& app, platform::System& system);

}  // namespace modSaver

// General routines of the module. Nothing in the running program calls them.
namespace modSaver {

// Where the module's random generator takes its draws: single-precision values
// uniform in [0, 1). An empty source gives the generator back its own draws; tests
// set one to feed exact values.
using DrawSource = std::function<float()>;
void SetDrawSource(DrawSource source);

// Seeds the random generator from the seconds since midnight.
void SeedRandom();
// A random point within the window's size in twips: the first draw goes to the width.
// Throws std::overflow_error when a result does not fit a 16-bit integer.
void RandomPoint(const forms::Form& Window, std::int16_t& PointX, std::int16_t& PointY);
// A random colour, red + 256 * green + 65536 * blue, from three draws in that order.
std::int32_t RandomColor();
// Lowers the cursor display counter until the cursor is certainly hidden.
void HideCursor(platform::System& system);
// Raises the cursor display counter until the cursor certainly shows.
void RestoreCursor(platform::System& system);
// Replaces SSAVER.INI in the program's folder with one line holding Value; every
// failure is passed over in silence.
void WriteSettingsFile(forms::App& app, const std::int16_t& Value);
std::int16_t EmptyFunction();

}  // namespace modSaver
