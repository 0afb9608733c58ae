#include "view/chart_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace kawax::view {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("chart"));
  setMinimumSize(320, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::SetChart(chart::Chart chart) {
  chart_ = std::move(chart);
  update();
}

ChartLayout ChartView::Layout() const { return LayOutChart(chart_, QRectF(rect()), ChartFont()); }

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintChart(painter, chart_, QRectF(rect()));
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const ChartLayout layout = Layout();
  const QPointF at = event->position();
  if (!layout.plot.contains(at)) return;
  emit ClickedAt(layout.XAt(at.x()), layout.XPerPixel());
}

}  // namespace kawax::view
