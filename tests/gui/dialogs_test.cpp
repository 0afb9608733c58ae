// The result window, the scale and flow dialogs and the about box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <QTemporaryDir>
#include <QTimer>

#include "app/about_dialog.h"
#include "base/cp932.h"
#include "commands/flow_commands.h"
#include "modal_closer.h"
#include "ui/file_dialogs.h"
#include "ui/result_dialog.h"
#include "ui/qt_user_interface.h"
#include "ui/input_dialogs.h"
#include "ui/request_form_dialog.h"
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
    ResultDialog dialog;
    dialog.SetText(held);
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QFile(path).open(QIODevice::WriteOnly);  // an existing file: no question to create it
    FileDialogRequest asked;
    dialog.choose_save_file = [&](const FileDialogRequest& request) -> std::optional<std::string> {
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

TEST(ResultWindow, CancelAndFailureWriteNothing) {
  testing::ModalCloser closer;
  QTemporaryDir dir;
  ResultDialog dialog;
  dialog.SetText("a\r\n");
  QPushButton* save = dialog.findChild<QPushButton*>(QStringLiteral("1006"));
  std::optional<std::string> answer;
  dialog.choose_save_file = [&](const FileDialogRequest&) { return answer; };

  save->click();  // the save dialog cancelled
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_TRUE(closer.texts.isEmpty());

  answer = dir.path().toStdString();
  save->click();  // a folder cannot be written: a message, and the window stays
  ASSERT_EQ(closer.texts.size(), 1);
  EXPECT_TRUE(closer.texts[0].contains(QStringLiteral("ファイルを保存できません")));
  EXPECT_EQ(dialog.result(), 0);
}

// The three save dialogs of results, the DB format and the longitudinal file ask
// before they create a new file; answered No, the dialog stays open.
TEST(FileDialogs, ANewFileIsCreatedOnlyWhenTheUserAgrees) {
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("old.csv"));
  QFile(existing).open(QIODevice::WriteOnly);
  FileDialogRequest request = ResultDialog::SaveDialogRequest();
  ASSERT_TRUE(request.confirm_create);

  struct Case {
    QString file;
    std::vector<QMessageBox::StandardButton> answers;  // to the question, in turn
    int questions;
    bool accepted;
  };
  const Case cases[] = {
      {dir.filePath(QStringLiteral("new.csv")), {QMessageBox::No}, 1, false},
      {dir.filePath(QStringLiteral("new.csv")), {QMessageBox::Yes}, 1, true},
      {dir.filePath(QStringLiteral("new")), {QMessageBox::Yes}, 1, true},  // .csv added
      {existing, {}, 0, true},  // an existing file: only the overwrite question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    FileDialog dialog(nullptr, request, QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.open();
    dialog.selectFile(c.file);
    QStringList asked;
    std::vector<QMessageBox::StandardButton> answers = c.answers;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || answers.empty()) return;
      asked << box->text();
      box->button(answers.front())->click();
      answers.erase(answers.begin());
    });
    answer.start();
    dialog.accept();
    EXPECT_EQ(asked.size(), c.questions);
    if (!asked.isEmpty()) {
      EXPECT_TRUE(asked[0].contains(QStringLiteral("ファイルを作成しますか")));
    }
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(dialog.isVisible(), !c.accepted);
    dialog.close();
  }
}

TEST(FileDialogs, ThePatternStandsInTheNameBoxAndEachFilterShowsItOnce) {
  FileDialog dialog(nullptr, ResultDialog::SaveDialogRequest(), QFileDialog::AcceptSave);
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), QStringLiteral("*.csv"));
  EXPECT_EQ(dialog.nameFilters(),
            (QStringList{QStringLiteral("ｴｸｾﾙCSV(*.csv)"), QStringLiteral("ﾃｷｽﾄ(*.txt)"),
                         QStringLiteral("全て(*.*)")}));
  EXPECT_EQ(QtFilter(QStringLiteral("csv|*.csv;*.txt||")), QStringLiteral("csv (*.csv *.txt)"));
}

