// 粗度係数の逆算's windows: the dialog that takes the files and conditions, and the
// result window's 補完データ保存 button beside the chart's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/cp932.h"
#include "compute/output/chart.h"
#include "ui/calibration_dialog.h"
#include "ui/result_dialog.h"

namespace kawax::ui {
namespace {

// What was typed comes back: the paths as the file system's UTF-8, the rest as
// cp932; 参照 fills in the chosen file.
TEST(CalibrationDialog, GivesBackTheTextsAndFillsInChosenFiles) {
  CalibrationTexts texts;
  texts.marks = "/data/痕跡.csv";
  texts.kp = "0.0";
  texts.level = Utf8ToCp932("１２．６");
  texts.discharge = "900";
  texts.reaches = "0,2.0,4.0";
  CalibrationDialog dialog(texts);
  std::vector<std::string> titles;
  dialog.choose_open_file =
      [&titles](const FileDialogRequest& request) -> std::optional<std::string> {
    titles.push_back(Cp932ToUtf8(request.title));
    return std::string("/data/補完.csv");
  };
  dialog.findChild<QPushButton*>(QStringLiteral("suppBrowse"))->click();
  dialog.findChild<QLineEdit*>(QStringLiteral("nHigh"))->setText(QStringLiteral("0.08"));
  dialog.findChild<QCheckBox*>(QStringLiteral("dropOutliers"))->setChecked(true);
  dialog.findChild<QCheckBox*>(QStringLiteral("quasi2d"))->setChecked(true);
  dialog.findChild<QLineEdit*>(QStringLiteral("dischargeFile"))
      ->setText(QStringLiteral(" /data/流量.csv "));

  CalibrationTexts expected = texts;
  expected.quasi2d = true;
  expected.discharge_file = "/data/流量.csv";
  expected.supplementary = "/data/補完.csv";
  expected.n_high = "0.08";
  expected.drop_outliers = true;
  EXPECT_EQ(dialog.Texts(), expected);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "補完データファイルを選択してください");
}

// The action button stands after the chart's, over neither, and calls its action
// with the window left open.
TEST(ResultWindowAction, StandsBesideTheChartButtonAndCallsItsAction) {
  chart::Chart chart;
  chart.title = "profile";
  ResultDialog dialog;
  dialog.SetText("text\r\n");
  dialog.SetChart(chart, {});
  int calls = 0;
  QPushButton* action = dialog.AddAction(QStringLiteral("補完データ保存"), [&calls] { ++calls; });
  dialog.resize(600, 400);
  dialog.show();
  QApplication::processEvents();
  QPushButton* chart_button = dialog.findChild<QPushButton*>(QStringLiteral("chart"));
  QPushButton* save = dialog.findChild<QPushButton*>(QStringLiteral("1006"));
  ASSERT_NE(chart_button, nullptr);
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(action->geometry().intersects(chart_button->geometry()));
  EXPECT_FALSE(action->geometry().intersects(save->geometry()));
  EXPECT_GT(action->geometry().left(), chart_button->geometry().left());
  action->click();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace kawax::ui
