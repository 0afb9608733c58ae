#include "view/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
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
constexpr double kLegendSpacing = 18;  // between two entries of a row below the plot
constexpr double kMarkerSize = 7;
constexpr double kXPadding = 0.02;  // of the x range on each side, so no marker sits on the frame

// A point with a value that can be drawn; a missing or infinite one leaves a gap.
bool Drawable(const chart::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Drawable(const chart::BandPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.low) && std::isfinite(p.high);
}

QString Text(const std::string& cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }

QColor ToQColor(chart::Colour c, int alpha = 255) { return QColor(c.red, c.green, c.blue, alpha); }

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
    case chart::Marker::kDiamond: {
      const double d = r * 1.3;
      const QPointF corners[4] = {
          {at.x(), at.y() - d}, {at.x() + d, at.y()}, {at.x(), at.y() + d}, {at.x() - d, at.y()}};
      painter.drawPolygon(corners, 4);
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
  // A cross is all line: it gets the weight of one.
  const double marker_width = s.marker == chart::Marker::kCross ? 2.0 : 1.2;
  pen.setWidthF(for_line ? s.line_width : marker_width);
  pen.setStyle(for_line ? ToPenStyle(s.dash) : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// An entry of the legend: a named series or band that has something to draw.
struct LegendEntry {
  const chart::Series* series = nullptr;
  const chart::Band* band = nullptr;
  QString name;
};

std::vector<LegendEntry> LegendEntries(const chart::Chart& chart) {
  std::vector<LegendEntry> entries;
  for (const chart::Band& b : chart.bands) {
    if (!b.name.empty()) entries.push_back({nullptr, &b, Text(b.name)});
  }
  for (const chart::Series& s : chart.series) {
    if (s.name.empty()) continue;
    const bool any = std::any_of(s.points.begin(), s.points.end(),
                                 [](const chart::Point& p) { return Drawable(p); });
    if (any) entries.push_back({&s, nullptr, Text(s.name)});
  }
  return entries;
}

double EntryWidth(const QFontMetricsF& metrics, const LegendEntry& entry) {
  return kLegendSample + kLabelGap + metrics.horizontalAdvance(entry.name);
}

// A vertical range widened a little and then to the next ticks, so that a line at
// the lowest or highest value does not run along the frame.
// Values that never fall below 0 (a slope, an area) keep 0 as the lowest.
chart::Range PaddedRange(chart::Range range) {
  if (!range.empty && range.high > range.low) {
    const double pad = (range.high - range.low) * 0.02;
    range.low = range.low >= 0 ? std::max(0.0, range.low - pad) : range.low - pad;
    range.high += pad;
  }
  return chart::RoundedRange(range, 10);
}

// The axes, ticks and plot rectangle, with `bottom_reserve` pixels kept free at the
// bottom of the area (for a legend below the plot).
ChartLayout LayOutAxes(const chart::Chart& chart, const QRectF& area, const QFont& font,
                       double bottom_reserve) {
  ChartLayout layout;
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  const QRectF inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin - bottom_reserve);

  // Vertical budget: title, plot, tick labels, x axis title.
  const double title_height = chart.title.empty() ? 0 : line * 1.4;
  const double x_title_height = chart.x_label.empty() ? 0 : line * 1.2;
  const double plot_top = inner.top() + title_height + line * 0.5;
  const double plot_bottom = inner.bottom() - x_title_height - kTickLength - kLabelGap - line;
  const double plot_height = std::max(10.0, plot_bottom - plot_top);

  // Distances and KPs read best from the first value to the last, with a little
  // room at both ends; the heights get room above and below, up to the next tick.
  const chart::Range xr = chart::XRange(chart);
  if (!xr.empty && xr.high > xr.low) {
    const double pad = (xr.high - xr.low) * kXPadding;
    layout.x = {xr.low - pad, xr.high + pad, false};
  } else {
    layout.x = chart::RoundedRange(xr, 8);
  }
  layout.y = PaddedRange(chart::YRange(chart, chart::Axis::kLeft));
  const bool right_axis = chart.UsesAxis(chart::Axis::kRight);
  if (right_axis) layout.y2 = PaddedRange(chart::YRange(chart, chart::Axis::kRight));

  // The y ticks need only the text height; their labels then set the side margins.
  const auto row_room = [&](const std::vector<QString>&) { return line * 1.6; };
  layout.y_ticks = ChooseTicks(layout.y.low, layout.y.high, plot_height, row_room);
  layout.y_labels = Labels(layout.y_ticks);
  const double y_label_width = WidestLabel(metrics, layout.y_labels);
  const double y_title_width = chart.y_label.empty() ? 0 : line * 1.3;
  const double plot_left = inner.left() + y_title_width + y_label_width + kLabelGap + kTickLength;
  double plot_right = 0;
  if (right_axis) {
    layout.y2_ticks = ChooseTicks(layout.y2.low, layout.y2.high, plot_height, row_room);
    layout.y2_labels = Labels(layout.y2_ticks);
    const double y2_title_width = chart.y2_label.empty() ? 0 : line * 1.3;
    plot_right = inner.right() - y2_title_width - WidestLabel(metrics, layout.y2_labels) -
                 kLabelGap - kTickLength;
    layout.y2_title_rect =
        QRectF(inner.right() - y2_title_width, plot_top, y2_title_width, plot_height);
  } else {
    // Room on the right for half of the last x label.
    plot_right = inner.right() - metrics.horizontalAdvance(QStringLiteral("00000")) / 2;
  }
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
  for (int i = 0; i < layout.y2_ticks.count; ++i) {
    const QPointF at = layout.Map(layout.x.low, layout.y2_ticks.Value(i), chart::Axis::kRight);
    const double w = metrics.horizontalAdvance(layout.y2_labels[static_cast<size_t>(i)]);
    layout.y2_label_rects.emplace_back(layout.plot.right() + kTickLength + kLabelGap,
                                       at.y() - line / 2, w, line);
  }
  layout.title_rect = QRectF(inner.left(), inner.top(), inner.width(), title_height);
  layout.x_title_rect = QRectF(layout.plot.left(), inner.bottom() - x_title_height,
                               layout.plot.width(), x_title_height);
  layout.y_title_rect =
      QRectF(inner.left(), layout.plot.top(), y_title_width, layout.plot.height());
  return layout;
}

// How many drawn points and segment middles of the chart fall inside `box`.
long long PointsCovered(const chart::Chart& chart, const ChartLayout& layout, const QRectF& box) {
  long long covered = 0;
  for (const chart::Series& s : chart.series) {
    for (size_t k = 0; k < s.points.size(); ++k) {
      const chart::Point& pt = s.points[k];
      if (!Drawable(pt)) continue;
      const QPointF at = layout.Map(pt.x, pt.y, s.axis);
      if (box.contains(at)) ++covered;
      // The middle of a segment counts too, so a long line through the corner is
      // seen even between widely spaced points.
      if (k + 1 < s.points.size() && Drawable(s.points[k + 1]) &&
          box.contains((at + layout.Map(s.points[k + 1].x, s.points[k + 1].y, s.axis)) / 2)) {
        ++covered;
      }
    }
  }
  for (const chart::Band& b : chart.bands) {
    for (const chart::BandPoint& pt : b.points) {
      if (!Drawable(pt)) continue;
      if (box.contains(layout.Map(pt.x, pt.low, b.axis)) ||
          box.contains(layout.Map(pt.x, pt.high, b.axis))) {
        ++covered;
      }
    }
  }
  return covered;
}

// The entries' rows below the plot: how many rows the entries take in `width`.
int LegendRows(const std::vector<LegendEntry>& entries, const QFontMetricsF& metrics,
               double width) {
  int rows = entries.empty() ? 0 : 1;
  double x = 0;
  for (const LegendEntry& e : entries) {
    const double w = EntryWidth(metrics, e);
    if (x > 0 && x + w > width) {
      ++rows;
      x = 0;
    }
    x += w + kLegendSpacing;
  }
  return rows;
}

}  // namespace