// A computation that stops before its last step (the millimetre table of the
// quasi-two-dimensional flow) leaves its progress unfinished: the result window must
// not open under that window-modal progress dialog.
TEST(ResultWindow, OpensWithoutTheProgressOfTheWorkBeforeIt) {
  QWidget frame;
  frame.show();
  QtUserInterface ui(&frame);
  ASSERT_TRUE(ui.Progress(990, 1000));
  ASSERT_NE(frame.findChild<QProgressDialog*>(), nullptr);

  int progress_dialogs = -1;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* result = qobject_cast<ResultDialog*>(QApplication::activeModalWidget());
    if (!result) return;
    progress_dialogs = static_cast<int>(frame.findChildren<QProgressDialog*>().size());
    result->findChild<QPushButton*>(QStringLiteral("1"))->click();
  });
  answer.start();
  EXPECT_TRUE(ui.ShowResult("KP\r\n"));  // OK answers
  EXPECT_EQ(progress_dialogs, 0);
}

// The progress of a finished computation stays on screen, saying what comes, until
// its result window shows; each result window fits its own text (a one-line result
// after a large table opens small); the next computation's progress can be
// cancelled again.
TEST(ResultWindow, ProgressStaysUntilTheWindowShowsAndEachWindowFitsItsText) {
  QWidget frame;
  frame.show();
  QtUserInterface ui(&frame);
  ASSERT_TRUE(ui.Progress(1000, 1000));
  auto* progress = frame.findChild<QProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->labelText(), QStringLiteral("結果を表示しています..."));

  std::vector<QSize> sizes;
  std::vector<int> progress_dialogs;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* result = qobject_cast<ResultDialog*>(QApplication::activeModalWidget());
    if (!result) return;
    sizes.push_back(result->size());
    progress_dialogs.push_back(static_cast<int>(frame.findChildren<QProgressDialog*>().size()));
    result->findChild<QPushButton*>(QStringLiteral("1"))->click();
  });
  answer.start();
  std::string table;
  for (int row = 0; row < 300; ++row) table += std::string(90, '8') + "\r\n";
  EXPECT_TRUE(ui.ShowResult(table));
  EXPECT_TRUE(ui.ShowResult("KP\r\n"));
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(progress_dialogs, (std::vector<int>{0, 0}));
  EXPECT_EQ(sizes[1], QSize(413, 215));
  EXPECT_GT(sizes[0].width(), sizes[1].width());
  EXPECT_GT(sizes[0].height(), sizes[1].height());

  ASSERT_TRUE(ui.Progress(1, 1000));
  progress = frame.findChild<QProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->labelText(), QStringLiteral("計算中..."));
}

// A wide table opens wide enough to show its width, up to the screen's; never
// smaller than the least size asked for.
TEST(ResultWindow, OpensAtASizeThatShowsTheTableWidth) {
  ResultDialog dialog;
  const std::string wide(100, '8');  // fits the test platform's 800 px screen
  dialog.SetText(wide + "\r\n" + wide + "\r\n");
  const QSize small(413, 215);
  const QSize fitted = dialog.FittingSize(small);
  dialog.resize(fitted);
  dialog.show();
  auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("1000"));
  EXPECT_GE(edit->viewport()->width(),
            QFontMetrics(edit->font()).horizontalAdvance(QString::fromStdString(wide)));
  EXPECT_EQ(fitted.height(), small.height());  // two lines need no more height

  const QSize screen = dialog.screen()->availableGeometry().size();
  ResultDialog huge;
  huge.SetText(std::string(2000, '8') + "\r\n");
  EXPECT_LE(huge.FittingSize(small).width(), screen.width());
  ResultDialog narrow;
  narrow.SetText("a\r\n");
  EXPECT_EQ(narrow.FittingSize(QSize(500, 300)), QSize(500, 300));
}

