// The printed section's model: laid out as moving to the section lays it out under
// every scale mode, so that the printed plot and the screen's cannot drift apart.
#include "session/plot_model.h"

#include <gtest/gtest.h>

#include "model/document.h"
#include "session/display_range.h"
#include "session/view_state.h"

namespace kawax {
namespace {

void SetSection(Survey& survey, int s, std::initializer_list<SurveyPoint> points) {
  Section& section = survey.section(s);
  int k = 0;
  for (const SurveyPoint& p : points) section.point(++k) = p;
  section.header.point_count = k;
  survey.section_count = std::max(survey.section_count, s);
}

TEST(PrintedSectionModel, LaidOutAsMovingToTheSectionInEveryScaleMode) {
  Document document;
  Survey& survey = document.survey();
  SetSection(survey, 1, {{0, 0, 12}, {1, 10, 11}, {48, 20, 8}, {0, 30, 10}, {18, 40, 12}});
  SetSection(survey, 2, {{0, -20, 30}, {48, 15, 21.5f}, {0, 60, 29}});
  struct Case {
    ScaleMode mode;
    ScaleSettings scale;
  };
  const Case cases[] = {{ScaleMode::kAutomatic, {}},
                        {ScaleMode::kManual, {-5, 2, 60, 15}},
                        {ScaleMode::kManualLength, {0, 0, 80, 20}}};
  for (const Case& c : cases) {
    // The screen on section 1, panned; the print lays out each section afresh.
    ViewState screen;
    screen.plot.scale_mode = c.mode;
    screen.plot.scale = c.scale;
    screen.current.section = 1;
    screen.plot.pan_x = 25;
    for (int s = 1; s <= 2; ++s) {
      const PrintedSection printed = PrintedSectionModel(survey, screen, s, {}, 3);
      ViewState moved;
      moved.plot = screen.plot;
      moved.current.section = s;
      ResetDisplayRange(survey, moved);
      const DisplayRange& r = printed.plot.range;
      EXPECT_TRUE(r == moved.plot.range) << static_cast<int>(c.mode) << " section " << s;
      EXPECT_EQ(printed.plot.pan_x, 0);
      if (c.mode == ScaleMode::kManual) {
        EXPECT_EQ(r.l_min, -5.0f);
        EXPECT_EQ(r.l_max, 55.0f);
        EXPECT_EQ(r.h_min, 2.0f);
        EXPECT_EQ(r.h_max, 17.0f);
      }
    }
  }
  // Section 2 in the automatic mode: 1 % of its length either side, 1/60 of its
  // height below and a fifth above.
  ViewState screen;
  const DisplayRange r = PrintedSectionModel(survey, screen, 2, {}, 3).plot.range;
  EXPECT_FLOAT_EQ(r.l_min, -20.8f);
  EXPECT_FLOAT_EQ(r.l_max, 60.8f);
  const float h_min = 21.5f - 8.5f / 60;
  EXPECT_FLOAT_EQ(r.h_min, h_min);
  EXPECT_FLOAT_EQ(r.h_max, 30 + (30 - h_min) / 5);
}

}  // namespace
}  // namespace kawax
