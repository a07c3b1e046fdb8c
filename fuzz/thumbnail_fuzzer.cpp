// The thumbnail cache's readers of outside bytes: the eighth-size JPEG decode
// (a thumbnail's picture) and the PNG text keys (a thumbnail another program wrote).
#include "photo/cache/thumbnail_cache.h"
#include "photo/codecs/jpeg_dc.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Large enough for a picture wider than 65 000 pixels, and for the million
    // blocks a predictor needs to run away (the seeds hold both).
    if (size > (8 << 20)) return 0;
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage eighth = photo::jpeg::decodeEighth(in);
    // A picture decoded is an eighth of the size its frame header gives.
    if (!eighth.isNull() && (eighth.width() > 8192 || eighth.height() > 8192)) __builtin_trap();
    (void)photo::thumbs::pngText(in);
    return 0;
}
