// The survey comparison's windows: the dialog that names the surveys and their
// height corrections, and the result window with a button for each chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "base/cp932.h"
#include "commands/compare_command.h"
#include "compute/output/chart.h"
#include "ui/chart_window.h"
#include "ui/compare_dialog.h"
#include "ui/result_dialog.h"

namespace kawax::ui {
namespace {

// What was typed comes back in the dialog's order, the paths as the file system's
// UTF-8; 参照 fills in the chosen file.
TEST(SurveyComparisonDialog, GivesBackTheTextsAndFillsInChosenFiles) {
  SurveyComparisonTexts texts;
  texts.supplementary = "/data/補完.csv";
  texts.surveys[0] = {"/data/平成30年.csv", "-0.23"};
  SurveyComparisonDialog dialog(texts);
  std::vector<std::string> titles;
  dialog.choose_open_file =
      [&titles](const FileDialogRequest& request) -> std::optional<std::string> {
    titles.push_back(Cp932ToUtf8(request.title));
    return std::string("/data/令和2年.db");
  };
  dialog.findChild<QPushButton*>(QStringLiteral("browse2"))->click();
  dialog.findChild<QLineEdit*>(QStringLiteral("offset2"))->setText(QStringLiteral(" 0.1 "));

  SurveyComparisonTexts expected = texts;
  expected.surveys[1] = {"/data/令和2年.db", "0.1"};
  EXPECT_EQ(dialog.Texts(), expected);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "比較する測量ファイルを選択してください");
}

// Each chart has its own button beside 保　存, none over another, and opens its own
// chart window.
TEST(ResultWindowCharts, EachChartOpensItsOwnWindow) {
  chart::Chart beds;
  beds.title = "beds";
  beds.series.push_back(
      {"a", {}, chart::DashStyle::kSolid, 1.5, chart::Marker::kNone, {{0, 1}, {1, 2}}});
  chart::Chart volume = beds;
  volume.title = "volume";
  ResultDialog dialog;
  dialog.SetText("text\r\n");
  QPushButton* first = dialog.AddChart(QStringLiteral("河床高図"), beds, {});
  QPushButton* second = dialog.AddChart(QStringLiteral("変化量図"), volume, {});
  dialog.resize(600, 400);
  dialog.show();
  QApplication::processEvents();

  QPushButton* save = dialog.findChild<QPushButton*>(QStringLiteral("1006"));
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(first->geometry().intersects(second->geometry()));
  EXPECT_FALSE(first->geometry().intersects(save->geometry()));
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());

  second->click();
  ASSERT_NE(dialog.added_chart_window(1), nullptr);
  EXPECT_EQ(dialog.added_chart_window(0), nullptr);
  EXPECT_EQ(dialog.added_chart_window(1)->Chart().title, "volume");
  first->click();
  ASSERT_NE(dialog.added_chart_window(0), nullptr);
  EXPECT_EQ(dialog.added_chart_window(0)->Chart().title, "beds");
}

}  // namespace
}  // namespace kawax::ui
