#pragma once
// Printing: four sections a page, each a framed plot with its thirteen header values
// and its structure text underneath; the title at the top left and the page number
// at the bottom centre.
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>

#include "session/user_interface.h"
#include "session/view_state.h"
#include "model/document.h"

namespace kawax::view {

// One page for every four sections, rounded up.
int PrintPageCount(int section_count);

// Reloads the overlay slots for a KP, as moving to a section of that KP does.
using OverlayReload = std::function<void(float kp)>;

// Draws page `page` (1-based) into `area` (device units). Walks the sections of the
// page by making each current, and afterwards gives the screen back its section,
// point, display range, pan, zoom and analysis as they were and redraws the view
// through `ui`. Shows no message: the
// caller gives MissingDeepestBedsMessage once before it prints.
void PrintPage(QPainter& painter, const QRect& area, int page, const QString& title,
               Document& document, ViewState& view, UserInterface& ui,
               const OverlayReload& reload_overlays);

}  // namespace kawax::view
