// The chart windows: the survey profile window beside the form (a click picks a
// section, the chart follows the survey and the form, supplementary levels), the
// 縦断図 button of the result window, saving and printing, and the menu item.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolTip>

#include "app/main_window.h"
#include "base/cp932.h"
#include "compute/output/survey_profile.h"
#include "formats/native_file.h"
#include "model/document.h"
#include "model/legend.h"
#include "modal_closer.h"
#include "session/command_flags.h"
#include "session/view_state.h"
#include "small_river.h"
#include "ui/chart_window.h"
#include "ui/result_dialog.h"
#include "ui/qt_user_interface.h"
#include "ui/survey_profile_window.h"
#include "view/chart_view.h"
#include "view/section_view.h"

namespace kawax::ui {
namespace {

const chart::Series* Named(const chart::Chart& c, const char* utf8) {
  const QString name = QString::fromUtf8(utf8);
  for (const chart::Series& s : c.series) {
    if (QString::fromStdString(Cp932ToUtf8(s.name)) == name) return &s;
  }
  return nullptr;
}

void ClickAt(QWidget* widget, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

class SurveyProfileWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FillSmallRiver(document.survey());
    view.flags.OnNativeLoad();
    view.current.section = 1;
    window.resize(900, 500);
    window.show();
  }
  // The x of the current-section mark, or NaN without one.
  double MarkedKp() const {
    const auto& marks = window.Chart().x_marks;
    return marks.size() == 1 ? marks[0].x : chart::kMissing;
  }

  testing::ModalCloser closer;
  Document document;
  ViewState view;
  QtUserInterface ui{nullptr};
  SurveyProfileWindow window{document, view, ui};
};

TEST_F(SurveyProfileWindowTest, ClickNearAKpMakesItsSectionCurrent) {
  int changed = 0;
  window.section_changed = [&] { ++changed; };
  EXPECT_NEAR(MarkedKp(), 0.0, 1e-6);
  view::ChartView* chart = window.View();
  const view::ChartLayout layout = chart->Layout();
  const double y = layout.plot.center().y();

  // Within a few pixels of KP 0.4: section 3.
  ClickAt(chart, QPointF(layout.Map(0.4, 0).x() + 5, y));
  EXPECT_EQ(view.current.section, 3);
  EXPECT_EQ(changed, 1);
  EXPECT_NEAR(MarkedKp(), 0.4, 1e-6);
  // Half way between two sections is near neither; outside the plot is nothing.
  ClickAt(chart, QPointF(layout.Map(0.5, 0).x(), y));
  ClickAt(chart, QPointF(layout.Map(0.8, 0).x(), layout.plot.bottom() + 10));
  EXPECT_EQ(view.current.section, 3);
  EXPECT_EQ(changed, 1);

  // The form moved on by itself: the mark follows.
  view.current.section = 6;
  window.FollowCurrentSection();
  EXPECT_NEAR(MarkedKp(), 1.0, 1e-6);
}

TEST_F(SurveyProfileWindowTest, MouseOverAKpReadsTheHeightsThere) {
  view::ChartView* chart = window.View();
  const view::ChartLayout layout = chart->Layout();
  const QPointF near_third(layout.Map(0.4, 0).x() + 4, layout.plot.center().y());
  QMouseEvent move(QEvent::MouseMove, near_third, chart->mapToGlobal(near_third), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(chart, &move);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("0.400")));
  const QString text = chart->ReadingAt(near_third);
  EXPECT_TRUE(text.startsWith(QStringLiteral("距離標 (km)  0.400\n"))) << text.toStdString();
  EXPECT_TRUE(
      text.contains(QStringLiteral("最深河床高  %1").arg(testing::SmallRiverBed(3), 0, 'f', 3)))
      << text.toStdString();
  // Half way between two sections nothing is read.
  EXPECT_TRUE(chart->ReadingAt(QPointF(layout.Map(0.5, 0).x(), near_third.y())).isEmpty());
}

TEST_F(SurveyProfileWindowTest, FollowsTheSurveyAndReadsSupplementaryLevels) {
  EXPECT_DOUBLE_EQ(Named(window.Chart(), "最深河床高")->points[2].y, testing::SmallRiverBed(3));
  document.survey().section(3).points[4].h = 1.0f;
  window.Refresh();
  EXPECT_DOUBLE_EQ(Named(window.Chart(), "最深河床高")->points[2].y, 1.0);
  EXPECT_NEAR(MarkedKp(), 0.0, 1e-6);  // the mark survives the refresh

  QTemporaryDir dir;
  const QString supp = dir.filePath(QStringLiteral("supp.csv"));
  QFile file(supp);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("TITLE,1\r\n0.400,1.5,0.03,12.000,2.0,1,8.000\r\n");
  file.close();
  ASSERT_TRUE(window.LoadSupplementary(supp.toStdString()));
  const chart::Series* high = Named(window.Chart(), "計画高水位");
  ASSERT_NE(high, nullptr);
  EXPECT_DOUBLE_EQ(high->points[2].y, 12.0);
  EXPECT_TRUE(chart::IsMissing(high->points[1].y));  // no line for KP 0.2
  EXPECT_TRUE(QString::fromStdString(Cp932ToUtf8(window.Chart().title)).contains("supp.csv"));

  // The levels follow the KPs: section 3 moved to KP 0.3 has none any more.
  document.survey().section(3).header.kp = 0.3f;
  window.Refresh();
  EXPECT_TRUE(chart::IsMissing(Named(window.Chart(), "計画高水位")->points[2].y));

  // A file that cannot be read is reported and the levels stay.
  EXPECT_FALSE(window.LoadSupplementary(dir.filePath("missing.csv").toStdString()));
  ASSERT_EQ(closer.texts.size(), 1);
  EXPECT_TRUE(closer.texts[0].contains(QStringLiteral("missing.csv")));
  EXPECT_NE(Named(window.Chart(), "計画高水位"), nullptr);
  window.ClearSupplementary();
  EXPECT_EQ(Named(window.Chart(), "計画高水位"), nullptr);
}

