#include "ui/window_placement.h"

#include <algorithm>

namespace kawax::ui {

QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& screen) {
  constexpr int kGap = 8;
  int x = 0;
  if (main.right() + kGap + size.width() <= screen.right() + 1) {
    x = main.right() + 1 + kGap;
  } else if (main.left() - kGap - size.width() >= screen.left()) {
    x = main.left() - kGap - size.width();
  } else {
    x = screen.right() + 1 - size.width();
  }
  int y = main.top();
  // Inside the screen; a window larger than the screen keeps its top-left corner on it.
  x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
  y = std::max(screen.top(), std::min(y, screen.bottom() + 1 - size.height()));
  return {x, y};
}

}  // namespace kawax::ui
