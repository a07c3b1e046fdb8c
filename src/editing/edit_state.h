#pragma once
// The edit record of the film in hand and the player state's cut list
// (CutPositions, indexed from 1).

#include "editing/edit_record.h"

struct PlayerState;

namespace editing {

// Saves CutPositions[1..CutCount] of the film in hand (OpenFileName) to its
// record (EditRecordPath is set to it) and sets CutCount to 0. An empty path
// or one over 1000 code units writes nothing and keeps CutCount. The whole
// file is replaced safely: a failure leaves the previous record as it was and
// comes back with the platform's error.
records::IoStatus WriteEditRecord(PlayerState& s);

// Clears all of CutPositions, then loads the positions of a record's bytes
// from entry 1 and returns their number; a damaged record loads nothing.
int loadEditRecord(PlayerState& s, QByteArrayView bytes, bool* damaged = nullptr);

// Clears all of CutPositions, then loads the positions of the record at path
// from entry 1 and returns their number. A damaged record loads nothing.
int ReadEditRecord(PlayerState& s, const QString& path, ReadOutcome* outcome = nullptr);

} // namespace editing
