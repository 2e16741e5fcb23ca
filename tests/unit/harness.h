// Shared set-up for the unit tests: one call log, the headless toolkit and the
// headless Windows routines writing to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/headless/headless_system.h"

struct Harness {
  explicit Harness(headless::HeadlessApp::Options options = {})
      : app(log, std::move(options)), system(log) {}

  headless::CallLog log;
  headless::HeadlessApp app;
  headless::HeadlessSystem system;
};

// Runs a piece of the program that is expected to end it, and says whether it did.
template <class F>
bool ends_program(F&& run) {
  try {
    run();
  } catch (const forms::ProgramEnded&) {
    return true;
  }
  return false;
}

using Calls = std::vector<std::wstring>;
