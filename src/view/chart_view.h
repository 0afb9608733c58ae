#pragma once
// ChartView: a widget that shows a chart (output/chart.h) at its own size, tells
// where on the x axis the user clicked, and shows the values under the mouse.
#include <QWidget>

#include "compute/output/chart.h"
#include "view/chart_painter.h"

namespace kawax::view {

class ChartView : public QWidget {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent = nullptr);

  void SetChart(chart::Chart chart);
  const chart::Chart& Chart() const { return chart_; }
  // Where the parts of the chart are at the widget's present size.
  ChartLayout Layout() const;
  // How near the mouse, in pixels, a point must be for the readout to show it.
  static constexpr double kReadingPixels = 8;
  // The readout (a tooltip) at a position in the widget; empty away from every point.
  QString ReadingAt(QPointF at) const;

 signals:
  // A left click inside the plot: the x value under the mouse and the x values
  // one pixel spans there (for "near" in pixels).
  void ClickedAt(double x, double x_per_pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  chart::Chart chart_;
};

}  // namespace kawax::view
