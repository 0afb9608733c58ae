// The fast "%*.3f" of the long listings must print what printf prints.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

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
                          // the edges of eight columns
                          9999.9995f, 9999.999f, -999.9995f, -999.999f, -0.0005f, 999.9996f,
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

namespace kawax {
namespace {

// Every mantissa the quick float conversion accepts, with every number of
// decimals: the product with the nearest double of 10^-decimals must round to the
// float that the correctly rounded division of the two exact operands gives.
TEST(FastNumber, DecimalToFloatIsCorrectlyRoundedForEveryAcceptedMantissa) {
  const float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  for (int decimals = 0; decimals <= 10; ++decimals) {
    for (unsigned m = 0; m <= (1u << 24); ++m) {
      const float expected = static_cast<float>(m) / powers[decimals];
      const float got = DecimalToFloat(m, decimals);
      if (got != expected) FAIL() << m << "e-" << decimals;
    }
  }
  EXPECT_EQ(DecimalToFloat(12345, 3), std::strtof("12.345", nullptr));
}

// A point line read in place: either exactly what the general reading of the line
// (sscanf on the fixed line) gives, with the start of the next line, or a refusal
// that leaves the line to that general reading.
struct PointLine {
  std::string bytes;
  int line_length;  // with its line end; -1 when the line must be refused
};

TEST(FastNumber, PointLineReadsAsTheGeneralReadingOrRefuses) {
  const PointLine cases[] = {
      {"   0,  12.345, -1.250\r\nnext", 23},
      {"48,10,5\nnext", 8},
      {"1,2.5,3", 7},                        // the last line of a file without a line end
      {"1,2.5,3\r", 8},                      // ... or with a lone CR before the end
      {"+7,.5,5.\r\n", 10},                  // signs and bare points as scanf reads them
      {"-0,-0.000,-0\r\n", 14},              // negative zeros keep their sign
      {"1,,\r\n", 5},                        // empty fields read as 0
      {" 2 , 1000000 ,-1000000 \r\n", 25},   // the largest values held, blanks around
      {"1,0.0000000001,16.777216\r\n", 26},  // ten decimals; the largest exact mantissa
      {"1,2,3\r\r\n", -1},                   // a CR left inside the line
      {"1,2,3,4\r\n", -1},                   // a fourth field (an office's value)
      {"1,2\r\n", -1},                       // too few fields
      {"010,1,2\r\n", -1},                   // octal legend
      {"0x1F,1,2\r\n", -1},                  // hexadecimal legend
      {"1,1e3,2\r\n", -1},                   // exponent
      {"1,2,1000000.5\r\n", -1},             // beyond the largest value held
      {"1,1.6777217,2\r\n", -1},             // a mantissa beyond a float's exact integers
      {"1,0.12345678901,2\r\n", -1},         // eleven decimals
      {"1.5,2,3\r\n", -1},                   // a point in the legend
      {"99999999999,1,1\r\n", -1},           // legend beyond an int
      {"1, 2 3,4\r\n", -1},                  // a blank inside a number
      {"1,\t2,3\r\n", -1},                   // a tab
      {"1,-,3\r\n", -1},                     // a lone sign
      {"   \r\n", -1},                       // a blank line is the reader's fault to report
      {"", -1},
  };
  for (const PointLine& c : cases) {
    const char* begin = c.bytes.data();
    int legend = -7;
    float l = -7;
    float h = -7;
    const char* next = ScanIntFloatFloatLine(begin, begin + c.bytes.size(), legend, l, h);
    if (c.line_length < 0) {
      EXPECT_EQ(next, nullptr) << c.bytes;
      EXPECT_EQ(legend, -7) << c.bytes;
      EXPECT_EQ(l, -7) << c.bytes;
      continue;
    }
    ASSERT_NE(next, nullptr) << c.bytes;
    EXPECT_EQ(next - begin, c.line_length) << c.bytes;
    std::string line = c.bytes.substr(0, static_cast<size_t>(c.line_length));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    int legend2 = -7;
    float l2 = -7;
    float h2 = -7;
    EXPECT_EQ(Scan(FixLine(line), "%i,%f,%f", &legend2, &l2, &h2), 3) << c.bytes;
    EXPECT_EQ(legend, legend2) << c.bytes;
    EXPECT_EQ(l, l2) << c.bytes;
    EXPECT_EQ(h, h2) << c.bytes;
    EXPECT_EQ(std::signbit(l), std::signbit(l2)) << c.bytes;
    EXPECT_EQ(std::signbit(h), std::signbit(h2)) << c.bytes;
  }
}

// Lines as surveys and hand edits write them: the values read in place equal
// what sscanf reads from the line with its blanks removed, bit for bit, over random numbers of every width and precision.
TEST(FastNumber, PointLinesAgreeWithScanfOverRandomValues) {
  std::mt19937 random(17);
  const char* layouts[] = {"%4i,%8.3f,%8.3f\r\n", "%i,%.1f,%.2f\n", "%i, %.6f ,%.0f\r\n",
                           "%i,%.10f,%.4f\r\n"};
  int read_in_place = 0;
  for (int i = 0; i < 300000; ++i) {
    const int legend = static_cast<int>(random() % 200) - 20;
    const double l = (static_cast<double>(random()) / 4294967296.0 - 0.5) * 2e4;
    const double h = (static_cast<double>(random()) / 4294967296.0 - 0.5) * 2e3;
    const std::string line = Format(layouts[i % 4], legend, l, h);
    int legend1 = -7, legend2 = -7;
    float l1 = -7, l2 = -7, h1 = -7, h2 = -7;
    const char* begin = line.data();
    const char* next = ScanIntFloatFloatLine(begin, begin + line.size(), legend1, l1, h1);
    if (next == nullptr) continue;  // mantissas beyond 2^24: the general reading
    ++read_in_place;
    ASSERT_EQ(next, begin + line.size()) << line;
    // The reader gives sscanf the line without its blanks and line end.
    Scan(FixLine(line.substr(0, line.find_first_of("\r\n"))), "%i,%f,%f", &legend2, &l2, &h2);
    ASSERT_EQ(legend1, legend2) << line;
    ASSERT_EQ(l1, l2) << line;
    ASSERT_EQ(h1, h2) << line;
  }
  EXPECT_GT(read_in_place, 140000);  // the usual layouts take the quick way
}

// The line the program writes, "%4i,%8.3f,%8.3f\r\n", is read eight bytes at a
// time; any other content of its columns must read as the general reading reads
// it. Random columns from the characters that matter (blanks, signs, points,
// digits, a zero in front), compared with sscanf on the fixed line.
TEST(FastNumber, WrittenLayoutAgreesWithScanfOverRandomColumns) {
  std::mt19937 random(23);
  const char alphabet[] = "  -+.0123456789 0";
  std::string line = "0000,00000000,00000000\r\n";
  for (int i = 0; i < 400000; ++i) {
    for (const auto& [from, to] : {std::pair{0, 4}, {5, 13}, {14, 22}}) {
      const bool usual = random() % 2 == 0;  // blanks, minus, digits, point as printf puts them
      for (int at = from; at < to; ++at) {
        line[static_cast<size_t>(at)] = alphabet[random() % (sizeof alphabet - 1)];
      }
      if (usual && to - from == 8) {
        line[static_cast<size_t>(from + 4)] = '.';
        for (int at = from + 5; at < to; ++at) line[static_cast<size_t>(at)] = '0' + random() % 10;
      }
    }
    // Now and then any byte, separators and line end included, becomes another.
    std::string with_fault = line;
    if (random() % 4 == 0) {
      const char odd[] = {'\0', '.', ',', '+', 'x', '\t', '-', ' ', '0', '\r', '\n'};
      with_fault[random() % 24] = odd[random() % sizeof odd];
    }
    int legend1 = -7, legend2 = -7;
    float l1 = -7, l2 = -7, h1 = -7, h2 = -7;
    const char* begin = with_fault.data();
    const char* next = ScanIntFloatFloatLine(begin, begin + with_fault.size(), legend1, l1, h1);
    if (next == nullptr) continue;
    const size_t line_end = with_fault.find_first_of("\r\n");
    ASSERT_EQ(next, begin + with_fault.find('\n') + 1) << with_fault;
    ASSERT_EQ(Scan(FixLine(with_fault.substr(0, line_end)), "%i,%f,%f", &legend2, &l2, &h2), 3)
        << with_fault;
    ASSERT_EQ(legend1, legend2) << with_fault;
    ASSERT_EQ(l1, l2) << with_fault;
    ASSERT_EQ(h1, h2) << with_fault;
    ASSERT_EQ(std::signbit(l1), std::signbit(l2)) << with_fault;
    ASSERT_EQ(std::signbit(h1), std::signbit(h2)) << with_fault;
  }
  // The widest and narrowest values the writer puts in those columns.
  for (int legend : {-999, -10, -1, 0, 7, 61, 999, 9999}) {
    for (float v : {-999.999f, -10.5f, -0.001f, -0.0f, 0.0f, 0.001f, 9.999f, 9999.999f}) {
      const std::string written = Format("%4i,%8.3f,%8.3f\r\n", legend, v, -v);
      int legend1 = -7, legend2 = -7;
      float l1 = -7, l2 = -7, h1 = -7, h2 = -7;
      const char* at = written.data();
      ASSERT_EQ(ScanIntFloatFloatLine(at, at + written.size(), legend1, l1, h1),
                at + written.size())
          << written;
      Scan(FixLine(written.substr(0, written.size() - 2)), "%i,%f,%f", &legend2, &l2, &h2);
      EXPECT_EQ(legend1, legend2) << written;
      EXPECT_EQ(l1, l2) << written;
      EXPECT_EQ(h1, h2) << written;
      EXPECT_EQ(std::signbit(l1), std::signbit(l2)) << written;
    }
  }
}

// Integers and wide fields as printf writes them.
TEST(FastNumber, IntegersAndWideFieldsAsPrintf) {
  const long long values[] = {0, 7, -7, 12345, -99999, INT_MIN, INT_MAX, LLONG_MIN, LLONG_MAX};
  for (long long v : values) {
    for (int width : {0, 4, 16, 17, 25}) {
      std::string out;
      AppendInt(out, v, width);
      EXPECT_EQ(out, Format("%*lli", width, v)) << v << " " << width;
    }
  }
  // The legend column: small codes come from a table.
  for (long long v = -1200; v <= 10050; ++v) {
    for (int width : {3, 4, 5}) {
      std::string out;
      AppendInt(out, v, width);
      ASSERT_EQ(out, Format("%*lli", width, v)) << v << " " << width;
    }
  }
  for (float v : {0.0f, -0.0f, -0.0005f, 0.0015f, 12.3456f, -123456.5f}) {
    for (int width : {16, 17, 25}) {
      EXPECT_EQ(Fast(v, width), Format("%*.3f", width, static_cast<double>(v))) << v;
    }
  }
}

// Any double at the widths and precisions of the flow tables ("%16.13f" slopes,
// "%12.8f" velocities, "%13.3f" columns) gives printf's text to the byte: halves
// that round to even, values that round to minus zero, widths overflowed, and
// what is not finite.
TEST(FastNumber, AppendFixedAgreesWithPrintfForDoubles) {
  const double specials[] = {0.0,
                             -0.0,
                             0.0005,
                             -0.0005,
                             0.0015,
                             2.5e-9,
                             -4e-14,
                             0.00012345678901234567,
                             123456789.0625,
                             -987654321.123456,
                             1e20,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
  const int formats[][2] = {{16, 13}, {12, 8}, {13, 3}, {8, 3}, {7, 3}};
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<double> magnitude(-12.0, 6.0);
  std::vector<double> values(std::begin(specials), std::end(specials));
  for (int i = 0; i < 20000; ++i) {
    const double v = std::pow(10.0, magnitude(random));
    values.push_back(i % 2 ? -v : v);
  }
  for (const auto& [width, precision] : formats) {
    for (const double v : values) {
      std::string fast;
      AppendFixed(fast, v, width, precision);
      ASSERT_EQ(fast, Format("%*.*f", width, precision, v)) << v;
    }
  }
}

}  // namespace
}  // namespace kawax
