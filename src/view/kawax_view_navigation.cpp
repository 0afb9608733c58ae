// The form's navigation buttons: each click goes to its core function; the six
// press-and-hold buttons run a timer from press to release whose every tick takes
// one step. Pressed and released also come from the space key on a focused button,
// so the keyboard holds them as the mouse does.
#include <QPushButton>
#include <QTimer>

#include "session/navigation.h"
#include "view/kawax_view.h"

namespace kawax::view {

void CKawaxView::ConnectNavigation() {
  for (int id : {1006, 1007, 1008, 1009, 1011, 1012, 1022, 1023, 1024}) {
    auto* button = qobject_cast<QPushButton*>(Control(id));
    if (!button) continue;
    connect(button, &QPushButton::clicked, this, [this, id] {
      if (!ui_) return;
      ClickNavigationButton(id, document_, view_, *ui_);
      RefreshControls();
    });
  }
  for (int id : {1010, 1013, 1025, 1026, 1033, 1034}) {
    auto* button = qobject_cast<QPushButton*>(Control(id));
    const std::optional<RepeatButton> repeat = RepeatButtonOf(id);
    if (!button || !repeat) continue;
    auto* timer = new QTimer(this);
    timer->setInterval(kRepeatIntervalMs);
    repeat_timers_[id] = timer;
    const RepeatButton which = *repeat;
    connect(timer, &QTimer::timeout, this, [this, which] {
      if (ui_) RepeatTick(document_, view_, *ui_, which);
    });
    connect(button, &QPushButton::pressed, this, [this, timer, which] {
      if (!ui_) return;
      BeginRepeat(view_, which);
      RefreshControls();
      timer->start();
    });
    connect(button, &QPushButton::released, timer, &QTimer::stop);
  }
}

}  // namespace kawax::view
