// The main window: its menus, the enabled state of the real actions through the
// loads, a check-group command and undo, and opening files.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <utility>

#include "app/main_window.h"
#include "app/menu_table.h"
#include "commands/command_registry.h"
#include "base/cp932.h"
#include "session/undo.h"
#include "session/user_interface.h"
#include "ui/help_window.h"
#include "view/section_view.h"
#include "modal_closer.h"
#include "formats/native_file.h"
#include "model/document.h"

namespace kawax::app {
namespace {

using namespace command;

const QString kSample = QStringLiteral(KAWAX_SAMPLES "/sample.csv");

// The menu commands of the registry with an enable flag (`flagged`) or without.
// The recent-file placeholder is left out: it is greyed whenever it shows.
std::vector<int> MenuCommands(bool flagged) {
  std::vector<int> ids;
  for (const CommandRow& row : CommandRegistry()) {
    if (row.id == kNoMenu || row.id == kRecentFile) continue;
    if (row.enable_flag.has_value() == flagged) ids.push_back(row.id);
  }
  return ids;
}
const std::vector<int> kFlagged = MenuCommands(true);
const std::vector<int> kAlways = MenuCommands(false);

// What the check-group commands do to the flags and the snapshot, until they exist.
void StubConvert33(Document& document, ViewState& view, UserInterface& ui) {
  TakeUndoSnapshot(document, view);
  view.flags.OnCheckCommand(Flag::kConvert33);
  ui.Redraw();
}

TEST(MainWindow, ActionsFollowTheFlagsThroughLoadsCheckAndUndo) {
  testing::ModalCloser closer;
  MainWindow frame;
  for (int id : kFlagged) EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
  for (int id : kAlways) EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("無題 - Kawax"));

  ASSERT_TRUE(frame.OpenFile(kSample));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("sample.csv - Kawax"));
  for (int id : kFlagged) EXPECT_EQ(frame.Action(id)->isEnabled(), id != kUndo) << id;
  EXPECT_EQ(frame.view_state().current.section, 1);

  // A check-group command: its own item off, undo on, the rest of the group on.
  frame.SetCommandHandler(kConvert33To3, &StubConvert33);
  frame.Action(kConvert33To3)->trigger();
  EXPECT_FALSE(frame.Action(kConvert33To3)->isEnabled());
  EXPECT_TRUE(frame.Action(kUndo)->isEnabled());
  EXPECT_TRUE(frame.Action(kConsistencyCheck)->isEnabled());

  frame.Action(kUndo)->trigger();
  EXPECT_FALSE(frame.Action(kUndo)->isEnabled());
  EXPECT_TRUE(frame.Action(kConvert33To3)->isEnabled());

  // A DB-import-like load: no native file name, so no plain save.
  ShowLoadedSurvey(frame.document(), frame.view_state(), frame.user_interface(),
                   LoadKind::kDbImport);
  frame.RefreshCommands();
  EXPECT_FALSE(frame.Action(kSave)->isEnabled());
  EXPECT_TRUE(frame.Action(kSaveAs)->isEnabled());
  EXPECT_FALSE(frame.Action(kUndo)->isEnabled());
  EXPECT_TRUE(frame.Action(kConvert33To3)->isEnabled());
  EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(QLatin1Char('\n')).toStdString();
}

// Ctrl+Z in a field undoes the typing in it; once the field has nothing left to
// undo, the same key undoes the last command, as 編集 → 元に戻す does.
TEST(MainWindow, CtrlZUndoesTheFieldsTypingThenTheLastCommand) {
  testing::ModalCloser closer;
  MainWindow frame;
  ASSERT_TRUE(frame.OpenFile(kSample));
  frame.SetCommandHandler(kConvert33To3, &StubConvert33);
  frame.Action(kConvert33To3)->trigger();
  ASSERT_TRUE(frame.Action(kUndo)->isEnabled());
  frame.show();
  frame.activateWindow();
  QApplication::processEvents();

  QLineEdit* field = nullptr;
  for (QLineEdit* edit : frame.findChildren<QLineEdit*>()) {
    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
      field = edit;
      break;
    }
  }
  ASSERT_NE(field, nullptr);
  field->setFocus();
  const QString shown = field->text();
  QTest::keyClicks(field, QStringLiteral("7"));
  ASSERT_NE(field->text(), shown);
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->text(), shown);
  EXPECT_TRUE(frame.Action(kUndo)->isEnabled());  // the command is not undone yet

  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(frame.Action(kUndo)->isEnabled());
  EXPECT_TRUE(frame.Action(kConvert33To3)->isEnabled());
}

