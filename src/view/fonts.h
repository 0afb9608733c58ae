#pragma once
// The fonts the forms and prints ask for by their Windows names, mapped onto the
// IPA fonts that are installed with the program.
#include <QFont>

namespace kawax::view {

// Registers the substitutions ＭＳ Ｐゴシック -> IPA P Gothic, ＭＳ ゴシック -> IPA Gothic,
// ＭＳ 明朝 -> IPA Mincho (and the ASCII spellings). Call once after the application
// object exists; calling again does no harm.
void InstallFontSubstitutions();

// The form's proportional font (ＭＳ Ｐゴシック 9 pt).
QFont FormFont();
// The font of the form's fields: the form font a pixel smaller and slightly
// condensed, so that eight digits fit the narrow fields. (The fixed-pitch IPA font
// would fit too, but at this size its decimal point reads as a comma.)
QFont FieldFont();
// The fixed-pitch font of the result window (ＭＳ ゴシック 9 pt).
QFont FixedFont();
// The font of the plot's labels.
QFont PlotFont();

}  // namespace kawax::view
