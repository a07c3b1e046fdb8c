#pragma once
// The program's texts in the user's language: Kavelo's own translations
// (built into the program) and Qt's for its standard dialogs, chosen from
// the locale (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG). English, C and
// languages without a translation keep the program's own English texts.

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace app {

// Installs the translators for locale on the running application; a second
// call replaces the first one's. Returns true when Kavelo's own texts are
// translated for that locale.
bool installTranslations(const QLocale& locale = QLocale::system());

// The same translations for what the program says before its application
// object exists (the command line's help and errors), when
// QCoreApplication::translate has no translators to ask yet.
class EarlyTranslator {
public:
    explicit EarlyTranslator(const QLocale& locale = QLocale::system());
    // Kavelo's translation, else Qt's, else source itself.
    QString translate(const char* context, const char* source) const;

private:
    QTranslator m_own, m_qt;
};

} // namespace app
