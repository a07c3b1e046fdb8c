// Camera RAW through libraw. A picture wanted small (a thumbnail, the preview)
// comes from the camera's embedded preview when that is large enough; else
// libraw develops the sensor data with the camera's white balance, at half
// size when half is enough.
#include "photo/codecs/picture_formats.h"
#include "photo/codecs/read_once.h"

#include <QIODevice>
#include <QVariant>

#include <libraw/libraw.h>

#include <memory>

namespace photo::formats {
namespace {

// libraw's flip (0, 3, 5, 6) as an EXIF orientation.
int orientationOfFlip(int flip) {
    switch (flip) {
    case 3:
        return 3;
    case 5:
        return 8;
    case 6:
        return 6;
    default:
        return 1;
    }
}

class RawHandler : public QImageIOHandler {
public:
    bool canRead() const override { return const_cast<RawHandler*>(this)->parse(); }

    bool read(QImage* out) override {
        if (!parse() || m_done) return false;
        m_done = true;
        const QSize want = m_scaled.isValid() && !m_scaled.isEmpty() ? m_scaled : m_size;
        QImage img;
        if (want != m_size) img = preview(want);
        if (img.isNull()) img = develop(want);
        if (img.isNull()) return false;
        if (img.size() != want)
            img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        *out = std::move(img);
        return true;
    }

    bool supportsOption(ImageOption o) const override { return o == Size || o == ScaledSize; }
    QVariant option(ImageOption o) const override {
        if (o == Size && const_cast<RawHandler*>(this)->parse()) return m_size;
        if (o == ScaledSize) return m_scaled;
        return {};
    }
    void setOption(ImageOption o, const QVariant& v) override {
        if (o == ScaledSize) m_scaled = v.toSize();
    }

private:
    bool parse() {
        return m_read(device(), [this](QByteArray& data) { return parseBytes(data); });
    }

    bool parseBytes(QByteArray& data) {
        m_raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
        if (m_raw->open_buffer(data.data(), size_t(data.size())) != LIBRAW_SUCCESS) return false;
        const auto& s = m_raw->imgdata.sizes;
        m_size = QSize(s.width, s.height);
        if (m_size.isEmpty() || m_size.width() > 65535 || m_size.height() > 65535) return false;
        if (s.flip & 4) m_size.transpose();
        return true;
    }

    QImage preview(QSize want) {
        if (m_raw->unpack_thumb() != LIBRAW_SUCCESS) return {};
        const libraw_thumbnail_t& t = m_raw->imgdata.thumbnail;
        QImage img;
        if (t.tformat == LIBRAW_THUMBNAIL_JPEG && t.thumb && t.tlength > 0) {
            img = QImage::fromData(reinterpret_cast<const uchar*>(t.thumb), int(t.tlength), "JPEG");
        } else if (t.tformat == LIBRAW_THUMBNAIL_BITMAP && t.thumb && t.tcolors == 3 &&
                   qint64(t.twidth) * t.theight * 3 <= qint64(t.tlength)) {
            img = QImage(reinterpret_cast<const uchar*>(t.thumb), t.twidth, t.theight, t.twidth * 3,
                         QImage::Format_RGB888)
                      .copy();
        }
        if (img.isNull()) return {};
        img = oriented(img, orientationOfFlip(m_raw->imgdata.sizes.flip));
        // Too small a preview, or one of other proportions (cropped by the camera), is not used.
        const double ratio = double(m_size.width()) / m_size.height();
        const double have = double(img.width()) / img.height();
        if (img.width() < want.width() || img.height() < want.height() ||
            std::abs(ratio - have) > 0.02 * ratio)
            return {};
        return img;
    }

    QImage develop(QSize want) {
        libraw_output_params_t& p = m_raw->imgdata.params;
        p.use_camera_wb = 1;
        p.output_bps = 8;
        p.half_size = want.width() * 2 <= m_size.width() && want.height() * 2 <= m_size.height();
        if (m_raw->unpack() != LIBRAW_SUCCESS || m_raw->dcraw_process() != LIBRAW_SUCCESS)
            return {};
        int err = 0;
        libraw_processed_image_t* mem = m_raw->dcraw_make_mem_image(&err);
        if (!mem) return {};
        std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)> hold(
            mem, LibRaw::dcraw_clear_mem);
        if (mem->type != LIBRAW_IMAGE_BITMAP || mem->colors != 3 || mem->bits != 8) return {};
        QImage img = allocate(QSize(mem->width, mem->height), QImage::Format_RGB888);
        if (img.isNull() || qint64(mem->width) * mem->height * 3 > qint64(mem->data_size))
            return {};
        for (int y = 0; y < mem->height; ++y)
            memcpy(img.scanLine(y), mem->data + qsizetype(y) * mem->width * 3,
                   size_t(mem->width) * 3);
        return img;
    }

    ReadOnce m_read; // before the LibRaw that reads its bytes
    bool m_done = false;
    std::unique_ptr<LibRaw> m_raw;
    QSize m_size, m_scaled;
};

} // namespace

QImageIOHandler* makeRawHandler() {
    return new RawHandler;
}

} // namespace photo::formats
