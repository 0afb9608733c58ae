#include "formats/db_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "formats/supplementary.h"
#include "model/legend.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// A line with each text placed at its column (counted from 0), blanks between.
std::string Columns(std::initializer_list<std::pair<size_t, std::string>> fields) {
  std::string line;
  for (const auto& [column, text] : fields) {
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    line.replace(column, text.size(), text);
  }
  return line;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// Four sections as another system writes them: zero-padded KP, counts of both item
// lists, blanks inside numbers, legend 49, both eras, lower-case h.
std::string ImportFixture() {
  return Lines({
      Columns({{0, "RIVER01"}, {17, "005020"}, {25, "    6"}, {30, "    3"}, {35, "    5"}}),
      Columns({{20, "  21300"}, {47, "  21100"}, {54, "  80000"}}),
      Columns({{0, "H1304"}, {20, "  19800"}, {27, "  19900"}}),
      // L "   12345" is 12.345; "12345   " is 12345.000; two blanks are legend 0.
      "49   12345   21300 312345      20500     20000    -50048   30000   12000",
      // H "    12 4" reads 1204 mm.
      "12   40000    12 418   50000   21100",
      "list A 1 of 2     005030    9    9    9",  // would read as a section if not skipped
      "list A 2 of 2", "list B 1 of 2     005040    9    9    9", "list B 2 of 2",
      Columns({{17, "  5040"}, {25, "    1"}}), "", "S6312", " 0       0   10000",
      Columns({{17, "  5060"}, {25, "    0"}}), "", "h 108",
      Columns({{17, "  5080"}, {25, "    0"}}), "",
      "",  // no date at all: undated, as the export writes a date of 0
  });
}

TEST(DbImport, ReadsTheFixedColumns) {
  auto survey = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadDbSurvey(ImportFixture(), *survey, error)) << error.reason;
  ASSERT_EQ(survey->section_count, 4);
  EXPECT_FALSE(survey->load_error);

  const Section& s1 = survey->section(1);
  const SectionHeader& h = s1.header;
  EXPECT_EQ(h.kp, 50.2f);  // exactly the float the native reader gives for "50.200"
  EXPECT_EQ(h.point_count, 6);
  EXPECT_FLOAT_EQ(h.left_stake_height, 21.3f);
  EXPECT_FLOAT_EQ(h.right_stake_height, 21.1f);
  EXPECT_FLOAT_EQ(h.flow_distance, 80.0f);
  EXPECT_FLOAT_EQ(h.left_inland_height, 19.8f);
  EXPECT_FLOAT_EQ(h.right_inland_height, 19.9f);
  EXPECT_EQ(h.survey_date, 20010400);

  struct Expected {
    int legend;
    float l, h;
  };
  const Expected points[] = {{legend::kInland, 12.345f, 21.3f},
                             {3, 12345.0f, 20.5f},
                             {0, 20.0f, -0.5f},
                             {48, 30.0f, 12.0f},
                             {12, 40.0f, 1.204f},
                             {18, 50.0f, 21.1f}};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const auto& e = points[k - 1];
    EXPECT_EQ(s1.points[k].legend, e.legend);
    EXPECT_FLOAT_EQ(s1.points[k].l, e.l);
    EXPECT_FLOAT_EQ(s1.points[k].h, e.h);
  }

  // Values the format does not carry keep their cleared values.
  for (int s = 1; s <= 3; ++s) {
    const Section& section = survey->section(s);
    EXPECT_EQ(section.header.left_water_edge_height, 0.0f);
    EXPECT_EQ(section.header.right_water_edge_height, 0.0f);
    EXPECT_EQ(section.header.left_levee_toe_height, 0.0f);
    EXPECT_EQ(section.header.right_levee_toe_height, 0.0f);
    EXPECT_EQ(section.header.structure_flag, 0);
    EXPECT_EQ(section.l_scale, 1.0f);
    EXPECT_EQ(section.l_offset, 0.0f);
    EXPECT_EQ(section.division[kDivisionCountRow], 0);
    EXPECT_TRUE(IsUnset(section.boundary[1][kRoughnessLeft]));
  }

  // The item lists (A = 3: two lines, B = 5: two lines) were skipped.
  EXPECT_EQ(survey->section(2).header.kp, 50.4f);
  EXPECT_EQ(survey->section(2).header.point_count, 1);
  EXPECT_EQ(survey->section(2).header.survey_date, 19881200);
  EXPECT_FLOAT_EQ(survey->section(2).points[1].h, 10.0f);
  EXPECT_EQ(survey->section(3).header.survey_date, 19890800);  // h, year 1, month 08
  EXPECT_EQ(survey->section(4).header.survey_date, 0);
}

