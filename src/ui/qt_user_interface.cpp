#include "ui/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

#include "base/cp932.h"
#include "ui/calibration_dialog.h"
#include "ui/compare_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/info_dialog.h"
#include "ui/input_dialogs.h"
#include "ui/scale_dialog.h"

namespace kawax::ui {

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kawax"), text, QMessageBox::Ok, parent);
  box.exec();
}

QtUserInterface::QtUserInterface(QWidget* parent) : parent_(parent) {}

QtUserInterface::~QtUserInterface() = default;

void QtUserInterface::ShowMessage(const std::string& text) {
  CloseProgress();
  ShowMessageBox(parent_, QString::fromStdString(Cp932ToUtf8(text)));
}

bool QtUserInterface::ShowResult(std::string text) { return ShowResultWindow(text, nullptr); }

bool QtUserInterface::ShowResultWithChart(std::string text, const chart::Chart& chart) {
  return ShowResultWindow(text, &chart);
}

bool QtUserInterface::ShowResultWithCharts(std::string text,
                                           const std::vector<LabelledChart>& charts) {
  CInfoDialog dialog(parent_);
  dialog.SetText(text);
  for (const LabelledChart& c : charts) {
    dialog.AddChart(QString::fromStdString(Cp932ToUtf8(c.label)), c.chart, printer);
  }
  return ExecResultDialog(dialog);
}

bool QtUserInterface::ShowResultWithAction(std::string text, const chart::Chart& chart,
                                           const std::string& label,
                                           const std::function<void()>& action) {
  CInfoDialog dialog(parent_);
  dialog.SetText(text);
  dialog.SetChart(chart, printer);
  dialog.AddAction(QString::fromStdString(Cp932ToUtf8(label)), action);
  return ExecResultDialog(dialog);
}

bool QtUserInterface::ShowResultWindow(const std::string& text, const chart::Chart* chart) {
  CInfoDialog dialog(parent_);
  dialog.SetText(text);
  if (chart) dialog.SetChart(*chart, printer);
  return ExecResultDialog(dialog);
}

bool QtUserInterface::ExecResultDialog(CInfoDialog& dialog) {
  // Sized to its own text each time, whatever the last result was.
  dialog.resize(dialog.FittingSize(QSize(413, 215)));
  // Laying out a table of tens of thousands of rows takes seconds: the progress of
  // the computation stays on screen until the window has shown, then closes before
  // the user can reach the window.
  QTimer::singleShot(0, &dialog, [this] { CloseProgress(); });
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> QtUserInterface::ChooseOpenFile(const FileDialogRequest& request) {
  CloseProgress();
  return ChooseOpenFileQt(parent_, request);
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileDialogRequest& request) {
  CloseProgress();
  return ChooseSaveFileQt(parent_, request);
}

std::optional<std::vector<std::string>> QtUserInterface::ChooseOpenFiles(
    const FileDialogRequest& request) {
  return ChooseOpenFilesQt(parent_, request);
}

std::optional<std::string> QtUserInterface::ChooseFolder(const FileDialogRequest& request) {
  return ChooseFolderQt(parent_, request);
}

namespace {

// Shows `Dialog` with `texts`; on OK its texts replace them.
template <typename Dialog, typename Texts>
bool Edit(QWidget* parent, Texts& texts) {
  Dialog dialog(texts, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  texts = dialog.Texts();
  return true;
}

}  // namespace

bool QtUserInterface::EditUniformFlow(UniformFlowTexts& texts) {
  CloseProgress();
  return Edit<CToryuDialog>(parent_, texts);
}

bool QtUserInterface::EditFlowConditions(FlowConditionTexts& texts) {
  CloseProgress();
  return Edit<CFutoryuDialog>(parent_, texts);
}

bool QtUserInterface::EditWaterLevels(WaterLevelTexts& texts) {
  CloseProgress();
  return Edit<ChokanDialog>(parent_, texts);
}

bool QtUserInterface::EditDisplayScale(ScaleTexts& texts) {
  CloseProgress();
  return Edit<CscaleDialog>(parent_, texts);
}

bool QtUserInterface::EditFileNamePattern(FileNamePatternTexts& texts) {
  CloseProgress();
  return Edit<FileNamePatternDialog>(parent_, texts);
}

bool QtUserInterface::EditSurveyComparison(SurveyComparisonTexts& texts) {
  CloseProgress();
  return Edit<SurveyComparisonDialog>(parent_, texts);
}

bool QtUserInterface::EditCalibration(CalibrationTexts& texts) {
  CloseProgress();
  return Edit<CalibrationDialog>(parent_, texts);
}

void QtUserInterface::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUserInterface::EndWait() {
  QApplication::restoreOverrideCursor();
  CloseProgress();
}

void QtUserInterface::CloseProgress() {
  // A computation that ends before its last step (the non-convergence table of the
  // quasi-two-dimensional flow stops short of its count) would otherwise leave its
  // window-modal progress dialog above the window that shows the result, blocking it.
  progress_.reset();
  progress_finished_ = false;
}

bool QtUserInterface::Progress(long long done, long long total) {
  // Long computations show how far they are and can be cancelled; what was computed
  // so far is shown then.
  constexpr int kSteps = 1000;
  // A computation after a finished one gets a progress dialog of its own again.
  if (progress_ && progress_finished_) CloseProgress();
  if (!progress_) {
    progress_ = std::make_unique<QProgressDialog>(QStringLiteral("計算中..."),
                                                  QStringLiteral("ｷｬﾝｾﾙ"), 0, kSteps, parent_);
    progress_->setWindowTitle(QStringLiteral("Kawax"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
  }
  const int value = total > 0 ? static_cast<int>(std::min(done, total) * kSteps / total) : 0;
  progress_->setValue(value);
  QApplication::processEvents();
  const bool go_on = !progress_->wasCanceled();
  if (!go_on) {
    progress_.reset();
  } else if (done >= total) {
    // The table and its window are still to come: the dialog says so and stays
    // until the window shows (or a message, a question or the end of the wait
    // closes it).
    progress_finished_ = true;
    progress_->setLabelText(QStringLiteral("結果を表示しています..."));
    progress_->setCancelButton(nullptr);
    QApplication::processEvents();
  }
  return go_on;
}

void QtUserInterface::Redraw() {
  if (redraw) redraw();
}

}  // namespace kawax::ui
