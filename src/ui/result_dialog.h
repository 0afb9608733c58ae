#pragma once
// ResultDialog: the result text window. Shows a cp932 text read-only in a fixed-pitch
// font; OK and ｷｬﾝｾﾙ close it with that answer, 保　存 writes the text to a file.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compute/output/chart.h"
#include "session/user_interface.h"

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace kawax::ui {

class ChartWindow;

class ResultDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ResultDialog(QWidget* parent = nullptr);

  // The whole text, cp932 with CR LF line ends.
  void SetText(const std::string& cp932);

  // The size to open at: `at_least` (the size the user last left the window at),
  // widened and heightened to show the whole width and the lines of the text, but
  // no larger than the screen allows.
  QSize FittingSize(QSize at_least) const;
  const std::string& text() const { return text_; }

  // Writes the text exactly as held to `path` (UTF-8 path); false with `error`
  // (cp932) when the file cannot be written.
  bool SaveTo(const std::string& path, std::string& error) const;

  // A computed profile: the 縦断図 button beside 保　存 opens it in a chart window
  // printing on `printer` (may be empty).
  void SetChart(const chart::Chart& chart, std::function<QPrinter*()> printer);
  // The chart window, once the button opened it.
  ChartWindow* chart_window() const { return chart_window_; }

  // A further chart behind a button labelled `label`, placed after the buttons
  // already there; each opens its own chart window. Returns the button.
  QPushButton* AddChart(const QString& label, const chart::Chart& chart,
                        std::function<QPrinter*()> printer);
  // The window of the chart added n-th (0 first), once its button opened it.
  ChartWindow* added_chart_window(size_t n) const;

  // A button labelled `label` after the chart buttons that calls `action` and leaves
  // the window open (a calibration's 補完データ保存). Returns the button.
  QPushButton* AddAction(const QString& label, std::function<void()> action);

  // The save dialog; replaceable for tests.
  std::function<std::optional<std::string>(const FileDialogRequest&)> choose_save_file;
  // The file dialog the save button shows.
  static FileDialogRequest SaveDialogRequest();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Save();

  std::string text_;
  QPlainTextEdit* edit_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* save_;
  QPushButton* chart_button_ = nullptr;
  ChartWindow* chart_window_ = nullptr;
  chart::Chart chart_;
  std::function<QPrinter*()> printer_;
  struct AddedChart {
    QPushButton* button = nullptr;
    ChartWindow* window = nullptr;
    chart::Chart chart;
  };
  std::vector<std::unique_ptr<AddedChart>> added_charts_;
  std::vector<QPushButton*> action_buttons_;
  void PlaceAddedChartButtons();
};

}  // namespace kawax::ui
