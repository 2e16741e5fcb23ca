// Shared set-up for the unit tests: one call log, the headless toolkit and the
// headless Windows routines writing to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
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

// The program's text as UTF-8, for test names and messages.
inline std::string utf8(std::wstring_view text) {
  std::string out;
  for (const wchar_t wc : text) {
    const auto c = static_cast<std::uint32_t>(wc);
    const auto byte = [&](std::uint32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
      byte(c);
    } else if (c < 0x800) {
      byte(0xC0 | c >> 6);
      byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      byte(0xE0 | c >> 12);
      byte(0x80 | (c >> 6 & 0x3F));
      byte(0x80 | (c & 0x3F));
    } else {
      byte(0xF0 | c >> 18);
      byte(0x80 | (c >> 12 & 0x3F));
      byte(0x80 | (c >> 6 & 0x3F));
      byte(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A parameterised case's name, made from its description. GoogleTest takes only
// letters, digits and underscores there, and refuses two cases of one name, so
// ctest lists each case under a name of its own that no printed value can spoil.
inline std::string case_name(std::string_view description) {
  std::string name;
  for (const char c : description) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// Names each case of a parameterised suite after its `what`.
struct NamedByWhat {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return case_name(info.param.what);
  }
};
