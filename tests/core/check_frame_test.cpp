// The frame every check, conversion and insertion command runs in: OK keeps exactly
// what the command's transformation gives, Cancel brings back the whole survey,
// and the command-enable flags and the modified flag end as the menus need them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "commands/check_frame.h"
#include "commands/command_registry.h"
#include "commands/edit_commands.h"
#include "check_test_support.h"
#include "session/undo.h"
#include "session/view_state.h"
#include "fake_user_interface.h"
#include "model/legend.h"
#include "model/document.h"
#include "synthetic/synthetic_survey.h"
#include "model/division_table.h"

namespace kawax::testing {
namespace {

// The sample survey with something for every command to do.
void MakeWorkSurvey(Survey& survey) {
  synthetic::MakeSampleSurvey(survey);
  survey.section(5).points[13].legend = 0;                 // no deepest bed
  InsertPointCopy(survey.section(6), survey.extra(6), 2);  // a duplicate point
  ComputeTreeLineLimits(survey.section(6));                // as a load leaves it
  Section& s10 = survey.section(10);                       // a stake foot right of its top
  s10.points[10] = {2, s10.points[9].l, s10.points[9].h - 0.5f};
  survey.section(11).points[25].legend = 50;  // a range limit
}

// Compares everything the commands may change, section by section.
::testing::AssertionResult SameSurvey(const Survey& actual, const Survey& expected) {
  if (actual.section_count != expected.section_count) {
    return ::testing::AssertionFailure() << "section count " << actual.section_count;
  }
  for (int s = 1; s <= expected.section_count; ++s) {
    const Section& a = actual.section(s);
    const Section& e = expected.section(s);
    const SectionHeader& ha = a.header;
    const SectionHeader& he = e.header;
    if (ha.left_stake_height != he.left_stake_height ||
        ha.right_stake_height != he.right_stake_height ||
        ha.left_water_edge_height != he.left_water_edge_height ||
        ha.right_water_edge_height != he.right_water_edge_height ||
        ha.left_levee_toe_height != he.left_levee_toe_height ||
        ha.right_levee_toe_height != he.right_levee_toe_height ||
        ha.left_inland_height != he.left_inland_height ||
        ha.right_inland_height != he.right_inland_height || ha.kp != he.kp) {
      return ::testing::AssertionFailure() << "header of section " << s;
    }
    if (Points(a) != Points(e)) return ::testing::AssertionFailure() << "points of section " << s;
    if (a.division != e.division) return ::testing::AssertionFailure() << "divisions of " << s;
    if (a.boundary != e.boundary) return ::testing::AssertionFailure() << "boundaries of " << s;
  }
  return ::testing::AssertionSuccess();
}

// Each check-group command of the registry with the transformation it must apply.
struct CommandCase {
  const char* name;
  int id;
  std::string (*transform)(Survey&);  // with OK's own work included

  const CommandRow& row() const { return *FindCommand(id); }
  void Run(Document& document, ViewState& view, UserInterface& ui) const {
    row().run(document, view, ui);
  }
  Flag flag() const { return *row().enable_flag; }
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

const CommandCase kCommands[] = {
    {"Check", command::kConsistencyCheck, CorrectHeaderHeights},
    {"Dedupe", command::kRemoveDuplicates, RemoveDuplicatePoints},
    {"Conv33", command::kConvert33To3,
     [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k33To3); }},
    {"Conv42", command::kConvert42To24,
     [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k42To24); }},
    {"Conv52", command::kConvert52To25,
     [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k52To25); }},
    {"Conv50", command::kConvert50To0,
     [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k50To0); }},
    {"Conv60", command::kConvert60To0,
     [](Survey& s) {
       std::string list = ConvertLegendPoints(s, LegendConversion::k60To0);
       ClearDivisionTables(s);
       return list;
     }},
    {"Set48", command::kSetLegend48, SetLegend48Points},
    {"Set50", command::kSetLegend50, SetLegend50Points},
    {"Add2", command::kAddLegend2, AddLegend2Points},
};

// The cases are every check-group command of the registry: those the batch tool
// runs as bulk commands, each with a flag of the group of its own.
TEST(CheckGroup, TheCasesAreTheRegistrysBulkCommands) {
  std::set<int> bulk;
  for (const CommandRow& row : CommandRegistry()) {
    if (row.batch_run == BatchRun::kBulk) bulk.insert(row.id);
  }
  std::set<int> cases;
  std::set<Flag> flags;
  for (const CommandCase& c : kCommands) {
    cases.insert(c.id);
    ASSERT_TRUE(c.row().run) << c.name;
    ASSERT_TRUE(c.row().enable_flag) << c.name;
    flags.insert(c.flag());
  }
  EXPECT_EQ(cases, bulk);
  EXPECT_EQ(flags.size(), std::size(kCommands));
}

const Flag kCheckGroup[] = {Flag::kDuplicates, Flag::kConvert33, Flag::kConvert42, Flag::kConvert52,
                            Flag::kLegend2,    Flag::kLegend50,  Flag::kConvert50, Flag::kLegend48,
                            Flag::kCheck,      Flag::kConvert60};

