// 粗度係数の逆算 as the user runs it: the batch tool's calibrate command on files
// written here, its refusals, and the menu command with its dialog and its save
// button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "base/cp932.h"
#include "base/printf.h"
#include "cli_fixture.h"
#include "commands/calibration_command.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "fake_user_interface.h"
#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "scratch_dir.h"
#include "session/view_state.h"

namespace kawax {
namespace {

using ::testing::HasSubstr;

// A trapezoidal channel of 31 sections 100 m apart (KP 0.0 to 3.0), the bed rising
// 1 in 1000 upstream.
void MakeChannel(Survey& survey) {
  // The bed rises 0.1 m per section, from 10.0 m at section 1 to 13.0 m at section 31. The KP
  // steps by 0.1 for each 100 m of flow distance, so section s sits at KP (s - 1) / 10.
  for (int s = 1; s <= 31; ++s) {
    Section& section = survey.section(s);
    const float bed = 10.0f + 0.1f * static_cast<float>(s - 1);
    // The banks sit 8 m above the bed, 16 m out from the toes, which gives side slopes of 1 in 2
    // and a bed 20 m wide from L 16 to L 36. Code 48 marks the deepest bed, as in the boundary
    // tests.
    const SurveyPoint points[] = {
        {3, 0, bed + 8}, {0, 16, bed}, {48, 26, bed}, {0, 36, bed}, {3, 52, bed + 8}};
    int k = 0;
    // Points are numbered from 1: the pre-increment stores the first point at index 1, so k ends
    // as the count, 5.
    for (const SurveyPoint& p : points) section.points[static_cast<size_t>(++k)] = p;
    section.header.point_count = k;
    section.header.kp = static_cast<float>(s - 1) / 10.0f;
    // The first section has no section below it, so its distance is 0. Each other section is 100 m
    // from the previous one.
    section.header.flow_distance = s == 1 ? 0.0f : 100.0f;
  }
  survey.section_count = 31;
}

// The supplementary data file: every section with n 0.030 and its other fields.
std::string SuppFile() {
  // The file has a title line and then one CR LF line per section, in section order from KP 0.0.
  std::string text = "SUPP,2026\r\n";
  for (int s = 0; s <= 30; ++s) {
    // In each line, field 1 is the KP and field 3 is the roughness, 0.030. The last field is the
    // one read back as the low-water level: for s = 30 it is 11 + 3.0 = 14.0.
    AppendFormat(text, "%.3f,1.500,0.030,%.3f,2.000,1,%.3f\r\n", s / 10.0, 20.0 + s / 10.0,
                 11.0 + s / 10.0);
  }
  return text;
}

// The reference roughness: n 0.025 up to KP 1.5 and 0.035 above.
SectionRoughness TwoReachRoughness() {
  // 999 is the unset value, which also covers index 0, since sections are counted from 1.
  SectionRoughness n;
  n.fill(999.0f);
  // Section 16 is at KP 1.5, so the lower reach (0.025) includes it.
  for (int s = 1; s <= 31; ++s) n[static_cast<size_t>(s)] = s <= 16 ? 0.025f : 0.035f;
  return n;
}

// Marks on both banks halfway between the sections of `rows`.
std::string MarksOn(const std::vector<StandardStepRow>& rows) {
  std::string text = "2026年7月洪水\r\n";
  // The 31 rows give 30 marks, one between each pair of adjacent sections. For example, rows at KP
  // 0.0 and 0.1 give a mark at KP 0.05 at the mean of their two levels.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const double level = (rows[i].level + rows[i + 1].level) / 2;
    AppendFormat(text, "%.3f,%.3f,%.3f,\r\n", (rows[i].kp + rows[i + 1].kp) / 2, level, level);
  }
  return text;
}

// Marks from the profile of Q = 150 with the reference roughness.
std::string MarksFile(const Survey& survey) {
  // The profile starts at KP 0.0 at level 13 with Q 150. These are the same start and discharge
  // that Common() passes, so a calibration over the two reaches should give back 0.025 and 0.035.
  return MarksOn(StandardStepTable(survey, {0.0f, 13.0f, 150.0f}, TwoReachRoughness()).rows);
}

class CalibrateCli : public testing::CliFixture {
 protected:
  void SetUp() override {
    auto survey = MakeSurvey();
    MakeChannel(*survey);
    // Each member holds the path of a file that SetUp has just written to the scratch directory.
    survey_path = dir.Write("river.csv", WriteNativeSurvey(*survey));
    marks = dir.Write("marks.csv", MarksFile(*survey));
    supp = dir.Write("supp.csv", SuppFile());
  }
  std::string Common() const {
    // The trailing space lets the tests append their options directly.
    return "calibrate --marks " + marks + " --q 150 --kp 0 --level 13 --supp " + supp + " ";
  }
  std::string survey_path, marks, supp;
};

TEST_F(CalibrateCli, WritesTheTableTheCalibratedSupplementaryDataAndTheChart) {
  const std::string table = dir.File("table.csv"), written = dir.File("calibrated.csv");
  std::string chart_option;
#ifdef KAWAX_HAVE_PLOT
  chart_option = " --chart " + dir.File("chart.png");
#endif
  // The reach limits 0, 1.5 and 3.0 match the split of TwoReachRoughness, so each reach has a
  // single true n to find.
  ASSERT_EQ(Run(Common() + "--reaches 0,1.5,3.0 -o " + table + " --write-supp " + written +
                chart_option + " " + survey_path),
            0)
      << err;
  // The table is written in cp932, so it is converted before its Japanese text is matched.
  const std::string text = Cp932ToUtf8(testing::ScratchDir::Read(table));
  EXPECT_THAT(text, HasSubstr("   1,       0.000,       1.500,  0.0250,"));
  EXPECT_THAT(text, HasSubstr("   2,       1.500,       3.000,  0.0350,"));
  // Field 3 replaced, every other byte as it was.
  std::string expected = SuppFile();
  // Each line's prefix "KP,1.500,0.030," is unique because the KP differs. Only its roughness is
  // swapped for the 4-decimal calibrated value, and s <= 15 (KP <= 1.5) falls in the first reach.
  for (int s = 0; s <= 30; ++s) {
    const std::string line = Format("%.3f,1.500,0.030,", s / 10.0);
    expected.replace(expected.find(line), line.size(),
                     Format("%.3f,1.500,%s,", s / 10.0, s <= 15 ? "0.0250" : "0.0350"));
  }
  EXPECT_EQ(testing::ScratchDir::Read(written), expected);
#ifdef KAWAX_HAVE_PLOT
  // Byte 0 of a PNG signature is 0x89, so bytes 1 to 3 spell "PNG".
  EXPECT_EQ(testing::ScratchDir::Read(dir.File("chart.png")).substr(1, 3), "PNG");
#endif
}

// A flood of 150 m3/s up to KP 1.5 and 100 above (a diversion there): the marks of
// that profile give back both reaches' n only with the discharge by range.
TEST_F(CalibrateCli, TakesTheDischargeByKpRange) {
  auto survey = MakeSurvey();
  MakeChannel(*survey);
  const SectionRoughness n = TwoReachRoughness();
  std::vector<StandardStepRow> rows =
      StandardStepOverSections(*survey, 1, 16, 13.0f, 150.0f, n).rows;
  const std::vector<StandardStepRow> above =
      StandardStepOverSections(*survey, 16, 31, static_cast<float>(rows.back().level), 100.0f, n)
          .rows;
  // The upper run begins with section 16 again, so its first row is skipped: 16 rows + 15 rows =
  // 31.
  rows.insert(rows.end(), above.begin() + 1, above.end());
  ASSERT_EQ(rows.size(), 31u);
  const std::string split_marks = dir.Write("split_marks.csv", MarksOn(rows));
  // The ranges are listed with the upper one first.
  const std::string q_file = dir.Write("q.csv", "from,to,Q\r\n1.5,3.0,100\r\n0,1.5,150\r\n");
  const std::string table = dir.File("table.csv");
  ASSERT_EQ(Run("calibrate --marks " + split_marks + " --q-file " + q_file +
                " --kp 0 --level 13 --supp " + supp + " --reaches 0,1.5,3.0 -o " + table + " " +
                survey_path),
            0)
      << err;
  const std::string text = Cp932ToUtf8(testing::ScratchDir::Read(table));
  EXPECT_THAT(text, HasSubstr("   1,       0.000,       1.500,  0.0250,"));
  EXPECT_THAT(text, HasSubstr("   2,       1.500,       3.000,  0.0350,"));
  // The table names the discharge it used for the upper range.
  EXPECT_THAT(text, HasSubstr(Cp932ToUtf8("距離標    1.500 ～    3.000：   100.000m3/s")));
  // With one discharge the upper reach takes another n to make up for it.
  ASSERT_EQ(Run("calibrate --marks " + split_marks + " --q 150 --kp 0 --level 13 --supp " + supp +
                " --reaches 0,1.5,3.0 -o " + table + " " + survey_path),
            0)
      << err;
  EXPECT_THAT(Cp932ToUtf8(testing::ScratchDir::Read(table)),
              ::testing::Not(HasSubstr("   2,       1.500,       3.000,  0.0350,")));
  // A section outside the ranges is refused, naming it.
  const std::string short_q = dir.Write("short.csv", "0,2.0,150\r\n");
  EXPECT_EQ(Run("calibrate --marks " + split_marks + " --q-file " + short_q +
                " --kp 0 --level 13 --supp " + supp + " -o " + table + " " + survey_path),
            1);
  EXPECT_THAT(err, HasSubstr(Cp932ToUtf8("距離標 2.100 の断面の流量がありません")));
}

TEST_F(CalibrateCli, RefusesBadOptionsAndFilesAndWritesNothing) {
  // The bad value is on the file's third line, after the title line and one good line.
  const std::string bad_marks = dir.Write("bad.csv", "T\r\n0.5,13.1,13.2\r\n0.6,13.2x,\r\n");
  const std::string out = dir.File("out.csv");
  const std::string q_file = dir.Write("q.csv", "0,1.5,150\r\n1.5,3,100\r\n");
  const struct {
    std::string options;
    int status;
    const char* message;
  } cases[] = {
      {"--reaches 0,2,1", 2, "下流から順に"},       {"--reaches 0,x", 2, "x"},
      {"--n-range 0.05:0.02", 2, "粗度係数の範囲"}, {"--method hecras", 2, "standard or quasi2d"},
      {"--drop-outliers 0", 2, "外れ値とする距離"}, {"--write-supp " + supp, 2, "would replace"},
      {"--reaches 0.5,1", 1, "出発断面の距離標"},   {"--q-file " + q_file, 2, "どちらか一方"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(Common() + c.options + " -o " + out + " " + survey_path), c.status) << c.options;
    EXPECT_THAT(err, HasSubstr(Cp932ToUtf8(c.message))) << c.options;
    // No case may leave a partial output file behind.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.options;
  }
  EXPECT_EQ(Run("calibrate --marks " + bad_marks + " --q 150 --kp 0 --level 13 --supp " + supp +
                " -o " + out + " " + survey_path),
            1);
  EXPECT_THAT(err, HasSubstr(bad_marks + ":3: "));
  EXPECT_THAT(err, HasSubstr("13.2x"));
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CalibrationCommand, AsksAgainUntilTheTextsDoThenSavesFromTheResultWindow) {
  testing::ScratchDir dir;
  Document document;
  MakeChannel(document.survey());
  CalibrationTexts texts;
  texts.marks = dir.Write("marks.csv", MarksFile(document.survey()));
  texts.supplementary = dir.Write("supp.csv", SuppFile());
  texts.kp = "0";
  texts.level = "13";
  texts.discharge = "150";
  // The full-width digits and commas are accepted as the same reach limits 0, 1.5 and 3.
  texts.reaches = "０，１．５，３";  // full-width, as typed
  CalibrationTexts wrong = texts;
  wrong.n_high = "0.005";
  testing::FakeUserInterface ui;
  // The first answer has an n upper limit of 0.005, which is refused with the range message. The
  // dialog is then shown again, and the second answer is run.
  ui.calibration_answers = {wrong, texts};
  ui.action_presses = 2;
  const std::string saved = dir.File("calibrated.csv");
  // The save button is pressed twice. The first name is the input supplementary file, which is
  // refused; the second is a new file, which is written.
  ui.save_answers = {texts.supplementary, saved};  // the input is refused, then a new file
  ViewState view;
  RoughnessCalibrationCommand(document, view, ui);
  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_THAT(ui.results[0], HasSubstr("0.0350"));
  ASSERT_GE(ui.messages.size(), 1u);
  EXPECT_THAT(ui.messages[0], HasSubstr("粗度係数の範囲"));
  EXPECT_EQ(ui.action_labels, std::vector<std::string>{"補完データ保存"});
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_THAT(ui.messages[1], HasSubstr("計算に使ったファイルには保存できません"));
  // The refused save leaves the input file byte for byte as it was.
  EXPECT_EQ(testing::ScratchDir::Read(texts.supplementary), SuppFile());
  SupplementaryData data;
  ReadError error;
  ASSERT_TRUE(
      ReadSupplementaryData(testing::ScratchDir::Read(saved), document.survey(), data, error));
  // Section 1 (KP 0.0) is in the lower reach and section 31 (KP 3.0) is in the upper reach.
  EXPECT_EQ(data.roughness[1], 0.025f);
  EXPECT_EQ(data.roughness[31], 0.035f);
  // Fields other than the roughness are carried over: 11 + 30/10 = 14.0.
  EXPECT_EQ(data.low_water[31], 14.0f);
}

}  // namespace
}  // namespace kawax
