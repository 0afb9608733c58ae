// The HEC-RAS geometry commands as a user runs them: the batch tool's export and
// import of the sample and their refusals, and the desktop program's menu commands
// with a scripted user interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/cp932.h"
#include "base/printf.h"
#include "commands/file_commands.h"
#include "formats/native_file.h"
#include "cli_fixture.h"
#include "fake_user_interface.h"
#include "scratch_dir.h"
#include "session/view_state.h"

namespace kawax {
namespace {

using testing::ScratchDir;

const std::string kSample = std::string(KAWAX_SAMPLES) + "/sample.csv";
const std::string kSampleSupp = std::string(KAWAX_SAMPLES) + "/sample_supp.csv";

class HecRasCli : public testing::CliFixture {};

TEST_F(HecRasCli, SampleGoesOutAndComesBackAsTheSameSurvey) {
  std::string stakes;
  for (int i = 0; i <= 30; ++i) {
    stakes += Format("%.3f,%d,19940,%d,20060\r\n", i * 0.2, -10000 + 200 * i, -10000 + 200 * i);
  }
  const std::string stake_file = dir.Write("stakes.csv", stakes);
  const std::string geometry = dir.File("sample.g01");
  ASSERT_EQ(Run("export-hecras --supp " + kSampleSupp + " --stakes " + stake_file + " --river " +
                Cp932ToUtf8("鬼怒川") + " -o " + geometry + " " + kSample),
            0)
      << err;
  const std::string bytes = ScratchDir::Read(geometry);
  EXPECT_EQ(bytes.rfind("Geom Title=", 0), 0u);
  EXPECT_NE(bytes.find(std::string("River Reach=鬼怒川          ,Reach")), std::string::npos);
  EXPECT_NE(err.find(Cp932ToUtf8("構造物の記述")), std::string::npos)
      << err;  // warnings on standard error

  const std::string back = dir.File("back.csv");
  const std::string supp = dir.File("back_supp.csv");
  const std::string stakes_back = dir.File("back_stakes.csv");
  ASSERT_EQ(Run("import-hecras --supp-out " + supp + " --stakes-out " + stakes_back + " -o " +
                back + " " + geometry),
            0)
      << err;
  // The survey written again from the copy is the geometry written from the original.
  const std::string again = dir.File("again.g01");
  ASSERT_EQ(Run("export-hecras --supp " + supp + " --stakes " + stakes_back + " --river " +
                Cp932ToUtf8("鬼怒川") + " -o " + again + " " + back),
            0)
      << err;
  EXPECT_EQ(ScratchDir::Read(again), bytes);
  // And the steady profile on it is the original's.
  const std::string profile_a = dir.File("a.txt"), profile_b = dir.File("b.txt");
  ASSERT_EQ(Run("nonuniform --kp 0 --level 9 --q 300 --supp " + kSampleSupp + " -o " + profile_a +
                " " + kSample),
            0);
  ASSERT_EQ(
      Run("nonuniform --kp 0 --level 9 --q 300 --supp " + supp + " -o " + profile_b + " " + back),
      0);
  EXPECT_EQ(ScratchDir::Read(profile_b), ScratchDir::Read(profile_a));
}

TEST_F(HecRasCli, RefusalsWriteNothing) {
  const std::string broken = dir.Write("broken.g01",
                                       "River Reach=R,A\r\n"
                                       "Type RM Length L Ch R = 1 ,5       ,10,10,10\r\n"
                                       "#Sta/Elev= 3 \r\n"
                                       "       0       5      10       5\r\n");
  const std::string out = dir.File("out.csv");
  EXPECT_EQ(Run("import-hecras -o " + out + " " + broken), 1);
  EXPECT_NE(
      err.find(broken +
               Cp932ToUtf8(":3: #Sta/Elev= の値が 6 個のはずが、4 個でファイルが終わっています。")),
      std::string::npos)
      << err;
  EXPECT_FALSE(std::filesystem::exists(out));

  // No output replaces the geometry read, and no two outputs are one file.
  const std::string good = dir.File("good.g01");
  ASSERT_EQ(Run("export-hecras --supp " + kSampleSupp + " -o " + good + " " + kSample), 0) << err;
  const std::string good_bytes = ScratchDir::Read(good);
  EXPECT_EQ(Run("import-hecras -o " + good + " " + good), 1);
  EXPECT_NE(err.find(Cp932ToUtf8("読み込むファイルには書き込めません")), std::string::npos) << err;
  EXPECT_EQ(Run("import-hecras --supp-out " + good + " -o " + out + " " + good), 1);
  EXPECT_EQ(ScratchDir::Read(good), good_bytes);
  EXPECT_EQ(Run("import-hecras --supp-out " + out + " -o " + out + " " + good), 2);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(Run("import-hecras --rs-unit ft -o " + out + " " + broken), 2);
  // A reach name cp932 cannot hold would be looked for as '?'.
  EXPECT_EQ(Run("import-hecras --reach R,\xF0\x9F\x8C\x8A -o " + out + " " + broken), 2);
  EXPECT_NE(err.find("'--reach' has a character that code page 932 lacks"), std::string::npos)
      << err;
  EXPECT_FALSE(std::filesystem::exists(out));

  // Two sections of one KP would be one river station twice: nothing is written.
  const std::string section =
      "   1.000,   0.000,        ,        ,        ,        ,   2,"
      "        ,        ,        ,        , 0,20240101\r\n"
      "   0,   0.000,   1.000\r\n"
      "   0,  10.000,   2.000\r\n";
  const std::string twice = dir.Write("twice.csv", section + section);
  const std::string geometry = dir.File("twice.g01");
  EXPECT_EQ(Run("export-hecras -o " + geometry + " " + twice), 1);
  EXPECT_NE(err.find(Cp932ToUtf8("断面 1 と同じ距離標です")), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(geometry));

  // The geometry never replaces the survey or the file of roughness it was made from;
  // a roughness file that cannot be read writes nothing.
  const std::string survey = dir.Write("survey.csv", ScratchDir::Read(kSample));
  const std::string supp = dir.Write("supp.csv", ScratchDir::Read(kSampleSupp));
  for (const std::string& target : {survey, supp}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(Run("export-hecras --supp " + supp + " -o " + target + " " + survey), 1);
    EXPECT_NE(err.find(Cp932ToUtf8("読み込むファイルには書き込めません")), std::string::npos)
        << err;
  }
  EXPECT_EQ(ScratchDir::Read(survey), ScratchDir::Read(kSample));
  EXPECT_EQ(ScratchDir::Read(supp), ScratchDir::Read(kSampleSupp));
  EXPECT_EQ(
      Run("export-hecras --supp " + dir.File("missing.csv") + " -o " + geometry + " " + survey), 1);
  EXPECT_FALSE(std::filesystem::exists(geometry));
}

TEST(HecRasMenu, ExportAndOpenThroughTheDialogs) {
  ScratchDir dir;
  Document document;
  ViewState view;
  std::string message;
  ASSERT_TRUE(LoadNativeFile(kSample, document, message)) << message;

  testing::FakeUserInterface ui;
  const std::string geometry = dir.File("menu.g01");
  ui.open_answers = {kSampleSupp, std::nullopt};  // roughness, no stakes
  ui.save_answers = {geometry};
  // A name with a comma is asked again; the title is typed.
  ui.form_answers = {{{"--river", "鬼怒,川"}}, {{"--river", "鬼怒川"}, {"--title", "令和6年"}}};
  ExportHecRasGeometry(document, view, ui);
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"河川名にはカンマを含まない名前を入力して下さい"});
  ASSERT_EQ(ui.results.size(), 1u);  // what is left out, before the file is chosen
  EXPECT_NE(ui.results[0].find("構造物の記述"), std::string::npos);
  const std::string bytes = ScratchDir::Read(geometry);
  EXPECT_EQ(bytes.rfind("Geom Title=令和6年\r\n", 0), 0u);
  EXPECT_NE(bytes.find("River Reach=鬼怒川"), std::string::npos);

