#include "records/names.h"

#include "platform/file_names.h"
#include "platform/locations.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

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
    // Code unit by code unit in upper case, as NTFS orders a folder: "_x"
    // comes after "C" (folding to lower case would put it before "a").
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ua = a[i].toUpper().unicode(), ub = b[i].toUpper().unicode();
        if (ua != ub) return ua < ub;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

void sortNames(QStringList& names) {
    // Each name is upper-cased once, into one block of memory, not at every
    // comparison: a folder of 50 000 names then sorts by plain code-unit
    // comparisons of nearby keys. (key, name) in that order is the order of
    // nameLess.
    struct Keyed {
        qsizetype offset, length, index;
    };
    std::vector<char16_t> keys;
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        keyed.push_back({qsizetype(keys.size()), name.size(), i});
        for (QChar c : name)
            keys.push_back(c.toUpper().unicode());
    }
    const auto key = [&keys](const Keyed& k) {
        return QStringView(keys.data() + k.offset, k.length);
    };
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int byKey = key(a).compare(key(b));
        return byKey != 0 ? byKey < 0 : names.at(a.index) < names.at(b.index);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed& k : keyed)
        sorted.push_back(std::move(names[k.index]));
    names = std::move(sorted);
}

bool sameName(const QString& a, const QString& b) {
    return a == b || folded(a) == folded(b);
}

QString existingName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (platform::fileExists(dir.filePath(name))) return name;
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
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
        // Regular files (or links to them) only: a FIFO is never read as a record.
        if (platform::isRegularFile(dir.filePath(e))) names << e;
    }
    sortNames(names);
    return names;
}

} // namespace records

QString RecordNameOf(const QString& path) {
    const QFileInfo info(path);
    QString name = (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) +
                   QStringLiteral(".ini");
    // An address is named by all of it after the scheme: the last part alone
    // ("index.m3u8", "watch?v=...") is shared by many streams. The folder
    // signs become spaces and the name keeps within a file name's length.
    if (platform::isAddress(path))
        name = path.section(QStringLiteral("://"), 1).replace(u'/', u' ').left(160).trimmed() +
               QStringLiteral(".ini");
    // The record's name is listed as one line and stored as UTF-8: a line
    // break would split it and a byte that is not UTF-8 (kept as a lone
    // surrogate) would not come back from the listing. Such characters
    // become U+FFFD; the record itself keeps the film's whole path.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < name.size() &&
                          QChar::isLowSurrogate(name[i + 1].unicode());
        if (pair) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != u'\t') || c == 0x7f || c == 0x2028 || c == 0x2029 ||
            QChar::isSurrogate(c))
            name[i] = QChar::ReplacementCharacter;
    }
    return name;
}
