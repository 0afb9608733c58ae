// The form's navigation buttons: each click goes to its core function; the six
// press-and-hold buttons take a step when pressed and then, after a short wait,
// one step per tick of a timer that runs until they are released. Pressed and released also come from the space key on a focused button,
// so the keyboard holds them as the mouse does.
#include <QLineEdit>
#include <QPushButton>
#include <utility>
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
  // Enter in the KP or the point-number field jumps as its 飛ぶ button does.
  for (const auto& [field_id, button_id] : {std::pair{1000, 1006}, std::pair{1001, 1009}}) {
    auto* edit = qobject_cast<QLineEdit*>(Control(field_id));
    auto* button = qobject_cast<QPushButton*>(Control(button_id));
    if (edit && button) connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
  }
  for (int id : {1010, 1013, 1025, 1026, 1033, 1034}) {
    auto* button = qobject_cast<QPushButton*>(Control(id));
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
