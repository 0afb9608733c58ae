/*
 * Builds a top-level window around a ChartView, with a row of export-size fields and a separate
 * row of save, print and close commands, and exports or prints whatever chart the view holds. Save
 * runs SaveToChosenFile with the replaceable choose_save_file callback and SaveDialogRequest, and
 * its writer is SaveTo, which reads the size from the two spin boxes at that moment. Print asks
 * the callback given to SetPrinter for a printer on every press, shows the print dialog and passes
 * the chart to PrintChart. AddButton puts extra buttons at the front of the size row, in the order
 * they are added.
 */
#include "ui/chart_window.h"
#include "ui/save_to_chosen_file.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/cp932.h"
#include "ui/file_dialogs.h"
#include "view/chart_export.h"
#include "view/chart_painter.h"
#include "view/chart_view.h"
#include "view/fonts.h"

namespace kawax::ui {
namespace {

// Each size field accepts 100 to 20000 pixels; QSpinBox clamps a value outside that range,
// including one passed to SetExportSize.
QSpinBox* SizeField(QWidget* parent, const QString& name, int value) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(name);
  field->setRange(100, 20000);
  field->setValue(value);
  field->setSuffix(QStringLiteral(" px"));
  return field;
}

}  // namespace

ChartWindow::ChartWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ChartWindow"));
  setWindowTitle(QStringLiteral("縦断図 - Kawax"));
  setFont(view::FormFont());
  view_ = new view::ChartView(this);

  buttons_ = new QHBoxLayout;
  // The stretch starts the row so the size fields sit at the right, and buttons inserted by
  // AddButton go in front of it.
  buttons_->addStretch(1);
  buttons_->addWidget(new QLabel(QStringLiteral("幅"), this));
  width_ = SizeField(this, QStringLiteral("width"), 1200);
  buttons_->addWidget(width_);
  buttons_->addWidget(new QLabel(QStringLiteral("高さ"), this));
  height_ = SizeField(this, QStringLiteral("height"), 600);
  buttons_->addWidget(height_);
  auto* save = new QPushButton(QStringLiteral("保　存"), this);
  save->setObjectName(QStringLiteral("save"));
  save->setToolTip(QStringLiteral("PNG、SVG または PDF で保存します"));
  print_ = new QPushButton(QStringLiteral("印　刷"), this);
  print_->setObjectName(QStringLiteral("print"));
  // Printing stays disabled until SetPrinter is given a non-empty callback.
  print_->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("close"));
  // The commands on a row of their own, so that the window can stand narrow
  // beside the main window on a small screen.
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  actions->addWidget(save);
  actions->addWidget(print_);
  actions->addWidget(close);
  connect(save, &QPushButton::clicked, this, &ChartWindow::Save);
  connect(print_, &QPushButton::clicked, this, &ChartWindow::Print);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons_);
  layout->addLayout(actions);

  choose_save_file = [this](const FileDialogRequest& request) {
    return ChooseSaveFileQt(this, request);
  };
  resize(900, 520);
}

void ChartWindow::SetChart(chart::Chart chart) { view_->SetChart(std::move(chart)); }

const chart::Chart& ChartWindow::Chart() const { return view_->Chart(); }

QPushButton* ChartWindow::AddButton(const QString& text, const QString& object_name) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(object_name);
  // added_buttons_ counts the inserted buttons, so the first goes to index 0 and the second to
  // index 1, both ahead of the stretch; after two calls the stretch sits at index 2.
  buttons_->insertWidget(added_buttons_++, button);
  return button;
}

QSize ChartWindow::ExportSize() const { return {width_->value(), height_->value()}; }

void ChartWindow::SetExportSize(QSize size) {
  width_->setValue(size.width());
  height_->setValue(size.height());
}

void ChartWindow::SetPrinter(std::function<QPrinter*()> printer) {
  printer_ = std::move(printer);
  // An empty function disables the print button again.
  print_->setEnabled(static_cast<bool>(printer_));
}

FileDialogRequest ChartWindow::SaveDialogRequest() {
  FileDialogRequest request;
  request.title = Utf8ToCp932("ファイル名を付けて保存");
  // Classic "description|patterns|...||" form; the default dialog converts it to Qt filters
  // through QtFilter.
  request.filter = Utf8ToCp932("PNG画像(*.png)|*.png|SVG画像(*.svg)|*.svg|PDF(*.pdf)|*.pdf||");
  request.initial_name = "*.png";
  request.default_extension = "png";
  request.confirm_overwrite = true;
  return request;
}

bool ChartWindow::SaveTo(const std::string& path, std::string& error) const {
  const QSize size = ExportSize();
  return view::WriteChartFile(Chart(), size.width(), size.height(), path, error);
}

void ChartWindow::Save() {
  SaveToChosenFile(
      this, QStringLiteral("Kawax"), choose_save_file, SaveDialogRequest(),
      [this](const std::string& path, std::string& error) { return SaveTo(path, error); });
}

void ChartWindow::Print() {
  // The callback is asked on each press, so it hands over the printer in its current state; a null
  // printer means nothing happens.
  QPrinter* printer = printer_ ? printer_() : nullptr;
  if (!printer) return;
  QPrintDialog dialog(printer, this);
  // A cancelled print dialog prints nothing.
  if (dialog.exec() == QDialog::Accepted) PrintChart(*printer, Chart());
}

void PrintChart(QPrinter& printer, const chart::Chart& chart) {
  QPainter painter(&printer);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // A 600 dpi printer gives a scale of 6.25, so a page 4800 device pixels wide is laid out as 768
  // chart pixels, and anything drawn at 96-dpi sizes keeps its physical size.
  const double scale = printer.resolution() / 96.0;
  painter.scale(scale, scale);
  view::PaintChart(painter, chart, QRectF(0, 0, page.width() / scale, page.height() / scale));
}

}  // namespace kawax::ui
