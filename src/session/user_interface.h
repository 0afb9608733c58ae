#pragma once
// Everything the core asks of the user goes through this interface: the desktop
// program answers with real dialogs, the batch tool from its arguments, the tests
// from a script. Texts are cp932 bytes; file paths are the file system's (UTF-8).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/progress.h"
#include "session/dialog_texts.h"

namespace kawax {

namespace chart {
struct Chart;  // compute/output/chart.h: what a chart shows, as plain data
}

// A file dialog as the commands describe it. `filter` keeps the classic form
// "description(*.csv)|*.csv|...||".
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string initial_name;       // e.g. "*.csv"
  std::string default_extension;  // without the dot
  bool must_exist = false;        // open dialogs
  bool confirm_overwrite = true;  // save dialogs
  bool confirm_create = false;    // save dialogs: ask before creating a new file
};

// Progress (from ProgressReporter) shows the progress of a long computation.
class UserInterface : public ProgressReporter {
 public:
  ~UserInterface() override = default;

  // A modal message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;

  // The result text window; true when closed with OK, false with Cancel. The text
  // is taken by value: a result of megabytes moves in rather than being copied.
  virtual bool ShowResult(std::string text) = 0;
  // The result window of a computed profile, which also offers `chart` (its 縦断図
  // button). An interface without charts shows the text alone.
  virtual bool ShowResultWithChart(std::string text, const chart::Chart& chart) {
    (void)chart;
    return ShowResult(std::move(text));
  }

  // The result window with a button for each chart, labelled `label` (cp932). An
  // interface without charts shows the text alone.
  struct LabelledChart {
    std::string label;
    const chart::Chart& chart;
  };
  virtual bool ShowResultWithCharts(std::string text, const std::vector<LabelledChart>& charts) {
    (void)charts;
    return ShowResult(std::move(text));
  }

  virtual std::optional<std::string> ChooseOpenFile(const FileDialogRequest& dialog) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileDialogRequest& dialog) = 0;
  // An open dialog in which several files may be chosen (all of a folder, say).
  virtual std::optional<std::vector<std::string>> ChooseOpenFiles(const FileDialogRequest& dialog) {
    auto one = ChooseOpenFile(dialog);
    if (!one) return std::nullopt;
    return std::vector<std::string>{*one};
  }
  // A dialog that chooses an existing folder.
  virtual std::optional<std::string> ChooseFolder(const FileDialogRequest& /*dialog*/) {
    return std::nullopt;
  }

  // The small dialogs: each shows `texts` and, on OK, leaves the edited texts in
  // them and returns true; Cancel returns false.
  virtual bool EditUniformFlow(UniformFlowTexts& texts) = 0;
  virtual bool EditFlowConditions(FlowConditionTexts& texts) = 0;
  virtual bool EditWaterLevels(WaterLevelTexts& texts) = 0;
  virtual bool EditDisplayScale(ScaleTexts& texts) = 0;
  virtual bool EditFileNamePattern(FileNamePatternTexts& texts) = 0;
  // 経年比較: the surveys of other years and the supplementary data file. An
  // interface without this dialog cancels it.
  virtual bool EditSurveyComparison(SurveyComparisonTexts& texts) {
    (void)texts;
    return false;
  }

  // 粗度係数の逆算: its files and conditions. An interface without this dialog
  // cancels it.
  virtual bool EditCalibration(CalibrationTexts& texts) {
    (void)texts;
    return false;
  }
  // The result window with `chart` and one more button, labelled `label` (cp932),
  // that calls `action` (a calibration's 補完データ保存). An interface without that
  // button shows the text and the chart alone.
  virtual bool ShowResultWithAction(std::string text, const chart::Chart& chart,
                                    const std::string& label, const std::function<void()>& action) {
    (void)label;
    (void)action;
    return ShowResultWithChart(std::move(text), chart);
  }

  // The wait cursor around long work.
  virtual void BeginWait() {}
  virtual void EndWait() {}

  // The view must be drawn again (after the section analysis has run).
  virtual void Redraw() {}
};

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
 public:
  explicit WaitCursor(UserInterface& ui) : ui_(ui) { ui_.BeginWait(); }
  ~WaitCursor() { ui_.EndWait(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  UserInterface& ui_;
};

}  // namespace kawax
