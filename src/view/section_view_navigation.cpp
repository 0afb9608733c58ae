// The form's navigation buttons: each click goes to its core function; the six
// press-and-hold buttons take a step when pressed and then, after a short wait,
// one step per tick of a timer that runs until they are released. Pressed and released also come from the space key on a focused button,
// so the keyboard holds them as the mouse does.
#include <QLineEdit>
#include <QPushButton>
#include <utility>
#include <QTimer>

#include "session/navigation.h"
#include "view/section_view.h"

namespace kawax::view {

void SectionView::ConnectNavigation() {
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
  // Enter in the KP or the point-number field jumps as its 飛ぶ button does.
  for (const auto& [field_id, button_id] :
       {std::pair{C::kKp, C::kGoToKp}, std::pair{C::kPointNumber, C::kGoToPoint}}) {
    auto* edit = qobject_cast<QLineEdit*>(Widget(field_id));
    auto* button = qobject_cast<QPushButton*>(Widget(button_id));
    if (edit && button) connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
  }
  for (Control id :
       {C::kPointBack, C::kPointForward, C::kPanUp, C::kPanDown, C::kPanBack, C::kPanForward}) {
    auto* button = qobject_cast<QPushButton*>(Widget(id));
    const std::optional<RepeatButton> repeat = RepeatButtonOf(id);
    if (!button || !repeat) continue;
    auto* timer = new QTimer(this);
    repeat_timers_[id] = timer;
    const RepeatButton which = *repeat;
    connect(timer, &QTimer::timeout, this, [this, timer, which] {
      timer->setInterval(kRepeatIntervalMs);  // after the first wait, the steady rate
      if (ui_) RepeatTick(document_, view_, *ui_, which);
    });
    connect(button, &QPushButton::pressed, this, [this, timer, which] {
      if (!ui_) return;
      BeginRepeat(view_, which);
      RefreshControls();
      RepeatTick(document_, view_, *ui_, which);
      timer->start(kRepeatDelayMs);
    });
    connect(button, &QPushButton::released, timer, &QTimer::stop);
  }
}

}  // namespace kawax::view
