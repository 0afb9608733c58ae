#pragma once
// What the user types goes into cp932 files and messages: a character cp932 has no
// form for would turn into '?' unseen, so it is named to the user instead.
class QLineEdit;
class QWidget;

namespace kawax::view {

// True when every character of `edit` has a cp932 form; otherwise tells the user
// which one has none (its code point), puts the focus on `edit` and returns false.
bool TypedTextFitsCp932(QLineEdit* edit, QWidget* parent);

}  // namespace kawax::view
