// The result window, the scale and flow dialogs and the about box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <QTemporaryDir>

#include "app/about_dialog.h"
#include "commands/flow_commands.h"
#include "modal_closer.h"
#include "ui/info_dialog.h"
#include "ui/input_dialogs.h"
#include "ui/scale_dialog.h"

namespace kawax::ui {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(ResultWindow, SaveWritesExactlyTheBytesHeld) {
  QTemporaryDir dir;
  // cp932 text with CR LF line ends, a lone LF and no line end at the very end.
  const std::string text = "KP,\x82\x60\r\n 50.200,\x83\x65\x83\x58\x83\x67\n1,2";
  for (const std::string& held : {text, std::string()}) {
    CInfoDialog dialog;
    dialog.SetText(held);
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QFile(path).open(QIODevice::WriteOnly);  // an existing file: no question to create it
    FileDialogSpec asked;
    dialog.choose_save_file = [&](const FileDialogSpec& request) -> std::optional<std::string> {
      asked = request;
      return path.toStdString();
    };
    dialog.findChild<QPushButton*>(QStringLiteral("1006"))->click();
    EXPECT_EQ(ReadAll(path), QByteArray(held.data(), static_cast<int>(held.size())));
    EXPECT_EQ(asked.default_extension, "csv");
    EXPECT_EQ(asked.initial_name, "*.csv");
    EXPECT_EQ(dialog.result(), 0);
  }
}

TEST(ResultWindow, CancelDeclineAndFailureWriteNothing) {
  testing::ModalCloser closer;
  QTemporaryDir dir;
  CInfoDialog dialog;
  dialog.SetText("a\r\n");
  QPushButton* save = dialog.findChild<QPushButton*>(QStringLiteral("1006"));
  const QString fresh = dir.filePath(QStringLiteral("new.csv"));
  std::optional<std::string> answer;
  dialog.choose_save_file = [&](const FileDialogSpec&) { return answer; };

  save->click();  // the save dialog cancelled
  EXPECT_FALSE(QFile::exists(fresh));
  answer = fresh.toStdString();
  save->click();  // a new file: the question to create it is declined
  EXPECT_FALSE(QFile::exists(fresh));
  ASSERT_EQ(closer.texts.size(), 1);
  EXPECT_TRUE(closer.texts[0].contains(QStringLiteral("new.csv")));

  answer = dir.path().toStdString();
  save->click();  // a folder cannot be written: a message, and the window stays
  ASSERT_EQ(closer.texts.size(), 2);
  EXPECT_TRUE(closer.texts[1].contains(QStringLiteral("ファイルを保存できません")));
  EXPECT_EQ(dialog.result(), 0);
}

TEST(ResultWindow, TextAreaAndButtonsFollowTheSize) {
  CInfoDialog dialog;
  dialog.SetText("a\r\nb\r\n");
  dialog.show();
  dialog.resize(600, 400);
  auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("1000"));
  EXPECT_EQ(edit->geometry(), QRect(20, 20, 560, 345));
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("a\nb\n"));
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("1"))->geometry(),
            QRect(410, 375, 80, 20));
  EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("2"))->geometry(),
            QRect(500, 375, 80, 20));
  EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("1006"))->geometry(),
            QRect(20, 375, 80, 20));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("　Kawax"));
}

TEST(ScaleDialog, BoxesEnableTheEditsAndTheModeComesBack) {
  CscaleDialog dialog({ScaleMode::kAutomatic, "  -1.000", "   9.900", " 102.000", "   7.320"});
  auto* minimums = dialog.findChild<QCheckBox*>(QStringLiteral("1117"));
  auto* lengths = dialog.findChild<QCheckBox*>(QStringLiteral("1118"));
  auto edit = [&](const char* id) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(id)); };
  EXPECT_TRUE(minimums->isChecked());
  EXPECT_TRUE(lengths->isChecked());
  EXPECT_FALSE(edit("1000")->isEnabled());
  EXPECT_EQ(edit("1002")->text(), QStringLiteral(" 102.000"));

  minimums->click();  // clearing 1117 clears 1118: mode 2, all four editable
  EXPECT_FALSE(lengths->isChecked());
  for (const char* id : {"1000", "1002", "1003", "1005"}) EXPECT_TRUE(edit(id)->isEnabled()) << id;
  minimums->click();  // mode 3
  EXPECT_FALSE(edit("1003")->isEnabled());
  EXPECT_TRUE(edit("1005")->isEnabled());
  edit("1002")->setText(QStringLiteral("50"));
  const ScaleTexts texts = dialog.Texts();
  EXPECT_EQ(texts.mode, ScaleMode::kManualLength);
  EXPECT_EQ(texts.l_length, "50");
}

}  // namespace
}  // namespace kawax::ui

namespace kawax::ui {
namespace {

TEST(FlowDialogs, TextsComeBackWithTheModeClicked) {
  const UniformFlowTexts texts{UniformFlowMode::kNone, "12.5", "", "1000", "0.03"};
  CToryuDialog dialog(texts);
  auto* level = dialog.findChild<QRadioButton*>(QStringLiteral("1091"));
  auto* step = dialog.findChild<QRadioButton*>(QStringLiteral("1092"));
  EXPECT_FALSE(level->isChecked());
  EXPECT_FALSE(step->isChecked());
  EXPECT_EQ(dialog.Texts(), texts);
  step->click();
  level->click();  // the last click wins
  EXPECT_EQ(dialog.Texts().mode, UniformFlowMode::kLevel);

  CFutoryuDialog futoryu(FlowConditionTexts{"50.2", "", "300"});
  futoryu.findChild<QLineEdit*>(QStringLiteral("1001"))->setText(QStringLiteral("19.5"));
  EXPECT_EQ(futoryu.Texts(), (FlowConditionTexts{"50.2", "19.5", "300"}));
}

TEST(AboutBox, ShowsTheVersionAndTheLicence) {
  app::CAboutDlg dialog;
  const auto* text = dialog.findChild<QLabel*>(QStringLiteral("text"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().startsWith(QStringLiteral("Kawax Version " KAWAX_PROJECT_VERSION)))
      << text->text().toStdString();
  EXPECT_TRUE(text->text().contains(QStringLiteral("GPL-3.0-or-later")));
}

}  // namespace
}  // namespace kawax::ui
