// What the application object reads from its attempt to make the program's named
// mutex: whether another instance of the program runs. Pure, so that the tests
// drive it with every answer the platform can give.
#pragma once

#include <cstdint>

namespace platform {

// The Windows error codes that the answer turns on.
inline constexpr std::uint32_t error_access_denied = 5;
inline constexpr std::uint32_t error_invalid_handle = 6;
inline constexpr std::uint32_t error_already_exists = 183;

enum class MutexMade { Yes, No };

// True when the mutex already existed: made and reported as existing, or refused
// because its owner is out of our reach (another user's or an elevated copy). An
// object of another kind under the name, or any other failure, says nothing of
// another instance, and a saver that never showed would be the worse mistake.
bool another_instance_runs(MutexMade made, std::uint32_t last_error);

}  // namespace platform
