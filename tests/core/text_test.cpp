// Texts are cp932 bytes and numbers are printed and read with a decimal point,
// whatever the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/cp932.h"
#include "formats/input_dump.h"
#include "session/overlay_sections.h"
#include "formats/native_file.h"
#include "base/printf.h"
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
  EXPECT_EQ(Cp932ToUtf8("a\xFF"
                        "b"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(Text, FirstCharWithoutCp932) {
  const size_t none = std::string_view::npos;
  struct Case {
    const char* utf8;
    size_t offset;
  };
  const Case cases[] = {
      {"", none},
      {"\xE6\xA9\x8B\xE6\xA2\x81 L=12.5", none},  // 橋梁: cp932
      {"\xEF\xBD\xB6\xE2\x91\xA0", none},         // ｶ and ①, NEC extensions
      {"ab\xF0\x9F\x98\x80"
       "c",
       2},                          // an emoji after two letters
      {"\xE6\xA9\x8B\xC3\xA9", 3},  // é after 橋
      {"a\xFF", 1},                 // not UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstCharWithoutCp932(c.utf8), c.offset) << c.utf8;
  }
}

// Whether a file is UTF-8 with Japanese in it: the answer may not depend on where a
// byte falls against the eight bytes the check steps over at a time.
TEST(Text, IsNonAsciiUtf8WhereverTheByteFalls) {
  const std::string ascii(37, 'a');
  const std::string utf8_a = "\xE3\x81\x82";  // あ as UTF-8
  const std::string cp932_a = "\x82\xA0";     // あ as cp932
  EXPECT_FALSE(IsNonAsciiUtf8(ascii));
  EXPECT_FALSE(IsNonAsciiUtf8(""));
  for (size_t at = 0; at <= ascii.size(); ++at) {
    const std::string before = ascii.substr(0, at), after = ascii.substr(at);
    EXPECT_TRUE(IsNonAsciiUtf8(before + utf8_a + after)) << at;
    EXPECT_FALSE(IsNonAsciiUtf8(before + cp932_a + after)) << at;
    EXPECT_FALSE(IsNonAsciiUtf8(before + utf8_a.substr(0, 2) + after)) << at;  // cut short
    EXPECT_FALSE(IsNonAsciiUtf8(before + utf8_a + cp932_a + after)) << at;
  }
}

TEST(Text, Round3) {
  EXPECT_FLOAT_EQ(Round3(2.0625f), 2.063f);
  EXPECT_FLOAT_EQ(Round3(-2.0625f), -2.063f);
  EXPECT_DOUBLE_EQ(Round3(12.3456), 12.346);
  EXPECT_EQ(Format("%.3f", Round3(2.0625f)), "2.063");
  // Beyond the integer range, and for NaN and the infinities, there is nothing to
  // round (the conversion to an integer would be undefined there).
  EXPECT_EQ(Round3(1e17f), 1e17f);
  EXPECT_EQ(Round3(-3e38), -3e38);
  EXPECT_TRUE(std::isnan(Round3(std::nanf(""))));
  EXPECT_EQ(Round3(-std::numeric_limits<double>::infinity()),
            -std::numeric_limits<double>::infinity());
}

TEST(InputDump, ListsEverySlotThenTheOverlays) {
  auto survey = MakeSurvey();
  synthetic::MakeSampleSurvey(*survey);
  const std::string dump = InputDataDump(*survey, Overlays().all());
  EXPECT_EQ(dump.rfind("　　　　　距離標,　流心間,　左杭高,　右杭高,　左水際,　右水際,　測点数,"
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
