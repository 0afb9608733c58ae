#include "view/plot_painter.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <optional>
#include <array>
#include <vector>

#include "base/cp932.h"
#include "compute/compare/ground_difference.h"
#include "compute/compare/survey_comparison.h"
#include "session/display_range.h"
#include "model/legend.h"
#include "view/fonts.h"

namespace kawax::view {
namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
// A label moves at most this many text heights out of the way of others.
constexpr int kMaxLabelShifts = 4;

// The compared surveys' sections, and the fill (堆積) and cut (洗掘) between the
// open section and the first of them, translucent so that the lines show through.
const std::array<QColor, 9> kComparedPens = {
    QColor(200, 0, 0),   QColor(0, 130, 0),   QColor(150, 0, 170),
    QColor(200, 110, 0), QColor(0, 140, 150), QColor(120, 80, 40),
    QColor(220, 0, 130), QColor(90, 90, 90),  QColor(0, 0, 0)};
const QColor kFillBrush(230, 150, 30, 150);
const QColor kCutBrush(40, 120, 230, 150);

// Written in red at the top left when some KP is smaller than its predecessor's.
const QString kLoadWarning = QStringLiteral(
    "読み込みデータに誤りがあります。「ファイル(F)→入力データダンプ」で確認して下さい。");

class PlotPainter {
 public:
  PlotPainter(QPainter& painter, const PlotModel& model, int w, int h)
      : p_(painter),
        model_(model),
        t_(model.range, w, h, model.pan_x, model.pan_y),
        blue_(kGroundPen, 0),
        green_(kMarkPen, 0),
        red_(kOverlayPen, 0) {}

  void Draw() {
    // The grey picture with a black one-pixel border.
    p_.setPen(QPen(Qt::black, 0));
    p_.setBrush(kPlotBackground);
    p_.drawRect(0, 0, t_.width() - 1, t_.height() - 1);
    p_.setBrush(Qt::NoBrush);
    // Labels are written opaque on the background colour.
    p_.setBackgroundMode(Qt::OpaqueMode);
    p_.setBackground(kPlotBackground);

    if (model_.load_warning) {
      p_.setPen(Qt::red);
      Text(5, 5, kLoadWarning);
    }
    // A range without width or height (one point, a flat section, a length of 0)
    // cannot be mapped: nothing more is drawn.
    if (!t_.valid()) return;
    if (!model_.section) return;

    DrawOverlays();
    if (model_.compared) DrawComparedSections();
    DrawSection();
    if (!compared_name_.empty()) Legend(compared_name_);
    OverlayLegend();
    DrawCurrentPointRing();
    DrawAreaPolygon();
  }

 private:
  const Section& Current() const { return *model_.section; }
  int Count(const Section& s) const { return std::clamp(s.header.point_count, 0, kMaxPoints); }
  QPoint At(const Section& s, int k) const { return {t_.PointX(s, k), t_.Y(s.point(k).h)}; }

  void Text(int x, int y, const QString& text) {
    p_.drawText(TextBox(x, y, text), kTextFlags, text);
  }

  QRect TextBox(int x, int y, const QString& text) const {
    const QRect box = p_.fontMetrics().boundingRect(text);
    return {x, y, box.width() + 2, p_.fontMetrics().height()};
  }

  // A label of a mark, moved by whole text heights (up for the legend labels above
  // their ticks, down for the labels at the top) until it covers no label written
  // before: at a levee shoulder the points lie a pixel or two apart, and opaque
  // labels in one place would overwrite each other.
  void Label(int x, int y, const QString& text, int direction) {
    QRect box = TextBox(x, y, text);
    for (int tries = 0; tries < kMaxLabelShifts; ++tries) {
      const bool covers = std::any_of(labels_.begin(), labels_.end(),
                                      [&](const QRect& other) { return other.intersects(box); });
      if (!covers) break;
      box.translate(0, direction * box.height());
    }
    labels_.push_back(box);
    p_.drawText(box, kTextFlags, text);
  }

  // The colour of overlay `slot`: the first red, the others from the palette the
  // compared surveys use, distinct in print.
  static QColor OverlayColour(int slot) {
    if (slot <= 1) return kOverlayPen;
    return kComparedPens[static_cast<size_t>(slot - 1) % kComparedPens.size()];
  }

