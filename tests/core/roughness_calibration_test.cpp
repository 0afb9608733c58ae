/*
 * Tests roughness calibration against flood marks taken from profiles computed with known
 * roughness, so the search must give that roughness back. Channel() builds a straight survey and
 * ThreeReaches() gives each section a reach n. StandardStepTable() marches the water level
 * upstream from the start section, MarksOf() turns that profile into flood marks, and Settings()
 * fixes the start and the reach bounds. CalibrateRoughness() then searches each reach's n from a
 * survey whose given roughness is all 999. Further cases cover outliers, reaches without marks,
 * refused settings, cancelling through the progress reporter and the quasi-two-dimensional march.
 */
#include "compute/hydraulics/roughness_calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/progress.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "hydraulics_fixtures.h"
#include "quasi2d_fixtures.h"

namespace kawax {
namespace {

using testing::SetPoints;

// A trapezoidal channel (bed 20 m, side slopes 2, banks 8 m), 61 sections 100 m
// apart from KP 0.0 to 6.0, the bed rising 1 in 2500 upstream.
std::unique_ptr<Survey> Channel() {
  auto survey = MakeSurvey();
  for (int s = 1; s <= 61; ++s) {
    // Each 100 m step upstream raises the bed by 0.04 m, so section 61 sits at 100 + 0.04 × 60 =
    // 102.4 m, a slope of 0.04 / 100 = 1 in 2500.
    const float bed = 100.0f + 0.04f * static_cast<float>(s - 1);
    Section& section = survey->section(s);
    SetPoints(section, {{0, bed + 8, 3}, {16, bed}, {26, bed, 48}, {36, bed}, {52, bed + 8, 3}});
    section.header.kp = static_cast<float>(s - 1) / 10.0f;
    // The first section has no distance from a section below it. Every other section lies 100 m
    // above the previous one, which gives the KP step of 0.1.
    section.header.flow_distance = s == 1 ? 0.0f : 100.0f;
  }
  // Set only after the loop has filled sections 1 to 61.
  survey->section_count = 61;
  return survey;
}

constexpr float kQ = 150.0f;
constexpr float kStartLevel = 104.0f;

// Reaches 0-2, 2-4 and 4-6 km with these n.
SectionRoughness ThreeReaches(float n1, float n2, float n3) {
  SectionRoughness n;
  n.fill(999.0f);
  // Sections 1–21 cover KP 0.0–2.0, 22–41 cover KP 2.1–4.0 and 42–61 cover KP 4.1–6.0. Slot 0 and
  // every slot past 61 keep the 999 fill.
  for (int s = 1; s <= 61; ++s) n[static_cast<size_t>(s)] = s <= 21 ? n1 : s <= 41 ? n2 : n3;
  return n;
}

// Marks on both banks halfway between every other pair of sections, at the
// levels of `profile` interpolated there.
FloodMarks MarksOf(const StandardStepResult& profile) {
  FloodMarks marks;
  // Pairs rows (1,2), (3,4) … (59,60), so 61 rows give 30 marks, at KP 0.15, 0.35 … 5.95. Ten
  // marks fall in each 2 km reach, and none lies on a reach bound.
  for (size_t i = 1; i + 1 < profile.rows.size(); i += 2) {
    const StandardStepRow& a = profile.rows[i];
    const StandardStepRow& b = profile.rows[i + 1];
    FloodMark m;
    // Widened to double before averaging, so the mark's KP lies halfway between the two float KPs.
    m.kp = (static_cast<double>(a.kp) + b.kp) / 2;
    m.left = m.right = (a.level + b.level) / 2;
    marks.marks.push_back(m);
  }
  return marks;
}

CalibrationSettings Settings(std::vector<double> bounds) {
  CalibrationSettings settings;
  // The march starts at KP 0.0 with level 104.0 m and discharge 150 for every case built here.
  settings.start = {0.0f, kStartLevel, kQ};
  settings.reach_bounds = std::move(bounds);
  return settings;
}

TEST(StandardStepOverSections, GoesOnFromASettledSectionAsTheWholeMarch) {
  auto survey = Channel();
  const SectionRoughness n = ThreeReaches(0.025f, 0.035f, 0.030f);
  const StandardStepResult whole = StandardStepTable(*survey, {0.0f, kStartLevel, kQ}, n);
  ASSERT_EQ(whole.rows.size(), 61u);
  // Row 20 is section 21 at KP 2.0, the last section of the first reach.
  const StandardStepRow& from = whole.rows[20];
  const StandardStepResult rest =
      StandardStepOverSections(*survey, from.section, 41, static_cast<float>(from.level), kQ, n);
  ASSERT_EQ(rest.rows.size(), 21u);
  for (size_t i = 0; i < rest.rows.size(); ++i) {
    EXPECT_EQ(rest.rows[i].section, whole.rows[20 + i].section);
    // The restarted section's area is summed afresh rather than from the march's
    // stored terms, which can differ in the last bits: within the bracket's 0.1 mm.
    EXPECT_NEAR(rest.rows[i].level, whole.rows[20 + i].level, 0.0001) << i;
  }
}

TEST(RoughnessCalibration, RecoversEachReachsNFromMarksOfItsOwnProfile) {
  auto survey = Channel();
  // Deliberately uneven values, so the search must reach them to within 1e-6 rather than land on a
  // round grid value.
  const SectionRoughness truth = ThreeReaches(0.0251f, 0.0347f, 0.0300f);
  const FloodMarks marks = MarksOf(StandardStepTable(*survey, {0.0f, kStartLevel, kQ}, truth));
  SectionRoughness given;
  given.fill(999.0f);
  // Bounds 0, 2, 4 and 6 give three reaches that match ThreeReaches().
  const CalibrationResult r =
      CalibrateRoughness(*survey, marks, given, Settings({0, 2.0, 4.0, 6.0}));
  ASSERT_EQ(r.outcome, CalibrationOutcome::kDone) << r.problem;
  ASSERT_EQ(r.reaches.size(), 3u);
  const float expected[] = {0.0251f, 0.0347f, 0.0300f};
  // A bound at KP 2.0 belongs to the reach below it, so section 21 ends the first reach and
  // section 22 starts the second.
  const int first[] = {1, 22, 42}, last[] = {21, 41, 61};
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_NEAR(r.reaches[j].n, expected[j], 1e-6) << j;
    EXPECT_TRUE(r.reaches[j].calibrated);
    EXPECT_EQ(r.reaches[j].first_section, first[j]);
    EXPECT_EQ(r.reaches[j].last_section, last[j]);
    EXPECT_LT(r.reaches[j].rms, 0.0005);
    EXPECT_LE(r.reaches[j].trials, 25);  // a golden-section search, not a scan
  }
  // Each mark gives one sample per bank: 30 marks × 2 = 60 samples, all spread over the three
  // reaches.
  EXPECT_EQ(r.reaches[0].samples + r.reaches[1].samples + r.reaches[2].samples,
            static_cast<int>(marks.marks.size() * 2));
  // Index 30 is section 30 at KP 2.9, in the second reach.
  EXPECT_EQ(r.calibrated[30], 0.0347f);
  EXPECT_EQ(r.profile.rows.size(), 61u);
}

TEST(RoughnessCalibration, AReachWithoutMarksKeepsTheNBelowAndOutliersCanBeLeftOut) {
  auto survey = Channel();
  const SectionRoughness truth = ThreeReaches(0.028f, 0.028f, 0.033f);
  const StandardStepResult profile = StandardStepTable(*survey, {0.0f, kStartLevel, kQ}, truth);
  FloodMarks marks = MarksOf(profile);
  // Leaves the second reach (KP 2–4] with no marks.
  std::erase_if(marks.marks, [](const FloodMark& m) { return m.kp > 2.0 && m.kp <= 4.0; });
  FloodMark wrong;  // a mark 1 m too high in the third reach, on the left bank only
  // Row 50 is section 51 at KP 5.0, in the third reach. Only `left` is set, so the mark gives one
  // sample.
  wrong.kp = profile.rows[50].kp;
  wrong.left = profile.rows[50].level + 1.0;
  marks.marks.push_back(wrong);
  SectionRoughness given;
  given.fill(999.0f);
  CalibrationSettings settings = Settings({0, 2.0, 4.0, 6.0});
  const CalibrationResult kept = CalibrateRoughness(*survey, marks, given, settings);
  ASSERT_EQ(kept.outcome, CalibrationOutcome::kDone) << kept.problem;
  EXPECT_FALSE(kept.reaches[1].calibrated);
  // The unmarked reach takes the n calibrated in the reach downstream of it.
  EXPECT_EQ(kept.reaches[1].n, kept.reaches[0].n);
  EXPECT_NEAR(kept.reaches[0].n, 0.028f, 1e-6);
  EXPECT_TRUE(kept.samples.back().outlier);
  // Without drop_outliers the sample is flagged but still enters the fit.
  EXPECT_TRUE(kept.samples.back().used);
  EXPECT_FALSE(kept.second_pass);

  settings.drop_outliers = true;
  // With drop_outliers the calibration runs a second pass without the flagged sample. The third
  // reach then recovers its n exactly.
  const CalibrationResult dropped = CalibrateRoughness(*survey, marks, given, settings);
  ASSERT_EQ(dropped.outcome, CalibrationOutcome::kDone);
  EXPECT_TRUE(dropped.second_pass);
  EXPECT_FALSE(dropped.samples.back().used);
  EXPECT_TRUE(dropped.samples.back().outlier);
  EXPECT_NEAR(dropped.reaches[2].n, 0.033f, 1e-6);
  EXPECT_LT(dropped.reaches[2].rms, 0.0005);
  // Only the one bad sample was an outlier.
  int outliers = 0;
  for (const MarkSample& s : dropped.samples) outliers += s.outlier;
  EXPECT_EQ(outliers, 1);
}

TEST(RoughnessCalibration, RefusesWhatItCannotCalibrate) {
  auto survey = Channel();
  FloodMarks marks;
  FloodMark m;
  // The one mark at KP 1.0 has a left level only, and it lies in the first reach of most of the
  // cases below.
  m.kp = 1.0;
  m.left = 105.0;
  marks.marks.push_back(m);
  SectionRoughness given;
  given.fill(999.0f);
  const struct {
    std::vector<double> bounds;
    double n_low, n_high;
    const char* problem;
  } cases[] = {
      {{2.0}, 0.01, 0.1, "区間の境界の距離標は２つ以上指定して下さい"},
      {{0, 3.0, 2.0}, 0.01, 0.1, "区間の境界の距離標は下流から順に大きくなるように指定して下さい"},
      {{0, 2.0, 2.05}, 0.01, 0.1, "区間 2.000～2.050 に断面がありません"},
      {{0, 2.0},
       0.05,
       0.02,
       "粗度係数の範囲は０より大きい下限と、下限より大きい上限で指定して下さい"},
      // The only mark lies in the second reach, and the first has no roughness.
      {{0, 0.5, 2.0},
       0.01,
       0.1,
       "最も下流の区間に痕跡水位がなく、補完データに粗度係数のない断面があります"},
      {{2.0, 3.0, 4.0}, 0.01, 0.1, "計算する区間の中に痕跡水位がありません"},
      {{0.5, 3.0}, 0.01, 0.1, "最初の区間の境界 0.500 が出発断面の距離標 0.000 より上流にあります"},
  };
  for (const auto& c : cases) {
    CalibrationSettings settings = Settings(c.bounds);
    settings.n_low = c.n_low;
    settings.n_high = c.n_high;
    // The case whose bounds start at KP 2.0 moves the start there. This skips the check that the
    // first bound is upstream of the start, so the missing-marks problem is the one reported.
    if (c.bounds.front() == 2.0 && c.bounds.size() == 3) settings.start.kp = 2.0f;
    // Each case must stop at its own problem, and the message must match exactly.
    const CalibrationResult r = CalibrateRoughness(*survey, marks, given, settings);
    EXPECT_EQ(r.outcome, CalibrationOutcome::kProblem) << c.problem;
    EXPECT_EQ(r.problem, c.problem);
  }
}

TEST(RoughnessCalibration, StopsWhenTheProgressAnswersNo) {
  struct Cancel : ProgressReporter {
    int calls = 0;
    // Answers true on calls 1–4 and false on the fifth. The test then expects exactly five calls,
    // so no progress call may follow the refusal.
    bool Progress(long long, long long) override { return ++calls < 5; }
  } cancel;
  auto survey = Channel();
  const FloodMarks marks = MarksOf(
      StandardStepTable(*survey, {0.0f, kStartLevel, kQ}, ThreeReaches(0.03f, 0.03f, 0.03f)));
  SectionRoughness given;
  given.fill(999.0f);
  const CalibrationResult r = CalibrateRoughness(*survey, marks, given, Settings({}), &cancel);
  EXPECT_EQ(r.outcome, CalibrationOutcome::kCancelled);
  EXPECT_EQ(cancel.calls, 5);
}

// A compound channel for the quasi-two-dimensional march: a main channel between
// boundaries 61 and 62 with floodplains of n 0.045 beside it, 31 sections 200 m
// apart rising 1 in 1000; the main channel's n `main_n` up to KP 3.0, `upper_n` above.
std::unique_ptr<Survey> CompoundChannel(double main_n, double upper_n) {
  auto survey = MakeSurvey();
  for (int s = 1; s <= 31; ++s) {
    // Each 200 m step raises the section by 0.2 m, so section 31 sits at 106.0 m, a slope of 1 in
    // 1000.
    const float z = 100.0f + 0.2f * static_cast<float>(s - 1);
    Section& section = survey->section(s);
    // Legends 61 and 62 at 30 m and 70 m mark the main channel's division boundaries; the
    // floodplains lie outside them.
    testing::BuildDividedSection(section, {{0, z + 10, 3},
                                           {10, z + 3},
                                           {30, z + 3, 61},
                                           {40, z},
                                           {50, z, 48},
                                           {60, z},
                                           {70, z + 3, 62},
                                           {90, z + 3},
                                           {100, z + 10, 3}});
    section.header.kp = 0.2f * static_cast<float>(s - 1);
    section.header.flow_distance = s == 1 ? 0.0f : 200.0f;
    // Sections 1–16 span KP 0.0–3.0, so the split matches the reach bound at 3.0 below.
    const double n = s <= 16 ? main_n : upper_n;
    section.boundary[1][kRoughnessLeft] = 0.045;
    // The roughness on the main-channel side of each boundary takes the reach's n, and the
    // floodplain side keeps 0.045.
    section.boundary[1][kRoughnessRight] = n;
    section.boundary[2][kRoughnessLeft] = n;
    section.boundary[2][kRoughnessRight] = 0.045;
  }
  survey->section_count = 31;
  return survey;
}

TEST(RoughnessCalibration, TheQuasi2dMarchCalibratesTheMainChannelWithTheFloodplainsHeld) {
  // Marks of the quasi-two-dimensional profile with main-channel n 0.028 and 0.036.
  auto truth = CompoundChannel(0.028, 0.036);
  ProgressReporter quiet;
  const auto profile = QuasiTwoDimensionalFlowRows(*truth, {0.0, 104.5, 600.0}, quiet);
  ASSERT_TRUE(profile);
  ASSERT_FALSE(profile->stopped);
  ASSERT_EQ(profile->rows.size(), 31u);
  FloodMarks marks;
  // Row 0 is the start section, so it gets no mark. The other 30 rows give one mark each, with the
  // same level on both banks.
  for (size_t i = 1; i < profile->rows.size(); ++i) {
    FloodMark m;
    m.kp = profile->rows[i].kp;
    m.left = m.right = profile->rows[i].level;
    marks.marks.push_back(m);
  }
  // The survey to calibrate has another main-channel n everywhere.
  auto survey = CompoundChannel(0.05, 0.05);
  SectionRoughness given;
  given.fill(999.0f);
  CalibrationSettings settings;
  settings.start = {0.0f, 104.5f, 600.0f};
  settings.reach_bounds = {0, 3.0, 6.0};
  settings.method = CalibrationMethod::kQuasi2d;
  const CalibrationResult r = CalibrateRoughness(*survey, marks, given, settings);
  ASSERT_EQ(r.outcome, CalibrationOutcome::kDone) << r.problem;
  EXPECT_NEAR(r.reaches[0].n, 0.028f, 1e-6);
  EXPECT_NEAR(r.reaches[1].n, 0.036f, 1e-6);
  EXPECT_LT(r.reaches[1].rms, 0.002);
  // The survey itself is untouched: the trials change a copy.
  EXPECT_EQ(survey->section(5).boundary[1][kRoughnessRight], 0.05);

  // A section without division boundaries has a fixed n in this march.
  auto plain = Channel();
  // Channel() has no division boundaries, so the quasi-2D method finds no main-channel n to vary
  // and reports a problem.
  const CalibrationResult refused = CalibrateRoughness(*plain, marks, given, settings);
  EXPECT_EQ(refused.outcome, CalibrationOutcome::kProblem);
  EXPECT_NE(refused.problem.find("分割断面境界"), std::string::npos);
}

}  // namespace
}  // namespace kawax
