// The dialog of 流下能力評価: what was typed and chosen comes back as its texts,
// the numbers in cp932 as the core reads them, the paths as the file system's UTF-8.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/cp932.h"
#include "ui/capacity_dialog.h"

namespace kawax::ui {
namespace {

TEST(CapacityDialog, GivesBackTheTextsAndFillsInChosenFiles) {
  CapacityTexts texts;
  texts.supplementary = "/data/補完.csv";
  texts.discharges = "500:4500:100";
  texts.start_value = "1000";
  texts.design = Utf8ToCp932("３０００");
  texts.rating_kps = "0.4,2.6";
  CapacityDialog dialog(texts);
  EXPECT_EQ(dialog.Texts(), texts);  // shown as given, nothing lost

  dialog.choose_open_file = [](const FileDialogRequest&) -> std::optional<std::string> {
    return std::string("/data/出発水位.csv");
  };
  dialog.findChild<QRadioButton*>(QStringLiteral("startTable"))->setChecked(true);
  dialog.findChild<QPushButton*>(QStringLiteral("browseTable"))->click();
  dialog.findChild<QRadioButton*>(QStringLiteral("quasi2d"))->setChecked(true);
  dialog.findChild<QLineEdit*>(QStringLiteral("freeboard"))->setText(QStringLiteral(" 1.5 "));

  CapacityTexts expected = texts;
  expected.start_mode = CapacityStartMode::kTable;
  expected.start_table = "/data/出発水位.csv";
  expected.quasi2d = true;
  expected.freeboard = "1.5";
  EXPECT_EQ(dialog.Texts(), expected);
}

}  // namespace
}  // namespace kawax::ui