  void DrawOverlays() {
    for (const OverlayLine& overlay : model_.overlays) {
      const std::vector<PlotPoint>& line = overlay.points;
      if (line.empty()) continue;
      p_.setPen(overlay.slot <= 1 ? red_ : QPen(OverlayColour(overlay.slot), 0));
      polygon_.resize(static_cast<int>(line.size()));
      for (size_t k = 0; k < line.size(); ++k) {
        polygon_[static_cast<int>(k)] = QPoint(t_.X(line[k].l), t_.Y(line[k].h));
      }
      p_.drawPolyline(polygon_);
      MarkWhereTheLineLeaves(OverlayColour(overlay.slot));
    }
  }

  // A line of another year wider or higher than the section shown leaves the
  // picture: a dot in its colour on the border where it does, so that nothing of
  // it is cut off unseen.
  void MarkWhereTheLineLeaves(const QColor& colour) {
    const double right = t_.width() - 1, bottom = t_.height() - 1;
    std::vector<QPointF> exits;
    for (int k = 1; k < polygon_.size(); ++k) {
      const QPointF a = polygon_[k - 1], b = polygon_[k];
      // Liang-Barsky: the part of the segment inside the picture, t0..t1.
      double t0 = 0, t1 = 1;
      const double dx = b.x() - a.x(), dy = b.y() - a.y();
      const double p[4] = {-dx, dx, -dy, dy};
      const double q[4] = {a.x(), right - a.x(), a.y(), bottom - a.y()};
      bool visible = true;
      for (int i = 0; i < 4 && visible; ++i) {
        if (p[i] == 0) {
          visible = q[i] >= 0;
        } else if (const double r = q[i] / p[i]; p[i] < 0) {
          t0 = std::max(t0, r);
        } else {
          t1 = std::min(t1, r);
        }
      }
      if (!visible || t0 > t1) continue;
      if (t0 > 0) exits.push_back(a + t0 * (b - a));
      if (t1 < 1) exits.push_back(a + t1 * (b - a));
    }
    if (exits.empty()) return;
    p_.setPen(QPen(Qt::black, 0));
    p_.setBrush(colour);
    for (const QPointF& at : exits) p_.drawEllipse(at, 4.0, 4.0);
    p_.setBrush(Qt::NoBrush);
  }

  // At the bottom left (below the left bank, where the plot is mostly empty; the
  // comparison's legend takes the bottom right), over everything on a box of its
  // own: each overlay's colour
  // and file (with its survey date), and the overlays without a section at this
  // KP, in grey.
  void OverlayLegend() {
    if (model_.overlays.empty() && model_.overlays_without_kp.empty()) return;
    const QFontMetrics metrics = p_.fontMetrics();
    const int h = metrics.height();
    const int sample = 2 * h;
    std::vector<std::pair<QString, std::optional<QColor>>> rows;
    for (const OverlayLine& overlay : model_.overlays) {
      rows.push_back(
          {QString::fromStdString(Cp932ToUtf8(overlay.name)), OverlayColour(overlay.slot)});
    }
    for (const std::string& name : model_.overlays_without_kp) {
      rows.push_back(
          {QString::fromStdString(Cp932ToUtf8(name)) + QStringLiteral("：この距離標なし"),
           std::nullopt});
    }
    int width = 0;
    for (const auto& row : rows) width = std::max(width, metrics.horizontalAdvance(row.first));
    width += sample + 6;
    const int x = 8;
    int y = t_.height() - h * static_cast<int>(rows.size()) - 5;
    p_.setPen(QPen(Qt::black, 0));
    p_.setBrush(kPlotBackground);
    p_.drawRect(x - 3, y - 1, width + 5, h * static_cast<int>(rows.size()) + 2);
    p_.setBrush(Qt::NoBrush);
    p_.setBackgroundMode(Qt::TransparentMode);
    for (const auto& [text, colour] : rows) {
      if (colour) {
        p_.setPen(QPen(*colour, 2));
        p_.drawLine(x, y + h / 2, x + sample - 4, y + h / 2);
        p_.setPen(Qt::black);
      } else {
        p_.setPen(QColor(110, 110, 110));
      }
      p_.drawText(QRect(x + sample, y, metrics.horizontalAdvance(text) + 2, h), kTextFlags, text);
      y += h;
    }
    p_.setBackgroundMode(Qt::OpaqueMode);
  }

