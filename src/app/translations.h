#pragma once
// The program's texts in the user's language: Kavelo's own translations
// (built into the program) and Qt's for its standard dialogs, chosen from
// the locale (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG). English, C and
// languages without a translation keep the program's own English texts.

#include <QLocale>

namespace app {

// Installs the translators for locale on the running application; a second
// call replaces the first one's. Returns true when Kavelo's own texts are
// translated for that locale.
bool installTranslations(const QLocale& locale = QLocale::system());

} // namespace app
