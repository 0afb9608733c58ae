// Numbers typed into the desktop program's fields and dialogs: full-width forms
// read as ASCII, anything else is refused with a message naming the field and
// changes nothing; a discharge must lie in (0, 1,000,000] m3/s and a starting level
// above the starting section's deepest bed. The batch tool applies the same rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp932.h"
#include "base/typed_number.h"
#include "cli_fixture.h"
#include "commands/flow_commands.h"
#include "commands/output_commands.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "fake_user_interface.h"
#include "formats/native_file.h"
#include "model/document.h"
#include "model/section_analysis.h"
#include "session/display_scale.h"
#include "session/field_texts.h"
#include "session/point_editing.h"
#include "session/view_state.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;

// One typed entry: the cp932 text, how it should be read, and the value it should yield; the value
// is compared only when the text reads as a number.
struct TypedCase {
  std::string text;  // cp932, as typed
  TypedNumber read;
  double value;
};

// Full-width digits, points and signs, the long vowel mark used as a minus, and surrounding half-
// or full-width spaces are all accepted. Text that is blank after trimming is kEmpty rather than a
// refusal. Trailing units, inner spaces, "1e9" and "nan" are refused.
TEST(TypedNumbers, FullWidthFormsReadAsAscii) {
  const std::vector<TypedCase> cases = {
      {"12.5", TypedNumber::kNumber, 12.5},
      {"１２．５", TypedNumber::kNumber, 12.5},
      {"－３．２５", TypedNumber::kNumber, -3.25},
      {"ー３", TypedNumber::kNumber, -3},  // the minus key of a kana input
      {"＋７", TypedNumber::kNumber, 7},
      {"　４２　", TypedNumber::kNumber, 42},
      {"  8.000", TypedNumber::kNumber, 8},
      {"", TypedNumber::kEmpty, 0},
      {"　 ", TypedNumber::kEmpty, 0},
      {"abc", TypedNumber::kNotNumber, 0},
      {"1x.5", TypedNumber::kNotNumber, 0},
      {"１２ｍ", TypedNumber::kNotNumber, 0},
      {"1 2", TypedNumber::kNotNumber, 0},
      {"1e9", TypedNumber::kNotNumber, 0},  // beyond what the program holds
      {"nan", TypedNumber::kNotNumber, 0},
  };
  for (const TypedCase& c : cases) {
    double value = 0;
    EXPECT_EQ(ReadTypedNumber(c.text, value), c.read) << Cp932ToUtf8(c.text);
    // For kEmpty and kNotNumber the out value is left unchecked, so these cases hold nothing about
    // what ReadTypedNumber writes on refusal.
    if (c.read == TypedNumber::kNumber) {
      EXPECT_EQ(value, c.value) << Cp932ToUtf8(c.text);
    }
  }
  // A cp932 character whose second byte is an ASCII digit or sign stays as it was.
  EXPECT_EQ(AsciiNumberText("表５"), "表5");
  // The whole-number reader takes full-width digits too but refuses a fraction; `whole` is not
  // checked after the refusal.
  int whole = 0;
  EXPECT_EQ(ReadTypedInt("４８", whole), TypedNumber::kNumber);
  EXPECT_EQ(whole, 48);
  EXPECT_EQ(ReadTypedInt("4.5", whole), TypedNumber::kNotNumber);
}

// 変更 and 挿入 on a section with its deepest bed at point 2.
class TypedPointFields : public ::testing::Test {
 protected:
  // Builds section 1 at KP 1.0 with three points: banks at height 10 at L 0 and 20, and point 2 at
  // height 2 between them. Point 3 is made current and the form fields are filled from the survey.
  // The revert offer is withdrawn last, so a later revert_offered() reflects only the command
  // under test. The change test calls this again for each case.
  void SetUp() override {
    Section& s = document.survey().section(1);
    s.point(1) = {1, 0, 10};
    s.point(2) = {48, 10, 2};
    s.point(3) = {18, 20, 10};
    s.header.point_count = 3;
    s.header.kp = 1.0f;
    document.survey().section_count = 1;
    view.current.section = 1;
    view.form.controls_enabled = true;
    view.flags.OnNativeLoad();
    AnalyseCurrentSection(document, view, ui);
    view.current.point = 3;
    FillFieldTexts(document.survey(), view);
    FillBoundaryFields(document.survey(), view);
    view.history.WithdrawRevertOffer();
  }
  Document document;
  ViewState view;
  FakeUserInterface ui;
};