  // The sections of the current KP in the compared surveys, each in its colour,
  // dashed; between the open section and the first of them that has the KP, the
  // fill (the open ground above) and the cut (below) shaded in two colours over
  // the length the comparison measured.
  void DrawComparedSections() {
    const ComparedSurveys& compared = *model_.compared;
    const Section& base = Current();
    GroundLineOf(base, base_line_);
    bool shaded = false;
    for (size_t i = 0; i < compared.surveys.size(); ++i) {
      const Survey& other = *compared.surveys[i];
      const int o = MatchingSection(other, base.header.kp);
      if (o == 0) continue;
      GroundLineOf(other.section(o), other_line_);
      if (!shaded) {
        shaded = true;
        ShadeCutAndFill(ComputationRange(base));
        compared_name_ = compared.names[i];
      }
      p_.setPen(QPen(kComparedPens[i % kComparedPens.size()], 0, Qt::DashLine));
      QPolygon line(static_cast<int>(other_line_.size()));
      for (size_t k = 0; k < other_line_.size(); ++k) {
        line[static_cast<int>(k)] = MapGround(other_line_[k].l, other_line_[k].h);
      }
      p_.drawPolyline(line);
    }
  }

  QPoint MapGround(double l, double h) const {
    return {t_.X(static_cast<float>(l)), t_.Y(static_cast<float>(h))};
  }

  void ShadeCutAndFill(LRange clip) {
    const auto range = SharedRange(base_line_, other_line_, clip);
    if (!range) return;
    DifferenceProfile(base_line_, other_line_, *range, pieces_);
    p_.setPen(Qt::NoPen);
    for (size_t k = 1; k < pieces_.size(); ++k) {
      const DifferencePoint& a = pieces_[k - 1];
      const DifferencePoint& b = pieces_[k];
      if (!(b.l > a.l)) continue;  // a vertical step has no area
      const double d = (a.base_h - a.other_h) + (b.base_h - b.other_h);
      if (d == 0) continue;
      p_.setBrush(d > 0 ? kFillBrush : kCutBrush);
      const QPoint quad[4] = {MapGround(a.l, a.base_h), MapGround(b.l, b.base_h),
                              MapGround(b.l, b.other_h), MapGround(a.l, a.other_h)};
      p_.drawPolygon(quad, 4);
    }
    p_.setBrush(Qt::NoBrush);
  }

