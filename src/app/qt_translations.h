#pragma once
// Qt's own texts (the file, print, page set-up and print preview dialogs, the
// buttons of message boxes) in Japanese, as every text of the program is.
class QCoreApplication;

namespace kawax::app {

// Loads Qt's translations for the system locale and, when that is not Japanese,
// Japanese on top of them, so that Japanese wins wherever it has a text. Returns
// whether the Japanese texts were found (Debian's qt6-translations-l10n).
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace kawax::app
