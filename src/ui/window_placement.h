#pragma once
// Where a window opened beside the main window goes, so that it is seen whole
// whatever the main window's size and place on the screen.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kawax::ui {

// The top-left corner for a window of `size` beside `main`
// (frame geometry) on a screen whose usable area is `screen`: to the right of the
// main window when it fits there, else to its left, else against the right edge of
// the screen, over the main window. Always inside the screen as far as the window
// fits in it.
QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& screen);

}  // namespace kawax::ui
