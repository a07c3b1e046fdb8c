#include "records/names.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace records {

namespace {

// Full case folding (QString::toCaseFolded folds one code unit to one; the
// few multi-letter folds such as U+00DF are added by hand).
QString folded(const QString& s) {
    QString out = s.toCaseFolded();
    out.replace(QChar(0x00DF), QStringLiteral("ss"));
    out.replace(QChar(0x1E9E), QStringLiteral("ss"));
    return out;
}

} // namespace

bool nameLess(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void sortNames(QStringList& names) { std::sort(names.begin(), names.end(), nameLess); }

bool sameName(const QString& a, const QString& b) {
    return a == b || folded(a) == folded(b);
}

QString existingName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name))) return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::NoSort);
    QStringList matches;
    for (const QString& e : entries)
        if (sameName(e, name)) matches << e;
    if (matches.isEmpty()) return name;
    sortNames(matches);
    return matches.first();
}

QString dataPath(const QString& folder, const QString& name) {
    return folder + u'/' + existingName(folder, name);
}

QStringList listFiles(const QString& folder, const QString& suffix) {
    const QDir dir(folder);
    QStringList names;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& e : entries) {
        if (!suffix.isEmpty() && !e.endsWith(suffix, Qt::CaseInsensitive)) continue;
        const QFileInfo fi(dir.filePath(e));
        if (fi.isFile()) names << e; // regular files (or links to them) only
    }
    sortNames(names);
    return names;
}

} // namespace records