// Another survey opened: the levels read for the one before (another river's
// planned high water) and the file's name in the title are gone.
TEST_F(SurveyProfileWindowTest, AnotherSurveyDropsTheSupplementaryLevels) {
  QTemporaryDir dir;
  const QString supp = dir.filePath(QStringLiteral("supp.csv"));
  QFile file(supp);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("TITLE,1\r\n0.400,1.5,0.03,12.000,2.0,1,8.000\r\n");
  file.close();
  ASSERT_TRUE(window.LoadSupplementary(supp.toStdString()));
  ASSERT_NE(Named(window.Chart(), "計画高水位"), nullptr);

  const std::string other = dir.filePath(QStringLiteral("other.csv")).toStdString();
  std::string message;
  ASSERT_TRUE(SaveNativeFile(other, document.survey(), message));
  window.hide();  // gone even while the window was closed
  ASSERT_TRUE(LoadNativeFile(other, document, message)) << message;
  window.show();
  EXPECT_EQ(Named(window.Chart(), "計画高水位"), nullptr);
  EXPECT_FALSE(QString::fromStdString(Cp932ToUtf8(window.Chart().title)).contains("supp.csv"));
  // The same survey's own refreshes keep a file read for it.
  ASSERT_TRUE(window.LoadSupplementary(supp.toStdString()));
  window.Refresh();
  EXPECT_NE(Named(window.Chart(), "計画高水位"), nullptr);
}

TEST(ChartWindow, SavesAtTheChosenSizeAndPrints) {
  testing::ModalCloser closer;
  auto survey = MakeSurvey();
  testing::FillSmallRiver(*survey);
  ChartWindow window;
  window.SetChart(SurveyProfileChart(ComputeSurveyProfile(*survey, nullptr), "t"));
  window.findChild<QSpinBox*>(QStringLiteral("width"))->setValue(500);
  window.findChild<QSpinBox*>(QStringLiteral("height"))->setValue(300);
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("c.svg"));
  window.choose_save_file = [&](const FileDialogRequest&) { return svg.toStdString(); };
  window.findChild<QPushButton*>(QStringLiteral("save"))->click();
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 500, 300));

  // A name without a known extension is refused with a message.
  const QString txt = dir.filePath(QStringLiteral("c.txt"));
  window.choose_save_file = [&](const FileDialogRequest&) { return txt.toStdString(); };
  window.findChild<QPushButton*>(QStringLiteral("save"))->click();
  EXPECT_FALSE(QFile::exists(txt));
  EXPECT_EQ(closer.texts.size(), 1);

  // No printer, no printing; the program's printer prints one page.
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("print"))->isEnabled());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
  printer.setOutputFileName(pdf);
  PrintChart(printer, window.Chart());
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.readAll().startsWith("%PDF-"));
}

TEST(ResultWindow, ChartButtonOpensTheComputedProfile) {
  ResultDialog plain;
  EXPECT_EQ(plain.findChild<QPushButton*>(QStringLiteral("chart")), nullptr);

  chart::Chart chart;
  chart.title = "run";
  chart.series.push_back(
      {"level", {0, 0, 255}, chart::DashStyle::kSolid, 1, chart::Marker::kNone, {{0, 1}, {1, 2}}});
  ResultDialog dialog;
  dialog.SetText("a\r\n");
  dialog.SetChart(chart, {});
  dialog.show();
  dialog.resize(500, 300);
  QPushButton* button = dialog.findChild<QPushButton*>(QStringLiteral("chart"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("縦断図"));
  // Beside 保　存, clear of OK.
  const QPushButton* save = dialog.findChild<QPushButton*>(QStringLiteral("1006"));
  const QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("1"));
  EXPECT_EQ(button->y(), save->y());
  EXPECT_FALSE(button->geometry().intersects(save->geometry()));
  EXPECT_FALSE(button->geometry().intersects(ok->geometry()));
  button->click();
  ASSERT_NE(dialog.chart_window(), nullptr);
  EXPECT_TRUE(dialog.chart_window()->isVisible());
  EXPECT_EQ(dialog.chart_window()->Chart().title, "run");
}

TEST(MainFrameProfile, MenuOpensTheWindowWhichFollowsCommandsAndNavigation) {
  testing::ModalCloser closer;
  app::MainWindow frame;
  EXPECT_FALSE(frame.Action(command::kProfile)->isEnabled());
  ASSERT_TRUE(frame.OpenFile(QStringLiteral(KAWAX_SAMPLES "/sample.csv")));
  ASSERT_TRUE(frame.Action(command::kProfile)->isEnabled());
  frame.Action(command::kProfile)->trigger();
  SurveyProfileWindow* window = frame.profile_window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Chart().x_marks.size(), 1u);

  // Whatever changed the survey ends in RefreshCommands.
  frame.document().survey().section(2).points[1].legend = legend::kDeepestBed;
  frame.RefreshCommands();
  EXPECT_TRUE(chart::IsMissing(Named(window->Chart(), "最深河床高")->points[1].y));

  // The form's 進む: the mark moves to section 2.
  qobject_cast<QPushButton*>(frame.form()->Widget(Control::kNextSection))->click();
  ASSERT_EQ(frame.view_state().current.section, 2);
  EXPECT_NEAR(window->Chart().x_marks[0].x, frame.document().survey().section(2).header.kp, 1e-6);
}

}  // namespace
}  // namespace kawax::ui
