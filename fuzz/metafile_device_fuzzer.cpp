// The metafile entry the imaging layer calls, on a device as the program
// opens it: the size alone, then the picture drawn at a small fitted size.
#include "gui_app.h"
#include "photo/codecs/metafile/metafile.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const auto sized = photo::metafile::decodeDevice(device, {}, true);
    if (!sized) {
        // Not a metafile: the device is left where it was.
        if (device.pos() != 0) __builtin_trap();
        return 0;
    }
    device.seek(0);
    const auto drawn = photo::metafile::decodeDevice(device, photo::fitInto(QSize(160, 160)));
    // Drawn, it has the size it was measured at; a drawing may still be refused (0 x 0).
    if (!drawn || (!drawn->size.isEmpty() && drawn->size != sized->size)) __builtin_trap();
    if (drawn->image.width() > 160 || drawn->image.height() > 160) __builtin_trap();
    return 0;
}
