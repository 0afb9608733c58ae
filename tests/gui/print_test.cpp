// Printing: four sections a page, red header values where the checks fail, and the
// screen's whole state left as it was: every section is drawn from its own model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "base/cp932.h"
#include "session/display_range.h"
#include "session/field_texts.h"
#include "session/overlay.h"
#include "session/plot_model.h"
#include "formats/native_file.h"
#include "modal_closer.h"
#include "ui/qt_user_interface.h"
#include "view/fonts.h"
#include "view/plot_painter.h"
#include "view/print_pages.h"

namespace kawax::view {
namespace {

const QString kSample = QStringLiteral(KAWAX_SAMPLES "/sample.csv");
constexpr int kW = 600, kH = 850;

TEST(Printing, FourSectionsAPageRoundedUp) {
  const int cases[][2] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {490, 123}};
  for (const auto& c : cases) EXPECT_EQ(PrintPageCount(c[0]), c[1]) << c[0];
}

class PrintPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_TRUE(LoadNativeFile(kSample.toStdString(), document, message)) << message;
  }
  static QImage Page() {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.setDotsPerMeterX(3000);  // about 75 dpi
    image.setDotsPerMeterY(3000);
    image.fill(Qt::white);
    return image;
  }
  QImage Print(int page) { return Print(view, page); }
  QImage Print(const ViewState& shown, int page) {
    PrintedOverlays overlays(shown.overlays);
    return Print(shown, page, overlays);
  }
  QImage Print(const ViewState& shown, int page, PrintedOverlays& overlays) {
    QImage image = Page();
    QPainter painter(&image);
    PrintPage(painter, image.rect(), page, QStringLiteral("sample.csv"), document.survey(), shown,
              overlays);
    return image;
  }

  // An overlay file of another year: the sample 0.8 m lower, without the section of
  // KP 0.400 (its KP moved to 0.410).
  QString OverlayFile() {
    QFile in(kSample);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = in.readAll().split('\n');
    for (QByteArray& line : lines) {
      const QList<QByteArray> fields = line.split(',');
      if (fields.size() == 3) {
        line = fields[0] + ',' + fields[1] + ',' +
               QByteArray::number(fields[2].trimmed().toDouble() - 0.8, 'f', 3).rightJustified(8) +
               '\r';
      } else if (line.startsWith("   0.400,")) {
        line.replace(0, 8, "   0.410");
      }
    }
    const QString path = dir.filePath(QStringLiteral("other_year.csv"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    return path;
  }

  // The screen as a user leaves it in the middle of work: section 6 with the overlay
  // of another year, fields filled, a point picked, zoomed and panned, an area being
  // measured, a snapshot to undo and an edit to revert.
  void ShowBusyScreen(ViewState& shown, const QString& overlay) {
    ShowLoadedSurvey(document, shown, ui, LoadKind::kNative);
    Survey& survey = document.survey();
    ASSERT_EQ(AddOverlay(shown.overlays, ui, overlay.toStdString(), survey.section(1).header.kp),
              OverlayAdd::kAdded);
    shown.current.section = 6;
    ResetDisplayRange(survey, shown);
    AnalyseCurrentSection(document, shown, ui);
    RefreshOverlays(shown.overlays, ui, survey.section(6).header.kp);
    shown.history.TakeSnapshot(survey);
    shown.history.SavePreEditCopy(survey.section(6), survey.extra(6));
    shown.history.OfferRevert();
    shown.current.point = 9;
    shown.plot.zoomed = true;
    shown.plot.range.l_min += 20;
    shown.plot.pan_x = 40;
    shown.plot.pan_y = -7;
    shown.mouse.area_mode = true;
    shown.mouse.area_l = {30, 60, 90};
    shown.mouse.area_h = {12, 6, 12};
    UpdateSectionFields(survey, shown, 500, 300);
  }
  // Rows of the page holding a colour.
  std::vector<int> Rows(const QImage& image, QColor colour) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }

  testing::ModalCloser closer;
  QTemporaryDir dir;
  Document document;
  ViewState view;
  ui::QtUserInterface ui{nullptr};
};