class CheckFrame : public ::testing::TestWithParam<CommandCase> {
 protected:
  void SetUp() override {
    MakeWorkSurvey(document.survey());
    original = std::make_unique<Survey>(document.survey());
    view.flags.OnNativeLoad();
    view.current.section = 1;
    view.current.point = 4;
    AnalyseCurrentSection(document, view, ui);
  }

  Document document;
  ViewState view;
  FakeUserInterface ui;
  std::unique_ptr<Survey> original;
};

TEST_P(CheckFrame, OkKeepsWhatTheTransformationGives) {
  const CommandCase& c = GetParam();
  auto expected = std::make_unique<Survey>(*original);
  const std::string list = c.transform(*expected);
  ASSERT_NE(Utf8(list).find("    1 :"), std::string::npos) << "the fixture gives no work";
  document.modified = false;

  c.Run(document, view, ui);

  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_EQ(Utf8(ui.results[0]), Utf8(list));
  // The view analyses its current section, which brings its division table up to date.
  if (AnalyseSection(expected->section(1)).deepest != 0) RebuildDivisionTable(expected->section(1));
  EXPECT_TRUE(SameSurvey(document.survey(), *expected));
  EXPECT_FALSE(document.modified);
  EXPECT_EQ(ui.wait_depth, 0);
  EXPECT_GE(ui.waits, 1);
  EXPECT_GE(ui.redraws, 1);

  // The view starts again on the section's last stake and its new deepest bed.
  const Section& section = document.survey().section(1);
  EXPECT_EQ(section.point(view.current.point).legend, 1);
  ASSERT_GT(view.analysis.deepest, 0);
  EXPECT_EQ(section.point(view.analysis.deepest).legend, 48);

  EXPECT_TRUE(view.flags.Get(Flag::kUndo));
  for (Flag f : kCheckGroup) EXPECT_EQ(view.flags.Get(f), f != c.flag()) << static_cast<int>(f);
  EXPECT_FALSE(IsCommandEnabled(view.flags, c.id));

  // Every section's division table still names its boundary points, also where
  // points were inserted or removed away from the current section.
  const Survey& survey = document.survey();
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& sec = survey.section(s);
    int boundaries = 0;
    for (const Pt& p : Points(sec)) boundaries += legend::IsDivision(p.legend) ? 1 : 0;
    ASSERT_EQ(sec.division[kDivisionCountRow], boundaries) << "section " << s;
    for (int b = 1; b <= boundaries; ++b) {
      EXPECT_EQ(sec.point(sec.division[b]).legend, legend::kDivision + b) << "section " << s;
    }
  }
}

TEST_P(CheckFrame, OkThenUndoBringsBackTheWholeSurvey) {
  GetParam().Run(document, view, ui);
  Undo(document, view, ui);
  EXPECT_TRUE(SameSurvey(document.survey(), *original));
}

TEST_P(CheckFrame, CancelBringsBackTheWholeSurvey) {
  const CommandCase& c = GetParam();
  ui.result_answers = {false};
  document.modified = true;

  c.Run(document, view, ui);

  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_TRUE(SameSurvey(document.survey(), *original));
  EXPECT_TRUE(document.modified);
  EXPECT_EQ(ui.wait_depth, 0);
  EXPECT_FALSE(view.flags.Get(Flag::kUndo));
  for (Flag f : kCheckGroup) EXPECT_TRUE(view.flags.Get(f)) << static_cast<int>(f);
}

INSTANTIATE_TEST_SUITE_P(AllCommands, CheckFrame, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertLegend60To0, OkClearsEveryDivisionTableAndUndoBringsThemBack) {
  Document document;
  ViewState view;
  FakeUserInterface ui;
  MakeWorkSurvey(document.survey());
  const auto original = std::make_unique<Survey>(document.survey());
  ASSERT_GT(original->section(3).division[kDivisionCountRow], 0) << "fixture has boundaries";
  view.flags.OnNativeLoad();
  view.current.section = 3;

  ConvertLegend60To0(document, view, ui);

  const Survey& survey = document.survey();
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    EXPECT_EQ(section.division[kDivisionCountRow], 0) << s;
    for (int row = 1; row <= kMaxBoundaries; ++row) EXPECT_EQ(section.division[row], 0) << s;
    // No boundary: the tree lines end at the end points.
    EXPECT_EQ(section.division[kLeftTreeLimitRow], 1) << s;
    EXPECT_EQ(section.division[kRightTreeLimitRow], section.header.point_count) << s;
    for (const auto& row : section.boundary) {
      for (double v : row) EXPECT_EQ(v, kUnset) << s;
    }
  }

  Undo(document, view, ui);
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    const Section& before = original->section(s);
    EXPECT_EQ(Points(section), Points(before)) << s;
    for (int row = 0; row <= kMaxBoundaries; ++row) {
      EXPECT_EQ(section.division[row], before.division[row]) << s;
      EXPECT_EQ(section.boundary[row], before.boundary[row]) << s;
    }
  }
}

}  // namespace
}  // namespace kawax::testing