  // At the bottom right, over everything on a box of its own (inside the right
  // bank, where the plot is mostly empty): which colour is which, and the survey
  // compared with.
  void Legend(const std::string& name) {
    const QFontMetrics metrics = p_.fontMetrics();
    const int h = metrics.height();
    const int box = std::max(h - 4, 4);
    const QString fill = QStringLiteral("堆積");
    const QString cut = QStringLiteral("洗掘");
    const QString with = QStringLiteral("比較：") + QString::fromStdString(Cp932ToUtf8(name));
    const int gap = metrics.horizontalAdvance(QStringLiteral("　"));
    const int width = 2 * (box + 3 + gap) + metrics.horizontalAdvance(fill) +
                      metrics.horizontalAdvance(cut) + metrics.horizontalAdvance(with);
    int x = t_.width() - width - 6;
    const int y = t_.height() - h - 5;
    p_.setPen(QPen(Qt::black, 0));
    p_.setBrush(kPlotBackground);
    p_.drawRect(x - 3, y - 1, width + 5, h + 2);
    p_.setBackgroundMode(Qt::TransparentMode);
    for (const auto& [text, brush] : {std::pair{fill, kFillBrush}, std::pair{cut, kCutBrush}}) {
      p_.setPen(Qt::NoPen);
      p_.setBrush(brush);
      p_.drawRect(x, y + (h - box) / 2, box, box);
      x += box + 3;
      p_.setPen(Qt::black);
      p_.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 2, h), kTextFlags, text);
      x += metrics.horizontalAdvance(text) + gap;
    }
    p_.setBrush(Qt::NoBrush);
    p_.drawText(QRect(x, y, metrics.horizontalAdvance(with) + 2, h), kTextFlags, with);
    p_.setBackgroundMode(Qt::OpaqueMode);
  }

  void DrawSection() {
    const Section& s = Current();
    const int n = Count(s);
    if (n < 1) return;
    // The ground's segments are drawn in runs between marked points, one call per
    // run instead of one per segment: the same lines in the same order, each mark
    // still drawn over the segments before it and under those after it.
    segments_.clear();
    segments_.reserve(static_cast<size_t>(n));
    QPoint previous = At(s, 1);
    for (int k = 1; k <= n; ++k) {
      const QPoint point = At(s, k);
      segments_.emplace_back(previous, point);
      previous = point;
      if (HasMark(s.point(k).legend)) {
        DrawSegments();
        DrawMark(s, k, point);
      }
    }
    DrawSegments();
  }

  void DrawSegments() {
    if (segments_.empty()) return;
    p_.setPen(blue_);
    p_.drawLines(segments_.data(), static_cast<int>(segments_.size()));
    segments_.clear();
  }

  // The codes that get a short tick with their code written above it.
  static bool HasTick(int code) {
    switch (code) {
      case 1:
      case 3:
      case 12:
      case 18:
      case 24:
      case 25:
      case 28:
      case 33:
      case 42:
      case 48:
      case 52: return true;
      default: return false;
    }
  }

  // The codes DrawMark draws something for.
  static bool HasMark(int code) {
    return HasTick(code) || code == legend::kRangeLimit || legend::IsDivision(code);
  }

  // The short tick with its code above the points that matter for the survey
  // rules, and the full-height marks of range limits and division boundaries.
  void DrawMark(const Section& s, int k, QPoint at) {
    const int code = s.point(k).legend;
    const float h = s.point(k).h;
    if (HasTick(code)) {
      const float span = t_.HeightSpan();
      p_.setPen(green_);
      p_.drawLine(at, QPoint(at.x(), t_.Y(h + 0.05f * span)));
      p_.setPen(Qt::black);
      Label(at.x() + model_.label_dx, t_.Y(h + 0.1f * span), QString::number(code), -1);
      return;
    }
    if (code != legend::kRangeLimit && !legend::IsDivision(code)) return;
    const int top = static_cast<int>(0.05f * static_cast<float>(t_.height())) + model_.pan_y;
    const int text_y = static_cast<int>(0.01f * static_cast<float>(t_.height())) + model_.pan_y;
    p_.setPen(green_);
    p_.drawLine(at, QPoint(at.x(), top));
    p_.setPen(Qt::black);
    Label(at.x() + model_.label_dx, text_y,
          code == legend::kRangeLimit ? QStringLiteral("50")
                                      : QStringLiteral("j=%1").arg(code - legend::kDivision),
          +1);
    if (legend::IsDivision(code)) DrawTreeLines(s, code - legend::kDivision);
  }

  const SurveyPoint& Point(const Section& s, int k) const {
    return s.point(std::clamp(k, 0, kMaxPoints));
  }
  // L of point k transformed by the section's scale and offset.
  float Tl(const Section& s, float stored_l) const { return stored_l * s.l_scale + s.l_offset; }

  void Line(const Section& s, float l1, float h1, float l2, float h2) {
    p_.setPen(green_);
    p_.drawLine(QPoint(t_.X(Tl(s, l1)), t_.Y(h1)), QPoint(t_.X(Tl(s, l2)), t_.Y(h2)));
  }

  // The tree tops of boundary b: the left line of boundary 1 out to where the ground
  // rises above the trees, the line across the sub-section to boundary b - 1, and the
  // right line of the last boundary (a single boundary draws both outer lines).
  void DrawTreeLines(const Section& s, int b) {
    const int n = Count(s);
    const int own = s.division[static_cast<size_t>(b)];
    if (own < 1 || own > n) return;
    if (b == 1) {
      LeftTreeLine(s, own, n);
    } else {
      CrossTreeLine(s, b, own, n);
    }
    if (b == s.division[kDivisionCountRow]) RightTreeLine(s, b, own, n);
  }

  void LeftTreeLine(const Section& s, int own, int n) {
    const double tree = s.boundary[1][kTreeHeightLeft];
    const int f = s.division[kLeftTreeLimitRow];
    if (IsUnset(tree) || f < 1 || f > n) return;
    const float t = static_cast<float>(tree);
    float end = Point(s, 1).l;
    if (f != 1) {
      // Where the ground between points f and f + 1 reaches the tree height.
      if (f + 1 > n) return;
      const SurveyPoint& a = Point(s, f);
      const SurveyPoint& c = Point(s, f + 1);
      if (a.h == c.h) return;
      end = a.l + (a.h - t) / (a.h - c.h) * (c.l - a.l);
    }
    Line(s, Point(s, own).l, t, end, t);
  }

  void CrossTreeLine(const Section& s, int b, int own, int n) {
    const int previous = s.division[static_cast<size_t>(b - 1)];
    if (previous < 1 || previous > n) return;
    const double left = s.boundary[static_cast<size_t>(b)][kTreeHeightLeft];
    const double right = s.boundary[static_cast<size_t>(b - 1)][kTreeHeightRight];
    if (IsUnset(left) && IsUnset(right)) return;
    const float tl = IsUnset(left) ? Point(s, own).h : static_cast<float>(left);
    const float tr = IsUnset(right) ? Point(s, previous).h : static_cast<float>(right);
    Line(s, Point(s, own).l, tl, Point(s, previous).l, tr);
  }

  void RightTreeLine(const Section& s, int b, int own, int n) {
    const double tree = s.boundary[static_cast<size_t>(b)][kTreeHeightRight];
    const int g = s.division[kRightTreeLimitRow];
    if (IsUnset(tree) || g < 1 || g > n) return;
    const float t = static_cast<float>(tree);
    float end = Point(s, n).l;
    if (g != n) {
      if (g - 1 < 1) return;
      const SurveyPoint& a = Point(s, g);
      const SurveyPoint& c = Point(s, g - 1);
      if (a.h == c.h) return;
      end = a.l - (a.h - t) / (a.h - c.h) * (a.l - c.l);
    }
    Line(s, Point(s, own).l, t, end, t);
  }

  void DrawCurrentPointRing() {
    const Section& s = Current();
    const int k = model_.current_point;
    if (k < 1 || k > kMaxPoints) return;
    const QPoint c = At(s, k);
    p_.setPen(red_);
    p_.drawEllipse(QRect(c.x() - 5, c.y() - 5, 10, 10));
  }

  void DrawAreaPolygon() {
    const Section& s = Current();
    const size_t n = std::min(model_.area_l.size(), model_.area_h.size());
    if (n == 0) return;
    polygon_.resize(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      polygon_[static_cast<int>(i)] = QPoint(t_.X(Tl(s, model_.area_l[i])), t_.Y(model_.area_h[i]));
    }
    p_.setPen(red_);
    p_.drawPolyline(polygon_);
  }

  QPainter& p_;
  const PlotModel& model_;
  PlotTransform t_;
  QPen blue_, green_, red_;
  QPolygon polygon_;
  std::vector<QLine> segments_;  // ground segments not drawn yet
  std::vector<GroundPoint> base_line_, other_line_;
  std::vector<DifferencePoint> pieces_;
  std::string compared_name_;  // the survey shaded against; empty when none
  std::vector<QRect> labels_;  // the mark labels written so far
};

}  // namespace

void DrawSectionPlot(QPainter& painter, const QRect& area, const PlotModel& model) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.translate(area.topLeft());
  painter.setClipRect(QRect(0, 0, area.width(), area.height()));
  PlotPainter(painter, model, area.width(), area.height()).Draw();
  painter.restore();
}

void DrawSectionPlot(QImage& image, const Survey& survey, const ViewState& view) {
  QPainter painter(&image);
  painter.setFont(PlotFont());
  DrawSectionPlot(painter, image.rect(), ScreenPlotModel(survey, view));
}

QImage RenderSectionPlot(const Survey& survey, const ViewState& view, int width, int height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(kPlotBackground);
  DrawSectionPlot(image, survey, view);
  return image;
}

}  // namespace kawax::view