TEST_F(PrintPageTest, LastPageHoldsTheRemainingSectionsAndTheViewComesBack) {
  document.survey().section_count = 9;
  view.current.section = 2;
  ResetDisplayRange(document.survey(), view);
  view.current.point = 5;
  // The user has zoomed and panned: printing leaves the screen as it was.
  view.plot.range.l_min = 12.5f;
  view.plot.range.l_max = 30.25f;
  view.plot.zoomed = true;
  view.plot.pan_x = 40;
  view.plot.pan_y = -7;
  const PlotState before = view.plot;
  const SectionAnalysis analysis = view.analysis;
  const QImage page = Print(3);
  EXPECT_EQ(view.current.section, 2);
  EXPECT_EQ(view.current.point, 5);
  EXPECT_EQ(view.plot.range.l_min, before.range.l_min);
  EXPECT_EQ(view.plot.range.l_max, before.range.l_max);
  EXPECT_EQ(view.plot.range.h_min, before.range.h_min);
  EXPECT_EQ(view.plot.range.h_max, before.range.h_max);
  EXPECT_EQ(view.plot.scale.l_min, before.scale.l_min);
  EXPECT_EQ(view.plot.scale.h_length, before.scale.h_length);
  EXPECT_TRUE(view.plot.zoomed);
  EXPECT_EQ(view.plot.pan_x, 40);
  EXPECT_EQ(view.plot.pan_y, -7);
  EXPECT_EQ(view.analysis.deepest, analysis.deepest);
  EXPECT_EQ(view.analysis.header_flags, analysis.header_flags);
  // One band of grey plot: section 9 alone, in the first quarter of the page.
  const std::vector<int> grey = Rows(page, QColor(224, 224, 224));
  ASSERT_FALSE(grey.empty());
  const int top = kH / 15;
  const int band = (kH - kH / 40 - top) / 4;
  EXPECT_GE(grey.front(), top);
  EXPECT_LT(grey.back(), top + band);
}

// Printing shows no message per section: the caller gathers them into one.
// Under each plot the captions keep clear of the frame, and the survey date keeps a
// space from the structure flag before it, though eight digits barely fit a column
// of the narrow page.
TEST_F(PrintPageTest, HeaderValuesKeepClearOfTheFrameAndOfEachOther) {
  const QImage page = Print(1);
  const int left1 = kW / 20, right1 = kW - kW / 20;
  const int column = (right1 - left1) / 13;
  auto ink = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
  auto row_has_ink = [&](int y, int from, int to) {
    for (int x = from; x <= to; ++x) {
      if (ink(x, y)) return true;
    }
    return false;
  };
  // Down the plot's left edge: its grey, then the frame, then the white page.
  const int x = left1 + 3;
  int y = kH / 15;
  while (y < kH && page.pixelColor(x, y) != QColor(224, 224, 224)) ++y;
  while (y < kH && page.pixelColor(x, y) != Qt::white) ++y;
  ASSERT_LT(y, kH / 4);
  EXPECT_FALSE(row_has_ink(y, left1, right1)) << "a caption touches the frame at row " << y;
  // The text lines below: captions, then values.
  std::vector<std::pair<int, int>> lines;
  for (int r = y; r < y + 60 && lines.size() < 2; ++r) {
    if (!row_has_ink(r, left1, right1)) continue;
    if (lines.empty() || r > lines.back().second + 1) lines.push_back({r, r});
    else lines.back().second = r;
  }
  ASSERT_EQ(lines.size(), 2u);
  const int flag_right = left1 + 12 * column;
  for (int r = lines[1].first; r <= lines[1].second; ++r) {
    EXPECT_FALSE(row_has_ink(r, flag_right, flag_right + 2))
        << "the date runs into the structure flag at row " << r;
  }
}

TEST_F(PrintPageTest, SectionsWithoutADeepestBedPrintWithoutAMessageEach) {
  for (int s : {1, 2}) {
    Section& section = document.survey().section(s);
    for (int k = 1; k <= section.header.point_count; ++k) {
      if (section.points[static_cast<size_t>(k)].legend == 48) {
        section.points[static_cast<size_t>(k)].legend = 0;
      }
    }
  }
  view.current.section = 1;
  ResetDisplayRange(document.survey(), view);
  Print(1);
  QApplication::processEvents();
  EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_NE(MissingDeepestBedsMessage(document.survey()).find("2"), std::string::npos);
}

