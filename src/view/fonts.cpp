/*
 * Registers Qt font substitutions from the Windows Japanese family names, in both full-width and
 * ASCII spellings, to IPA family names. It also builds the four fonts the forms, fields, result
 * window and plot use. Each of these fonts asks for a Windows name and reaches an IPA font through
 * those substitutions.
 */
#include "view/fonts.h"

#include <QStringList>

namespace kawax::view {

void InstallFontSubstitutions() {
  // Each name gets two candidates, the Latin and the Japanese spelling of the IPA family, so
  // either registered name matches.
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
  QFont::insertSubstitutions(QStringLiteral("MS PGothic"),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                             {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")});
  QFont::insertSubstitutions(QStringLiteral("MS Gothic"),
                             {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")});
  QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"),
                             {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")});
  QFont::insertSubstitutions(QStringLiteral("MS Mincho"),
                             {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")});
  // The generic dialog font name goes to the proportional gothic, like ＭＳ Ｐゴシック.
  QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg"),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
}

QFont FormFont() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPointSize(9);
  return font;
}

QFont FieldFont() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(11);
  // A stretch of 90 draws the glyphs at ninety percent of their normal width.
  font.setStretch(90);
  return font;
}

QFont FixedFont() {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPointSize(9);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

QFont PlotFont() {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPixelSize(12);
  // Crisp text in the plot's own colours, as a screen device context writes it.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace kawax::view
