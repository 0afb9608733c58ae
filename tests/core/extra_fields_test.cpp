// The extra fields of the offices' per-section files: the three header texts after
// the survey date and each point's own value, kept through reading, editing, the
// bulk commands and their undo, and written back where they stood.
#include <gtest/gtest.h>

#include <string>

#include "commands/check_frame.h"
#include "compute/check/survey_checks.h"
#include "fake_user_interface.h"
#include "formats/input_dump.h"
#include "formats/native_file.h"
#include "model/document.h"
#include "session/field_texts.h"
#include "session/point_editing.h"
#include "session/undo.h"
#include "session/view_state.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;

// Two sections as an office writes them: the header carries river code, water
// system and river name; points carry a value or none; the value of a division
// boundary follows its ten parameters; the second section has a structure line.
const std::string kOfficeFile =
    "  13.200, 200.000,  21.300,  21.100,  15.200,  15.400,   5,        ,        ,"
    "        ,        , 0,20010401,8606040001,利根川水系,利根川\r\n"
    "   1,   0.000,  21.300,0.035\r\n"
    "  12,  20.000,  15.200,0.030\r\n"
    "  48,  40.000,  12.000\r\n"
    "  12,  60.000,  15.400,0.030\r\n"
    "  18,  80.000,  21.100,-9999\r\n"
    "  13.400, 200.000,  21.000,  21.000,        ,        ,   3,        ,        ,"
    "        ,        , 1,20010401, 8606040001 , 利根川水系 , 利根川\r\n"
    "   1,   0.000,  21.000,   0.035\r\n"
    "  61,  20.000,  10.000,   0.030, 999.000, 999.000, 999.000, 999.000, 999.000,"
    " 999.000, 999.000, 999.000, 999.000,0.040\r\n"
    "  18,  80.000,  21.000\r\n"
    "橋梁\r\n";

std::unique_ptr<Survey> Read(const std::string& bytes) {
  auto survey = MakeSurvey();
  ReadError error;
  EXPECT_TRUE(ReadNativeSurvey(bytes, *survey, error)) << error.line << ": " << error.reason;
  return survey;
}

TEST(ExtraFields, OfficeFileIsReadAndWrittenBackByteForByte) {
  auto survey = Read(kOfficeFile);
  const SectionExtras& first = survey->extra(1);
  EXPECT_EQ(first.header[SectionExtras::kRiverCode], "8606040001");
  EXPECT_EQ(first.header[SectionExtras::kWaterSystem], "利根川水系");
  EXPECT_EQ(first.header[SectionExtras::kRiverName], "利根川");
  EXPECT_EQ(first.PointValue(1), "0.035");
  EXPECT_EQ(first.PointValue(3), "");
  EXPECT_EQ(first.PointValue(5), "-9999");
  const SectionExtras& second = survey->extra(2);
  EXPECT_EQ(second.header[SectionExtras::kRiverName], " 利根川");  // as read, blanks and all
  EXPECT_EQ(second.PointValue(1), "   0.035");
  EXPECT_EQ(second.PointValue(2), "0.040");
  // The boundary's fourth column stays its left roughness.
  EXPECT_DOUBLE_EQ(survey->section(2).boundary[1][kRoughnessLeft], 0.03);
  EXPECT_EQ(survey->section(2).structure_text, "橋梁");

  EXPECT_EQ(WriteNativeSurvey(*survey), kOfficeFile);
}

TEST(ExtraFields, FieldsThatAreOnlyBlanksOrCommasAreNone) {
  auto survey = Read(
      "1.0,0,0,0,0,0,2,0,0,0,0,0,20010401, , ,\r\n"
      "1,0,5,  \r\n"
      "18,10,5,\r\n");
  EXPECT_FALSE(survey->HasExtraFields());
  EXPECT_EQ(WriteNativeSurvey(*survey),
            "   1.000,        ,        ,        ,        ,        ,   2,        ,        ,"
            "        ,        , 0,20010401\r\n"
            "   1,   0.000,   5.000\r\n"
            "  18,  10.000,   5.000\r\n");
}