// Point 3 starts at height 10. Every refused or empty entry must leave it at 10, and only an
// accepted height entry moves it.
TEST_F(TypedPointFields, ChangeReadsFullWidthAndRefusesWhatIsNoNumber) {
  struct Case {
    Control field;
    std::string typed;
    std::string message;  // empty: taken
    float h;              // height of point 3 after 変更
  };
  const std::vector<Case> cases = {
      {Control::kH, "１２．５", "", 12.5f},
      {Control::kH, "－１", "", -1.0f},
      {Control::kH, "", "", 10.0f},  // an empty field leaves the value
      {Control::kH, "abc", "「地盤高Ｈ」には数値を入力して下さい（入力：「abc」）", 10.0f},
      {Control::kH, "1x.5", "「地盤高Ｈ」には数値を入力して下さい（入力：「1x.5」）", 10.0f},
      {Control::kH, "2e6", "「地盤高Ｈ」には数値を入力して下さい（入力：「2e6」）", 10.0f},
      {Control::kL, "２０ｍ", "「距離Ｌ」には数値を入力して下さい（入力：「２０ｍ」）", 10.0f},
      {Control::kLegend, "ab", "「凡例Ｓ」には数値を入力して下さい（入力：「ab」）", 10.0f},
      {Control::kSurveyDate, "R6.1.1", "「年月日」には数値を入力して下さい（入力：「R6.1.1」）",
       10.0f},
  };
  for (const Case& c : cases) {
    // Resets the section and the field texts but not ui.messages or document.modified, which the
    // end of the loop clears.
    SetUp();
    // The native file bytes taken before the command let a refusal be checked as leaving the whole
    // survey byte for byte unchanged.
    const std::string before = WriteNativeSurvey(document.survey());
    // Only the field under test is overwritten; the other fields keep the texts FillFieldTexts put
    // there.
    view.form.fields[c.field] = c.typed;
    ChangePoint(document, view, ui);
    const std::string label = Cp932ToUtf8(c.typed);
    EXPECT_EQ(document.survey().section(1).point(3).h, c.h) << label;
    // An accepted entry must raise no message. A refused one must raise exactly one message,
    // naming the field and echoing the typed text. It must also leave the survey bytes, the
    // modified flag and the revert offer untouched.
    if (c.message.empty()) {
      EXPECT_TRUE(ui.messages.empty()) << label;
    } else {
      EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << label;
      EXPECT_EQ(WriteNativeSurvey(document.survey()), before) << label;
      EXPECT_FALSE(document.modified) << label;
      EXPECT_FALSE(view.history.revert_offered()) << label;
    }
    ui.messages.clear();
    document.modified = false;
  }
}

// A refused height leaves the survey as it was. An accepted full-width height adds a point: the
// count goes from 3 to 4, and the new point sits at index 3 with height 3.5.
TEST_F(TypedPointFields, InsertRefusesAHeightThatIsNoNumber) {
  view.form.fields[Control::kH] = "ｘ";
  const std::string before = WriteNativeSurvey(document.survey());
  InsertPoint(document, view, ui);
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"「地盤高Ｈ」には数値を入力して下さい（入力：「ｘ」）"});
  EXPECT_EQ(WriteNativeSurvey(document.survey()), before);

  ui.messages.clear();
  view.form.fields[Control::kH] = "３．５";
  InsertPoint(document, view, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(document.survey().section(1).header.point_count, 4);
  EXPECT_EQ(document.survey().section(1).point(3).h, 3.5f);
}

