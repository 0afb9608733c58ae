/*
 * Tests the longitudinal export, in which each section becomes one fixed-width, comma-separated
 * line ending in CRLF. Its fields are KP, flow distance, both stake heights, the left and right
 * code-3 heights, the code-48 height, an average bed and the survey date; a field that cannot be
 * found is left blank. The average bed integrates H over L between the code-12 points nearest the
 * deepest bed and divides by their distance apart. WriteLongitudinalFile joins these lines for
 * sections 1 to section_count with no title line. ExampleSection fixes the header so that only the
 * points differ from case to case.
 */
#include "formats/longitudinal_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// KP 50.2, flow-centre distance 80, stakes 21.3 and 21.1, shoulders (legend 3) at
// 20.5 and 20.6, deepest bed 12.0, water-edge stakes at L 10 and 30, dated.
Section ExampleSection(std::vector<SurveyPoint> points) {
  Section section;
  SectionHeader& h = section.header;
  h.kp = 50.2f;
  h.flow_distance = 80.0f;
  h.left_stake_height = 21.3f;
  h.right_stake_height = 21.1f;
  h.survey_date = 20010400;
  int k = 0;
  // Points are stored from index 1, so k ends as the count, and an empty list gives point_count 0.
  for (const auto& p : points) section.points[++k] = p;
  h.point_count = k;
  return section;
}

// Traced average: (15 + 12) / 2 × 10 on each side of L 20 gives 270, and 270 over the width of 20
// between L 10 and L 30 gives 13.500.
const std::vector<SurveyPoint> kExamplePoints = {
    {1, 0.0f, 21.3f},   {3, 5.0f, 20.5f},  {12, 10.0f, 15.0f}, {48, 20.0f, 12.0f},
    {12, 30.0f, 15.0f}, {3, 35.0f, 20.6f}, {18, 40.0f, 21.1f}};

TEST(LongitudinalFile, ExampleLine) {
  // Average bed between the water edges: area 270 over width 20.
  EXPECT_EQ(LongitudinalLine(ExampleSection(kExamplePoints)),
            "  50.200,  80.000,  21.300,  21.100,  20.500,  20.600,  12.000,  13.500,20010400\r\n");
}

// The third case takes the code-3 heights at L 5 and L 35 rather than the outer 22.0 points, and
// the code-12 points at L 10 and L 12.
TEST(LongitudinalFile, ValuesThatCannotBeDeterminedAreBlank) {
  const struct {
    const char* name;
    std::vector<SurveyPoint> points;
    const char* expected;
  } cases[] = {
      {"no right water-edge stake",
       {{3, 5.0f, 20.5f},
        {12, 10.0f, 15.0f},
        {48, 20.0f, 12.0f},
        {0, 30.0f, 15.0f},
        {3, 35.0f, 20.6f}},
       "  50.200,  80.000,  21.300,  21.100,  20.500,  20.600,  12.000,        ,20010400\r\n"},
      {"no deepest bed: the middle point splits the sides",
       {{3, 5.0f, 20.5f},
        {12, 10.0f, 15.0f},
        {0, 20.0f, 12.0f},
        {12, 30.0f, 15.0f},
        {3, 35.0f, 20.6f},
        {18, 40.0f, 21.1f}},
       "  50.200,  80.000,  21.300,  21.100,  20.500,  20.600,        ,  13.500,20010400\r\n"},
      {"the shoulders and water edges nearest to the deepest bed count",
       {{3, 0.0f, 22.0f},
        {3, 5.0f, 20.5f},
        {12, 8.0f, 16.0f},
        {12, 10.0f, 15.0f},
        {48, 11.0f, 12.0f},
        {12, 12.0f, 14.0f},
        {12, 30.0f, 15.0f},
        {3, 35.0f, 20.6f},
        {3, 40.0f, 22.0f}},
       // area 26.5 over width 2 between points 4 and 6
       "  50.200,  80.000,  21.300,  21.100,  20.500,  20.600,  12.000,  13.250,20010400\r\n"},
      {"no levee shoulder on the left",
       {{12, 10.0f, 15.0f}, {48, 20.0f, 12.0f}, {12, 30.0f, 15.0f}, {3, 35.0f, 20.6f}},
       "  50.200,  80.000,  21.300,  21.100,        ,  20.600,  12.000,  13.500,20010400\r\n"},
      {"no points",
       {},
       "  50.200,  80.000,  21.300,  21.100,        ,        ,        ,        ,20010400\r\n"},
  };
  for (const auto& c : cases) {
    // Names the case in any failure raised inside the loop, since all cases share one test.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LongitudinalLine(ExampleSection(c.points)), c.expected);
  }
}

TEST(LongitudinalFile, OneLinePerSectionAndNoTitle) {
  auto survey = MakeSurvey();
  synthetic::MakeSampleSurvey(*survey);
  // Cut to three sections so that the file must end after exactly the lines of sections 1 to 3.
  survey->section_count = 3;
  const std::string file = WriteLongitudinalFile(*survey);
  std::string expected;
  for (int s = 1; s <= 3; ++s) expected += LongitudinalLine(survey->section(s));
  EXPECT_EQ(file, expected);
  EXPECT_EQ(file.substr(0, 18), "        ,        ,");  // KP 0 and distance 0 blanked
}

}  // namespace
}  // namespace kawax