QPointF ChartLayout::Map(double vx, double vy, chart::Axis axis) const {
  const chart::Range& vr = axis == chart::Axis::kRight ? y2 : y;
  const double px = plot.left() + (vx - x.low) / (x.high - x.low) * plot.width();
  const double py = plot.bottom() - (vy - vr.low) / (vr.high - vr.low) * plot.height();
  return {px, py};
}

double ChartLayout::XAt(double px) const {
  return x.low + (px - plot.left()) / plot.width() * (x.high - x.low);
}

double ChartLayout::XPerPixel() const { return (x.high - x.low) / plot.width(); }

QFont ChartFont() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(13);
  return font;
}

ChartLayout LayOutChart(const chart::Chart& chart, const QRectF& area, const QFont& font) {
  ChartLayout layout = LayOutAxes(chart, area, font, 0);
  const std::vector<LegendEntry> entries = LegendEntries(chart);
  if (entries.empty()) return layout;

  // A box in the corner of the plot that covers no data point; when every corner
  // covers some, the legend goes below the plot instead.
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  double widest = 0;
  for (const LegendEntry& e : entries) widest = std::max(widest, EntryWidth(metrics, e));
  const QSizeF size(widest + 2 * kLabelGap + 8,
                    line * 1.25 * static_cast<double>(entries.size()) + 8);
  const QRectF& p = layout.plot;
  const double inset = 6;
  const QRectF corners[4] = {
      {QPointF(p.left() + inset, p.top() + inset), size},
      {QPointF(p.right() - inset - size.width(), p.top() + inset), size},
      {QPointF(p.left() + inset, p.bottom() - inset - size.height()), size},
      {QPointF(p.right() - inset - size.width(), p.bottom() - inset - size.height()), size},
  };
  int best = -1;
  long long fewest = -1;
  for (int c = 0; c < 4; ++c) {
    if (!p.contains(corners[c])) continue;
    const long long covered = PointsCovered(chart, layout, corners[c]);
    if (fewest < 0 || covered < fewest) {
      fewest = covered;
      best = c;
    }
  }
  if (best >= 0 && fewest == 0) {
    layout.legend = corners[best];
    return layout;
  }

  const double width = area.width() - 2 * kMargin;
  const int rows = LegendRows(entries, metrics, width - 12);
  const double height = line * 1.25 * rows + 6;
  layout = LayOutAxes(chart, area, font, height);
  layout.legend = QRectF(area.left() + kMargin, area.bottom() - kMargin - height, width, height);
  layout.legend_below = true;
  return layout;
}

