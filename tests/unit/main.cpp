// The unit tests' entry. ctest runs this binary once for each test it discovered, with
// a filter that names that test; a filter that names no test would otherwise run
// nothing and report success, so a run that selects no test fails.
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (result == 0 && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "unit_tests: the filter selects no test\n");
    return 1;
  }
  return result;
}
