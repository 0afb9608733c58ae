// Renders the program's windows into PNG files without a display:
//   kawax-screenshot SURVEY OUT.png [SECTION]       the main window (README picture)
//   kawax-screenshot --guide SURVEY SUPP OUT_DIR     the pictures of the user guide
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolTip>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/qt_translations.h"
#include "base/file_bytes.h"
#include "commands/capacity_command.h"
#include "commands/calibration_command.h"
#include "commands/edit_commands.h"
#include "commands/flow_commands.h"
#include "formats/native_file.h"
#include "session/display_range.h"
#include "session/overlay.h"
#include "session/user_interface.h"
#include "ui/capacity_dialog.h"
#include "ui/calibration_dialog.h"
#include "ui/chart_window.h"
#include "ui/icons.h"
#include "ui/result_dialog.h"
#include "ui/input_dialogs.h"
#include "ui/scale_dialog.h"
#include "ui/survey_profile_window.h"
#include "view/chart_view.h"
#include "view/fonts.h"
#include "view/section_view.h"
#include "view/print_pages.h"

namespace {

using kawax::app::MainWindow;

// Answers the commands as a user would for the pictures: dialogs from a script,
// the supplementary data file when asked for one, results kept for showing.
class ScriptedUserInterface : public kawax::UserInterface {
 public:
  void ShowMessage(const std::string&) override {}
  bool ShowResultWindow(kawax::ResultView view) override {
    result = view.note + view.text + view.question;
    result_chart.reset();
    if (!view.charts.empty()) result_chart = *view.charts.front().chart;
    charts.clear();
    for (const kawax::ResultChart& c : view.charts) charts.emplace_back(c.label, *c.chart);
    return false;
  }
  std::optional<std::string> ChooseOpenFile(const kawax::FileDialogRequest&) override {
    return open_file;
  }
  std::optional<std::string> ChooseSaveFile(const kawax::FileDialogRequest&) override { return {}; }
  bool Ask(kawax::DialogTexts& texts) override {
    if (auto* asked = std::get_if<kawax::CapacityTexts>(&texts)) {
      if (!capacity) return false;
      *asked = *capacity;
      capacity.reset();
      return true;
    }
    if (auto* calibration_texts = std::get_if<kawax::CalibrationTexts>(&texts)) {
      if (!calibration) return false;
      *calibration_texts = *calibration;
      calibration.reset();
      return true;
    }
    auto* conditions = std::get_if<kawax::FlowConditionTexts>(&texts);
    if (!conditions || flow_conditions.empty()) return false;
    *conditions = flow_conditions.front();
    flow_conditions.pop_front();
    return true;
  }
  std::deque<kawax::FlowConditionTexts> flow_conditions;
  std::optional<kawax::CapacityTexts> capacity;
  std::vector<std::pair<std::string, kawax::chart::Chart>> charts;
  std::optional<kawax::CalibrationTexts> calibration;
  std::optional<std::string> open_file;
  std::string result;
  std::optional<kawax::chart::Chart> result_chart;
};

bool Save(QWidget& widget, const QString& path) {
  widget.show();
  QApplication::processEvents();
  const bool saved = widget.grab().save(path, "PNG");
  if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return saved;
}

void ShowSection(MainWindow& frame, int section) {
  kawax::ViewState& view = frame.view_state();
  view.current.section = section;
  kawax::ResetDisplayRange(frame.document().survey(), view);
  kawax::AnalyseCurrentSection(frame.document(), view, frame.user_interface());
  frame.RefreshCommands();
  frame.user_interface().Redraw();
  QApplication::processEvents();
}

// A result window as the command shows it, with `text`.
// With `chart`, the window has its 縦断図 button, and the chart window it opens
// goes to `chart_path`.
// With `action`, the window has that button after the chart's (which does nothing here).
bool SaveResult(const std::string& text, QSize size, const QString& path,
                const kawax::chart::Chart* chart = nullptr, const QString& chart_path = {},
                const QString& action = {}) {
  kawax::ui::ResultDialog dialog;
  dialog.SetText(text);
  if (chart) dialog.SetChart(*chart, [] { return nullptr; });
  if (!action.isEmpty()) dialog.AddAction(action, [] {});
  dialog.resize(size);
  bool ok = Save(dialog, path);
  if (chart && !chart_path.isEmpty()) {
    if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("chart"))) button->click();
    if (kawax::ui::ChartWindow* window = dialog.chart_window()) {
      window->resize(900, 480);
      ok &= Save(*window, chart_path);
      window->hide();
    }
  }
  return ok;
}

