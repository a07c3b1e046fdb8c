/*
 * Finds a film's record by listing the folder once, collecting the entries whose names fit the
 * numbering and comparing the path stored in each file with the film's. Building a numbered name
 * and reading the number back must agree on the format: a name the reader missed would be lost to
 * its film and its number handed out again.
 */
#include "records/film_records.h"

#include "platform/file_names.h"
#include "records/names.h"
#include "records/safe_file.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <vector>

namespace records {

namespace {
const QLatin1StringView Ini(".ini");

// "x.ini" as "x" and ".ini"; a name of another ending keeps it whole as the stem.
std::pair<QStringView, QStringView> split(const QString& recordName) {
    // The returned views point into recordName, so that string has to outlive them. A bare ".ini"
    // counts as a stem without a suffix.
    if (recordName.endsWith(Ini, Qt::CaseInsensitive) && recordName.size() > Ini.size())
        return {QStringView(recordName).chopped(Ini.size()),
                QStringView(recordName).right(Ini.size())};
    return {QStringView(recordName), QStringView()};
}
} // namespace

QString numberedRecordName(const QString& recordName, int k) {
    if (k <= 1) return recordName;
    const auto [stem, suffix] = split(recordName);
    return stem.toString() + QStringLiteral(" (") + QString::number(k) + u')' + suffix.toString();
}

int recordNameNumber(const QString& recordName, const QString& name) {
    if (sameName(name, recordName)) return 1;
    const auto [stem, suffix] = split(recordName);
    QStringView rest(name);
    if (!suffix.isEmpty()) {
        if (!rest.endsWith(suffix, Qt::CaseInsensitive)) return 0;
        rest.chop(suffix.size());
    }
    if (!rest.endsWith(u')')) return 0;
    const qsizetype open = rest.lastIndexOf(QStringLiteral(" ("));
    if (open < 0) return 0;
    // The closing bracket lies behind the " (", so this length is never negative. For "X (12).INI"
    // against "x.ini", rest is "X (12)", open is 1 and sliced(3, 2) gives "12".
    const QStringView digits = rest.sliced(open + 2, rest.size() - open - 3);
    // Plain decimal numbers from 2 on, as numberedRecordName writes them.
    if (digits.isEmpty() || digits.size() > 9 || digits.front() == u'0') return 0;
    for (QChar c : digits)
        if (c < u'0' || c > u'9') return 0;
    // At most nine digits always fit an int. "x (1).ini" is refused below, since number 1 belongs
    // to the plain name.
    const int k = digits.toInt();
    if (k < 2 || !sameName(rest.left(open).toString(), stem.toString())) return 0;
    return k;
}

FilmRecord findFilmRecord(const QString& folder, const QString& recordName, const QString& film,
                          const FilmRecordRule& rule) {
    // One listing: a name in another letter case, or a number after a gap,
    // is found as well as the plain name.
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    struct Candidate {
        int k;
        QString name;
    };
    std::vector<Candidate> candidates;
    QSet<int> taken;
    for (const QString& e : entries) {
        if (const int k = recordNameNumber(recordName, e)) {
            candidates.push_back({k, e});
            taken.insert(k);
        }
    }
    // Names that differ only in letter case can share a number on some file systems; the name then
    // settles the order, as the listing itself is unsorted.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.k != b.k ? a.k < b.k : nameLess(a.name, b.name);
    });
    FilmRecord r;
    if (!film.isEmpty()) {
        for (const Candidate& c : candidates) {
            const QString path = folder + u'/' + c.name;
            if (!platform::isRegularFile(path)) continue;
            const auto head = readFileHead(path, rule.headBytes);
            const auto stored = head ? rule.storedPath(*head) : std::nullopt;
            if (stored && *stored == film) {
                r.own = path;
                return r;
            }
        }
    }
    // Folders and unreadable files hold their numbers too, though the search passed over them.
    // With 1, 2 and 4 taken, the new record gets 3.
    int k = 1;
    while (taken.contains(k))
        ++k;
    r.newPath = folder + u'/' + numberedRecordName(recordName, k);
    return r;
}

} // namespace records
