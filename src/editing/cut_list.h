#pragma once
// The decisions of cut recording and edited playback as plain functions over
// the cut list: positions[1..count] (entry 0 unused), strictly increasing,
// read in pairs (start, end) of the fragments to skip.

#include <array>
#include <cstdint>
#include <optional>

namespace editing {

using CutArray = std::array<int64_t, 1024 + 1>;

// The mark command's step with a position read from the engine.
struct MarkOutcome {
    int count = 0;                 // CutCount afterwards
    bool blinking = false;         // Timer4 runs afterwards (a fragment is open)
    std::optional<int64_t> seekTo; // the film moves to the end of the last closed fragment
    bool full = false;             // refused: the list already holds 1024 positions
};
// A position after the last mark is appended (opening or closing a fragment);
// one at or before it drops an open start and moves the film to the end of the
// last closed fragment; an empty list takes the position as its first start.
MarkOutcome markAt(CutArray& cuts, int count, bool blinking, int64_t position);

// The cancel command's step.
struct CancelOutcome {
    int count = 0;
    bool blinking = false;
    bool pauseAndSeek = false; // pause, then move to seekTo (the reopened fragment's start)
    int64_t seekTo = 0;
};
// An open fragment loses its start; otherwise the end of the last fragment is
// dropped, the fragment is open again and the film pauses at its start.
CancelOutcome cancelLast(const CutArray& cuts, int count, bool blinking);

// The stop command's step for an open fragment (count odd): it ends at the
// film's length when that lies after its start; otherwise (the position read
// at or past the reported length) the empty fragment is dropped, since a
// record whose positions do not increase is refused as damaged. Returns the
// count afterwards.
int closeAtFilmEnd(CutArray& cuts, int count, int64_t duration);

// Where edited playback starts from a resume position R.
struct ScanOutcome {
    int cutIndex = 0;              // the next fragment start to watch for
    std::optional<int64_t> seekTo; // R lies inside a fragment: start at its end
    bool ticking = false;          // Timer5 runs
};
ScanOutcome resumeScan(const CutArray& cuts, int total, int64_t r);

// A seek-bar target T during edited playback.
struct SeekOutcome {
    int64_t seekTo = 0;
    int cutIndex = 0;
    bool ticking = false;
};
SeekOutcome editedSeek(const CutArray& cuts, int total, int cutIndex, int64_t target);

// Where a frame step that reached position lands during edited playback:
// never inside a skipped fragment [start, end). Forward goes on to the
// fragment's end; back goes to just before its start (the frame before it),
// or to its end when the fragment starts the film.
int64_t frameStepLanding(const CutArray& cuts, int total, int64_t position, bool forward,
                         int64_t duration);

// The 200 ms skip tick.
struct TickOutcome {
    std::optional<int64_t> seekTo; // the end of the fragment just entered
    int cutIndex = 0;
    bool ticking = true;
    bool endsFilm = false; // the skipped fragment ends at the film's length
};
TickOutcome skipTick(const CutArray& cuts, int total, int cutIndex, int64_t position,
                     int64_t duration);

} // namespace editing