TEST(DbImport, StopsAt490SectionsAndDropsPointsBeyond999) {
  std::vector<std::string> lines;
  // A section of 1001 points: 251 point lines, all consumed, 999 points kept.
  lines.push_back(Columns({{17, "   100"}, {25, " 1001"}}));
  lines.push_back("");
  lines.push_back("H3001");
  for (int i = 0; i < 251; ++i) {
    lines.push_back(" 0    1000    2000 0    1000    2000 0    1000    2000 0    1000    2000");
  }
  for (int s = 2; s <= 491; ++s) {
    std::string kp = std::to_string(100 + s);
    kp.insert(0, 6 - kp.size(), ' ');
    lines.push_back(Columns({{17, kp}, {25, "    0"}}));
    lines.push_back("");
    lines.push_back("H3001");
  }
  auto survey = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadDbSurvey(Lines(lines), *survey, error)) << error.reason;
  EXPECT_EQ(survey->section_count, kMaxSections);
  EXPECT_EQ(survey->section(1).header.point_count, kMaxPoints);
  EXPECT_FLOAT_EQ(survey->section(2).header.kp, 1.02f);
  EXPECT_FLOAT_EQ(survey->section(490).header.kp, 5.9f);
}

TEST(DbImport, DecreasingKpSetsTheLoadErrorFlag) {
  const std::string bytes =
      Lines({Columns({{17, "  5020"}}), "", "H1304", Columns({{17, "  5000"}}), "", "H1304"});
  auto survey = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadDbSurvey(bytes, *survey, error));
  EXPECT_TRUE(survey->load_error);
}

struct BadInputCase {
  const char* name;
  std::string bytes;
  int error_line;  // -1: reads, giving `sections`
  int sections;
};

TEST(DbImport, BadInput) {
  const std::string record1 = Columns({{17, "  5020"}, {25, "    6"}});
  const BadInputCase cases[] = {
      {"empty file", "", 0, 0},
      {"only blank lines", "\r\n   \r\n\n", 0, 0},
      {"a native survey file",
       "  50.200,  80.000,  21.300,  21.100,        ,        ,   2,        ,        ,        ,"
       "        , 0,20010401\r\n   1,   0.000,  21.300\r\n",
       1, 0},
      {"binary garbage", std::string(40, '\xff') + "\r\n", 1, 0},
      {"negative point count", Lines({Columns({{17, "  5020"}, {25, "   -6"}}), "", ""}), 1, 0},
      {"ends after the section line", Lines({record1}), 2, 0},
      {"ends inside the points", Lines({record1, "", "H1304", std::string(72, ' ')}), 5, 0},
      {"error in the second section",
       Lines({Columns({{17, "  5020"}}), "", "H1304", Columns({{17, "  5040"}, {25, "  x  "}})}), 4,
       0},
      // Short and blank lines inside a section are blank fields, which read as 0.
      {"short lines", Lines({Columns({{17, "  5020"}, {25, "    1"}}), "", "H", "48"}), -1, 1},
      {"blank lines after the last section", Lines({Columns({{17, "  5020"}}), "", "", "", "  "}),
       -1, 1},
      {"item lists cut short by the end of the file",
       Lines({Columns({{17, "  5020"}, {30, "    9"}}), "", "H1304", "item"}), -1, 1},
      // Number fields hold digits: an exponent, "nan" or letters are refused where
      // they stand, never read as something else.
      {"exponent in the KP field", Lines({Columns({{17, "  1e30"}}), "", ""}), 1, 0},
      {"nan in a stake height", Lines({Columns({{17, "  5020"}}), Columns({{20, "    nan"}}), ""}),
       2, 0},
      {"letters in an inland height",
       Lines({Columns({{17, "  5020"}}), "", Columns({{0, "H1304"}, {27, "  12x45"}})}), 3, 0},
      {"letters in the era year", Lines({Columns({{17, "  5020"}}), "", "HX304"}), 3, 0},
      {"exponent in a point's H",
       Lines({Columns({{17, "  5020"}, {25, "    1"}}), "", "H1304", " 0   12000   1.5e3"}), 4, 0},
      {"letters in a legend code",
       Lines({Columns({{17, "  5020"}, {25, "    1"}}), "", "H1304", "4a   12000    1500"}), 4, 0},
      {"decimals and inner blanks",
       Lines({Columns({{17, "  50.2"}, {25, "    1"}}), "", "H1304", " 0   12.5    1 5"}), -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto survey = MakeSurvey();
    ReadError error;
    const bool ok = ReadDbSurvey(c.bytes, *survey, error);
    if (c.error_line < 0) {
      ASSERT_TRUE(ok) << error.reason;
      EXPECT_EQ(survey->section_count, c.sections);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error.line, c.error_line);
      EXPECT_FALSE(error.reason.empty());
    }
  }
}

