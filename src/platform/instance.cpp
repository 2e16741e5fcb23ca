/*
 * Maps the mutex creation result and its last error onto whether another instance holds the name.
 */
#include "platform/instance.h"

namespace platform {

bool another_instance_runs(MutexMade made, std::uint32_t last_error) {
  if (made == MutexMade::Yes) return last_error == error_already_exists;
  return last_error == error_access_denied;
}

}  // namespace platform
