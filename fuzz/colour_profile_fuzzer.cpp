// ICC profiles as pictures carry them: read by lcms2 for their name and made
// into a transform the shown pixels go through.
#include "photo/codecs/colour_profile.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const QByteArray icc(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)photo::colour::profileName(icc);
    QImage img(7, 3, QImage::Format_ARGB32);
    img.fill(qRgba(10, 200, 30, 128));
    photo::colour::attachProfile(img, icc);
    const QImage shown = photo::colour::toScreen(img);
    if (shown.size() != img.size()) __builtin_trap();
    return 0;
}
