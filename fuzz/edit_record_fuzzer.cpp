// Edit records as the program reads them: the full reader (path and
// positions), the path-only reader of the edited-films window, and the load
// into the cut list. An accepted record must re-encode to the bytes it was
// read from (less a trailing part shorter than a position); a refused one
// must load no fragment and leave the whole cut list cleared.
#include "editing/edit_record.h"

#include <array>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto rec = editing::decodeEditRecord(bytes);
    const auto path = editing::decodeEditRecordPath(bytes);

    // The cut list as the player holds it, indexed from 1.
    static std::array<int64_t, editing::MaxPositions + 1> cuts;
    cuts.fill(-7); // stale entries that a load must clear
    bool damaged = false;
    const int count = editing::loadCutPositions(cuts, bytes, &damaged);
    if (damaged != !rec) abort();
    for (int i = count + 1; i < int(cuts.size()); ++i)
        if (cuts[size_t(i)] != 0) abort();

    if (!rec) {
        if (count != 0) abort();
        return 0;
    }
    if (!path || *path != rec->path) abort();
    if (rec->path.size() > editing::MaxPathUnits) abort();
    if (rec->positions.size() > size_t(editing::MaxPositions)) abort();
    if (count != int(rec->positions.size())) abort();
    for (size_t i = 0; i < rec->positions.size(); ++i) {
        if (cuts[i + 1] != rec->positions[i]) abort();
        if (i > 0 && rec->positions[i] <= rec->positions[i - 1]) abort();
    }
    const qsizetype used = 4 + 2 * rec->path.size() + 8 * qsizetype(rec->positions.size());
    if (used > bytes.size() || bytes.size() - used >= 8) abort();
    // The writer refuses an empty path; any other accepted record round-trips.
    const auto again = editing::encodeEditRecord(rec->path, rec->positions);
    if (rec->path.isEmpty() != !again) abort();
    if (again && QByteArrayView(*again) != bytes.first(used)) abort();
    return 0;
}
