#pragma once
// The program's icons: the desktop theme's where it has them, else the ones built
// into the program.
#include <QIcon>

namespace kawax::ui {

// The application icon (icon 128): the main window, the about box, the uniform
// flow dialog.
QIcon ApplicationIcon();

// The printer of the toolbar's print button.
QIcon PrintIcon();

}  // namespace kawax::ui
