#pragma once
// Where a window opened beside the main window goes, so that it is seen whole
// whatever the main window's size and place on the screen, and never covers the
// controls of the form.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace kawax::ui {

struct Placement {
  QRect window;                        // the window's frame geometry
  std::optional<QPoint> main_move_to;  // where the main window moves to make room
};

// A window wanting `size` beside `main` (frame geometry) on a screen whose usable
// area is `screen`, the form's plot at `plot` (screen coordinates), in this order:
// - to the right of the main window, or to its left, when it fits there whole;
// - below it, as high as the room there, when at least kLeastHeight is free;
// - to its right, the main window moved against the screen's left edge, as wide as
//   the room then, when that is at least kLeastWidth;
// - else (a main window as large as the screen) over the plot and no larger, so
//   that the fields and buttons stay free.
// Always inside the screen as far as the window fits in it.
inline constexpr int kLeastWidth = 320, kLeastHeight = 240;
Placement PlaceBeside(const QRect& main, const QSize& size, const QRect& screen, const QRect& plot);

}  // namespace kawax::ui
