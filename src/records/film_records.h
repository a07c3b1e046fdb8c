#pragma once
// Which file of a record folder (stop records, edit records, track choices)
// belongs to a film.
//
// A record is named after the film's file name ("Episode 01.ini"), so films
// of one name in different folders, or with other extensions, would meet at
// one name. Every such record holds its film's full path, and that path, not
// the name, says whose it is:
//
// - The names of a record name "x.ini" are "x.ini", then "x (2).ini",
//   "x (3).ini", ... (numbers from 2, no leading zeros, letter case ignored).
// - A film's record is the first file of those names, by number, whose
//   stored path equals the film's path exactly. A record of an earlier build
//   (always the plain name) is found the same way.
// - A film without a record writes a new one under the lowest of those names
//   that nothing in the folder takes (a file of another film, a record that
//   cannot be read, anything else of that name): no record of another film is
//   ever read, replaced or deleted as this film's.
//
// Readers look at every number, so a gap left by a deleted record hides no
// later one.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace records {

// The k-th name of recordName ("x.ini"): recordName itself for k = 1, else
// "x (k).ini".
QString numberedRecordName(const QString& recordName, int k);

// The number k for which name is the k-th name of recordName, letter case
// ignored; 0 when it is none of them.
int recordNameNumber(const QString& recordName, const QString& name);

// Reads the film path a record's first bytes hold; nullopt when they hold none.
using StoredFilmPath = std::optional<QString> (*)(QByteArrayView head);

struct FilmRecordRule {
    StoredFilmPath storedPath;
    qint64 headBytes; // how many first bytes storedPath needs at most
};

struct FilmRecord {
    QString own;     // path of the film's record; empty when it has none
    QString newPath; // where a first record of the film goes (own empty only)
    QString path() const { return own.isEmpty() ? newPath : own; }
};

// The record of film among the names of recordName in folder. An empty film
// path owns no record (own stays empty).
FilmRecord findFilmRecord(const QString& folder, const QString& recordName, const QString& film,
                          const FilmRecordRule& rule);

} // namespace records