TEST(ExtraFields, DumpAndTooltipsShowThem) {
  Document document;
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(kOfficeFile, document.survey(), error));
  const Overlays no_overlays;
  const std::string dump = InputDataDump(document.survey(), no_overlays.all());
  EXPECT_NE(dump.find("/*************** 断面ファイルの追加項目 ***************/\r\n"
                      "　　　　　距離標,河川コード,水系名,河川名\r\n"
                      "    1 :   13.200,8606040001,利根川水系,利根川\r\n"
                      "    2 :   13.400,8606040001,利根川水系,利根川\r\n"),
            std::string::npos);
  EXPECT_NE(dump.find("    1 :   13.200,       5,-9999\r\n"
                      "    2 :   13.400,       1,0.035\r\n"
                      "    2 :   13.400,       2,0.040\r\n"),
            std::string::npos);

  ViewState view;
  view.current.section = 2;
  view.current.point = 2;
  EXPECT_EQ(SectionExtrasText(document.survey(), view),
            "河川コード：8606040001　水系名：利根川水系　河川名：利根川");
  EXPECT_EQ(PointValueText(document.survey(), view), "粗度係数：0.040");
  view.current.point = 3;
  EXPECT_EQ(PointValueText(document.survey(), view), "");

  // A survey without them dumps exactly the slots, as always.
  ReadNativeSurvey("1.0,0,0,0,0,0,1,0,0,0,0,0,0\r\n48,0,0\r\n", document.survey(), error);
  EXPECT_EQ(InputDataDump(document.survey(), no_overlays.all()).find("追加項目"),
            std::string::npos);
}

// Editing section 1 of the office file from the form.
class ExtraFieldsEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    ReadError error;
    ASSERT_TRUE(ReadNativeSurvey(kOfficeFile, document.survey(), error));
    view.current.section = 1;
    view.form.controls_enabled = true;
    view.flags.OnNativeLoad();
    AnalyseCurrentSection(document, view, ui);
  }
  void Select(int k) {
    view.current.point = k;
    FillFieldTexts(document.survey(), view);
    FillBoundaryFields(document.survey(), view);
  }
  std::vector<std::string> Values() const {
    const Survey& survey = document.survey();
    std::vector<std::string> values;
    for (int k = 1; k <= survey.section(1).header.point_count; ++k) {
      values.push_back(survey.extra(1).PointValue(k));
    }
    return values;
  }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(ExtraFieldsEditing, InsertGivesNoValueDeleteTakesItsOwnRevertBringsThemBack) {
  Select(2);
  view.form.fields[Control::kL] = "10";
  view.form.fields[Control::kH] = "18";
  InsertPoint(document, view, ui);
  EXPECT_EQ(Values(), (std::vector<std::string>{"0.035", "", "0.030", "", "0.030", "-9999"}));
  RevertSection(document, view, ui);
  EXPECT_EQ(Values(), (std::vector<std::string>{"0.035", "0.030", "", "0.030", "-9999"}));

  Select(4);
  DeletePoint(document, view, ui);
  EXPECT_EQ(Values(), (std::vector<std::string>{"0.035", "0.030", "", "-9999"}));
  // Saved and read again, each value is still on its point's line.
  auto again = Read(WriteNativeSurvey(document.survey()));
  EXPECT_EQ(again->extra(1).PointValue(4), "-9999");
  EXPECT_EQ(again->extra(1).PointValue(3), "");
}

TEST_F(ExtraFieldsEditing, BulkCommandsMoveValuesWithTheirPointsAndUndoRestoresThem) {
  // A plain copy of the deepest bed (point 3) right after it, carrying a value: the
  // copy goes, and the deepest bed takes its value, since the ground from that
  // place on is the copy's.
  Survey& survey = document.survey();
  Section& s = survey.section(1);
  std::copy_backward(s.points.begin() + 3, s.points.begin() + 6, s.points.begin() + 7);
  s.header.point_count = 6;
  survey.extra(1).InsertPoint(3);
  s.points[4] = s.points[3];
  survey.extra(1).SetPointValue(4, "0.025");
  s.points[4].legend = 0;
  ASSERT_EQ(Values(), (std::vector<std::string>{"0.035", "0.030", "", "0.025", "0.030", "-9999"}));

  RunCheckCommand(document, view, ui, Flag::kDuplicates,
                  [](Survey& sv) { return RemoveDuplicatePoints(sv); });
  EXPECT_EQ(s.header.point_count, 5);
  EXPECT_EQ(Values(), (std::vector<std::string>{"0.035", "0.030", "0.025", "0.030", "-9999"}));

  Undo(document, view, ui);
  EXPECT_EQ(Values(), (std::vector<std::string>{"0.035", "0.030", "", "0.025", "0.030", "-9999"}));
}

}  // namespace
}  // namespace kawax
