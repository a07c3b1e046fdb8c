/*
 * Copies the list between the player state's parallel arrays and plain contents, so that the file
 * operations need not know the state. Reading goes through a local copy that reaches the state
 * only after success; writing starts from a snapshot of the state.
 */
#include "lists/list_state.h"

#include "app/player_state.h"

namespace lists {

ListContents listFromState(const PlayerState& s) {
    ListContents list;
    list.signature = s.ListSignature;
    const int count = qBound(0, s.ListCount, MaxEntries);
    list.entries.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // ListMarks counts from 0, the other arrays from 1. A missing mark reads as plain.
        const char mark = i - 1 < s.ListMarks.size() ? s.ListMarks[i - 1] : '0';
        list.entries.append({s.ListFiles[i], s.ListLoudness[i], mark});
    }
    return list;
}

void listToState(const ListContents& list, PlayerState& s) {
    const int count = int(qMin<qsizetype>(list.entries.size(), MaxEntries));
    s.ListMarks.clear();
    // Runs over all 1000 slots, not just the used ones, so the tail is cleared too.
    for (int i = 1; i <= MaxEntries; ++i) {
        if (i <= count) {
            const ListEntry& e = list.entries[i - 1];
            s.ListFiles[i] = e.path;
            s.ListNameBytes[i] = int(2 * e.path.size());
            s.ListLoudness[i] = e.loudness;
            s.ListMarks.append(e.mark);
        } else {
            // Nothing of an earlier, longer list stays behind.
            s.ListFiles[i].clear();
            s.ListNameBytes[i] = 0;
            s.ListLoudness[i] = 0;
        }
    }
    s.ListCount = count;
    s.ListSignature = list.signature;
}

ListFileResult loadList(const QString& path, PlayerState& s) {
    ListContents list;
    const ListFileResult r = loadList(path, list);
    if (r.ok()) listToState(list, s);
    return r;
}

ListFileResult keepList(const QString& path, const PlayerState& s) {
    return keepList(path, listFromState(s));
}

ListFileResult writeListLoudness(const QString& path, const PlayerState& s) {
    // A count outside 1..1000 is refused by the plain one as an empty list.
    if (s.ListCount < 1 || s.ListCount > MaxEntries) return {ListFileStatus::NotAList, {}};
    return writeListLoudness(path, listFromState(s));
}

} // namespace lists
