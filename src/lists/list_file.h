#pragma once
// The playlist file: a magic word, the entry count, the loudness block, the
// path lengths, one mark per entry, then the UTF-16LE paths back to back.
// Load, keep and write-loudness work on plain contents (lists/list_state.h
// bridges them to the player state's in-memory list).

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace lists {

inline constexpr uint32_t ListMagic = 0x674B6EE9u;
inline constexpr int MaxEntries = 1000;
inline constexpr int MaxPathUnits = 1000;
inline constexpr qint64 LoudnessOffset = 8;

struct ListEntry {
    QString path;
    int32_t loudness = 0; // 0 none stored, else -5000..-1 hundredths of a decibel
    char mark = '0';      // '0' plain, '1' play as an edited film
    bool operator==(const ListEntry&) const = default;
};

struct ListContents {
    uint32_t signature = ListMagic;
    QList<ListEntry> entries;
};

// The file's bytes. Entries beyond 1000 and paths over 1000 code units cannot
// be stored; callers never hold them (the list operations refuse them).
QByteArray encodeList(const ListContents& list);
// nullopt for anything that is not a well-formed list: another magic, a count
// outside 1..1000, a path length odd or outside 2..2000, a mark other than
// '0'/'1', or fewer bytes than the fields need.
std::optional<ListContents> decodeList(QByteArrayView bytes);

enum class ListFileStatus { Ok, NotAList, Failed };
struct ListFileResult {
    ListFileStatus status = ListFileStatus::Ok;
    QString error; // the platform's text when Failed
    bool ok() const { return status == ListFileStatus::Ok; }
};

// Replaces into with the file's list; a refused or unreadable file leaves
// into as it was.
ListFileResult loadList(const QString& path, ListContents& into);
// Writes the whole list over an existing file (NotAList when no file is
// there), through the safe replace.
ListFileResult keepList(const QString& path, const ListContents& list);
// Writes a new list of the given paths (loudness 0, marks '0') at path.
ListFileResult createListFile(const QString& path, const QStringList& files);
// Writes the entries' loudness at offset 8 of the existing file, leaving the
// rest untouched. Refused (NotAList, nothing written) unless the file is a
// well-formed list whose entries are the list's paths, in the same order.
ListFileResult writeListLoudness(const QString& path, const ListContents& list);

// The line a list window shows for an entry.
QString displayLine(const QString& path, char mark, bool fullName);
// A typed list name that can become a file name inside the list folder: not
// empty, not "." or "..", no path separator, NUL, line feed or carriage return.
bool isValidListName(const QString& name);

} // namespace lists
