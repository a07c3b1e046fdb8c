// The reader of the record that keeps a stopped film's audio track and
// subtitles, and its film-only read. Oracles: an accepted record re-encodes
// to the bytes it was read from, up to its last field (records of the first
// version, which had no delays, come back in the current one), and reads back
// the same; the film-only read agrees with it and never names an empty film.
#include "resume/track_choice.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0; // two paths of 2000 bytes and a few fields
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto choice = resume::decodeTrackChoice(bytes);
    const auto film = resume::decodeTrackChoiceFilm(bytes);
    if (film && (film->isEmpty() || film->size() > 1000)) std::abort();
    if (!choice) return 0;
    if (film != choice->film) std::abort();
    if (choice->film.isEmpty() || choice->film.size() > 1000 || choice->subtitleFile.size() > 1000)
        std::abort();
    const auto again = resume::encodeTrackChoice(*choice);
    if (!again) std::abort();
    if (bytes.size() > 4 && bytes[4] == 2 && !bytes.startsWith(*again)) std::abort();
    if (resume::decodeTrackChoice(*again) != choice) std::abort();
    return 0;
}
