// The reader of the record of where films were left. Oracles: an accepted
// record re-encodes to the bytes it was read from, up to its last entry, and
// reads back the same; no entry is empty or negative.
#include "resume/continue_points.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto points = resume::decodeContinuePoints(bytes);
    if (!points) return 0;
    if (points->size() > resume::MaxContinuePoints) std::abort();
    for (const resume::ContinuePoint& p : *points)
        if (p.film.isEmpty() || p.film.size() > 1000 || p.position < 0) std::abort();
    const auto again = resume::encodeContinuePoints(*points);
    if (!again || !bytes.startsWith(*again)) std::abort();
    if (resume::decodeContinuePoints(*again) != points) std::abort();
    return 0;
}
