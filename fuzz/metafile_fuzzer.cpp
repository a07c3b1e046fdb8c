// The metafile reader and player on arbitrary bytes: the frame size, then the
// drawing at a small size (the records are the same at any size; a small
// picture keeps each run fast).
#include "photo/codecs/metafile/metafile.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

// Fontconfig keeps what it looked up for a font name for the life of the
// process; that is its cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Text records need fonts, and fonts need the application object.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QSize frame = photo::metafile::frameSize(bytes);
    if (!frame.isValid()) return 0;
    const QSize small = frame.scaled(QSize(192, 192), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    (void)photo::metafile::render(bytes, small);
    return 0;
}