TEST_F(PrintPageTest, OnlyMismatchingHeaderHeightsAreRed) {
  view.current.section = 1;
  ResetDisplayRange(document.survey(), view);
  // Section 4 of the sample has a left inland height of 0 although its legend-28
  // points give one; sections 1 to 3 agree with their points.
  const std::vector<int> red = Rows(Print(1), QColor(255, 0, 0));
  ASSERT_FALSE(red.empty());
  const int top = kH / 15;
  const int band = (kH - kH / 40 - top) / 4;
  EXPECT_GT(red.front(), top + 3 * band);
  EXPECT_LT(red.back(), top + 4 * band);
}

// Printing reads the survey and the screen and changes neither: after two pages
// (eight sections, one of them without the overlay's KP) the session is equal, part
// by part, to one set up the same way and never printed, the survey's sections are
// as they were, and no message box came up from inside the pages.
TEST_F(PrintPageTest, PrintingLeavesTheWholeSessionAsItWas) {
  const QString overlay = OverlayFile();
  ViewState printed, untouched;
  ShowBusyScreen(printed, overlay);
  ShowBusyScreen(untouched, overlay);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const Survey& survey = document.survey();
  std::vector<Section> sections;
  for (int s = 1; s <= survey.section_count; ++s) sections.push_back(survey.section(s));

  PrintedOverlays overlays(printed.overlays);
  Print(printed, 1, overlays);
  Print(printed, 2, overlays);
  QApplication::processEvents();

  EXPECT_TRUE(printed.current == untouched.current);
  EXPECT_TRUE(printed.analysis == untouched.analysis);
  EXPECT_TRUE(printed.flags == untouched.flags);
  EXPECT_TRUE(printed.history == untouched.history);
  EXPECT_TRUE(printed.plot == untouched.plot);
  EXPECT_TRUE(printed.adjust == untouched.adjust);
  EXPECT_TRUE(printed.mouse == untouched.mouse);
  EXPECT_TRUE(printed.form == untouched.form);
  EXPECT_TRUE(printed.overlays == untouched.overlays);
  EXPECT_TRUE(printed == untouched);  // and whatever part is added later
  for (int s = 1; s <= survey.section_count; ++s) {
    EXPECT_TRUE(survey.section(s) == sections[static_cast<size_t>(s - 1)]) << s;
  }
  EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(QLatin1Char('|')).toStdString();
  // The overlay file lacks one printed KP: one message for after the print names it.
  const std::string message = Cp932ToUtf8(overlays.Message());
  EXPECT_NE(message.find("1断面"), std::string::npos) << message;
  EXPECT_NE(message.find("   0.400"), std::string::npos) << message;
}

// A page does not depend on what the screen shows: the same pixels from the busy
// screen of section 6 as from the screen just after loading, with the same
// overlay. Each printed section is laid out as moving to it would lay it out.
TEST_F(PrintPageTest, APageIsTheSameWhateverTheScreenShows) {
  const QString overlay = OverlayFile();
  ViewState busy, loaded;
  ShowBusyScreen(busy, overlay);
  ShowLoadedSurvey(document, loaded, ui, LoadKind::kNative);
  ASSERT_EQ(AddOverlay(loaded.overlays, ui, overlay.toStdString(), 0.0f), OverlayAdd::kAdded);
  for (int page : {1, 2}) EXPECT_TRUE(Print(busy, page) == Print(loaded, page)) << page;
}

