// The readers of HEIF, AVIF, JPEG XL and camera RAW (the glue that feeds
// libheif, libavif, libjxl and libraw), and the colour conversion of what they
// decode through the profile the file carries. The first byte picks the
// format (as a RAW's extension would); the rest is the file.
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"

#include <QBuffer>
#include <QImageReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (4 << 20)) return 0;
    static const bool ready = (photo::initImaging(), true);
    (void)ready;
    static const char* const formats[] = {"", "heif", "avif", "jxl", "raw"};
    const char* format = formats[data[0] % 5];
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf, format);
    r.setDecideFormatFromContent(*format == '\0');
    r.setAutoTransform(true);
    const QSize s = r.size();
    // The program weighs the header's size before decoding: so does the harness.
    if (!s.isValid() || qint64(s.width()) * s.height() > (qint64(16) << 20)) return 0;
    r.setScaledSize(s.scaled(QSize(256, 256), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage img = r.read();
    if (!img.isNull()) (void)photo::colour::toScreen(img);
    return 0;
}
