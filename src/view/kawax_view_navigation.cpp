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
  using C = Control;
  for (Control id :
       {C::kGoToKp, C::kNextSection, C::kPreviousSection, C::kGoToPoint, C::kPreviousPoint,
        C::kNextPoint, C::kAdjustMode, C::kAdjustDown, C::kAdjustUp}) {
    auto* button = qobject_cast<QPushButton*>(Widget(id));
    if (!button) continue;
    connect(button, &QPushButton::clicked, this, [this, id] {
      if (!ui_) return;
      ClickNavigationButton(id, document_, view_, *ui_);
      RefreshControls();
    });
  }
  for (Control id :
       {C::kPointBack, C::kPointForward, C::kPanUp, C::kPanDown, C::kPanBack, C::kPanForward}) {
    auto* button = qobject_cast<QPushButton*>(Widget(id));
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
