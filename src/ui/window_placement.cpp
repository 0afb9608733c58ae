/*
 * Computes where a side window goes from the main window's frame, the screen's usable area and the
 * plot, trying each placement in turn and clamping the result onto the screen.
 */
#include "ui/window_placement.h"

#include <algorithm>

namespace kawax::ui {
namespace {

constexpr int kGap = 8;

// `rect` moved inside `screen`; a rectangle larger than the screen keeps its
// top-left corner on it.
QRect Inside(QRect rect, const QRect& screen) {
  // Example: on a screen from x 0 to 1919, a 500-wide rect at left 1600 gets min(1600, 1420) =
  // 1420; the max wins only for a rect wider than the screen.
  const int x = std::max(screen.left(), std::min(rect.left(), screen.right() + 1 - rect.width()));
  const int y = std::max(screen.top(), std::min(rect.top(), screen.bottom() + 1 - rect.height()));
  rect.moveTopLeft({x, y});
  return rect;
}

}  // namespace

Placement PlaceBeside(const QRect& main, const QSize& size, const QRect& screen,
                      const QRect& plot) {
  // Rooms exclude the gap: with the screen's right at 1919 and the main window's at 1199,
  // right_room is 712, so a 700-wide window starts at 1208.
  const int right_room = screen.right() - main.right() - kGap;
  const int left_room = main.left() - kGap - screen.left();
  const int below_room = screen.bottom() - main.bottom() - kGap;
  if (size.width() <= right_room) {
    return {Inside(QRect(QPoint(main.right() + 1 + kGap, main.top()), size), screen), {}};
  }
  if (size.width() <= left_room) {
    return {Inside(QRect(QPoint(main.left() - kGap - size.width(), main.top()), size), screen), {}};
  }
  if (below_room >= kLeastHeight) {
    const QSize fitted(std::min(size.width(), screen.width()), std::min(size.height(), below_room));
    return {Inside(QRect(QPoint(main.left(), main.bottom() + 1 + kGap), fitted), screen), {}};
  }
  // The room the main window would leave once moved against the screen's left edge, which main_at
  // reports to the caller.
  const int room_beside = screen.width() - main.width() - kGap;
  if (room_beside >= kLeastWidth) {
    const QSize fitted(std::min(size.width(), room_beside),
                       std::min(size.height(), screen.height()));
    const QPoint main_at(screen.left(), main.top());
    return {Inside(QRect(QPoint(screen.left() + main.width() + kGap, main.top()), fitted), screen),
            main_at};
  }
  const QRect over = plot.intersected(screen);
  const QSize fitted(std::min(size.width(), over.width()), std::min(size.height(), over.height()));
  return {Inside(QRect(over.topLeft(), fitted), screen), {}};
}

}  // namespace kawax::ui
