#pragma once
// Draws a chart of the core (output/chart.h) with QPainter: title, axes with ticks
// whose spacing is chosen from the range so that no two labels overlap, axis
// titles, a second axis on the right when a series uses it, shaded bands, the
// series as lines broken at missing values with their markers, vertical marks, and
// a legend placed in the corner of the plot where it hides no point, or below the
// plot when every corner would hide some.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

#include "compute/output/chart.h"

namespace kawax::view {

// Where the parts of a chart go inside a rectangle.
struct ChartLayout {
  QRectF plot;        // inside the axes
  chart::Range x, y;  // the values at the plot's left/right and bottom/top edges
  chart::Range y2;    // the right axis; empty when no series uses it
  chart::Ticks x_ticks, y_ticks, y2_ticks;
  std::vector<QString> x_labels, y_labels, y2_labels;
  std::vector<QRectF> x_label_rects, y_label_rects, y2_label_rects;
  QRectF title_rect, x_title_rect, y_title_rect, y2_title_rect;
  QRectF legend;              // empty when nothing has a name
  bool legend_below = false;  // the legend's entries run in rows below the plot

  QPointF Map(double x, double y, chart::Axis axis = chart::Axis::kLeft) const;
  // The x value at a horizontal pixel position, and the x values one pixel spans.
  double XAt(double px) const;
  double XPerPixel() const;
};

// The chart's font: proportional gothic, 13 pixels.
QFont ChartFont();

ChartLayout LayOutChart(const chart::Chart& chart, const QRectF& area, const QFont& font);

// Draws the chart into `area` on a white ground.
void PaintChart(QPainter& painter, const chart::Chart& chart, const QRectF& area,
                const QFont& font = ChartFont());

// A new width x height picture of the chart.
QImage RenderChartImage(const chart::Chart& chart, int width, int height);

}  // namespace kawax::view