// Each printed plot is the screen's plot of that section as moving to it shows it
// (display range, tree lines, overlays), without the current-point ring and with
// the labels three device units from their ticks.
TEST_F(PrintPageTest, EachPrintedPlotIsTheScreenPlotOfItsSection) {
  const QString overlay = OverlayFile();
  ShowBusyScreen(view, overlay);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const QImage page = Print(1);
  // The bands of the page (margins of 1/15, 1/40 and 1/20, four lines of the
  // device's default font under each plot).
  const QImage probe = Page();
  const int c0 = QFontMetrics(QFont(), &probe).boundingRect(QStringLiteral("   0.000")).height();
  const int top = kH / 15, band = (kH - kH / 40 - top) / 4;
  const QRect first(kW / 20, top, kW - 2 * (kW / 20), band - 4 * c0);
  for (int s = 1; s <= 4; ++s) {
    ViewState moved;
    ShowLoadedSurvey(document, moved, ui, LoadKind::kNative);
    AddOverlay(moved.overlays, ui, overlay.toStdString(), 0.0f);
    moved.current.section = s;
    ResetDisplayRange(document.survey(), moved);
    RefreshOverlays(moved.overlays, ui, document.survey().section(s).header.kp);
    PlotModel screen = ScreenPlotModel(document.survey(), moved);
    screen.current_point = 0;
    screen.label_dx = 3;
    QImage expected = Page();
    {
      QPainter painter(&expected);
      QFont font(QStringLiteral("ＭＳ 明朝"));
      font.setPointSize(9);
      font.setStyleStrategy(QFont::NoAntialias);
      painter.setFont(QFont(font, &expected));
      DrawSectionPlot(painter, first.translated(0, (s - 1) * band), screen);
    }
    const QRect plot = first.translated(0, (s - 1) * band);
    EXPECT_TRUE(page.copy(plot) == expected.copy(plot)) << s;
  }
}

// The print command of the window: every page into the printer, the screen's
// section and point as they were, and one message after the pages for the KP the
// overlay file lacks (not a box per section from inside the pages).
TEST_F(PrintPageTest, TheWindowPrintsAndTellsOfMissingOverlaysOnce) {
  const QString overlay = OverlayFile();
  app::MainWindow frame;
  ASSERT_TRUE(frame.OpenFile(kSample));
  ViewState& shown = frame.view_state();
  const Survey& survey = frame.document().survey();
  ASSERT_EQ(AddOverlay(shown.overlays, frame.user_interface(), overlay.toStdString(), 0.0f),
            OverlayAdd::kAdded);
  shown.current.section = 5;
  ResetDisplayRange(survey, shown);
  shown.current.point = 7;
  frame.user_interface().Redraw();
  const PlotState plot = shown.plot;
  const std::map<Control, std::string> fields = shown.form.fields;
  closer.texts.clear();

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("window.pdf")));
  frame.PrintPages(printer);
  QApplication::processEvents();

  EXPECT_EQ(shown.current.section, 5);
  EXPECT_EQ(shown.current.point, 7);
  EXPECT_TRUE(shown.plot == plot);
  EXPECT_TRUE(shown.form.fields == fields);
  ASSERT_EQ(closer.texts.size(), 1) << closer.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(closer.texts[0].startsWith(QStringLiteral("同じ距離標の断面が存在しません。")));
  EXPECT_TRUE(closer.texts[0].contains(QStringLiteral("   0.400")))
      << closer.texts[0].toStdString();
  QFile pdf(dir.filePath(QStringLiteral("window.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

TEST(PrintCommand, WritesAPdfOfEverySection) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
  QProcess cli;
  cli.start(QStringLiteral(KAWAX_CLI), {"print", "-o", pdf, kSample});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(
      bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
      8);  // 31 sections
}

// The batch tool's print with an overlay file that lacks one KP: the PDF, and one
// message naming the KP on standard error.
TEST_F(PrintPageTest, PrintCommandTellsOfMissingOverlaysOnce) {
  const QString pdf = dir.filePath(QStringLiteral("o.pdf"));
  QProcess cli;
  cli.start(QStringLiteral(KAWAX_CLI), {"print", "-o", pdf, "--overlay", OverlayFile(), kSample});
  ASSERT_TRUE(cli.waitForFinished(60000));
  const QString err = QString::fromUtf8(cli.readAllStandardError());
  EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
  EXPECT_EQ(err.count(QStringLiteral("同じ距離標の断面が存在しません。")), 1) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("（距離標ＫＰ、1断面）"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("   0.400"))) << err.toStdString();
  EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace
}  // namespace kawax::view
