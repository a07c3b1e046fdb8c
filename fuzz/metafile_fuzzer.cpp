// The metafile reader and player on arbitrary bytes: the frame size, then the
// drawing at a small size (the records are the same at any size; a small
// picture keeps each run fast).
#include "gui_app.h"
#include "photo/codecs/metafile/metafile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QSize frame = photo::metafile::frameSize(bytes);
    if (!frame.isValid()) return 0;
    const QSize small = frame.scaled(QSize(192, 192), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    (void)photo::metafile::render(bytes, small);
    return 0;
}