namespace {

const QColor kGridColour(225, 225, 225);
const QColor kAxisColour(60, 60, 60);

// The grid and the ticks with their labels; the right axis has ticks and labels but
// no grid of its own.
void PaintGridAndTicks(QPainter& painter, const ChartLayout& layout) {
  for (int i = 0; i < layout.x_ticks.count; ++i) {
    const double px = layout.Map(layout.x_ticks.Value(i), 0).x();
    painter.setPen(QPen(kGridColour, 1));
    painter.drawLine(QPointF(px, layout.plot.top()), QPointF(px, layout.plot.bottom()));
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawLine(QPointF(px, layout.plot.bottom()),
                     QPointF(px, layout.plot.bottom() + kTickLength));
    painter.drawText(layout.x_label_rects[static_cast<size_t>(i)], Qt::AlignCenter,
                     layout.x_labels[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < layout.y_ticks.count; ++i) {
    const double py = layout.Map(0, layout.y_ticks.Value(i)).y();
    painter.setPen(QPen(kGridColour, 1));
    painter.drawLine(QPointF(layout.plot.left(), py), QPointF(layout.plot.right(), py));
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawLine(QPointF(layout.plot.left() - kTickLength, py),
                     QPointF(layout.plot.left(), py));
    painter.drawText(layout.y_label_rects[static_cast<size_t>(i)],
                     Qt::AlignRight | Qt::AlignVCenter, layout.y_labels[static_cast<size_t>(i)]);
  }
  painter.setPen(QPen(kAxisColour, 1));
  for (int i = 0; i < layout.y2_ticks.count; ++i) {
    const double py = layout.Map(0, layout.y2_ticks.Value(i), chart::Axis::kRight).y();
    painter.drawLine(QPointF(layout.plot.right(), py),
                     QPointF(layout.plot.right() + kTickLength, py));
    painter.drawText(layout.y2_label_rects[static_cast<size_t>(i)],
                     Qt::AlignLeft | Qt::AlignVCenter, layout.y2_labels[static_cast<size_t>(i)]);
  }
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(layout.plot);
}

// The chart's title above the plot and the axis titles beside it.
void PaintTitles(QPainter& painter, const chart::Chart& chart, const ChartLayout& layout,
                 const QFont& font) {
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
  const auto vertical_title = [&painter](const QRectF& r, const std::string& text, double angle) {
    if (text.empty() || r.isEmpty()) return;
    painter.save();
    painter.translate(r.center());
    painter.rotate(angle);
    painter.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()),
                     Qt::AlignCenter, Text(text));
    painter.restore();
  };
  vertical_title(layout.y_title_rect, chart.y_label, -90);
  if (chart.UsesAxis(chart::Axis::kRight)) vertical_title(layout.y2_title_rect, chart.y2_label, 90);
}

// A band: along its upper edge, then back along the lower one; a missing value ends
// one polygon and the next value starts another.
void PaintBand(QPainter& painter, const chart::Band& b, const ChartLayout& layout) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(b.colour, b.opacity));
  size_t k = 0;
  while (k < b.points.size()) {
    if (!Drawable(b.points[k])) {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < b.points.size() && Drawable(b.points[end])) ++end;
    QPolygonF polygon;
    for (size_t i = k; i < end; ++i) polygon << layout.Map(b.points[i].x, b.points[i].high, b.axis);
    for (size_t i = end; i > k; --i) {
      polygon << layout.Map(b.points[i - 1].x, b.points[i - 1].low, b.axis);
    }
    painter.drawPolygon(polygon);
    k = end;
  }
}

