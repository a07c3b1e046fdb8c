// AVIF through libavif: stills and animated sequences, turned and mirrored as
// the file's boxes say (libavif leaves that to the caller).
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/iso_boxes.h"
#include "photo/codecs/picture_formats.h"
#include "photo/codecs/read_once.h"

#include <QIODevice>
#include <QTransform>
#include <QVariant>

#include <avif/avif.h>

#include <algorithm>
#include <optional>

namespace photo::formats {
namespace {

class AvifHandler : public QImageIOHandler {
public:
    ~AvifHandler() override {
        if (m_dec) avifDecoderDestroy(m_dec);
    }

    bool canRead() const override {
        return m_read.parsed() || (m_read.unread() && sniff(device()->peek(64)) == Avif);
    }

    bool read(QImage* out) override {
        if (!parse()) return false;
        if (avifDecoderNextImage(m_dec) != AVIF_RESULT_OK) return false;
        const avifImage* im = m_dec->image;
        // Frames of another size than the header's were not weighed.
        if (QSize(int(std::min<uint32_t>(im->width, INT_MAX)),
                  int(std::min<uint32_t>(im->height, INT_MAX))) != m_coded)
            return false;
        QImage pixels = allocate(QSize(int(im->width), int(im->height)),
                                 im->alphaPlane ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (pixels.isNull()) return false;
        avifRGBImage rgb;
        avifRGBImageSetDefaults(&rgb, im);
        rgb.format = AVIF_RGB_FORMAT_BGRA; // QImage's 32-bit ARGB on a little-endian machine
        rgb.depth = 8;
        rgb.pixels = pixels.bits();
        rgb.rowBytes = uint32_t(pixels.bytesPerLine());
        if (avifImageYUVToRGB(im, &rgb) != AVIF_RESULT_OK) return false;
        if (im->transformFlags & AVIF_TRANSFORM_IROT && im->irot.angle % 4)
            pixels = pixels.transformed(QTransform().rotate(-90.0 * (im->irot.angle % 4)));
        if (im->transformFlags & AVIF_TRANSFORM_IMIR)
            pixels = pixels.transformed(im->imir.mode == 0 ? QTransform().scale(1, -1)
                                                           : QTransform().scale(-1, 1));
        if (im->icc.size > 0)
            colour::attachProfile(pixels, QByteArray(reinterpret_cast<const char*>(im->icc.data),
                                                     qsizetype(im->icc.size)));
        else
            colour::attachProfile(
                pixels, colour::profileFromCodes(im->colorPrimaries, im->transferCharacteristics));
        m_delay = int(std::clamp(m_dec->imageTiming.duration * 1000.0, 0.0, 60000.0));
        *out = std::move(pixels);
        return true;
    }

    bool supportsOption(ImageOption o) const override { return o == Size || o == Animation; }
    QVariant option(ImageOption o) const override {
        auto* self = const_cast<AvifHandler*>(this);
        if (o == Size && self->parse()) return m_size;
        if (o == Animation && self->parse()) return m_dec->imageCount > 1;
        return {};
    }
    int imageCount() const override {
        return const_cast<AvifHandler*>(this)->parse() ? m_dec->imageCount : 0;
    }
    int loopCount() const override { return -1; } // libavif 0.11 reads no repetition count
    int nextImageDelay() const override { return m_delay; }
    int currentImageNumber() const override { return m_dec ? m_dec->imageIndex : -1; }

private:
    bool parse() {
        return m_read(device(), [this](QByteArray& data) { return parseBytes(data); });
    }

    bool parseBytes(QByteArray& data) {
        BoxTree boxes;
        if (!readBoxTree(data, &boxes)) return false;
        m_dec = avifDecoderCreate();
        if (!m_dec) return false;
        // dav1d takes its thread count and its frame limit when it starts.
        m_share.emplace();
        m_dec->maxThreads = m_share->threads();
        // A frame is coded no larger than the picture declares (give or take
        // whole blocks): dav1d allocates for what the stream says, which may be
        // thousands of times what the budget weighed.
        if (const BoxItem* primary = boxes.item(boxes.primary)) {
            const QSize s = boxes.declaredSize(*primary, data);
            const uint64_t area = uint64_t(s.width() + 64) * uint64_t(s.height() + 64);
            if (s.isValid() && area < m_dec->imageSizeLimit) m_dec->imageSizeLimit = uint32_t(area);
        }
        m_dec->ignoreXMP = AVIF_TRUE;
        m_dec->ignoreExif = AVIF_TRUE;  // the boxes carry the orientation
        m_dec->imageDimensionLimit = 0; // the size is weighed against the budget instead
        if (avifDecoderSetIOMemory(m_dec, reinterpret_cast<const uint8_t*>(data.constData()),
                                   size_t(data.size())) != AVIF_RESULT_OK ||
            avifDecoderParse(m_dec) != AVIF_RESULT_OK)
            return false;
        const avifImage* im = m_dec->image;
        m_coded = QSize(int(std::min<uint32_t>(im->width, INT_MAX)),
                        int(std::min<uint32_t>(im->height, INT_MAX)));
        m_size = QSize(int(std::min<uint32_t>(im->width, INT_MAX)),
                       int(std::min<uint32_t>(im->height, INT_MAX)));
        if (m_size.isEmpty()) return false;
        if (im->transformFlags & AVIF_TRANSFORM_IROT && im->irot.angle % 2) m_size.transpose();
        return true;
    }

    ReadOnce m_read;
    avifDecoder* m_dec = nullptr;
    std::optional<ThreadShare> m_share; // from the parse on: the decoder's threads
    QSize m_size;                       // upright
    QSize m_coded;                      // as the frames are decoded, before the turn
    int m_delay = 0;
};

} // namespace

QImageIOHandler* makeAvifHandler() {
    return new AvifHandler;
}

} // namespace photo::formats
