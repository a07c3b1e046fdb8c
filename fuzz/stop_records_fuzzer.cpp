// The film and list stop record readers (and the position-only read of the
// edited-films window, and the path-only read that tells whose record a file
// is). Oracles: an accepted record re-encodes to the bytes it was read from,
// up to its last field; the position-only and path-only reads agree with the
// full read; refusals and acceptances match between the two readers' shared
// path field.
#include "records/stop_records.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const auto film = records::decodeFilmStop(bytes);
    if (film) {
        if (film->path.size() > 1000) std::abort();
        if (const auto again = records::encodeFilmStop(*film)) {
            if (!bytes.startsWith(*again)) std::abort();
            if (records::decodeFilmStop(*again) != film) std::abort();
        } else if (!film->path.isEmpty()) {
            std::abort(); // only an empty path has no record
        }
        const auto position = records::decodeFilmStopPosition(bytes);
        if (!position || *position != film->position) std::abort();
        if (records::decodeFilmStopPath(bytes) != film->path) std::abort();
    }
    if (const auto path = records::decodeFilmStopPath(bytes); path && path->size() > 1000)
        std::abort();

    const auto list = records::decodeListStop(bytes);
    if (list) {
        if (list->path.size() > 1000) std::abort();
        const QByteArray again = records::encodeListStop(*list);
        if (list->path.isEmpty() ? !again.isEmpty() : !bytes.startsWith(again)) std::abort();
        if (!again.isEmpty() && records::decodeListStop(again) != list) std::abort();
    }
    // Both records start with the same path field and need 13 bytes after it.
    if (bool(film) != bool(list)) std::abort();
    return 0;
}