// A series: its line, broken where a value is missing, and its markers.
void PaintSeries(QPainter& painter, const chart::Series& s, const ChartLayout& layout) {
  if (s.line_width > 0) {
    painter.setPen(SeriesPen(s, true));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    std::vector<QPointF> lone;  // values with no neighbour to join
    for (size_t k = 0; k < s.points.size(); ++k) {
      const chart::Point& p = s.points[k];
      if (!Drawable(p)) continue;
      const QPointF at = layout.Map(p.x, p.y, s.axis);
      const bool joined_before = k > 0 && Drawable(s.points[k - 1]);
      const bool joined_after = k + 1 < s.points.size() && Drawable(s.points[k + 1]);
      if (joined_before) {
        path.lineTo(at);
      } else {
        path.moveTo(at);
      }
      if (!joined_before && !joined_after) lone.push_back(at);
    }
    painter.drawPath(path);
    // A value between two gaps would draw nothing: a dot shows it.
    if (s.marker == chart::Marker::kNone && !lone.empty()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQColor(s.colour));
      const double r = std::max(2.0, s.line_width * 1.2);
      for (const QPointF& at : lone) painter.drawEllipse(at, r, r);
    }
  }
  if (s.marker != chart::Marker::kNone) {
    painter.setPen(SeriesPen(s, false));
    painter.setBrush(Qt::white);
    for (const chart::Point& p : s.points) {
      if (Drawable(p)) DrawMarker(painter, s.marker, layout.Map(p.x, p.y, s.axis));
    }
  }
}

