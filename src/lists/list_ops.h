#pragma once
// Edits of the in-memory list. ListFiles, ListNameBytes, ListLoudness and
// ListMarks always move together, so index i names the same entry in each.
// Entries are numbered from 1, as in the player state.

#include <QString>

struct PlayerState;

namespace lists {

// Inserts a new entry (loudness 0, mark '0') so that it becomes entry index
// (1..ListCount+1; ListCount+1 appends). False, and nothing changed, when the
// list is full, the index is outside that range, or the path is longer than a
// list file can hold.
bool insertEntry(PlayerState& s, int index, const QString& path);
// Removes entry index (1..ListCount). False when out of range.
bool removeEntry(PlayerState& s, int index);
// Moves entry from to position to (both 1..ListCount); the entries between
// shift by one. False when out of range.
bool moveEntry(PlayerState& s, int from, int to);
// Any entry with a stored loudness (below 0).
bool hasStoredLoudness(const PlayerState& s);

} // namespace lists
