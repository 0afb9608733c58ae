// A window opened beside the main window stays on the screen: right of it, left
// of it, or against the screen's edge when neither side has room.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace kawax::ui {
namespace {

TEST(WindowPlacement, BesideTheMainWindowAndAlwaysOnTheScreen) {
  const QRect screen(0, 0, 1920, 1040);
  const QSize profile(900, 520);
  const struct {
    const char* what;
    QRect main;
    QPoint at;
  } cases[] = {
      {"room on the right", QRect(0, 0, 1000, 700), QPoint(1008, 0)},
      {"room on the left only", QRect(1000, 100, 900, 700), QPoint(92, 100)},
      {"maximised: over it, at the right edge", QRect(0, 0, 1920, 1040), QPoint(1020, 0)},
      {"low on the screen: lifted", QRect(100, 800, 800, 200), QPoint(908, 520)},
  };
  for (const auto& c : cases) {
    const QPoint at = PlaceBeside(c.main, profile, screen);
    EXPECT_EQ(at, c.at) << c.what;
    EXPECT_TRUE(screen.contains(QRect(at, profile))) << c.what;
  }
  // A second screen to the right of the first: the window goes on the main window's.
  const QRect right_screen(1920, 0, 1280, 1024);
  EXPECT_EQ(PlaceBeside(QRect(2000, 50, 1100, 700), profile, right_screen), QPoint(2300, 50));
  // A window larger than the screen keeps its top-left corner on it.
  EXPECT_EQ(PlaceBeside(QRect(0, 0, 800, 600), QSize(3000, 2000), screen), QPoint(0, 0));
}

}  // namespace
}  // namespace kawax::ui