// 補完データの入力: the dialog comes back until the entry reads; a level left empty
// stays unset.
TEST(TypedWaterLevels, EntryIsAskedAgainUntilItReads) {
  // One section at KP 2.0, so that KP text "2.0" names an existing section.
  Document document;
  Survey& survey = document.survey();
  survey.section(1).header.kp = 2.0f;
  survey.section_count = 1;
  struct Case {
    WaterLevelTexts texts;
    std::string message;  // empty: taken
    float high;
  };
  // With an empty high-water text, high[1] is expected to read 999, the value this test takes for
  // a level that stays unset. An empty KP gets its own "enter the KP" message instead of the
  // not-a-number one.
  const std::vector<Case> cases = {
      {{"２．０", "１５．５", ""}, "", 15.5f},
      {{"2.0", "", "3"}, "", 999.0f},
      {{"abc", "5", "3"}, "「距離標ＫＰ」には数値を入力して下さい（入力：「abc」）", 0},
      {{"2.0", "abc", ""}, "「計画高水位」には数値を入力して下さい（入力：「abc」）", 0},
      {{"2.0", "5", "3m"}, "「基準低水位」には数値を入力して下さい（入力：「3m」）", 0},
      {{"", "5", "3"}, "「距離標ＫＰ」を入力して下さい", 0},
  };
  for (const Case& c : cases) {
    FakeUserInterface ui;
    // Only one answer is queued, and the fake then cancels. A refused entry therefore shows the
    // dialog twice and AskWaterLevels returns false.
    ui.water_level_answers = {c.texts};  // then cancelled
    WaterLevels levels;
    const bool taken = AskWaterLevels(survey, ui, levels);
    const std::string label = Cp932ToUtf8(c.texts.kp + "/" + c.texts.high_water);
    EXPECT_EQ(taken, c.message.empty()) << label;
    if (taken) {
      EXPECT_TRUE(ui.messages.empty()) << label;
      EXPECT_EQ(levels.high[1], c.high) << label;
    } else {
      EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << label;
      EXPECT_EQ(ui.dialogs_shown.size(), 2u) << label;  // shown again, then cancelled
    }
  }
}

// Two sections, KP 0 and 0.2, the deepest bed of KP 0 at 2 m.
void MakeChannel(Survey& survey) {
  // Banks at 10 m and flow distance 200 for both sections; the beds are 2.0 at KP 0 and 2.2 at KP
  // 0.2.
  for (int s = 1; s <= 2; ++s) {
    Section& section = survey.section(s);
    section.header.kp = s == 1 ? 0.0f : 0.2f;
    section.header.flow_distance = 200;
    section.point(1) = {1, 0, 10};
    section.point(2) = {48, 10, s == 1 ? 2.0f : 2.2f};
    section.point(3) = {18, 20, 10};
    section.header.point_count = 3;
  }
  survey.section_count = 2;
}

// The bounds are traced at their edges. A discharge of 1000000 is taken and 1000001 refused, so
// the upper bound is inclusive. 0 is refused, so the lower bound is exclusive. A level of 2.001 is
// taken while 2 equal to the bed is refused. A full-width -300 is echoed in the message in its
// ASCII form. An empty level yields the message asking for all three values.
TEST(TypedFlowConditions, DischargeAndStartingLevelRules) {
  Document document;
  MakeChannel(document.survey());
  const std::string level_message =
      "水位(ｈ)は出発断面の最深河床高 2.000 m より高い値を入力して下さい";
  struct Case {
    FlowConditionTexts texts;
    std::string message;  // empty: taken
  };
  const std::vector<Case> cases = {
      {{"0", "5", "300"}, ""},
      {{"０", "５．５", "１５０"}, ""},
      {{"0", "5", "1000000"}, ""},
      {{"0", "2.001", "300"}, ""},
      {{"0", "5", "0"}, DischargeRangeMessage("0")},
      {{"0", "5", "-300"}, DischargeRangeMessage("-300")},
      {{"0", "5", "－３００"}, DischargeRangeMessage("-300")},
      {{"0", "5", "1000001"}, DischargeRangeMessage("1000001")},
      {{"0", "5", "abc"}, "「流量(Ｑ)」には数値を入力して下さい（入力：「abc」）"},
      {{"0", "5", "1e9"}, DischargeRangeMessage("1e9")},
      {{"0ｋ", "5", "300"}, "「距離標(ＫＰ)」には数値を入力して下さい（入力：「0ｋ」）"},
      {{"0", "", "300"}, "出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)を設定して下さい"},
      {{"0", "2", "300"}, level_message},
      {{"0", "-1", "300"}, level_message},
  };
  for (const Case& c : cases) {
    const std::string label =
        Cp932ToUtf8(c.texts.kp + "/" + c.texts.level + "/" + c.texts.discharge);
    EXPECT_EQ(CheckFlowConditionTexts(document.survey(), 0.0, c.texts), c.message) << label;
  }
  EXPECT_EQ(DischargeRangeMessage("0"),
            "流量(Ｑ)には 0 より大きく 1,000,000 m3/s 以下の値を入力して下さい（入力：「0」）");
}