TEST(MainWindow, ARealConversionCancelledInItsResultWindowIsUndone) {
  testing::ModalCloser closer;  // closes the result window: Cancel
  MainWindow frame;
  ASSERT_TRUE(frame.OpenFile(kSample));
  const std::string before = WriteNativeSurvey(frame.document().survey());
  frame.view_state().plot.pan_x = 20;
  frame.Action(kConvert33To3)->trigger();
  EXPECT_EQ(WriteNativeSurvey(frame.document().survey()), before);
  EXPECT_FALSE(frame.Action(kUndo)->isEnabled());
  EXPECT_TRUE(frame.Action(kConvert33To3)->isEnabled());
  EXPECT_EQ(frame.view_state().plot.pan_x, 0);  // the undo reset the display range
}

TEST(MainWindow, FailedOpenShowsWhyAndKeepsTheOpenSurvey) {
  testing::ModalCloser closer;
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("bad.csv"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("  50.200,,,,,,   2,,,,, 0,20010401\r\n   1,   0.000,  21.300\r\n\r\n");
  file.close();

  MainWindow frame;
  ASSERT_TRUE(frame.OpenFile(kSample));
  const int sections = frame.document().survey().section_count;
  const float kp = frame.document().survey().section(2).header.kp;
  EXPECT_FALSE(frame.OpenFile(bad));
  ASSERT_EQ(closer.texts.size(), 1);
  EXPECT_TRUE(closer.texts[0].contains(QStringLiteral("bad.csv"))) << closer.texts[0].toStdString();
  EXPECT_EQ(frame.document().survey().section_count, sections);
  EXPECT_EQ(frame.document().survey().section(2).header.kp, kp);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("sample.csv - Kawax"));
}

// A file read leniently opens, and one message lists its lines; a file that is no
// survey file is refused by name and the open survey stays.
TEST(MainWindow, OpenListsFieldsThatAreNoNumbersAndRefusesAFileThatIsNoSurvey) {
  testing::ModalCloser closer;
  QTemporaryDir dir;
  const QString odd = dir.filePath(QStringLiteral("odd.csv"));
  QFile file(odd);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("0.000,0,0,0,0,0,3,0,0,0,0,0,0\r\n1,0,5\r\n48,5,1x\r\n18,1O,5\r\n");
  file.close();
  const QString title = dir.filePath(QStringLiteral("title.csv"));
  QFile title_file(title);
  ASSERT_TRUE(title_file.open(QIODevice::WriteOnly));
  title_file.write("KP,L,H\r\n0.000,0,0,0,0,0,3,0,0,0,0,0,0\r\n");
  title_file.close();

  MainWindow frame;
  ASSERT_TRUE(frame.OpenFile(odd));
  ASSERT_EQ(closer.texts.size(), 1);
  EXPECT_EQ(closer.texts[0],
            QStringLiteral("odd.csv 3行目: 数値でない値「1x」を 0 として読みました\r\n"
                           "odd.csv 4行目: 数値でない値「1O」を 0 として読みました"));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("odd.csv - Kawax"));

  EXPECT_FALSE(frame.OpenFile(title));
  ASSERT_EQ(closer.texts.size(), 2);
  EXPECT_EQ(closer.texts[1],
            QStringLiteral("title.csvは測量データのファイルではありません（1行目）"));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("odd.csv - Kawax"));
  EXPECT_EQ(frame.document().survey().section_count, 1);
}

