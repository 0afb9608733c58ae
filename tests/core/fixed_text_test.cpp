// The fast "%*.3f" of the long listings must print what printf prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "io/printf.h"
#include "output/fixed_text.h"

namespace kawax {
namespace {

// The "x" prefix makes the test append after text that is already there; substr(1) removes it
// again.
std::string Fast(float v, int width) {
  std::string out = "x";
  AppendFixed3(out, v, width);
  return out.substr(1);
}

// -0.0004 must print as "-0.000" with its sign kept, and the huge values overflow every width
// tested.
TEST(AppendFixed3, PrintsWhatPrintfPrints) {
  const float tricky[] = {0.0f,      -0.0f,      2.0625f,   -2.0625f,  0.0625f, 0.0005f,
                          -0.0004f,  1234.5f,    -12.5f,    999.0f,    1e-30f,  12.3456f,
                          99999.99f, -99999.99f, 1.0e14f,   3.0e38f,   -3.0e38f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float v : tricky) {
    for (int width : {0, 8, 14}) {
      EXPECT_EQ(Fast(v, width), Format("%*.3f", width, static_cast<double>(v))) << v;
    }
  }
  // Heights and distances as surveys hold them, and arbitrary bit patterns.
  std::mt19937 random(5);
  for (int i = 0; i < 200000; ++i) {
    float v;
    if (i % 2 == 0) {
      // Even rounds use multiples of 1/1024 within about ±1953, which are exact in a float, halves
      // at the fourth decimal such as 0.0625 among them.
      v = static_cast<float>(static_cast<int>(random() % 4000000) - 2000000) / 1024.0f;
    } else {
      const unsigned bits = static_cast<unsigned>(random());
      std::memcpy(&v, &bits, sizeof v);
      // Odd rounds reinterpret raw bit patterns, skipping infinities and NaNs.
      if (!std::isfinite(v)) continue;
    }
    ASSERT_EQ(Fast(v, 8), Format("%8.3f", static_cast<double>(v))) << v;
  }
}

}  // namespace
}  // namespace kawax
