#pragma once
// Printing: four sections a page, each a framed plot with its thirteen header values
// and its structure text underneath; the title at the top left and the page number
// at the bottom centre.
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>

#include "model/survey.h"
#include "session/overlay.h"
#include "session/view_state.h"

namespace kawax::view {

// One page for every four sections, rounded up.
int PrintPageCount(int section_count);

// Draws page `page` (1-based) into `area` (device units): sections 4 x page - 3 to
// 4 x page, each drawn from its own model (PrintedSectionModel) with the overlays
// `overlays` reads for its KP. Changes neither the survey nor the view, and shows
// no message: the caller gives MissingDeepestBedsMessage once before it prints and
// the overlays' message once after.
void PrintPage(QPainter& painter, const QRect& area, int page, const QString& title,
               const Survey& survey, const ViewState& view, PrintedOverlays& overlays);

}  // namespace kawax::view