// Each flow command gets a discharge of -300 and then a cancel. It must show the range message
// once, produce no results and leave the survey unchanged.
TEST(TypedFlowConditions, BothFlowsAskAgainAndComputeNothingForAWrongDischarge) {
  for (const auto command : {NonUniformFlow, QuasiTwoDimensionalFlow}) {
    Document document;
    MakeChannel(document.survey());
    const std::string before = WriteNativeSurvey(document.survey());
    ViewState view;
    FakeUserInterface ui;
    ui.flow_condition_answers = {{"0", "5", "-300"}};  // then cancelled
    command(document, view, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{DischargeRangeMessage("-300")});
    EXPECT_TRUE(ui.results.empty());
    EXPECT_EQ(WriteNativeSurvey(document.survey()), before);
  }
}

// The uniform-flow dialog names the roughness field when that text trails a letter, and reads
// full-width level and roughness as 5 and 0.03. The manual scale dialog refuses "abc" for the
// minimum height and accepts full-width values including a full-width minus.
TEST(TypedDialogs, UniformFlowAndScaleNameTheField) {
  std::string message;
  EXPECT_FALSE(ReadUniformFlowTexts({UniformFlowMode::kLevel, "5", "", "1000", "0.03ｘ"}, message));
  EXPECT_EQ(message, "「粗度係数(n)」には数値を入力して下さい（入力：「0.03ｘ」）");
  const auto input =
      ReadUniformFlowTexts({UniformFlowMode::kLevel, "５", "", "１０００", "０．０３"}, message);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->level, 5.0f);
  EXPECT_EQ(input->roughness, 0.03f);

  ScaleDialogModel model(ScaleMode::kManual);
  EXPECT_FALSE(model.Accept({ScaleMode::kManual, "0", "abc", "100", "20"}, message));
  EXPECT_EQ(message, "「Ｈ最小値(m)」には数値を入力して下さい（入力：「abc」）");
  EXPECT_TRUE(model.Accept({ScaleMode::kManual, "０", "－５", "１００", "２０"}, message));
}

// The batch tool refuses the same values with the dialog's words (exit status 2):
// it runs the desktop command, its options answering the dialog.
class TypedNumbersCli : public testing::CliFixture {
 protected:
  // Writes the two-section channel as a native file in the fixture's directory, so each command
  // line can name it.
  void SetUp() override {
    auto survey = MakeSurvey();
    MakeChannel(*survey);
    survey_path = dir.Write("channel.csv", WriteNativeSurvey(*survey));
  }
  std::string survey_path;
};

// The expected messages omit the echoed input, so a substring search on standard error matches
// them whatever was typed. "3OO" is spelled with letter O and is refused as not a number. Levels
// 1.5 and 2 do not exceed the 2.000 bed, so both are refused.
TEST_F(TypedNumbersCli, DischargeAndStartingLevel) {
  struct Case {
    std::string args;
    int status;
    std::string err;
  };
  // Standard error is UTF-8; the test's literals are cp932.
  const std::string q_range =
      Cp932ToUtf8("流量(Ｑ)には 0 より大きく 1,000,000 m3/s 以下の値を入力して下さい");
  const std::string bed =
      Cp932ToUtf8("水位(ｈ)は出発断面の最深河床高 2.000 m より高い値を入力して下さい");
  const std::vector<Case> cases = {
      {"nonuniform --kp 0 --level 5 --q 300", 0, ""},
      {"nonuniform --kp 0 --level 5 --q 0", 2, q_range},
      {"nonuniform --kp 0 --level 5 --q -300", 2, q_range},
      {"nonuniform --kp 0 --level 5 --q 1e7", 2, q_range},
      {"nonuniform --kp 0 --level 5 --q 3OO", 2,
       Cp932ToUtf8("「流量(Ｑ)」には数値を入力して下さい")},
      {"nonuniform --kp 0 --level 1.5 --q 300", 2, bed},
      {"quasi2d --kp 0 --level 5 --q 300", 0, ""},
      {"quasi2d --kp 0 --level 5 --q -300", 2, q_range},
      {"quasi2d --kp 0 --level 2 --q 300", 2, bed},
  };
  for (const Case& c : cases) {
    // The survey path is spliced in after the subcommand, ahead of its options. The exit status is
    // 0 when accepted and 2 when refused, and standard error is printed on a mismatch.
    EXPECT_EQ(Run(c.args.substr(0, c.args.find(' ')) + " " + survey_path +
                  c.args.substr(c.args.find(' '))),
              c.status)
        << c.args << ": " << err;
    // Standard error is searched only where a message is expected; accepted runs are not checked
    // for an empty error stream.
    if (!c.err.empty()) {
      EXPECT_NE(err.find(c.err), std::string::npos) << c.args << ": " << err;
    }
  }
}

}  // namespace
}  // namespace kawax
