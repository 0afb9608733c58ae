/*
 * Works out the plot's display range of a section and maps between the L-H plane and pixels.
 * ResetDisplayRange gets the range from SectionDisplayRange, which sets H from the point heights
 * and L through SetLRangeOfScaleMode, and copies it into both view.plot.range and the scale
 * settings. KeepPointInRange then only widens that range around an edited point. PlotTransform
 * holds its own copy of a range and a picture size: X and Y map to pixels, LAt and HAt map back,
 * and all four return 0 when the range has no extent.
 */
#include "session/display_range.h"

#include <algorithm>
#include <cmath>

#include "base/printf.h"
#include "model/legend.h"

namespace kawax {

// In the automatic mode each end gets a hundredth of the L span as margin: ends at 0 and 200 give
// 0 - 2 = -2 to 202. Manual length keeps that left edge and adds the typed length. Any other mode
// leaves `r` untouched.
void SetLRangeOfScaleMode(const Section& section, const PlotState& plot, DisplayRange& r) {
  // Stored L of the end points, without the section's L scale and offset.
  const int n = std::min(section.header.point_count, kMaxPoints);
  const float l1 = section.point(1).l;
  const float ln = section.point(n >= 1 ? n : 0).l;
  switch (plot.scale_mode) {
    case ScaleMode::kAutomatic:
      r.l_min = l1 - (ln - l1) / 100.0f;
      r.l_max = ln + (ln - l1) / 100.0f;
      break;
    case ScaleMode::kManual:
      r.l_min = static_cast<float>(plot.scale.l_min);
      r.l_max = static_cast<float>(plot.scale.l_min + plot.scale.l_length);
      break;
    case ScaleMode::kManualLength:
      r.l_min = l1 - (ln - l1) / 100.0f;
      r.l_max = r.l_min + static_cast<float>(plot.scale.l_length);
      break;
    default: break;
  }
}

void SetLRangeOfScaleMode(const Section& section, ViewState& view) {
  SetLRangeOfScaleMode(section, view.plot, view.plot.range);
}

DisplayRange SectionDisplayRange(const Section& section, const PlotState& plot) {
  const int n = std::min(section.header.point_count, kMaxPoints);
  // The search starts at 1000 / -1000, so a section above 1000 m still gets an H
  // minimum of at most 1000 before the margin.
  float h_min = 1000.0f;
  float h_max = -1000.0f;
  for (int k = 1; k <= n; ++k) {
    const SurveyPoint& p = section.point(k);
    if (p.h < h_min) h_min = p.h;
    if (p.h > h_max) h_max = p.h;
  }
  // Starting from the current range keeps its L bounds in a mode the switch below does not handle.
  // In that mode H stays at the bare extremes.
  DisplayRange r = plot.range;
  r.h_min = h_min;
  r.h_max = h_max;
  switch (plot.scale_mode) {
    case ScaleMode::kAutomatic:
      // The bottom margin is a sixtieth of the span, and the top one a fifth of the span measured
      // from the new bottom. For heights 10..40 that gives 10 - 0.5 = 9.5 and 40 + 30.5 / 5 =
      // 46.1.
      r.h_min = h_min - (h_max - h_min) / 60.0f;
      r.h_max = h_max + (h_max - r.h_min) / 5.0f;
      break;
    case ScaleMode::kManual:
      r.h_min = static_cast<float>(plot.scale.h_min);
      r.h_max = static_cast<float>(plot.scale.h_min + plot.scale.h_length);
      break;
    case ScaleMode::kManualLength:
      r.h_min = h_min - (h_max - h_min) / 60.0f;
      r.h_max = r.h_min + static_cast<float>(plot.scale.h_length);
      break;
    default: break;
  }
  SetLRangeOfScaleMode(section, plot, r);
  return r;
}

void ResetDisplayRange(const Survey& survey, ViewState& view) {
  // These resets happen before the section check, so they also hold when no valid section is
  // current.
  view.current.point = 1;
  view.adjust.step = 1.0f;
  view.plot.pan_x = 0;
  view.plot.pan_y = 0;
  view.adjust.mode = AdjustMode::kOffset;
  view.plot.zoomed = false;
  if (view.current.section < 1 || view.current.section > kMaxSections) return;

  const Section& section = survey.section(view.current.section);
  const int n = std::min(section.header.point_count, kMaxPoints);
  for (int k = 1; k <= n; ++k) {
    if (section.point(k).legend == legend::kLeftStake) view.current.point = k;  // the last one wins
  }
  view.plot.range = SectionDisplayRange(section, view.plot);
  const DisplayRange& r = view.plot.range;
  // The settings take the range as computed, so a manual mode picked next starts from what is
  // shown.
  view.plot.scale.l_min = r.l_min;
  view.plot.scale.h_min = r.h_min;
  view.plot.scale.l_length = r.l_max - r.l_min;
  view.plot.scale.h_length = r.h_max - r.h_min;
}

void KeepPointInRange(const Section& section, int k, ViewState& view) {
  if (k < 1 || k > std::min(section.header.point_count, kMaxPoints)) return;
  DisplayRange& r = view.plot.range;
  const float l = section.TransformedL(k);
  const float h = section.point(k).h;
  if (!std::isfinite(l) || !std::isfinite(h)) return;
  // The spare is taken from the range before it widens: with L from 0 to 100, a point at 120 moves
  // l_max to 125.
  const float spare_l = (r.l_max - r.l_min) / 20.0f;
  const float spare_h = (r.h_max - r.h_min) / 20.0f;
  if (l < r.l_min) r.l_min = l - spare_l;
  if (l > r.l_max) r.l_max = l + spare_l;
  if (h < r.h_min) r.h_min = h - spare_h;
  if (h > r.h_max) r.h_max = h + spare_h;
}

PlotTransform::PlotTransform(const DisplayRange& range, int width, int height, int pan_x, int pan_y)
    : range_(range), width_(width), height_(height), pan_x_(pan_x), pan_y_(pan_y) {
  const float dl = range.l_max - range.l_min;
  const float dh = range.h_max - range.h_min;
  // A zero or non-finite extent would divide by zero in every mapping below, so such a transform
  // draws everything at 0.
  valid_ = width > 0 && height > 0 && std::isfinite(dl) && std::isfinite(dh) && dl != 0 && dh != 0;
}

namespace {

// Far-off points stay far off the picture without overflowing an int.
int ToPixel(float v) {
  constexpr float kLimit = 1.0e7f;
  // Written as a negated comparison so that NaN also lands on the lower limit.
  if (!(v > -kLimit)) return -static_cast<int>(kLimit);
  if (v > kLimit) return static_cast<int>(kLimit);
  return static_cast<int>(v);
}

}  // namespace

int PlotTransform::X(float transformed_l) const {
  if (!valid_) return 0;
  // Linear in L: with L from 0 to 100 on 500 pixels, an L of 20 gives pixel 100 before the pan.
  return ToPixel((transformed_l - range_.l_min) * static_cast<float>(width_) /
                     (range_.l_max - range_.l_min) +
                 static_cast<float>(pan_x_));
}

int PlotTransform::Y(float h) const {
  if (!valid_) return 0;
  // Pixel rows grow downward, so h_min maps to the bottom row and h_max to row 0 before the pan.
  return ToPixel(static_cast<float>(height_) -
                 (h - range_.h_min) * static_cast<float>(height_) / (range_.h_max - range_.h_min) +
                 static_cast<float>(pan_y_));
}

// Undoes X, except that X truncated to whole pixels, so a round trip can shift L by up to one
// pixel's worth.
float PlotTransform::LAt(int x) const {
  if (!valid_) return 0;
  return static_cast<float>(x - pan_x_) * (range_.l_max - range_.l_min) /
             static_cast<float>(width_) +
         range_.l_min;
}

float PlotTransform::HAt(int y) const {
  if (!valid_) return 0;
  return static_cast<float>(height_ - (y - pan_y_)) * (range_.h_max - range_.h_min) /
             static_cast<float>(height_) +
         range_.h_min;
}

std::string AspectText(const PlotTransform& t) {
  if (!t.valid()) return {};
  const DisplayRange& r = t.range();
  // Metres per pixel across over metres per pixel up. An L span of 200 on 800 pixels and an H span
  // of 20 on 400 pixels give 5, shown as "1/   5.000".
  const float aspect = (r.l_max - r.l_min) * static_cast<float>(t.height()) /
                       static_cast<float>(t.width()) / (r.h_max - r.h_min);
  return Format("1/%8.3f", static_cast<double>(aspect));
}

}  // namespace kawax