  // Opening it: the survey after OK, then its roughness saved as supplementary data.
  const int sections = document.survey().section_count;
  const std::string supp = dir.File("menu_supp.csv");
  ui.open_answers = {geometry};
  ui.save_answers = {supp};
  ui.form_answers = {{}};  // the form as it comes: the first reach, km, no offset
  ui.results.clear();
  ImportHecRasGeometry(document, view, ui);
  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_NE(ui.results[0].find(Format("の %d 断面を読みました。", sections)), std::string::npos);
  EXPECT_EQ(document.survey().section_count, sections);
  EXPECT_TRUE(document.path.empty());
  EXPECT_NE(ScratchDir::Read(supp).find("0.000,999,0.031,999,999,999,999\r\n"), std::string::npos);

  // Stations in metres, 10 km downstream of the survey's own zero: a KP typed as
  // text is refused and asked again with the texts kept.
  const float first = document.survey().section(1).header.kp;
  const float last = document.survey().section(sections).header.kp;
  ui.open_answers = {geometry};
  ui.save_answers = {std::nullopt};
  ui.form_answers = {{{"--rs-unit", "m"}, {"--kp-offset", "十"}},
                     {{"--rs-unit", "m"}, {"--kp-offset", "１０"}}};
  ui.messages.clear();
  ui.results.clear();
  ImportHecRasGeometry(document, view, ui);
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"距離標に加える値 (km) には数値を入力して下さい"});
  ASSERT_EQ(ui.forms_shown.size(), 5u);  // the export's two, then the imports'
  EXPECT_EQ(ui.forms_shown[4].Text("--kp-offset"), "十");
  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_NE(ui.results[0].find("m の距離標として読んでいます。距離標に 10.000 km を加えています。"),
            std::string::npos);
  EXPECT_NEAR(document.survey().section(1).header.kp, 10 + first * 0.001, 1e-4);
  EXPECT_NEAR(document.survey().section(sections).header.kp, 10 + last * 0.001, 1e-4);

  // Cancel in the result window keeps the open survey.
  ui.open_answers = {dir.Write("one.g01",
                               "River Reach=R,A\r\n"
                               "Type RM Length L Ch R = 1 ,5       ,10,10,10\r\n"
                               "#Sta/Elev= 2 \r\n"
                               "       0       5      10       5\r\n")};
  ui.form_answers = {{}};
  ui.result_answers = {false};
  ImportHecRasGeometry(document, view, ui);
  EXPECT_EQ(document.survey().section_count, sections);
}

}  // namespace
}  // namespace kawax
