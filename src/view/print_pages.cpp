#include "view/print_pages.h"

#include <QFont>
#include <QFontMetrics>

#include "base/cp932.h"
#include "base/printf.h"
#include "session/plot_model.h"
#include "view/plot_painter.h"

namespace kawax::view {
namespace {

QString Text(const std::string& cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }

QFont PrintFont() {
  QFont font(QStringLiteral("ＭＳ 明朝"));
  font.setPointSize(9);
  // Solid colours, so that a red value is red on any device.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Text with its top-right corner at (x, y).
void RightTop(QPainter& p, int x, int y, const QString& text) {
  const QFontMetrics m = p.fontMetrics();
  const int w = m.horizontalAdvance(text) + 2;
  p.drawText(QRect(x - w, y, w, m.height()), Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip,
             text);
}

void LeftTop(QPainter& p, int x, int y, const QString& text) {
  const QFontMetrics m = p.fontMetrics();
  p.drawText(QRect(x, y, m.horizontalAdvance(text) + 2, m.height()),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// The values stand right-aligned in thirteen equal columns; the widest of them,
// the eight digits of the survey date, must leave a space before it, or it runs
// into the structure flag before it ("020240116"). On narrow paper the font
// shrinks until it does.
QFont HeaderFont(const QFont& font, QPaintDevice* device, int column) {
  const int needed = QFontMetrics(font, device).horizontalAdvance(QStringLiteral(" 00000000")) + 2;
  if (needed <= column) return font;
  QFont smaller = font;
  smaller.setPointSizeF(font.pointSizeF() * column / needed);
  return smaller;
}

}  // namespace

int PrintPageCount(int section_count) {
  return static_cast<int>(static_cast<double>(section_count) * 0.25 + 0.8);
}

void PrintPage(QPainter& painter, const QRect& area, int page, const QString& title,
               const Survey& survey, const ViewState& view, PrintedOverlays& overlays) {
  const int left = area.left(), top = area.top();
  const int right = left + area.width(), bottom = top + area.height();
  const int top1 = top + (bottom - top) / 15;
  const int bottom1 = bottom - (bottom - top) / 40;
  const int left1 = left + (right - left) / 20;
  const int right1 = right - (right - left) / 20;

  // The bands keep four lines of the device's own font below each plot.
  const int current = view.current.section;
  const QString current_kp =
      current >= 1 ? Text(Format("%8.3f", static_cast<double>(survey.section(current).header.kp)))
                   : QStringLiteral("   0.000");
  const int c0 = QFontMetrics(QFont(), painter.device()).boundingRect(current_kp).height();
  const int band = (bottom1 - top1) / 4;
  QRect plot(left1, top1, right1 - left1, band - 4 * c0);

  painter.save();
  const QFont plot_font(PrintFont(), painter.device());
  const int column = (right1 - left1) / 13;
  const QFont header_font = HeaderFont(plot_font, painter.device(), column);
  painter.setFont(plot_font);
  painter.setPen(Qt::black);
  LeftTop(painter, 0, 0, title);

  // Labels sit a little further from their ticks on paper.
  constexpr int kLabelDx = 3;
  for (int s = 4 * page - 3; s <= 4 * page && s <= survey.section_count; ++s) {
    const PrintedSection printed =
        PrintedSectionModel(survey, view, s, overlays.At(survey.section(s).header.kp), kLabelDx);
    painter.setFont(plot_font);
    DrawSectionPlot(painter, plot, printed.plot);

    // The header values under the plot, red where the form would show them red,
    // a third of a line below the plot's frame so that no caption sits on it.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setFont(header_font);
    const QFontMetrics m = painter.fontMetrics();
    const int cx = m.horizontalAdvance(Text(printed.header[0].text));
    const int cy = m.height();
    const int plot_bottom = plot.top() + plot.height() + cy / 3;
    for (int k = 1; k <= kPrintedHeaderValues; ++k) {
      const PrintedHeaderValue& value = printed.header[static_cast<size_t>(k - 1)];
      const int x = left1 + k * column;
      painter.setPen(Qt::black);
      RightTop(painter, x, plot_bottom, Text(value.caption));
      if (value.red) painter.setPen(QColor(255, 0, 0));
      RightTop(painter, x, plot_bottom + cy, Text(value.text));
      painter.setPen(Qt::black);
    }
    LeftTop(painter, left1, plot_bottom + 2 * cy, QStringLiteral("構造物データ：　"));
    LeftTop(painter, left1 + 2 * cx, plot_bottom + 2 * cy, Text(printed.structure_text));
    painter.setBackgroundMode(Qt::TransparentMode);
    plot.translate(0, band);
  }

  // The page number centred on the page, on the bottom line.
  const QString number = Text(Format("%3d", page));
  painter.drawText((right - left) / 2 - painter.fontMetrics().horizontalAdvance(number) / 2, bottom,
                   number);
  painter.restore();
}

}  // namespace kawax::view
