// One ordered record of the calls that the program made of its platform, shared by
// the headless toolkit and the headless system routines so that tests compare the
// whole sequence at once.
#pragma once

#include <string>
#include <vector>

namespace headless {

struct CallLog {
  std::vector<std::wstring> calls;

  void add(std::wstring call) { calls.push_back(std::move(call)); }
  void clear() { calls.clear(); }
};

}  // namespace headless