TEST(MainWindow, AnEmptyFileShowsAnEmptyFormAndDisablesTheSurveyCommands) {
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("empty.csv"));
  QFile(empty).open(QIODevice::WriteOnly);
  MainWindow frame;
  frame.show();
  ASSERT_TRUE(frame.OpenFile(kSample));
  auto* kp = frame.form()->findChild<QLineEdit*>(QStringLiteral("1000"));
  ASSERT_FALSE(kp->text().isEmpty());
  ASSERT_FALSE(frame.form()->Picture().isNull());

  ASSERT_TRUE(frame.OpenFile(empty));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("empty.csv - Kawax"));
  for (QLineEdit* edit : frame.form()->findChildren<QLineEdit*>()) {
    EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
  }
  EXPECT_TRUE(frame.form()->Picture().isNull());
  for (int id : kFlagged) {
    EXPECT_EQ(frame.Action(id)->isEnabled(), id == kSave || id == kSaveAs) << id;
  }
  EXPECT_FALSE(frame.form()->Widget(Control::kNextSection)->isEnabled());
}

TEST(MainWindow, SaveWritesTheNativeFileAndKeepsRecentFiles) {
  QTemporaryDir dir;
  MainWindow frame;
  ASSERT_TRUE(frame.OpenFile(kSample));
  const QString copy = dir.filePath(QStringLiteral("copy.csv"));
  ASSERT_TRUE(frame.SaveFile(copy));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("copy.csv - Kawax"));
  QFile a(kSample), b(copy);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
  EXPECT_EQ(frame.RecentFiles().value(0), copy);

  // Kept across runs, at most four.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(frame.SaveFile(dir.filePath(QStringLiteral("s%1.csv").arg(i))));
  }
  MainWindow next;
  EXPECT_EQ(next.RecentFiles().size(), 4);
  EXPECT_EQ(next.RecentFiles().value(0), dir.filePath(QStringLiteral("s3.csv")));
}

// The Qt menu table places the registry's commands: each item is a command of the
// registry whose name is the item's text without its mnemonic, and every menu
// command of the registry has its item (New has its keys only).
TEST(MainWindow, MenuTableFollowsTheRegistry) {
  std::set<int> placed;
  for (const MenuItem& item : MenuItems()) {
    const CommandRow* row = FindCommand(item.id);
    ASSERT_NE(row, nullptr) << item.id;
    QString text = QString::fromUtf8(item.text);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\.$")));
    EXPECT_EQ(text, QString::fromStdString(Cp932ToUtf8(row->name))) << item.id;
    placed.insert(item.id);
  }
  for (const CommandRow& row : CommandRegistry()) {
    if (row.id == kNoMenu || row.id == kNew) continue;
    EXPECT_TRUE(placed.count(row.id)) << row.id;
  }
}

// ﾄﾋﾟｯｸの検索 shows the user guide; a build tree finds it in the source tree.
TEST(MainWindow, HelpShowsTheUserGuide) {
  MainWindow frame;
  frame.Action(kHelp)->trigger();
  auto* help = frame.findChild<ui::HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->browser()->documentTitle(), QStringLiteral("Kawax ユーザーガイド"));
  // Every picture the guide shows is there.
  const QDir guide = QFileInfo(ui::UserGuidePath()).dir();
  const QString html = help->browser()->toHtml();
  int pictures = 0;
  const QRegularExpression image(QStringLiteral("src=\"(images/[^\"]+)\""));
  for (auto match = image.globalMatch(html); match.hasNext();) {
    const QString picture = match.next().captured(1);
    EXPECT_TRUE(guide.exists(picture)) << picture.toStdString();
    ++pictures;
  }
  EXPECT_GE(pictures, 6);
}

