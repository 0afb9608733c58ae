#include "view/print_pages.h"

#include <QFont>
#include <QFontMetrics>

#include "session/display_range.h"
#include "session/field_texts.h"
#include "base/cp932.h"
#include "base/printf.h"
#include "model/section_analysis.h"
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

struct HeaderColumn {
  const char* caption;
  bool checked;   // the section analysis checks this height against the points
  Control field;  // the form's field of the height, whose check colours it red
};

constexpr HeaderColumn kColumns[13] = {
    {"距離標", false, Control::kKp},           {"流心間", false, Control::kFlowDistance},
    {"左杭高", true, Control::kLeftStake},     {"右杭高", true, Control::kRightStake},
    {"左水際", true, Control::kLeftWaterEdge}, {"右水際", true, Control::kRightWaterEdge},
    {"測点数", false, Control::kPointCount},   {"左堤尻", true, Control::kLeftLeveeToe},
    {"左堤内", true, Control::kLeftInland},    {"右堤尻", true, Control::kRightLeveeToe},
    {"右堤内", true, Control::kRightInland},   {"構造物", false, Control::kStructureFlag},
    {"年月日", false, Control::kSurveyDate},
};

std::string HeaderValue(const SectionHeader& h, int k) {
  switch (k) {
    case 1: return Format("%8.3f", static_cast<double>(h.kp));
    case 2: return Format("%8.3f", static_cast<double>(h.flow_distance));
    case 3: return Format("%8.3f", static_cast<double>(h.left_stake_height));
    case 4: return Format("%8.3f", static_cast<double>(h.right_stake_height));
    case 5: return Format("%8.3f", static_cast<double>(h.left_water_edge_height));
    case 6: return Format("%8.3f", static_cast<double>(h.right_water_edge_height));
    case 7: return Format("%8d", h.point_count);
    case 8: return Format("%8.3f", static_cast<double>(h.left_levee_toe_height));
    case 9: return Format("%8.3f", static_cast<double>(h.left_inland_height));
    case 10: return Format("%8.3f", static_cast<double>(h.right_levee_toe_height));
    case 11: return Format("%8.3f", static_cast<double>(h.right_inland_height));
    case 12: return Format("%8d", h.structure_flag);
    default: return Format("%8d", h.survey_date);
  }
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

}  // namespace

int PrintPageCount(int section_count) {
  return static_cast<int>(static_cast<double>(section_count) * 0.25 + 0.8);
}

void PrintPage(QPainter& painter, const QRect& area, int page, const QString& title,
               Document& document, ViewState& view, UserInterface& ui,
               const OverlayReload& reload_overlays) {
  Survey& survey = document.survey();
  // What the screen shows comes back whole after the page: each printed section is
  // laid out in its own display range, but the user's section, point, range, pan and
  // zoom stay as they were.
  const Selection remembered = view.current;
  const PlotState remembered_plot = view.plot;
  const SectionAnalysis remembered_analysis = view.analysis;
  const int remembered_section = remembered.section;

  const int left = area.left(), top = area.top();
  const int right = left + area.width(), bottom = top + area.height();
  const int top1 = top + (bottom - top) / 15;
  const int bottom1 = bottom - (bottom - top) / 40;
  const int left1 = left + (right - left) / 20;
  const int right1 = right - (right - left) / 20;

  // The bands keep four lines of the device's own font below each plot.
  const QString current_kp =
      remembered_section >= 1
          ? Text(Format("%8.3f", static_cast<double>(survey.section(remembered_section).header.kp)))
          : QStringLiteral("   0.000");
  const int c0 = QFontMetrics(QFont(), painter.device()).boundingRect(current_kp).height();
  const int band = (bottom1 - top1) / 4;
  QRect plot(left1, top1, right1 - left1, band - 4 * c0);

  painter.save();
  painter.setFont(QFont(PrintFont(), painter.device()));
  painter.setPen(Qt::black);
  LeftTop(painter, 0, 0, title);

  const PlotStyle style{true, 3};
  for (int s = 4 * page - 3; s <= 4 * page && s <= survey.section_count; ++s) {
    view.current.section = s;
    ResetDisplayRange(survey, view);
    // Without its message: the caller tells of every section without a deepest bed
    // at once (MissingDeepestBedsMessage), not with one box per section and page.
    view.analysis = AnalyseSection(survey.section(s));
    if (view.overlays.active && reload_overlays) reload_overlays(survey.section(s).header.kp);
    DrawSectionPlot(painter, plot, survey, view, style);

    // The header values under the plot, red where the form shows them red.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const SectionHeader& h = survey.section(s).header;
    const QString kp = Text(HeaderValue(h, 1));
    const QFontMetrics m = painter.fontMetrics();
    const int cx = m.horizontalAdvance(kp);
    const int cy = m.height();
    const int column = (right1 - left1) / 13;
    const int plot_bottom = plot.top() + plot.height();
    for (int k = 1; k <= 13; ++k) {
      const HeaderColumn& c = kColumns[k - 1];
      const int x = left1 + k * column;
      painter.setPen(Qt::black);
      RightTop(painter, x, plot_bottom, QString::fromUtf8(c.caption));
      if (c.checked && IsFieldRed(view, c.field)) painter.setPen(QColor(255, 0, 0));
      RightTop(painter, x, plot_bottom + cy, Text(HeaderValue(h, k)));
      painter.setPen(Qt::black);
    }
    LeftTop(painter, left1, plot_bottom + 2 * cy, QStringLiteral("構造物データ：　"));
    LeftTop(painter, left1 + 2 * cx, plot_bottom + 2 * cy, Text(survey.section(s).structure_text));
    painter.setBackgroundMode(Qt::TransparentMode);
    plot.translate(0, band);
  }

  // The page number centred on the page, on the bottom line.
  const QString number = Text(Format("%3d", page));
  painter.drawText((right - left) / 2 - painter.fontMetrics().horizontalAdvance(number) / 2, bottom,
                   number);
  painter.restore();

  // Back to what the screen showed.
  view.current = remembered;
  view.plot = remembered_plot;
  view.analysis = remembered_analysis;
  if (remembered_section >= 1) {
    if (view.overlays.active && reload_overlays) {
      reload_overlays(survey.section(remembered_section).header.kp);
    }
    ui.Redraw();
  }
}

}  // namespace kawax::view
