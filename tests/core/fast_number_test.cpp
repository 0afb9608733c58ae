// The fast "%*.3f" of the long listings must print what printf prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "base/printf.h"
#include "base/fast_number.h"
#include "formats/native_file.h"

namespace kawax {
namespace {

std::string Fast(float v, int width) {
  std::string out = "x";
  AppendFixed3(out, v, width);
  return out.substr(1);
}

TEST(AppendFixed3, PrintsWhatPrintfPrints) {
  // clang-format off
  const float tricky[] = {0.0f,      -0.0f,      2.0625f,   -2.0625f,  0.0625f, 0.0005f,
                          -0.0004f,  1234.5f,    -12.5f,    999.0f,    1e-30f,  12.3456f,
                          99999.99f, -99999.99f, 1.0e14f,   3.0e38f,   -3.0e38f,
                          std::numeric_limits<float>::infinity(),
                          // clang-format on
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
      v = static_cast<float>(static_cast<int>(random() % 4000000) - 2000000) / 1024.0f;
    } else {
      const unsigned bits = static_cast<unsigned>(random());
      std::memcpy(&v, &bits, sizeof v);
      if (!std::isfinite(v)) continue;
    }
    ASSERT_EQ(Fast(v, 8), Format("%8.3f", static_cast<double>(v))) << v;
  }
}

}  // namespace
}  // namespace kawax

namespace kawax {
namespace {

// The fast conversions must give exactly what printf and sscanf give.
TEST(FastNumber, AgreesWithPrintfAndScanf) {
  std::string fast;
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return seed;
  };
  for (int i = 0; i < 20000; ++i) {
    float f;
    const unsigned r = next();
    std::memcpy(&f, &r, sizeof f);
    if (!std::isfinite(f) || std::fabs(f) > 1e7f)
      f = static_cast<float>(static_cast<int>(r % 2000001) - 1000000) / 1000.0f;
    if (i % 7 == 0) f = static_cast<float>(static_cast<int>(r % 2001) - 1000) * 0.0005f;  // ties
    fast.clear();
    AppendFixed(fast, f, 8, 3);
    ASSERT_EQ(fast, Format("%8.3f", f)) << f;
    fast.clear();
    AppendInt(fast, static_cast<int>(r), 4);
    ASSERT_EQ(fast, Format("%4i", static_cast<int>(r)));
  }
  // clang-format off
  const char* lines[] = {"1,2.5,-3.25",   "+7,.5,5.",       "010,1,2",      "0x1F,1e3,2",
                         "12,1.5",        "3,abc,4",        "-0,-0.0,+0",   "99999999999,1,1",
                         "1,2,3,4,5",     "1.5,2,3",        "",             "-,1,2",
                         "5,0.1234567891234,7.000000001", "4,1e-50,3", "2,\t3,4"};
  // clang-format on
  for (const char* line : lines) {
    int i1 = -7, i2 = -7;
    float f1 = -7, f2 = -7, g1 = -7, g2 = -7;
    const int n1 = ScanCsv(line, {&i1, &f1, &g1});
    const int n2 = Scan(line, "%i,%f,%f", &i2, &f2, &g2);
    EXPECT_EQ(n1 < 0 ? -1 : n1, n2 < 0 ? -1 : n2) << line;
    EXPECT_EQ(i1, i2) << line;
    EXPECT_EQ(f1, f2) << line;
    EXPECT_EQ(g1, g2) << line;
    double d1 = -7, d2 = -7;
    ScanCsv(line, {&i1, &f1, &d1});
    Scan(line, "%i,%f,%lf", &i2, &f2, &d2);
    EXPECT_EQ(d1, d2) << line;
  }
}

}  // namespace
}  // namespace kawax

namespace kawax {
namespace {

// Reading a raw line directly must equal fixing it and then reading it.
TEST(FastNumber, RawLinesReadAsFixedLines) {
  // clang-format off
  const char* lines[] = {"  12,  3.500, -1.25", " ,1,", ",,", "1 2, 3 .5,4", "  -, 1, 2",
                         "0 10,1,1",  " 5 , . ,3", "7,,9", "  0x1A, 1e2, 3", "48,  10.000,   5.000"};
  // clang-format on
  for (const char* line : lines) {
    int i1 = -7, i2 = -7;
    float f1 = -7, f2 = -7, g1 = -7, g2 = -7;
    const int n1 = ScanRawCsv(line, {&i1, &f1, &g1});
    const int n2 = ScanCsv(FixLine(line), {&i2, &f2, &g2});
    EXPECT_EQ(n1, n2) << line;
    EXPECT_EQ(i1, i2) << line;
    EXPECT_EQ(f1, f2) << line;
    EXPECT_EQ(g1, g2) << line;
  }
}

}  // namespace
}  // namespace kawax
