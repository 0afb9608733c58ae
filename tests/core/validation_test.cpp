// The flow computations against references worked out independently: every check
// of every validation case (tests/validation/validation_cases.cpp) within its
// tolerance. docs/validation.md shows the same cases with their figures.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/cp932.h"
#include "validation/validation_cases.h"

namespace kawax::validation {

void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.id; }

namespace {

class ValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationTest, EveryCheckWithinItsTolerance) {
  const CaseResult result = GetParam().run();
  ASSERT_FALSE(result.checks.empty());
  for (const Check& check : result.checks) {
    EXPECT_TRUE(check.Passes()) << Cp932ToUtf8(check.quantity) << ": reference " << check.reference
                                << ", result " << check.result << ", difference "
                                << check.Difference()
                                << (check.must_exceed ? ", must exceed " : ", tolerance ")
                                << check.tolerance << "\n  " << result.tolerance;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidationTest, ::testing::ValuesIn(ValidationCases()),
                         [](const ::testing::TestParamInfo<ValidationCase>& info) {
                           std::string name = info.param.id;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace kawax::validation