TEST(DbImport, FailedLoadLeavesTheDocumentAlone) {
  Document document;
  synthetic::MakeSampleSurvey(document.survey());
  const int count = document.survey().section_count;
  std::string message;
  EXPECT_FALSE(LoadDbFile("/nonexistent/kawax.db", document, message));
  EXPECT_NE(message.find("/nonexistent/kawax.db"), std::string::npos);
  EXPECT_EQ(document.survey().section_count, count);
}

std::string DbBytes(const Survey& survey, const SupplementaryData& supplementary) {
  std::string bytes, message;
  EXPECT_TRUE(WriteDbSurvey(survey, supplementary, bytes, message)) << message;
  return bytes;
}

TEST(DbExport, ScalesTowardZeroAfterATenthOfAUnit) {
  const struct {
    double v, factor;
    long long expected;
  } cases[] = {
      {21.3f, 1000, 21300},  // the float is 21.2999992...
      {-1.234f, 1000, -1234},
      {0.03f, 1000, 30},
      {50.2f, 100, 5020},
      {1.2345, 1000, 1234},  // the rest is cut, not rounded
      {-0.0004, 1000, 0},    // never a "-0"
      {-0.5, 1000, -500},
      // Beyond 2048 m a float is coarser than a tenth of a millimetre: its own half
      // spacing brings it back to the millimetres it was read from.
      {2048.005f, 1000, 2048005},      // the float is 2048.00488...
      {-12345.678f, 1000, -12345678},  // -12345.6777...
      {9999.999f, 1000, 9999999},
      {3000.0004f, 1000, 3000000},  // the rest is still cut
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleForDb(c.v, c.factor), c.expected) << c.v;
  }
}

TEST(DbExport, EraForm) {
  EXPECT_EQ(DbEraDate(20010400), "H1304");
  EXPECT_EQ(DbEraDate(19881200), "S6312");
  EXPECT_EQ(DbEraDate(19890105), "H 101");
  EXPECT_EQ(DbEraDate(19880831), "S6308");
  EXPECT_EQ(DbEraDate(0), "");
}

void SetPoints(Section& section, std::initializer_list<SurveyPoint> points) {
  int k = 0;
  for (const auto& p : points) section.points[++k] = p;
  section.header.point_count = k;
}

TEST(DbExport, WritesTheFixedColumns) {
  auto survey = MakeSurvey();
  Section& s1 = survey->section(1);
  s1.header.kp = 50.2f;
  s1.header.flow_distance = 80.0f;
  s1.header.left_stake_height = 21.3f;
  s1.header.left_inland_height = 19.8f;
  s1.header.survey_date = 20010400;
  SetPoints(s1, {{28, 0.0f, 19.8f},
                 {3, 5.0f, 20.5f},
                 {48, 10.0f, -1.234f},
                 {3, 15.0f, 20.6f},
                 {33, 20.0f, 20.7f},
                 {52, 25.0f, 18.0f}});
  Section& s2 = survey->section(2);
  s2.header.kp = 50.4f;
  s2.l_offset = 2.5f;  // the L written is the transformed one
  SetPoints(s2, {{42, 0.0f, 1.0f}, {61, 1.0f, 2.0f}, {48, 2.0f, 0.5f}, {0, 3.0f, 4.0f}});
  survey->section_count = 2;

  SupplementaryData supp;
  supp.title_a = "ABCDEFGHIJKLM";
  supp.title_b = "2024";
  supp.value2[1] = 1.5f;
  supp.roughness[1] = 0.035f;
  supp.high_water[1] = -0.5f;
  supp.value5[1] = 2.0f;
  supp.value6[1] = 1;
  supp.low_water[1] = 8.34f;

  const std::string expected =
      // Section 1: KP 5020 in columns 17 to 22, 6 points in columns 25 to 29.
      "ABCDEFGHIJKLM2024  5020 B    6" + std::string(42, ' ') + "\r\n" + std::string(20, ' ') +
      "  21300" + std::string(20, ' ') + "       " + "  80000" + "     1500" + std::string(6, ' ') +
      "\r\n" +
      // Shoulders: the legend-3 points nearest to the deepest bed (not the 33).
      "H1304 " + "  20500" + "  20600" + "  19800" + "       " + "   8340" + "             35    " +
      "   -500" + "   2000" + "    1" + "\r\n" +
      "49       0   19800 3    5000   2050048   10000   -1234 3   15000   20600\r\n" +
      " 3   20000   2070025   25000   18000" + std::string(36, ' ') + "\r\n" +
      // Section 2: no supplementary record, undated, no shoulders: blanks.
      "ABCDEFGHIJKLM2024  5040 B    4" + std::string(42, ' ') + "\r\n" + std::string(76, ' ') +
      "\r\n" + std::string(79, ' ') + "\r\n" +
      "24    2500    100061    3500    200048    4500     500 0    5500    4000\r\n";
  EXPECT_EQ(DbBytes(*survey, supp), expected);
}

