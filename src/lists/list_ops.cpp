/*
 * Edits the in-memory list by turning insert, remove and move into one-place rotations of the four
 * parallel arrays. The edits check their indexes and bring the marks to full length before they
 * rotate, because the rotation itself tests neither.
 */
#include "lists/list_ops.h"

#include "app/player_state.h"
#include "lists/list_file.h"

#include <algorithm>

namespace lists {

namespace {
// Rotates the range [first, last] (1-based, inclusive) of all four arrays by
// one place: left moves the first entry to the end, right the last to the front.
void rotate(PlayerState& s, int first, int last, bool left) {
    // Slot 0 stays out of it, since entries count from 1. For first 2 and last 4, a left turn
    // makes A B C into B C A.
    auto rot = [&](auto& arr) {
        auto b = arr.begin() + first, e = arr.begin() + last + 1;
        if (left)
            std::rotate(b, b + 1, e);
        else
            std::rotate(b, e - 1, e);
    };
    rot(s.ListFiles);
    rot(s.ListNameBytes);
    rot(s.ListLoudness);
    // Marks count from 0, so the same entries sit one place lower.
    auto b = s.ListMarks.begin() + (first - 1), e = s.ListMarks.begin() + last;
    if (left)
        std::rotate(b, b + 1, e);
    else
        std::rotate(b, e - 1, e);
}

// ListMarks holds exactly ListCount marks; repair a short one before editing.
void normaliseMarks(PlayerState& s) {
    if (s.ListMarks.size() < s.ListCount)
        s.ListMarks.append(QByteArray(s.ListCount - s.ListMarks.size(), '0'));
    s.ListMarks.truncate(s.ListCount);
}
} // namespace

bool insertEntry(PlayerState& s, int index, const QString& path) {
    if (s.ListCount >= MaxEntries || index < 1 || index > s.ListCount + 1 ||
        path.size() > MaxPathUnits)
        return false;
    // This must precede the new count, or the repair would already add the mark that is appended
    // below.
    normaliseMarks(s);
    const int n = ++s.ListCount;
    s.ListFiles[n] = path;
    s.ListNameBytes[n] = int(2 * path.size());
    s.ListLoudness[n] = 0;
    s.ListMarks.append('0');
    // Inserting X at 2 into A B C first gives A B C X; turning 2 to 4 right gives A X B C.
    if (index < n) rotate(s, index, n, false);
    return true;
}

bool removeEntry(PlayerState& s, int index) {
    if (index < 1 || index > s.ListCount) return false;
    normaliseMarks(s);
    const int n = s.ListCount;
    // The entry is carried to the end, where its slot can be cleared without leaving a gap.
    if (index < n) rotate(s, index, n, true);
    s.ListFiles[n].clear();
    s.ListNameBytes[n] = 0;
    s.ListLoudness[n] = 0;
    s.ListMarks.truncate(n - 1);
    s.ListCount = n - 1;
    return true;
}

bool moveEntry(PlayerState& s, int from, int to) {
    if (from < 1 || from > s.ListCount || to < 1 || to > s.ListCount) return false;
    normaliseMarks(s);
    if (from < to)
        rotate(s, from, to, true);
    else if (from > to)
        rotate(s, to, from, false);
    return true;
}

bool hasStoredLoudness(const PlayerState& s) {
    for (int i = 1; i <= s.ListCount && i <= MaxEntries; ++i)
        if (s.ListLoudness[i] < 0) return true;
    return false;
}

} // namespace lists