// The chart window with the readout that the mouse at `x` on its chart shows.
bool SaveWithReading(kawax::ui::ChartWindow& window, double x, const QString& path) {
  window.show();
  QApplication::processEvents();
  kawax::view::ChartView* chart = window.View();
  const kawax::view::ChartLayout layout = chart->Layout();
  const QPointF at(layout.Map(x, 0).x(), layout.plot.top() + layout.plot.height() * 0.55);
  QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(chart, &move);
  QApplication::processEvents();
  QPixmap picture = window.grab();
  // The tooltip is a window of its own, which the off-screen platform keeps on its
  // small screen: draw it just below and right of the mouse, as a desktop would.
  for (QWidget* tip : QApplication::allWidgets()) {
    if (!tip->isVisible() || !tip->inherits("QTipLabel")) continue;
    QPainter painter(&picture);
    painter.drawPixmap(chart->mapTo(&window, at.toPoint()) + QPoint(4, 18), tip->grab());
  }
  QToolTip::hideText();
  const bool saved = picture.save(path, "PNG");
  if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return saved;
}

// The survey of another year for the overlay picture: the same sections, their
// beds 0.6 m lower and their banks as they were.
std::string OtherYear(const kawax::Survey& survey, const std::string& dir) {
  auto other = kawax::MakeSurvey();
  other->section_count = survey.section_count;
  for (int s = 1; s <= survey.section_count; ++s) {
    kawax::Section& section = other->section(s);
    section = survey.section(s);
    for (int k = 1; k <= section.header.point_count; ++k) {
      auto& point = section.points[static_cast<size_t>(k)];
      if (point.h < section.header.left_water_edge_height) point.h -= 0.6f;
    }
  }
  const std::string path =
      QDir(QString::fromStdString(dir)).filePath("other_year.csv").toStdString();
  std::string error;
  kawax::SaveFileSafely(path, kawax::WriteNativeSurvey(*other), error);
  return path;
}