// Two plain sections to change one value of.
std::unique_ptr<Survey> ExportFixture() {
  auto survey = MakeSurvey();
  for (int s = 1; s <= 2; ++s) {
    Section& section = survey->section(s);
    section.header.kp = 50.0f + 0.2f * static_cast<float>(s);
    section.header.survey_date = 20010400;
    SetPoints(section, {{1, 0.0f, 21.0f}, {48, 10.0f, 12.0f}, {18, 20.0f, 21.0f}});
  }
  survey->section_count = 2;
  return survey;
}

// Every value fits its columns exactly or the export refuses, naming the section,
// the value and the columns: a wider value would shift the rest of its line and
// come back from the import as another number.
TEST(DbExport, RefusesValuesWiderThanTheirColumns) {
  const struct {
    const char* name;
    void (*change)(Survey&, SupplementaryData&);
    const char* in_message;
  } cases[] = {
      {"L -12345.678",
       [](Survey& s, SupplementaryData&) { s.section(2).points[3].l = -12345.678f; },
       "断面2（ＫＰ 50.400）の測点3のＬ -12345.678 はＤＢ様式の8桁"},
      {"KP 12345", [](Survey& s, SupplementaryData&) { s.section(1).header.kp = 12345.0f; },
       "断面1（ＫＰ 12345.000）のＫＰ 12345.000 はＤＢ様式の6桁"},
      {"L offset pushing L past the columns",
       [](Survey& s, SupplementaryData&) { s.section(2).l_offset = 99999.0f; },
       "測点2のＬ 100009.000"},
      {"legend 100", [](Survey& s, SupplementaryData&) { s.section(1).points[2].legend = 100; },
       "測点2の凡例 100 はＤＢ様式の2桁"},
      {"NaN height",
       [](Survey& s, SupplementaryData&) { s.section(1).points[1].h = std::nanf(""); },
       "測点1のＨ nan"},
      {"stake height 10000 m",
       [](Survey& s, SupplementaryData&) { s.section(1).header.left_stake_height = 10000.0f; },
       "左岸杭高 10000.000 はＤＢ様式の7桁"},
      {"survey date before the Showa era",
       [](Survey& s, SupplementaryData&) { s.section(2).header.survey_date = 19000101; },
       "断面2（ＫＰ 50.400）の年月日 19000101"},
      {"roughness 10", [](Survey&, SupplementaryData& d) { d.roughness[1] = 10.0f; },
       "粗度係数 10.000 はＤＢ様式の4桁"},
      {"value 6 of six digits", [](Survey&, SupplementaryData& d) { d.value6[2] = 123456; },
       "6番目の値 123456 はＤＢ様式の5桁"},
      {"title of 14 characters",
       [](Survey&, SupplementaryData& d) { d.title_a = "ABCDEFGHIJKLMN"; },
       "タイトル「ABCDEFGHIJKLMN,」"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto survey = ExportFixture();
    SupplementaryData supp;
    c.change(*survey, supp);
    std::string bytes = "old", message;
    EXPECT_FALSE(WriteDbSurvey(*survey, supp, bytes, message));
    EXPECT_NE(message.find(c.in_message), std::string::npos) << message;
    EXPECT_EQ(bytes, "");
  }
}

// The widest values that fit come back to the millimetre.
TEST(DbExport, TheWidestValuesRoundTrip) {
  auto survey = ExportFixture();
  Section& s = survey->section(1);
  s.header.kp = 9999.99f;
  s.header.left_stake_height = 9999.999f;
  s.header.right_stake_height = -999.999f;
  s.points[1].l = -9999.999f;
  s.points[3].l = 99999.99f;  // the float nearest to 99999.999 is 100000
  s.points[2].h = -9999.999f;
  s.points[3].h = 99999.99f;
  s.header.survey_date = 19261200;  // S 112: the first year of the Showa era

  std::string bytes, message;
  ASSERT_TRUE(WriteDbSurvey(*survey, SupplementaryData(), bytes, message)) << message;
  auto back = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadDbSurvey(bytes, *back, error)) << error.reason;
  const Section& b = back->section(1);
  EXPECT_EQ(b.header.kp, s.header.kp);
  EXPECT_EQ(b.header.left_stake_height, s.header.left_stake_height);
  EXPECT_EQ(b.header.right_stake_height, s.header.right_stake_height);
  EXPECT_EQ(b.header.survey_date, s.header.survey_date);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(b.points[k].l, s.points[k].l) << k;
    EXPECT_EQ(b.points[k].h, s.points[k].h) << k;
  }
}

