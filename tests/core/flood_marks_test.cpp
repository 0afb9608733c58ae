#include "formats/flood_marks.h"

#include <gtest/gtest.h>

#include "formats/supplementary.h"
#include "model/survey.h"

namespace kawax {
namespace {

TEST(FloodMarks, ReadsBothBanksBlanksAndNotes) {
  FloodMarks marks;
  ReadError error;
  ASSERT_TRUE(
      ReadFloodMarks("2026年7月洪水 痕跡水位\r\n"
                     "0.000, 12.345, 12.400\r\n"
                     " 0.35 ,,12.61,右岸のみ\r\n"
                     "0.700,12.9,,左岸, 電柱の跡\r\n"
                     "1.000,13.0,13.1,\n",
                     marks, error))
      << error.reason;
  EXPECT_EQ(marks.title, "2026年7月洪水 痕跡水位");
  ASSERT_EQ(marks.marks.size(), 4u);
  EXPECT_DOUBLE_EQ(marks.marks[0].kp, 0.0);
  EXPECT_DOUBLE_EQ(*marks.marks[0].left, 12.345);
  EXPECT_DOUBLE_EQ(*marks.marks[0].right, 12.4);
  EXPECT_FALSE(marks.marks[1].left);
  EXPECT_DOUBLE_EQ(*marks.marks[1].right, 12.61);
  EXPECT_EQ(marks.marks[1].note, "右岸のみ");
  EXPECT_EQ(marks.marks[1].line, 3);
  EXPECT_FALSE(marks.marks[2].right);
  EXPECT_EQ(marks.marks[2].note, "左岸, 電柱の跡");  // the rest of the line, commas and all
  EXPECT_EQ(marks.marks[3].note, "");
}

TEST(FloodMarks, RefusesABadLineWithItsNumber) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"", "空の行があります。"},
      {"1.0,12.0", "距離標、左岸痕跡水位、右岸痕跡水位の３つの値が必要です。"},
      {"1.0", "距離標、左岸痕跡水位、右岸痕跡水位の３つの値が必要です。"},
      {",12.0,12.1", "距離標がありません。"},
      {"KP1,12.0,12.1", "距離標「KP1」が数値ではありません。"},
      {"1.0,12.0x,12.1", "左岸痕跡水位「12.0x」が数値ではありません。"},
      {"1.0,12.0,1 2", "右岸痕跡水位「1 2」が数値ではありません。"},
      {"1.0,12.0,nan", "右岸痕跡水位「nan」が数値ではありません。"},
      {"1.0,1e9,12.1", "左岸痕跡水位「1e9」は扱える範囲を超えています。"},
      {"1.0, , ,note", "左岸・右岸とも痕跡水位がありません。"},
  };
  for (const auto& c : cases) {
    FloodMarks marks;
    ReadError error;
    const std::string bytes = std::string("T\r\n0.5,11.0,11.1\r\n") + c.line + "\r\n2.0,13,13\r\n";
    EXPECT_FALSE(ReadFloodMarks(bytes, marks, error)) << c.line;
    EXPECT_EQ(error.line, 3) << c.line;
    EXPECT_EQ(error.reason, c.reason) << c.line;
    EXPECT_EQ(DescribeReadError("marks.csv", error), std::string("marks.csv:3: ") + c.reason);
  }
}

// Sections at KP 0.0, 0.2, 0.4 and 0.6.
std::unique_ptr<Survey> FourKps() {
  auto survey = MakeSurvey();
  const float kps[] = {0.0f, 0.2f, 0.4f, 0.6f};
  for (int s = 1; s <= 4; ++s) survey->section(s).header.kp = kps[s - 1];
  survey->section_count = 4;
  return survey;
}

TEST(SupplementaryRoughness, ReplacesOnlyTheRoughnessOfCalibratedSections) {
  auto survey = FourKps();
  std::array<float, kSectionSlots> n;
  n.fill(999.0f);
  n[1] = 0.0312f;
  n[2] = 0.0275f;
  n[4] = 0.04f;
  // Section 3 keeps its record; 0.6 has none, and 0.2 lacks field 3.
  const std::string before =
      "TITLE, 2026\r\n"
      "0.000, 1.500 ,0.031,15.500,2.000,1,7.000\r\n"
      "0.2,1.5\n"
      "x,1,2,3\r\n"
      "0.400,1.500,0.033,15.900,2.000,1,7.400";
  const std::string after = SupplementaryWithRoughness(before, *survey, n);
  EXPECT_EQ(after,
            "TITLE, 2026\r\n"
            "0.000, 1.500 ,0.0312,15.500,2.000,1,7.000\r\n"
            "0.2,1.5,0.0275\n"
            "x,1,2,3\r\n"
            "0.400,1.500,0.033,15.900,2.000,1,7.400\r\n"
            "0.600,,0.0400\r\n");
  SupplementaryData read_back;
  ReadError error;
  ASSERT_TRUE(ReadSupplementaryData(after, *survey, read_back, error)) << error.reason;
  EXPECT_EQ(read_back.roughness[1], 0.0312f);
  EXPECT_EQ(read_back.high_water[1], 15.5f);
  EXPECT_EQ(read_back.roughness[2], 0.0275f);
  EXPECT_EQ(read_back.roughness[3], 0.033f);
  EXPECT_EQ(read_back.roughness[4], 0.04f);
  EXPECT_TRUE(IsUnset(read_back.high_water[4]));
}

}  // namespace
}  // namespace kawax