int GuidePictures(const QString& survey, const QString& supplementary, const QString& out) {
  QDir().mkpath(out);
  auto file = [&](const char* name) { return QDir(out).filePath(QString::fromLatin1(name)); };
  bool ok = true;

  MainWindow frame;
  if (!frame.OpenFile(survey)) return 1;
  frame.resize(1000, 700);
  frame.show();
  ShowSection(frame, 3);
  ok &= Save(frame, file("main.png"));

  // The tools menu, open.
  QMenu* tools = frame.menuBar()->actions().at(3)->menu();
  tools->popup(frame.mapToGlobal(QPoint(200, 20)));
  QApplication::processEvents();
  ok &= tools->grab().save(file("menu_tools.png"), "PNG");
  tools->hide();

  // A point of a levee shoulder, with the section of another year overlaid.
  kawax::Document& document = frame.document();
  ScriptedUserInterface script;
  const QString temp = QDir::temp().filePath(QStringLiteral("kawax-guide"));
  QDir().mkpath(temp);
  kawax::AddOverlay(frame.view_state().overlays, script,
                    OtherYear(document.survey(), temp.toStdString()),
                    document.survey().section(3).header.kp);
  ShowSection(frame, 3);
  frame.view_state().current.point = 5;
  frame.user_interface().Redraw();
  QApplication::processEvents();
  ok &= Save(frame, file("overlay.png"));

  // The consistency check's list, as the result window shows it (and cancelled).
  kawax::ConsistencyCheck(document, frame.view_state(), script);
  ok &= SaveResult(script.result, QSize(760, 420), file("result_check.png"));

  // The uniform flow dialog, filled in, and the non-uniform flow's table.
  kawax::ui::UniformFlowDialog uniform(
      kawax::UniformFlowTexts{kawax::UniformFlowMode::kLevel, "12.0", "", "1000", "0.030"});
  ok &= Save(uniform, file("uniform.png"));
  script.flow_conditions = {{"0.0", "9.5", "300"}};
  script.open_file = supplementary.toStdString();
  kawax::NonUniformFlow(document, frame.view_state(), script);
  ok &= SaveResult(script.result, QSize(900, 420), file("result_nonuniform.png"),
                   script.result_chart ? &*script.result_chart : nullptr,
                   file("profile_nonuniform.png"));

  // 粗度係数の逆算 from the sample's flood marks (beside the supplementary data
  // file): the dialog filled in, the table and its chart.
  kawax::CalibrationTexts calibration;
  calibration.marks =
      QFileInfo(supplementary).dir().filePath(QStringLiteral("sample_marks.csv")).toStdString();
  calibration.supplementary = supplementary.toStdString();
  calibration.kp = "0.0";
  calibration.level = "12.60";
  calibration.discharge = "900";
  calibration.reaches = "0,2.0,4.0,6.0";
  kawax::ui::CalibrationDialog calibration_dialog(calibration);
  ok &= Save(calibration_dialog, file("calibration.png"));
  calibration_dialog.hide();
  script.calibration = calibration;
  kawax::RoughnessCalibrationCommand(document, frame.view_state(), script);
  ok &= SaveResult(script.result, QSize(900, 520), file("result_calibration.png"),
                   script.result_chart ? &*script.result_chart : nullptr,
                   file("profile_calibration.png"), QStringLiteral("補完データ保存"));

  // The survey profile window with the supplementary levels.
  frame.RunCommand(kawax::command::kProfile);
  if (kawax::ui::SurveyProfileWindow* profile = frame.profile_window()) {
    profile->resize(900, 520);
    profile->LoadSupplementary(supplementary.toStdString());
    ok &= SaveWithReading(*profile, 2.4, file("profile.png"));
    profile->hide();
  }

  // The capacity evaluation: its dialog, its table under the deficient sections, and
  // its three charts, with section 11 (KP 2.0) shown in the form.
  kawax::CapacityTexts capacity;
  capacity.supplementary = supplementary.toStdString();
  capacity.discharges = "500:4500:100";
  capacity.start_value = "1000";
  capacity.design = "3050";
  kawax::ui::CapacityDialog capacity_dialog(capacity);
  ok &= Save(capacity_dialog, file("capacity_dialog.png"));
  capacity_dialog.hide();
  ShowSection(frame, 11);
  script.capacity = capacity;
  kawax::DischargeCapacityCommand(document, frame.view_state(), script);
  ok &= SaveResult(script.result, QSize(900, 420), file("capacity_result.png"));
  const char* const chart_files[] = {"capacity_chart.png", "capacity_levels.png",
                                     "capacity_hq.png"};
  for (size_t i = 0; i < script.charts.size() && i < 3; ++i) {
    kawax::ui::ChartWindow window;
    window.SetChart(script.charts[i].second);
    window.resize(900, 480);
    ok &= Save(window, file(chart_files[i]));
    window.hide();
  }

  kawax::ui::DisplayScaleDialog scale(kawax::ScaleTexts{kawax::ScaleMode::kAutomatic, "  -1.000",
                                                        "   9.900", " 102.000", "   7.320"});
  ok &= Save(scale, file("scale.png"));

  // Print preview of the first pages.
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, &frame);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &frame,
                   [&frame](QPrinter* p) { frame.PrintPages(*p); });
  preview.resize(900, 700);
  ok &= Save(preview, file("preview.png"));
  preview.hide();
  QDir(temp).removeRecursively();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool guide = argc > 1 && std::string(argv[1]) == "--guide";
  if (argc < 3 || (guide && argc < 5)) {
    std::fprintf(stderr,
                 "usage: kawax-screenshot SURVEY OUT.png [SECTION]\n"
                 "       kawax-screenshot --guide SURVEY SUPP OUT_DIR\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kawax::app::InstallQtTranslations(app);
  QApplication::setWindowIcon(kawax::ui::ApplicationIcon());
  kawax::view::InstallFontSubstitutions();
  QApplication::setFont(kawax::view::FormFont());
  if (guide) {
    return GuidePictures(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QString::fromLocal8Bit(argv[4]));
  }
  MainWindow frame;
  if (!frame.OpenFile(QString::fromLocal8Bit(argv[1]))) return 1;
  frame.resize(1000, 700);
  frame.show();
  QApplication::processEvents();
  if (argc > 3) ShowSection(frame, std::atoi(argv[3]));
  if (frame.view_state().current.section >= 1) frame.user_interface().Redraw();
  QApplication::processEvents();
  if (!frame.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
  return 0;
}
