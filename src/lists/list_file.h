#pragma once
// The playlist file: a magic word, the entry count, the loudness block, the
// path lengths, one mark per entry, then the UTF-16LE paths back to back.
// Load, keep and write-loudness work on the in-memory list of the player state.

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

struct PlayerState;

namespace lists {

inline constexpr uint32_t ListMagic = 0x674B6EE9u;
inline constexpr int MaxEntries = 1000;
inline constexpr int MaxPathUnits = 1000;
inline constexpr qint64 LoudnessOffset = 8;

inline QString NotAListText() {
    return QCoreApplication::translate("lists", "This file is not the list of video");
}
inline QString LoudnessStoredText() {
    return QCoreApplication::translate("lists", "THE LEVEL OF LOUDNESS IS ESTABLISHED");
}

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

// The in-memory list (ListSignature, ListCount, the four per-entry arrays).
ListContents listFromState(const PlayerState& s);
void listToState(const ListContents& list, PlayerState& s);

enum class ListFileStatus { Ok, NotAList, Failed };
struct ListFileResult {
    ListFileStatus status = ListFileStatus::Ok;
    QString error; // the platform's text when Failed
    bool ok() const { return status == ListFileStatus::Ok; }
};

// Replaces the in-memory list with the file's; a refused or unreadable file
// leaves memory as it was. ListFilePath and StopListName are the caller's.
ListFileResult loadList(const QString& path, PlayerState& s);
// Writes the whole in-memory list over an existing file (NotAList when no
// file is there), through the safe replace.
ListFileResult keepList(const QString& path, const PlayerState& s);
// Writes a new list of the given paths (loudness 0, marks '0') at path.
ListFileResult createListFile(const QString& path, const QStringList& files);
// Writes ListLoudness[1..ListCount] at offset 8 of the existing file, leaving
// the rest untouched. Refused (NotAList, nothing written) unless the file is a
// well-formed list whose entries are the paths in memory, in the same order.
ListFileResult writeListLoudness(const QString& path, const PlayerState& s);

// The line a list window shows for an entry.
QString displayLine(const QString& path, char mark, bool fullName);
// A typed list name that can become a file name inside the list folder: not
// empty, not "." or "..", no path separator, NUL, line feed or carriage return.
bool isValidListName(const QString& name);

} // namespace lists
