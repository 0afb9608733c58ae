#pragma once
// The cross-section plot: the picture of a section with its legend marks, division
// boundaries and tree lines, the overlay sections, and on the screen the
// current-point ring and the area polygon. It draws a PlotModel and nothing else:
// the form view draws the screen's model into its off-screen picture, the batch
// tool into a PNG, and printing draws each printed section's model on its page.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "session/plot_model.h"
#include "session/view_state.h"
#include "model/survey.h"

namespace kawax::view {

inline const QColor kPlotBackground(224, 224, 224);
inline const QColor kGroundPen(0, 0, 255);
inline const QColor kMarkPen(0, 255, 0);
inline const QColor kOverlayPen(255, 0, 0);

// Draws `model` into `area` of `painter` (frame, grey fill and everything on it)
// in the painter's current font.
void DrawSectionPlot(QPainter& painter, const QRect& area, const PlotModel& model);

// Draws the current section of `view` as the screen shows it (ScreenPlotModel) into
// the whole of `image`.
void DrawSectionPlot(QImage& image, const Survey& survey, const ViewState& view);

// A new picture of width x height with the plot drawn into it.
QImage RenderSectionPlot(const Survey& survey, const ViewState& view, int width, int height);

}  // namespace kawax::view
