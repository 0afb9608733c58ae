// Texts are cp932 bytes and numbers are printed and read with a decimal point,
// whatever the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

#include "io/cp932.h"
#include "io/fast_number.h"
#include "io/input_dump.h"
#include "io/native_file.h"
#include "io/printf.h"
#include "model/legend.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// Runs with a German process locale, as the desktop program may (Qt sets the
// process locale from the environment).
class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }
  std::string previous_;
};

TEST_F(GermanLocale, FormatAndScanUseADecimalPoint) {
  EXPECT_EQ(Format("%8.3f", 50.2f), "  50.200");
  float v = 0;
  int i = 0;
  EXPECT_EQ(Scan("50.200,7", "%f,%i", &v, &i), 2);
  EXPECT_EQ(v, 50.2f);
  EXPECT_EQ(i, 7);
}

TEST_F(GermanLocale, NativeFileRoundTripIsUnchanged) {
  auto survey = MakeSurvey();
  synthetic::MakeSampleSurvey(*survey);
  const std::string bytes = WriteNativeSurvey(*survey);
  EXPECT_NE(bytes.find("\r\n   0.200, 200.000,  17.200,"), std::string::npos);
  auto again = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(bytes, *again, error));
  EXPECT_EQ(WriteNativeSurvey(*again), bytes);
}

TEST(Text, LabelsAreHalfWidthCp932) {
  EXPECT_EQ(legend::Label(60).size(), 10u);  // ﾀﾞﾝﾒﾝｷｮｳｶｲ: one byte a character
  EXPECT_EQ(legend::Label(65), "ﾀﾞﾝﾒﾝｷｮｳｶｲ_5");
  EXPECT_EQ(legend::Label(48), "ｻｲｼﾝｶｼｮｳ");
  EXPECT_EQ(legend::Label(29), "");
  EXPECT_EQ(legend::Label(70), "");
  EXPECT_EQ(legend::Label(-1), "");
  EXPECT_EQ(Cp932ToUtf8(legend::Label(1)), "LKK");
  EXPECT_EQ(Cp932ToUtf8("\x83\x4A"), "\xE3\x82\xAB");  // カ
  EXPECT_EQ(Utf8ToCp932("\xE3\x82\xAB"), "\x83\x4A");
  // Invalid bytes never stop the conversion.
  EXPECT_EQ(Cp932ToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(Text, Round3) {
  EXPECT_FLOAT_EQ(Round3(2.0625f), 2.063f);
  EXPECT_FLOAT_EQ(Round3(-2.0625f), -2.063f);
  EXPECT_DOUBLE_EQ(Round3(12.3456), 12.346);
  EXPECT_EQ(Format("%.3f", Round3(2.0625f)), "2.063");
}

TEST(InputDump, ListsEverySlotThenTheOverlays) {
  auto survey = MakeSurvey();
  synthetic::MakeSampleSurvey(*survey);
  const std::string dump = InputDataDump(*survey);
  EXPECT_EQ(dump.rfind(
                "　　　　　距離標,　流心間,　左杭高,　右杭高,　左水際,　右水際,　測点数,"
                "　左堤尻,　左堤内,　右堤尻,　右堤内,　構造物,　年月日\r\n",
                0),
            0u);
  EXPECT_NE(dump.find("\r\n    1 :    0.000,   0.000,  17.000,  17.100,   8.200,   8.300,"
                      "      25,  12.200,"),
            std::string::npos);
  EXPECT_NE(dump.find("\r\n  490 :    0.000,   0.000,   0.000,   0.000,   0.000,   0.000,"
                      "       0,   0.000,   0.000,   0.000,   0.000,       0,       0\r\n"
                      "\r\n/*************** ｶｻﾈｱﾜｾﾀﾞﾝﾒﾝﾃﾞｰﾀ ***************/\r\n"
                      "  491 :"),
            std::string::npos);
  // 1 title + 490 slots + blank + separator + 9 overlays
  size_t lines = 0;
  for (char c : dump) lines += c == '\n';
  EXPECT_EQ(lines, 1u + 490u + 2u + 9u);
}

}  // namespace
}  // namespace kawax

namespace kawax {
namespace {

// The fast conversions must give exactly what printf and sscanf give.
TEST(FastNumber, AgreesWithPrintfAndScanf) {
  std::string fast;
  unsigned seed = 12345;
  auto next = [&] { seed = seed * 1103515245u + 12345u; return seed; };
  for (int i = 0; i < 20000; ++i) {
    float f;
    const unsigned r = next();
    std::memcpy(&f, &r, sizeof f);
    if (!std::isfinite(f) || std::fabs(f) > 1e7f) f = static_cast<float>(static_cast<int>(r % 2000001) - 1000000) / 1000.0f;
    if (i % 7 == 0) f = static_cast<float>(static_cast<int>(r % 2001) - 1000) * 0.0005f;  // ties
    fast.clear();
    AppendFixed(fast, f, 8, 3);
    ASSERT_EQ(fast, Format("%8.3f", f)) << f;
    fast.clear();
    AppendInt(fast, static_cast<int>(r), 4);
    ASSERT_EQ(fast, Format("%4i", static_cast<int>(r)));
  }
  const char* lines[] = {"1,2.5,-3.25",   "+7,.5,5.",       "010,1,2",      "0x1F,1e3,2",
                         "12,1.5",        "3,abc,4",        "-0,-0.0,+0",   "99999999999,1,1",
                         "1,2,3,4,5",     "1.5,2,3",        "",             "-,1,2",
                         "5,0.1234567891234,7.000000001", "4,1e-50,3", "2,\t3,4"};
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
  const char* lines[] = {"  12,  3.500, -1.25", " ,1,", ",,", "1 2, 3 .5,4", "  -, 1, 2",
                         "0 10,1,1",  " 5 , . ,3", "7,,9", "  0x1A, 1e2, 3", "48,  10.000,   5.000"};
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