// A vertical dashed line at a KP, with its label beside it on the side with room,
// below a legend in the corner rather than under it.
void PaintXMark(QPainter& painter, const chart::XMark& m, const ChartLayout& layout,
                const QFontMetricsF& metrics) {
  if (!std::isfinite(m.x) || m.x < layout.x.low || m.x > layout.x.high) return;
  const double px = layout.Map(m.x, 0).x();
  QPen pen(ToQColor(m.colour), 1.5);
  pen.setStyle(Qt::DashLine);
  painter.setPen(pen);
  painter.drawLine(QPointF(px, layout.plot.top()), QPointF(px, layout.plot.bottom()));
  if (m.label.empty()) return;
  const QString label = Text(m.label);
  const double w = metrics.horizontalAdvance(label) + 6;
  const double left = px + 3 + w <= layout.plot.right() ? px + 3 : px - 3 - w;
  QRectF box(left, layout.plot.top() + 2, w, metrics.height());
  if (!layout.legend_below && box.intersects(layout.legend)) {
    box.moveTop(layout.legend.bottom() + 2);
  }
  painter.fillRect(box, QColor(255, 255, 255, 220));
  painter.setPen(ToQColor(m.colour));
  painter.drawText(box, Qt::AlignCenter, label);
}

// Bands, series and marks, clipped to the plot.
void PaintData(QPainter& painter, const chart::Chart& chart, const ChartLayout& layout,
               const QFontMetricsF& metrics) {
  painter.save();
  painter.setClipRect(layout.plot.adjusted(-1, -1, 1, 1));
  for (const chart::Band& b : chart.bands) PaintBand(painter, b, layout);
  for (const chart::Series& s : chart.series) PaintSeries(painter, s, layout);
  for (const chart::XMark& m : chart.x_marks) PaintXMark(painter, m, layout, metrics);
  painter.restore();
}

// The legend: a framed box in a corner of the plot, or rows below it.
void PaintLegend(QPainter& painter, const chart::Chart& chart, const ChartLayout& layout,
                 const QFontMetricsF& metrics) {
  if (layout.legend.isEmpty()) return;
  const std::vector<LegendEntry> entries = LegendEntries(chart);
  if (!layout.legend_below) {
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(layout.legend);
  }
  const double line = metrics.height();
  double x = layout.legend.left() + 6;
  double y = layout.legend.top() + 4 + line * 0.625;
  for (const LegendEntry& e : entries) {
    const double w = EntryWidth(metrics, e);
    // Rows as LegendRows counts them: the entries' room is 6 pixels in on each side.
    if (layout.legend_below && x > layout.legend.left() + 6 && x + w > layout.legend.right() - 6) {
      x = layout.legend.left() + 6;
      y += line * 1.25;
    }
    if (e.band) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQColor(e.band->colour, e.band->opacity));
      painter.drawRect(QRectF(x, y - line * 0.35, kLegendSample, line * 0.7));
    } else {
      const chart::Series& s = *e.series;
      if (s.line_width > 0) {
        painter.setPen(SeriesPen(s, true));
        painter.drawLine(QPointF(x, y), QPointF(x + kLegendSample, y));
      }
      if (s.marker != chart::Marker::kNone) {
        painter.setPen(SeriesPen(s, false));
        painter.setBrush(Qt::white);
        DrawMarker(painter, s.marker, QPointF(x + kLegendSample / 2, y));
      }
    }
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawText(QRectF(x + kLegendSample + kLabelGap, y - line / 2, w, line),
                     Qt::AlignLeft | Qt::AlignVCenter, e.name);
    if (layout.legend_below) {
      x += w + kLegendSpacing;
    } else {
      y += line * 1.25;
    }
  }
}

}  // namespace

void PaintChart(QPainter& painter, const chart::Chart& chart, const QRectF& area,
                const QFont& font) {
  painter.save();
  painter.setFont(font);
  const ChartLayout layout = LayOutChart(chart, area, font);
  const QFontMetricsF metrics(font);
  painter.fillRect(area, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintGridAndTicks(painter, layout);
  PaintTitles(painter, chart, layout, font);
  PaintData(painter, chart, layout, metrics);
  PaintLegend(painter, chart, layout, metrics);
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
