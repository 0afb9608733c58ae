// A window opened beside the main window stays on the screen and off the form's
// controls: right of it, left of it, below it, beside it once the main window has
// moved to the screen's edge, or over the plot alone.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace kawax::ui {
namespace {

TEST(WindowPlacement, BesideTheMainWindowOnTheScreenAndOffTheControls) {
  const QSize profile(900, 520);
  const QRect full_hd(0, 0, 1920, 1040), laptop(0, 0, 1366, 740);
  const struct {
    const char* what;
    QRect screen;
    QRect main;
    QRect window;
    std::optional<QPoint> main_move_to;
  } cases[] = {
      {"room on the right", full_hd, QRect(0, 0, 1000, 700), QRect(1008, 0, 900, 520), {}},
      {"room on the left only", full_hd, QRect(1000, 100, 900, 700), QRect(92, 100, 900, 520), {}},
      {"low on the screen: lifted",
       full_hd,
       QRect(100, 800, 800, 200),
       QRect(908, 520, 900, 520),
       {}},
      {"a short main window on a laptop: below it",
       laptop,
       QRect(100, 0, 1000, 400),
       QRect(100, 408, 900, 332),
       {}},
      {"a laptop: the main window to the left edge, the window narrowed beside it", laptop,
       QRect(183, 20, 1000, 700), QRect(1008, 20, 358, 520), QPoint(0, 20)},
      // Over the plot alone (its rectangle), no larger than it.
      {"maximised", full_hd, full_hd, QRect(20, 180, 900, 360), {}},
  };
  const QRect plot_of_maximised(20, 180, 1860, 360);
  for (const auto& c : cases) {
    const Placement p = PlaceBeside(c.main, profile, c.screen, plot_of_maximised);
    EXPECT_EQ(p.window, c.window) << c.what;
    EXPECT_EQ(p.main_move_to, c.main_move_to) << c.what;
    EXPECT_TRUE(c.screen.contains(p.window)) << c.what;
    // The main window where it ends up is not covered, unless only its plot is.
    const QRect main = p.main_move_to ? QRect(*p.main_move_to, c.main.size()) : c.main;
    if (!plot_of_maximised.contains(p.window)) {
      EXPECT_FALSE(main.intersects(p.window)) << c.what;
    }
  }
  // A second screen to the right of the first: the window goes on the main window's.
  const QRect right_screen(1920, 0, 1280, 1024);
  EXPECT_EQ(PlaceBeside(QRect(2000, 50, 1100, 700), profile, right_screen, QRect()).window,
            QRect(2000, 758, 900, 266));
}

}  // namespace
}  // namespace kawax::ui
