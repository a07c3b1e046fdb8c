#pragma once
// Names of the program's own data (its folders, list files, film, list and
// edit records) are matched without regard to letter case, so that a record
// copied from a case-insensitive file system keeps working and a second
// "Evening.ini" never appears beside "evening.ini". User files keep the file
// system's own rules and never go through these routines.

#include <QString>
#include <QStringList>

namespace records {

// The order of every listing the program shows: code units compared in upper
// case first (the order NTFS keeps), then by UTF-16 code unit, so the order
// never depends on readdir.
bool nameLess(const QString& a, const QString& b);
void sortNames(QStringList& names);

// True when a and b are the same name without regard to case (full Unicode
// case folding, so "STRASSE" and "straße" match).
bool sameName(const QString& a, const QString& b);

// The real name of the entry of folder whose name equals name without regard
// to case, or name itself when the folder has none (or does not exist).
// Prefers an exact match when several entries differ only in case.
QString existingName(const QString& folder, const QString& name);

// folder + "/" + existingName(folder, name): the path to read, write or create.
QString dataPath(const QString& folder, const QString& name);

// The regular files of folder whose names end with suffix (without regard to
// case; empty: all), in name order. Entries that are not regular files
// (folders, FIFOs, sockets, devices, dangling links) are left out.
QStringList listFiles(const QString& folder, const QString& suffix = {});

} // namespace records

// The record name of a film: its file name with ".ini" in place of its
// extension ("film.avi" gives "film.ini"); it names the film's records.
QString RecordNameOf(const QString& path);
