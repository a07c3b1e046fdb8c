// A thumbnail cache file as a whole, as any program may have written it: its
// keys (bounded), whether it is current for a picture, and the picture within
// the thumbnails' budget. The first byte picks the personal or the shared rules.
#include "photo/cache/thumbnail_cache.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool shared = data[0] & 1;
    const QByteArray png(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const photo::thumbs::Original o{shared ? QByteArray("./p.jpg") : QByteArray("file:///p/p.jpg"),
                                    1700000000, 12345};
    const auto keys = photo::thumbs::pngText(png);
    qint64 text = 0;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        text += it.key().size() + it.value().size();
    if (text > (qint64(2) << 20)) __builtin_trap(); // bounded, whatever inflates
    const photo::thumbs::Meta m = photo::thumbs::metaFromText(keys);
    const bool current = photo::thumbs::isCurrent(m, o, shared);
    const auto loaded = photo::thumbs::loadThumbnail(png, o, shared, QString(),
                                                     {photo::ThumbnailBudget, nullptr, {}});
    if (loaded && !current) __builtin_trap(); // only a current thumbnail is used
    return 0;
}
