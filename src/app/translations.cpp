#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

namespace {
bool loadOwn(QTranslator& t, const QLocale& locale) {
    // The .qm files are resources of the program (qt_add_translations).
    return t.load(locale, QStringLiteral("kavelo"), QStringLiteral("_"), QStringLiteral(":/i18n"));
}
bool loadQt(QTranslator& t, const QLocale& locale) {
    return t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
} // namespace

bool installTranslations(const QLocale& locale) {
    // Kept for the program's life; replaced as a pair.
    static QTranslator* own = nullptr;
    static QTranslator* qt = nullptr;
    for (QTranslator** t : {&own, &qt}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    auto* mine = new QTranslator;
    if (loadOwn(*mine, locale)) {
        QCoreApplication::installTranslator(mine);
        own = mine;
    } else {
        delete mine;
    }
    auto* base = new QTranslator;
    if (loadQt(*base, locale)) {
        QCoreApplication::installTranslator(base);
        qt = base;
    } else {
        delete base;
    }
    return own != nullptr;
}

EarlyTranslator::EarlyTranslator(const QLocale& locale) {
    // English and C have no files: both loads fail, and every text stays.
    loadOwn(m_own, locale);
    loadQt(m_qt, locale);
}

QString EarlyTranslator::translate(const char* context, const char* source) const {
    for (const QTranslator* t : {&m_own, &m_qt}) {
        const QString s = t->translate(context, source);
        if (!s.isEmpty()) return s;
    }
    return QString::fromUtf8(source);
}

} // namespace app
