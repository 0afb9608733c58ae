#pragma once
// The display range of the plot and the transform from the L-H plane to pixels.
#include <string>

#include "session/view_state.h"
#include "model/survey.h"

namespace kawax {

// Computes the display range of the current section for the view's scale mode,
// writes it back into the scale settings, and resets the current point (the last
// legend-1 point, else point 1), the pan offset, the adjust step and mode and the
// zoom state.
void ResetDisplayRange(const Survey& survey, ViewState& view);

// The display range `section` gets when it becomes current under the plot's scale
// mode and settings; changes nothing. The screen, the batch tool and the printed
// pages all lay out a section with it.
DisplayRange SectionDisplayRange(const Section& section, const PlotState& plot);

// The L part of the display range for the scale mode, from the stored L of the
// section's end points, into `range`; shared by the range and the zoom toggle.
void SetLRangeOfScaleMode(const Section& section, const PlotState& plot, DisplayRange& range);
// The same into the view's display range.
void SetLRangeOfScaleMode(const Section& section, ViewState& view);

// Point k of `section`, just edited, stays in the picture: where it lies outside
// the display range, the range widens to hold it with a twentieth of the range to
// spare; the scale settings, which the next section is laid out with, stay.
void KeepPointInRange(const Section& section, int k, ViewState& view);

// Maps stored L and H of a section onto a picture of w x h pixels.
class PlotTransform {
 public:
  PlotTransform(const DisplayRange& range, int width, int height, int pan_x, int pan_y);

  // False when the range or the picture has no width or height (one point, a flat
  // section, manual lengths of 0): nothing meaningful can be drawn then.
  bool valid() const { return valid_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const DisplayRange& range() const { return range_; }

  // Pixel of a transformed L / of a height; truncated toward zero.
  int X(float transformed_l) const;
  int Y(float h) const;
  // Pixel x of point k of `section`, with the section's L scale and offset.
  int PointX(const Section& section, int k) const { return X(section.TransformedL(k)); }

  // Vertical extent of the range, for the marks drawn relative to it.
  float HeightSpan() const { return range_.h_max - range_.h_min; }

  // Inverse transform, for the mouse: transformed L and H at a pixel.
  float LAt(int x) const;
  float HAt(int y) const;

 private:
  DisplayRange range_;
  int width_, height_, pan_x_, pan_y_;
  bool valid_;
};

// (L max - L min) x h / w / (H max - H min); the aspect value shown as "1/%8.3f".
// Empty text when the transform is not valid.
std::string AspectText(const PlotTransform& transform);

}  // namespace kawax
