/*
 * Moves the cut list between PlayerState and a film's record file; the loading side hands back the
 * number of positions and leaves CutCount untouched.
 */
#include "editing/edit_state.h"

#include "app/player_state.h"

namespace editing {

records::IoStatus WriteEditRecord(PlayerState& s) {
    // Bounds the span built below, which starts at entry 1: a CutCount of 3 passes entries 1 to 3,
    // and -2 becomes 0 and passes none.
    const int count = qBound(0, s.CutCount, MaxPositions);
    const auto bytes = encodeEditRecord(
        s.OpenFileName, std::span<const int64_t>(s.CutPositions.data() + 1, size_t(count)));
    if (!bytes) return {}; // no path, or one too long to record: nothing is written
    s.EditRecordPath = editRecordPath(s.ProgramDir, s.OpenFileName);
    const records::IoStatus st = records::replaceFile(s.EditRecordPath, *bytes);
    if (st) s.CutCount = 0;
    return st;
}

int loadEditRecord(PlayerState& s, QByteArrayView bytes, bool* damaged) {
    return loadCutPositions(s.CutPositions, bytes, damaged);
}

int ReadEditRecord(PlayerState& s, const QString& path, ReadOutcome* outcome) {
    // Zeroed before the read, so a record that can't be read leaves no positions of an earlier
    // film behind.
    s.CutPositions.fill(0);
    if (outcome) *outcome = {};
    const auto bytes = readEditRecordBytes(path, outcome);
    if (!bytes) return 0;
    bool damaged = false;
    const int count = loadEditRecord(s, *bytes, &damaged);
    if (damaged && outcome) outcome->damaged = true;
    return count;
}

} // namespace editing