TEST(MainWindow, MenusKeysAndWindow) {
  MainWindow frame;
  QStringList titles;
  for (QAction* a : frame.menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("表示(&V)"),
                                 QStringLiteral("編集(&E)"), QStringLiteral("ツール(&T)"),
                                 QStringLiteral("ﾍﾙﾌﾟ(&H)")}));
  // The tools menu: ten check commands, the outputs submenu of ten, then six more.
  QMenu* tools = frame.menuBar()->actions().at(3)->menu();
  ASSERT_EQ(tools->actions().size(), 18);
  EXPECT_EQ(tools->actions().at(0)->text(), QStringLiteral("凡例４８ 設定"));
  QMenu* outputs = tools->actions().at(10)->menu();
  ASSERT_NE(outputs, nullptr);
  EXPECT_EQ(outputs->title(), QStringLiteral("数値出力"));
  EXPECT_EQ(outputs->actions().size(), 10);
  EXPECT_EQ(tools->actions().at(14)->text(), QStringLiteral("準二次元不等流計算"));
  EXPECT_EQ(tools->actions().at(15)->text(), QStringLiteral("粗度係数の逆算..."));
  EXPECT_EQ(tools->actions().at(16)->text(), QStringLiteral("経年比較"));
  EXPECT_EQ(tools->actions().at(17)->text(), QStringLiteral("流下能力評価..."));

  EXPECT_EQ(frame.Action(kUndo)->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z),
                                 QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
  EXPECT_EQ(frame.Action(kNew)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  // The status-bar prompts of the commands that have one of their own.
  const std::pair<int, const char*> prompts[] = {
      {kOverlayOpen,
       "画面に表示されている断面図に他年度の同一距離標断面を重ね合わせ描画する(９断面以下）"},
      {kDbSave, "作業中のﾌｧｲﾙをDB様式で保存"},
      {kLongitudinalSave, "作業中のファイルを要領様式（縦断成果ファイル）で保存"},
      {kInputDataDump,
       "入力されたデータをダンプする（読み込みに異常があった場合にデータの誤り箇所が発見できる）"},
      {kSetLegend48, "最深河床 凡例（４８）を設定する"},
      {kConsistencyCheck, "各データの整合をチェックして誤りを修正する"},
      {kRemoveDuplicates, "重複するデータ（凡例、Ｌデータ、Ｈデータがそれぞれ同じ）を削除する"},
      {kAddLegend2, "杭下 凡例（２）を追加する"},
      {kSetLegend50, "計算処理範囲 凡例（５０）を設定する"},
      {kConvert50To0, "計算処理範囲 凡例（５０）を（０）に変換する。"},
      {kConvert60To0, ""},
      {kConvert33To3, "川裏側の堤防法肩 凡例（３３）を（３）に変換する"},
      {kConvert42To24, "川表側左岸堤防法尻 凡例（４２）を（２４）に変換する"},
      {kConvert52To25, "川表側右岸堤防法尻 凡例（５２）を（２５）に変換する"},
      {kScreenLh, "画面に描画されているＬＨデータを出力する"},
      {kAverageBed, "水際杭間、高水位、低水位 平均河床高を出力する（補完データが必要）"},
      {kDeepestBed, "最深河床高を出力する"},
      {kFlowArea, "高水位、低水位 河積を出力する（補完データが必要）"},
      {kRiverWidth, "高水位、低水位 川幅及び堤防肩間距離を出力する（補完データが必要）"},
      {kLeveeHeight, "左岸、右岸 堤防高を出力する"},
      {kInlandHeight, "左岸、右岸 堤内地盤高を出力する"},
      {kLeveeToeHeight, "左岸、右岸 堤防法尻高を出力する"},
      {kStakeHeight, "左岸距離標、右岸距離標、左岸水際、右岸水際 杭高を出力する"},
      {kForm22, "河川定期縦横断測量業務実施要領に基づく帳票(様式２－２、ＣＳＶ形式)を出力する"},
      {kUniformFlow, "画面表示断面で等流計算を行う"},
      {kNonUniformFlow, "出発断面より上流端断面までの水面形を不等流計算で算定"},
  };
  for (const auto& [id, prompt] : prompts) {
    EXPECT_EQ(frame.Action(id)->statusTip(), QString::fromUtf8(prompt)) << id;
  }
  EXPECT_EQ(frame.minimumSize(), QSize(810, 640));

  // The idle text, covered by a command's prompt while the mouse is on it.
  EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("ready"))->text(), QStringLiteral("ﾚﾃﾞｨ"));
  frame.Action(kConsistencyCheck)->showStatusText(frame.statusBar());
  EXPECT_EQ(frame.statusBar()->currentMessage(),
            QStringLiteral("各データの整合をチェックして誤りを修正する"));
}

}  // namespace
}  // namespace kawax::app
