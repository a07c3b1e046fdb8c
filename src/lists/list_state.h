#pragma once
// The player state's in-memory list (ListSignature, ListCount, the four
// per-entry arrays, indexed from 1) as plain contents, and the list file
// operations on it.

#include "lists/list_file.h"

struct PlayerState;

namespace lists {

ListContents listFromState(const PlayerState& s);
void listToState(const ListContents& list, PlayerState& s);

// Replaces the in-memory list with the file's; a refused or unreadable file
// leaves memory as it was. ListFilePath and StopListName are the caller's.
ListFileResult loadList(const QString& path, PlayerState& s);
// Writes the whole in-memory list over an existing file.
ListFileResult keepList(const QString& path, const PlayerState& s);
// Writes ListLoudness[1..ListCount] into the existing file (see the plain one).
ListFileResult writeListLoudness(const QString& path, const PlayerState& s);

} // namespace lists