// The export of an imported export is the same file: a header value that is 0 in
// the file's millimetres is blank both times, and a landside shoulder, written as
// the 3 of a shoulder, gives its side's shoulder height both times.
TEST(DbExport, ExportingTheImportedExportGivesTheSameBytes) {
  const struct {
    const char* name;
    void (*change)(Survey&);
    int line;  // of the file, from 0
    size_t column, width;
    const char* field;
  } cases[] = {
      {"stake height under a millimetre",
       [](Survey& s) { s.section(1).header.left_stake_height = 0.0004f; }, 1, 20, 7, "       "},
      {"flow distance of -0.0009 m",
       [](Survey& s) { s.section(1).header.flow_distance = -0.0009f; }, 1, 54, 7, "       "},
      {"inland height under a millimetre",
       [](Survey& s) { s.section(1).header.right_inland_height = 0.0001f; }, 2, 27, 7, "       "},
      {"landside shoulder nearest the deepest bed",
       [](Survey& s) { s.section(1).points[1].legend = 33; }, 2, 6, 7, "  21000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto survey = ExportFixture();
    c.change(*survey);
    const std::string first = DbBytes(*survey, SupplementaryData());
    auto back = MakeSurvey();
    ReadError error;
    ASSERT_TRUE(ReadDbSurvey(first, *back, error)) << error.reason;
    EXPECT_EQ(DbBytes(*back, SupplementaryData()), first);
    size_t at = 0;
    for (int line = 0; line < c.line; ++line) at = first.find("\r\n", at) + 2;
    EXPECT_EQ(first.substr(at + c.column, c.width), c.field);
  }
}

TEST(DbExport, RoundTripThroughTheImport) {
  auto original = MakeSurvey();
  synthetic::MakeSampleSurvey(*original);
  original->section(2).l_offset = 2.5f;
  original->section(3).l_scale = 1.1f;
  SupplementaryData supp;
  ReadError error;
  ASSERT_TRUE(
      ReadSupplementaryData(synthetic::MakeSampleSupplementary(*original), *original, supp, error));

  auto back = MakeSurvey();
  ASSERT_TRUE(ReadDbSurvey(DbBytes(*original, supp), *back, error)) << error.reason;
  ASSERT_EQ(back->section_count, original->section_count);

  // The format keeps millimetres (KP: 10 m) and converts a few legend codes.
  const auto after_trip = [](int code) {
    switch (code) {
      case 33: return 3;
      case 42: return 24;
      case 52: return 25;
      default: return code;  // 28 goes out as 49 and comes back as 28
    }
  };
  for (int s = 1; s <= original->section_count; ++s) {
    SCOPED_TRACE(s);
    const Section& a = original->section(s);
    const Section& b = back->section(s);
    EXPECT_NEAR(b.header.kp, a.header.kp, 0.00001);
    ASSERT_EQ(b.header.point_count, a.header.point_count);
    EXPECT_NEAR(b.header.flow_distance, a.header.flow_distance, 0.0005);
    EXPECT_NEAR(b.header.left_stake_height, a.header.left_stake_height, 0.0005);
    EXPECT_NEAR(b.header.right_stake_height, a.header.right_stake_height, 0.0005);
    EXPECT_NEAR(b.header.left_inland_height, a.header.left_inland_height, 0.0005);
    EXPECT_NEAR(b.header.right_inland_height, a.header.right_inland_height, 0.0005);
    EXPECT_EQ(b.header.survey_date, a.header.survey_date / 100 * 100);  // day 00
    for (int k = 1; k <= a.header.point_count; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(b.points[k].legend, after_trip(a.points[k].legend));
      EXPECT_NEAR(b.points[k].l, a.TransformedL(k), 0.0005);
      EXPECT_NEAR(b.points[k].h, a.points[k].h, 0.0005);
    }
  }
}

}  // namespace
}  // namespace kawax
