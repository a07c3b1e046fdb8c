#include "editing/cut_list.h"

namespace editing {

MarkOutcome markAt(CutArray& cuts, int count, bool blinking, int64_t position) {
    MarkOutcome o{count, blinking, std::nullopt, false};
    if (o.count > 0) {
        if (cuts[size_t(o.count)] < position) {
            if (o.count >= int(cuts.size()) - 1) {
                o.full = true;
                return o;
            }
            cuts[size_t(++o.count)] = position;
            o.blinking = o.count % 2 == 1;
        } else {
            // Back at or before the last mark: an open start goes, the film
            // goes forward to the end of the last closed fragment.
            if (o.count % 2 == 1) --o.count;
            o.blinking = false;
            if (o.count > 0) o.seekTo = cuts[size_t(o.count)];
        }
    }
    if (o.count == 0) {
        cuts[1] = position;
        o.count = 1;
        o.blinking = true;
    }
    return o;
}

int closeAtFilmEnd(CutArray& cuts, int count, int64_t duration) {
    if (count % 2 == 0 || count >= int(cuts.size()) - 1) return count;
    if (cuts[size_t(count)] < duration) {
        cuts[size_t(count + 1)] = duration;
        return count + 1;
    }
    return count - 1;
}

CancelOutcome cancelLast(const CutArray& cuts, int count, bool blinking) {
    CancelOutcome o{count, blinking, false, 0};
    if (blinking) {
        o.blinking = false;
        if (o.count > 0) --o.count;
        return o;
    }
    if (count < 2) return o;
    --o.count;
    o.pauseAndSeek = true;
    o.seekTo = cuts[size_t(o.count)];
    o.blinking = true;
    return o;
}

ScanOutcome resumeScan(const CutArray& cuts, int total, int64_t r) {
    ScanOutcome o;
    o.cutIndex = total;
    for (int k = 1; k <= total; ++k) {
        if (cuts[size_t(k)] < r) continue;
        if (k % 2 == 1) {
            o.cutIndex = k;
        } else {
            o.cutIndex = k + 1;
            o.seekTo = cuts[size_t(k)];
        }
        break;
    }
    o.ticking = o.cutIndex <= total;
    return o;
}

SeekOutcome editedSeek(const CutArray& cuts, int total, int cutIndex, int64_t target) {
    SeekOutcome o{target, cutIndex, false};
    for (int k = 1; k <= total; ++k) {
        if (cuts[size_t(k)] <= target) continue;
        if (k % 2 == 1) {
            o.cutIndex = k;
            o.ticking = true;
        } else {
            o.cutIndex = k;
            o.seekTo = cuts[size_t(k)];
            if (k < total) {
                o.cutIndex = k + 1;
                o.ticking = true;
            }
        }
        break;
    }
    return o;
}

int64_t frameStepLanding(const CutArray& cuts, int total, int64_t position, bool forward,
                         int64_t duration) {
    for (int k = 1; k <= total; k += 2) {
        const int64_t start = cuts[size_t(k)];
        const int64_t end = k + 1 <= total ? cuts[size_t(k + 1)] : duration;
        if (position < start || position >= end) continue;
        if (forward || start <= 0) return end;
        return start - 1;
    }
    return position;
}

TickOutcome skipTick(const CutArray& cuts, int total, int cutIndex, int64_t position,
                     int64_t duration) {
    TickOutcome o;
    o.cutIndex = cutIndex;
    const int k = cutIndex;
    if (k < 1 || k > total || k % 2 == 0 || cuts[size_t(k)] >= position) return o;
    // A start without an end (only in a record cut short) runs to the film's end.
    const int64_t end = k + 1 <= total ? cuts[size_t(k + 1)] : duration;
    o.seekTo = end;
    o.cutIndex = k + 2;
    if (o.cutIndex > total) {
        o.ticking = false;
        o.endsFilm = end == duration;
    }
    return o;
}

} // namespace editing