TEST(ResultWindow, TextAreaAndButtonsFollowTheSize) {
  ResultDialog dialog;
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
  DisplayScaleDialog dialog(
      {ScaleMode::kAutomatic, "  -1.000", "   9.900", " 102.000", "   7.320"});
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
  UniformFlowDialog dialog(texts);
  auto* level = dialog.findChild<QRadioButton*>(QStringLiteral("1091"));
  auto* step = dialog.findChild<QRadioButton*>(QStringLiteral("1092"));
  EXPECT_FALSE(level->isChecked());
  EXPECT_FALSE(step->isChecked());
  EXPECT_EQ(dialog.Texts(), texts);
  step->click();
  level->click();  // the last click wins
  EXPECT_EQ(dialog.Texts().mode, UniformFlowMode::kLevel);

  FlowConditionsDialog futoryu(FlowConditionTexts{"50.2", "", "300"});
  futoryu.findChild<QLineEdit*>(QStringLiteral("1001"))->setText(QStringLiteral("19.5"));
  EXPECT_EQ(futoryu.Texts(), (FlowConditionTexts{"50.2", "19.5", "300"}));
}

TEST(AboutBox, ShowsTheVersionAndTheLicence) {
  app::AboutDialog dialog;
  const auto* text = dialog.findChild<QLabel*>(QStringLiteral("text"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().startsWith(QStringLiteral("Kawax Version " KAWAX_PROJECT_VERSION)))
      << text->text().toStdString();
  EXPECT_TRUE(text->text().contains(QStringLiteral("GPL-3.0-or-later")));
}

// A form shows every kind of field and gives back what the user left in each:
// cp932 texts, file paths as typed, the chosen value, a flag as "1" or empty.
TEST(RequestFormDialog, GivesBackEveryKindOfField) {
  RequestForm form;
  form.id = "sample";
  form.title = Utf8ToCp932("流下能力評価");
  form.fields = {
      {"--q", Utf8ToCp932("流量"), FieldKind::kNumber, "Q", "", "300", {}, {}},
      {"--name", Utf8ToCp932("名前"), FieldKind::kText, "NAME", "", "", {}, {}},
      {"--supp", Utf8ToCp932("補完データ"), FieldKind::kOpenFile, "FILE", "", "", {}, {}},
      {"--method",
       Utf8ToCp932("方法"),
       FieldKind::kChoice,
       "M",
       "",
       "standard",
       {{"standard", Utf8ToCp932("不等流")}, {"quasi2d", Utf8ToCp932("準二次元")}},
       {}},
      {"--drop", Utf8ToCp932("外れ値を除く"), FieldKind::kFlag, "", "", "", {}, {}},
  };
  RequestFormDialog dialog(form);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("流下能力評価"));
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("--q"))->text(), QStringLiteral("300"));
  dialog.findChild<QLineEdit*>(QStringLiteral("--q"))->setText(QStringLiteral("４５０"));
  dialog.findChild<QLineEdit*>(QStringLiteral("--name"))->setText(QStringLiteral("第一区間"));
  dialog.findChild<QLineEdit*>(QStringLiteral("--supp"))->setText(QStringLiteral("/tmp/補完.csv"));
  dialog.findChild<QComboBox*>(QStringLiteral("--method"))->setCurrentIndex(1);
  dialog.findChild<QCheckBox*>(QStringLiteral("--drop"))->setChecked(true);

  const RequestForm typed = dialog.Texts();
  EXPECT_EQ(typed.Text("--q"), Utf8ToCp932("４５０"));
  EXPECT_EQ(typed.Text("--name"), Utf8ToCp932("第一区間"));
  EXPECT_EQ(typed.Text("--supp"), "/tmp/補完.csv");  // a path stays UTF-8
  EXPECT_EQ(typed.Text("--method"), "quasi2d");
  EXPECT_EQ(typed.Text("--drop"), "1");
  EXPECT_EQ(typed.title, form.title);
}

}  // namespace
}  // namespace kawax::ui
