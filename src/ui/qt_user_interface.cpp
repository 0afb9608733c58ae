#include "ui/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <type_traits>
#include <variant>

#include "base/cp932.h"
#include "ui/capacity_dialog.h"
#include "ui/calibration_dialog.h"
#include "ui/compare_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/result_dialog.h"
#include "ui/input_dialogs.h"
#include "ui/request_form_dialog.h"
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

bool QtUserInterface::ShowResultWindow(ResultView result) {
  ResultDialog dialog(parent_);
  // The note heads the text, as the program has always shown it; the question ends it.
  dialog.SetText(result.note + result.text + result.question);
  if (result.charts.size() == 1) {
    // One chart: the classic 縦断図 button.
    dialog.SetChart(*result.charts.front().chart, printer);
  } else {
    for (const ResultChart& c : result.charts) {
      dialog.AddChart(QString::fromStdString(Cp932ToUtf8(c.label)), *c.chart, printer);
    }
  }
  for (ResultAction& a : result.actions) {
    dialog.AddAction(QString::fromStdString(Cp932ToUtf8(a.label)), std::move(a.run));
  }
  return ExecResultDialog(dialog);
}

bool QtUserInterface::ExecResultDialog(ResultDialog& dialog) {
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

bool QtUserInterface::Ask(DialogTexts& texts) {
  CloseProgress();
  return std::visit(
      [this](auto& t) {
        using Texts = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<Texts, UniformFlowTexts>) {
          return Edit<UniformFlowDialog>(parent_, t);
        } else if constexpr (std::is_same_v<Texts, FlowConditionTexts>) {
          return Edit<FlowConditionsDialog>(parent_, t);
        } else if constexpr (std::is_same_v<Texts, WaterLevelTexts>) {
          return Edit<WaterLevelsDialog>(parent_, t);
        } else if constexpr (std::is_same_v<Texts, ScaleTexts>) {
          return Edit<DisplayScaleDialog>(parent_, t);
        } else if constexpr (std::is_same_v<Texts, FileNamePatternTexts>) {
          return Edit<FileNamePatternDialog>(parent_, t);
        } else if constexpr (std::is_same_v<Texts, SurveyComparisonTexts>) {
          return Edit<SurveyComparisonDialog>(parent_, t);
        } else if constexpr (std::is_same_v<Texts, CapacityTexts>) {
          return Edit<CapacityDialog>(parent_, t);
        } else if constexpr (std::is_same_v<Texts, CalibrationTexts>) {
          return Edit<CalibrationDialog>(parent_, t);
        } else {
          static_assert(std::is_same_v<Texts, RequestForm>);
          return Edit<RequestFormDialog>(parent_, t);
        }
      },
      texts);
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
