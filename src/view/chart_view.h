#pragma once
// ChartView: a widget that shows a chart (output/chart.h) at its own size and
// tells where on the x axis the user clicked.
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

 signals:
  // A left click inside the plot: the x value under the mouse and the x values
  // one pixel spans there (for "near" in pixels).
  void ClickedAt(double x, double x_per_pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  chart::Chart chart_;
};

}  // namespace kawax::view
