// The box reader that stands before libheif and libavif, alone (no library
// behind it, so runs are fast and reach deep into the tree): every item's
// bytes and declared size are asked for, as the readers and tests ask.
#include "photo/codecs/iso_boxes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4 << 20)) return 0;
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    photo::formats::BoxTree t;
    if (!photo::formats::readBoxTree(file, &t)) return 0;
    qsizetype bytes = 0;
    for (const photo::formats::BoxItem& item : t.items) {
        // Sound extents never add up past the file (the first few items whole,
        // the rest their heads, as the reader asks for a grid's).
        const QByteArray d = t.data(item, file, &item - t.items.data() < 8 ? -1 : 16);
        bytes += d.size();
        if (d.size() > file.size()) __builtin_trap();
        (void)t.declaredSize(item, file);
    }
    (void)t.item(t.primary);
    return bytes < 0;
}
