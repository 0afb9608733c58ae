#pragma once
// ChartWindow: a window of its own that shows a chart, saves it as PNG, SVG or PDF
// at the size the user types, and prints it on the program's printer. The survey
// profile and the computed profiles use it as it is; a window for another chart
// adds its own buttons at the left of the button row.
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "compute/output/chart.h"
#include "session/user_interface.h"

class QHBoxLayout;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace kawax::view {
class ChartView;
}

namespace kawax::ui {

class ChartWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ChartWindow(QWidget* parent = nullptr);

  void SetChart(chart::Chart chart);
  const chart::Chart& Chart() const;
  view::ChartView* View() const { return view_; }

  // A button at the left of the button row, before the size fields.
  QPushButton* AddButton(const QString& text, const QString& object_name);

  // The size in pixels the chart is saved at (the PDF page at 96 pixels an inch).
  QSize ExportSize() const;
  void SetExportSize(QSize size);

  // Writes the chart at the export size to `path` (.png, .svg or .pdf); false with
  // `error` (cp932) naming the file.
  bool SaveTo(const std::string& path, std::string& error) const;

  // The program's printer, as its printer set-up left it; printing is unavailable
  // without one.
  void SetPrinter(std::function<QPrinter*()> printer);
  // The save dialog; replaceable for tests.
  std::function<std::optional<std::string>(const FileDialogRequest&)> choose_save_file;
  static FileDialogRequest SaveDialogRequest();

 private:
  void Save();
  void Print();

  view::ChartView* view_;
  QHBoxLayout* buttons_;
  int added_buttons_ = 0;
  QSpinBox* width_;
  QSpinBox* height_;
  QPushButton* print_;
  std::function<QPrinter*()> printer_;
};

// Prints `chart` on one page of `printer`, filling the page inside its margins; the
// chart is laid out at 96 pixels an inch so that text and lines keep their size.
void PrintChart(QPrinter& printer, const chart::Chart& chart);

}  // namespace kawax::ui
