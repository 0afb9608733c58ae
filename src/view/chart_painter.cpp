#include "view/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "base/cp932.h"

namespace kawax::view {
namespace {

constexpr double kMargin = 10;  // around the whole chart
constexpr double kTickLength = 5;
constexpr double kLabelGap = 4;        // between a tick and its label
constexpr double kMinLabelSpace = 12;  // at least this much room between two x labels
constexpr double kLegendSample = 28;   // length of the line sample in the legend
constexpr double kMarkerSize = 7;

// A point with a value that can be drawn; a missing or infinite one leaves a gap.
bool Drawable(const chart::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

QString Text(const std::string& cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }

QColor ToQColor(chart::Colour c) { return QColor(c.red, c.green, c.blue); }

Qt::PenStyle ToPenStyle(chart::DashStyle dash) {
  switch (dash) {
    case chart::DashStyle::kDash: return Qt::DashLine;
    case chart::DashStyle::kDot: return Qt::DotLine;
    case chart::DashStyle::kDashDot: return Qt::DashDotLine;
    case chart::DashStyle::kSolid: break;
  }
  return Qt::SolidLine;
}

std::vector<QString> Labels(const chart::Ticks& ticks) {
  std::vector<QString> labels;
  for (int i = 0; i < ticks.count; ++i) {
    labels.push_back(QString::fromStdString(chart::TickLabel(ticks.Value(i), ticks.decimals)));
  }
  return labels;
}

double WidestLabel(const QFontMetricsF& metrics, const std::vector<QString>& labels) {
  double widest = 0;
  for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  return widest;
}

// The finest nice tick step over [low, high] drawn `length` pixels long whose
// labels keep `room(labels)` pixels apart from each other.
template <typename NeededRoom>
chart::Ticks ChooseTicks(double low, double high, double length, NeededRoom needed_room) {
  double step = chart::NiceStep((high - low) / 20);
  for (int attempt = 0; attempt < 60; ++attempt) {
    const chart::Ticks ticks = chart::TicksAt(low, high, step);
    const double spacing = step / (high - low) * length;
    if (ticks.count <= 1 || spacing >= needed_room(Labels(ticks))) return ticks;
    step = chart::NiceStep(step * 1.5);
  }
  return chart::TicksAt(low, high, step);
}

void DrawMarker(QPainter& painter, chart::Marker marker, const QPointF& at) {
  const double r = kMarkerSize / 2;
  switch (marker) {
    case chart::Marker::kNone: return;
    case chart::Marker::kCircle: painter.drawEllipse(at, r, r); return;
    case chart::Marker::kSquare:
      painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
      return;
    case chart::Marker::kTriangle: {
      const QPointF corners[3] = {
          {at.x(), at.y() - r}, {at.x() + r, at.y() + r}, {at.x() - r, at.y() + r}};
      painter.drawPolygon(corners, 3);
      return;
    }
    case chart::Marker::kCross:
      painter.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
      painter.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
      return;
  }
}

QPen SeriesPen(const chart::Series& s, bool for_line) {
  QPen pen(ToQColor(s.colour));
  pen.setWidthF(for_line ? s.line_width : 1.2);
  pen.setStyle(for_line ? ToPenStyle(s.dash) : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The legend's rows: the series that have a name.
std::vector<const chart::Series*> LegendEntries(const chart::Chart& chart) {
  std::vector<const chart::Series*> entries;
  for (const chart::Series& s : chart.series) {
    if (!s.name.empty()) entries.push_back(&s);
  }
  return entries;
}

}  // namespace

QPointF ChartLayout::Map(double vx, double vy) const {
  const double px = plot.left() + (vx - x.low) / (x.high - x.low) * plot.width();
  const double py = plot.bottom() - (vy - y.low) / (y.high - y.low) * plot.height();
  return {px, py};
}

QFont ChartFont() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(13);
  return font;
}

ChartLayout LayOutChart(const chart::Chart& chart, const QRectF& area, const QFont& font) {
  ChartLayout layout;
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  const QRectF inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);

  // Vertical budget: title, plot, tick labels, x axis title.
  const double title_height = chart.title.empty() ? 0 : line * 1.4;
  const double x_title_height = chart.x_label.empty() ? 0 : line * 1.2;
  const double plot_top = inner.top() + title_height + line * 0.5;
  const double plot_bottom = inner.bottom() - x_title_height - kTickLength - kLabelGap - line;
  const double plot_height = std::max(10.0, plot_bottom - plot_top);

  // Distances and KPs read best from the first value to the last; the heights get
  // a little room above and below, up to the next tick.
  const chart::Range xr = chart::XRange(chart);
  layout.x = !xr.empty && xr.high > xr.low ? xr : chart::RoundedRange(xr, 8);
  layout.y = chart::RoundedRange(chart::YRange(chart), 6);

  // The y ticks need only the text height; their labels then set the left margin.
  layout.y_ticks = ChooseTicks(layout.y.low, layout.y.high, plot_height,
                               [&](const std::vector<QString>&) { return line * 1.6; });
  layout.y_labels = Labels(layout.y_ticks);
  const double y_label_width = WidestLabel(metrics, layout.y_labels);
  const double y_title_width = chart.y_label.empty() ? 0 : line * 1.3;
  const double plot_left = inner.left() + y_title_width + y_label_width + kLabelGap + kTickLength;
  // Room on the right for half of the last x label.
  const double plot_right = inner.right() - metrics.horizontalAdvance(QStringLiteral("00000")) / 2;
  const double plot_width = std::max(10.0, plot_right - plot_left);
  layout.plot = QRectF(plot_left, plot_top, plot_width, plot_height);

  layout.x_ticks =
      ChooseTicks(layout.x.low, layout.x.high, plot_width, [&](const std::vector<QString>& labels) {
        return WidestLabel(metrics, labels) + kMinLabelSpace;
      });
  layout.x_labels = Labels(layout.x_ticks);

  for (int i = 0; i < layout.x_ticks.count; ++i) {
    const QPointF at = layout.Map(layout.x_ticks.Value(i), layout.y.low);
    const double w = metrics.horizontalAdvance(layout.x_labels[static_cast<size_t>(i)]);
    layout.x_label_rects.emplace_back(at.x() - w / 2,
                                      layout.plot.bottom() + kTickLength + kLabelGap, w, line);
  }
  for (int i = 0; i < layout.y_ticks.count; ++i) {
    const QPointF at = layout.Map(layout.x.low, layout.y_ticks.Value(i));
    const double w = metrics.horizontalAdvance(layout.y_labels[static_cast<size_t>(i)]);
    layout.y_label_rects.emplace_back(layout.plot.left() - kTickLength - kLabelGap - w,
                                      at.y() - line / 2, w, line);
  }
  layout.title_rect = QRectF(inner.left(), inner.top(), inner.width(), title_height);
  layout.x_title_rect = QRectF(layout.plot.left(), inner.bottom() - x_title_height,
                               layout.plot.width(), x_title_height);
  layout.y_title_rect =
      QRectF(inner.left(), layout.plot.top(), y_title_width, layout.plot.height());

  // Legend: a box in the corner of the plot that covers the fewest data points.
  const std::vector<const chart::Series*> entries = LegendEntries(chart);
  if (!entries.empty()) {
    double widest = 0;
    for (const chart::Series* s : entries) {
      widest = std::max(widest, metrics.horizontalAdvance(Text(s->name)));
    }
    const QSizeF size(kLegendSample + widest + 3 * kLabelGap + 8,
                      line * 1.25 * static_cast<double>(entries.size()) + 8);
    const QRectF& p = layout.plot;
    const double inset = 6;
    const QRectF corners[4] = {
        {QPointF(p.left() + inset, p.top() + inset), size},
        {QPointF(p.right() - inset - size.width(), p.top() + inset), size},
        {QPointF(p.left() + inset, p.bottom() - inset - size.height()), size},
        {QPointF(p.right() - inset - size.width(), p.bottom() - inset - size.height()), size},
    };
    int best = 0;
    long long fewest = -1;
    for (int c = 0; c < 4; ++c) {
      long long covered = 0;
      for (const chart::Series& s : chart.series) {
        for (size_t k = 0; k < s.points.size(); ++k) {
          const chart::Point& pt = s.points[k];
          if (!Drawable(pt)) continue;
          const QPointF at = layout.Map(pt.x, pt.y);
          if (corners[c].contains(at)) ++covered;
          // The middle of a segment counts too, so a long line through the
          // corner is seen even between widely spaced points.
          if (k + 1 < s.points.size() && Drawable(s.points[k + 1]) &&
              corners[c].contains((at + layout.Map(s.points[k + 1].x, s.points[k + 1].y)) / 2)) {
            ++covered;
          }
        }
      }
      if (fewest < 0 || covered < fewest) {
        fewest = covered;
        best = c;
      }
    }
    layout.legend = corners[best];
  }
  return layout;
}

void PaintChart(QPainter& painter, const chart::Chart& chart, const QRectF& area) {
  painter.save();
  const QFont font = ChartFont();
  painter.setFont(font);
  const ChartLayout layout = LayOutChart(chart, area, font);
  const QFontMetricsF metrics(font);
  painter.fillRect(area, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  // Grid and ticks.
  const QColor grid(225, 225, 225);
  const QColor axis(60, 60, 60);
  for (int i = 0; i < layout.x_ticks.count; ++i) {
    const double px = layout.Map(layout.x_ticks.Value(i), 0).x();
    painter.setPen(QPen(grid, 1));
    painter.drawLine(QPointF(px, layout.plot.top()), QPointF(px, layout.plot.bottom()));
    painter.setPen(QPen(axis, 1));
    painter.drawLine(QPointF(px, layout.plot.bottom()),
                     QPointF(px, layout.plot.bottom() + kTickLength));
    painter.drawText(layout.x_label_rects[static_cast<size_t>(i)], Qt::AlignCenter,
                     layout.x_labels[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < layout.y_ticks.count; ++i) {
    const double py = layout.Map(0, layout.y_ticks.Value(i)).y();
    painter.setPen(QPen(grid, 1));
    painter.drawLine(QPointF(layout.plot.left(), py), QPointF(layout.plot.right(), py));
    painter.setPen(QPen(axis, 1));
    painter.drawLine(QPointF(layout.plot.left() - kTickLength, py),
                     QPointF(layout.plot.left(), py));
    painter.drawText(layout.y_label_rects[static_cast<size_t>(i)],
                     Qt::AlignRight | Qt::AlignVCenter, layout.y_labels[static_cast<size_t>(i)]);
  }
  painter.setPen(QPen(axis, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(layout.plot);

  // Titles.
  if (!chart.title.empty()) {
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(font.pixelSize() + 2);
    painter.setFont(bold);
    painter.drawText(layout.title_rect, Qt::AlignCenter, Text(chart.title));
    painter.setFont(font);
  }
  if (!chart.x_label.empty())
    painter.drawText(layout.x_title_rect, Qt::AlignCenter, Text(chart.x_label));
  if (!chart.y_label.empty()) {
    painter.save();
    const QRectF& r = layout.y_title_rect;
    painter.translate(r.center());
    painter.rotate(-90);
    painter.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()),
                     Qt::AlignCenter, Text(chart.y_label));
    painter.restore();
  }

  // Series, clipped to the plot; a missing value ends one line and the next
  // value starts another.
  painter.save();
  painter.setClipRect(layout.plot.adjusted(-1, -1, 1, 1));
  for (const chart::Series& s : chart.series) {
    if (s.line_width > 0) {
      painter.setPen(SeriesPen(s, true));
      painter.setBrush(Qt::NoBrush);
      QPainterPath path;
      bool open = false;
      for (const chart::Point& p : s.points) {
        if (!Drawable(p)) {
          open = false;
          continue;
        }
        const QPointF at = layout.Map(p.x, p.y);
        if (open) path.lineTo(at);
        else path.moveTo(at);
        open = true;
      }
      painter.drawPath(path);
    }
    if (s.marker != chart::Marker::kNone) {
      painter.setPen(SeriesPen(s, false));
      painter.setBrush(Qt::white);
      for (const chart::Point& p : s.points) {
        if (Drawable(p)) DrawMarker(painter, s.marker, layout.Map(p.x, p.y));
      }
    }
  }
  painter.restore();

  // Legend.
  if (!layout.legend.isEmpty()) {
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(layout.legend);
    double y = layout.legend.top() + 4 + metrics.height() * 0.625;
    for (const chart::Series* s : LegendEntries(chart)) {
      const double x0 = layout.legend.left() + 6;
      if (s->line_width > 0) {
        painter.setPen(SeriesPen(*s, true));
        painter.drawLine(QPointF(x0, y), QPointF(x0 + kLegendSample, y));
      }
      if (s->marker != chart::Marker::kNone) {
        painter.setPen(SeriesPen(*s, false));
        painter.setBrush(Qt::white);
        DrawMarker(painter, s->marker, QPointF(x0 + kLegendSample / 2, y));
      }
      painter.setPen(QPen(axis, 1));
      painter.drawText(
          QRectF(x0 + kLegendSample + kLabelGap, y - metrics.height() / 2, 1000, metrics.height()),
          Qt::AlignLeft | Qt::AlignVCenter, Text(s->name));
      y += metrics.height() * 1.25;
    }
  }
  painter.restore();
}

QImage RenderChartImage(const chart::Chart& chart, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintChart(painter, chart, QRectF(0, 0, width, height));
  return image;
}

}  // namespace kawax::view
