/*
 * Keeps one chart and lays it out again from the widget's current rectangle on every paint, click
 * and mouse move, so no positions are kept between events. A left click inside the plot is turned
 * into an x value and the x span of one pixel, and both are emitted for the receiver to judge
 * nearness. A mouse move asks the chart core for a reading within kReadingPixels pixels of x and
 * shows it as a tooltip table, or hides the tooltip when there is none.
 */
#include "view/chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "base/cp932.h"

namespace kawax::view {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("chart"));
  setMinimumSize(320, 200);
  // PaintChart covers the whole area with a white ground, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // the readout follows the mouse without a button down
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

QString ChartView::ReadingAt(QPointF at) const {
  const ChartLayout layout = Layout();
  if (!layout.plot.contains(at)) return {};
  const auto text =
      chart::ReadingAt(chart_, layout.XAt(at.x()), kReadingPixels * layout.XPerPixel());
  // The core's reading is in CP932 and is converted to UTF-8 first; no reading gives an empty
  // string, which mouseMoveEvent takes as the sign to hide the tooltip.
  return text ? QString::fromStdString(Cp932ToUtf8(*text)) : QString();
}

namespace {

// The readout's "name  value" lines as a table, the values aligned on the right.
QString ReadingTable(const QString& text) {
  QString html = QStringLiteral("<table cellspacing=0 cellpadding=1>");
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    // The split is at the last double space, so a name that holds two spaces itself stays whole in
    // the left cell.
    const qsizetype gap = line.lastIndexOf(QStringLiteral("  "));
    html += QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td></tr>")
                .arg(line.left(gap).toHtmlEscaped(), line.mid(gap + 2).toHtmlEscaped());
  }
  return html + QStringLiteral("</table>");
}

}  // namespace

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QString text = ReadingAt(event->position());
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), ReadingTable(text), this);
  }
}

}  // namespace kawax::view
