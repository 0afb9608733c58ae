#pragma once
// Everything the core asks of the user goes through this interface: the desktop
// program answers with real dialogs, the batch tool from its arguments, the tests
// from a script. Texts are cp932 bytes; file paths are the file system's (UTF-8).
#include <optional>
#include <string>
#include <vector>

#include "base/progress.h"

namespace kawax {

namespace chart {
struct Chart;  // compute/output/chart.h: what a chart shows, as plain data
}

// A file dialog as the commands describe it. `filter` keeps the classic form
// "description(*.csv)|*.csv|...||".
struct FileDialogSpec {
  std::string title;
  std::string filter;
  std::string initial_name;       // e.g. "*.csv"
  std::string default_extension;  // without the dot
  bool must_exist = false;        // open dialogs
  bool confirm_overwrite = true;  // save dialogs
  bool confirm_create = false;    // save dialogs: ask before creating a new file
};

// The small modal dialogs whose texts the commands exchange.
enum class DialogKind {
  kSupplementaryInput,  // ChokanDialog: KP, planned high water level, reference low water level
  kUniformFlow,         // CToryuDialog
  kNonUniformFlow,      // CFutoryuDialog
  kDisplayScale,        // CscaleDialog
  kFileNamePattern,     // the name pattern of the per-section files (one text)
  kSurveyComparison,    // 経年比較: supplementary file, then nine pairs of file and height correction
};

// Progress (from ProgressReporter) shows the progress of a long computation.
class UserInterface : public ProgressReporter {
 public:
  ~UserInterface() override = default;

  // A modal message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;

  // The result text window; true when closed with OK, false with Cancel.
  virtual bool ShowResult(const std::string& text) = 0;
  // The result window of a computed profile, which also offers `chart` (its 縦断図
  // button). An interface without charts shows the text alone.
  virtual bool ShowResultWithChart(const std::string& text, const chart::Chart& chart) {
    (void)chart;
    return ShowResult(text);
  }

  // The result window with a button for each chart, labelled `label` (cp932). An
  // interface without charts shows the text alone.
  struct LabelledChart {
    std::string label;
    const chart::Chart& chart;
  };
  virtual bool ShowResultWithCharts(const std::string& text,
                                    const std::vector<LabelledChart>& charts) {
    (void)charts;
    return ShowResult(text);
  }

  virtual std::optional<std::string> ChooseOpenFile(const FileDialogSpec& dialog) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileDialogSpec& dialog) = 0;
  // An open dialog in which several files may be chosen (all of a folder, say).
  virtual std::optional<std::vector<std::string>> ChooseOpenFiles(const FileDialogSpec& dialog) {
    auto one = ChooseOpenFile(dialog);
    if (!one) return std::nullopt;
    return std::vector<std::string>{*one};
  }
  // A dialog that chooses an existing folder.
  virtual std::optional<std::string> ChooseFolder(const FileDialogSpec& /*dialog*/) {
    return std::nullopt;
  }

  // Shows dialog `kind` with `texts` as its fields (in the order the dialog's
  // command documents); on OK the edited texts are left in `texts`.
  virtual bool EditDialog(DialogKind kind, std::vector<std::string>& texts) = 0;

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
