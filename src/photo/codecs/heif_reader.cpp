// HEIF and HEIC stills through libheif (its libde265 decodes HEVC, dav1d AV1):
// the primary picture of the file, turned and mirrored as its boxes say.
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/iso_boxes.h"
#include "photo/codecs/picture_formats.h"
#include "photo/codecs/read_once.h"

#include <QIODevice>
#include <QVariant>
#include <QtEndian>

#include <libheif/heif.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace photo::formats {
namespace {

struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleFree {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageFree {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
struct NclxFree {
    void operator()(heif_color_profile_nclx* n) const { heif_nclx_color_profile_free(n); }
};

// The primaries and transfer of the file's nclx box as a profile (empty for
// sRGB or none). libheif 1.15 hands out the profile it filled even when it
// answers that a code is unknown, so it is freed whatever the answer; a
// profile with an unknown code is not used.
QByteArray nclxProfile(const heif_image_handle* h) {
    heif_color_profile_nclx* raw = nullptr;
    const heif_error e = heif_image_handle_get_nclx_color_profile(h, &raw);
    const std::unique_ptr<heif_color_profile_nclx, NclxFree> nclx(raw);
    if (e.code != heif_error_Ok || !nclx) return {};
    return colour::profileFromCodes(nclx->color_primaries, nclx->transfer_characteristics);
}

class HeifHandler : public QImageIOHandler {
public:
    bool canRead() const override {
        return m_read.parsed() || (m_read.unread() && sniff(device()->peek(64)) == Heif);
    }

    bool read(QImage* out) override {
        if (!parse() || m_done) return false;
        m_done = true; // one picture: the primary one
        // Wanted smaller than the file's own thumbnail: the thumbnail is
        // decoded, not the picture (a phone's 48 MP picture fits no thumbnail budget).
        const bool wantSmall = m_scaled.isValid() && !m_scaled.isEmpty() && m_scaled != m_size;
        heif_image_handle* source = m_handle.get();
        const bool fromThumb = wantSmall && m_thumb && m_thumbSize.width() >= m_scaled.width() &&
                               m_thumbSize.height() >= m_scaled.height();
        if (fromThumb) source = m_thumb.get();
        const bool alpha = heif_image_handle_has_alpha_channel(source) != 0;
        // A grid's tiles (as phones write them) decode on threads of libheif's.
        const ThreadShare share;
        heif_context_set_max_decoding_threads(m_ctx.get(), share.threads());
        heif_decoding_options* opts = heif_decoding_options_alloc();
        opts->convert_hdr_to_8bit = 1;
        heif_image* raw = nullptr;
        const heif_error e = heif_decode_image(source, &raw, heif_colorspace_RGB,
                                               heif_chroma_interleaved_RGBA, opts);
        heif_decoding_options_free(opts);
        std::unique_ptr<heif_image, ImageFree> img(raw);
        if (e.code != heif_error_Ok || !img) return false;
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(img.get(), heif_channel_interleaved, &stride);
        const int w = heif_image_get_width(img.get(), heif_channel_interleaved);
        const int h = heif_image_get_height(img.get(), heif_channel_interleaved);
        if (!plane || w <= 0 || h <= 0 || stride < w * 4) return false;
        // The decoded pixels are shown in place, not copied (48 MB for a phone's
        // picture): the image holds libheif's until it goes.
        heif_image* held = img.release();
        QImage pixels(
            plane, w, h, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888,
            [](void* i) { heif_image_release(static_cast<heif_image*>(i)); }, held);
        if (pixels.isNull()) {
            heif_image_release(held);
            return false;
        }
        if (wantSmall && pixels.size() != m_scaled)
            pixels = pixels.scaled(m_scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        attachProfile(pixels);
        *out = std::move(pixels);
        return true;
    }

    bool supportsOption(ImageOption o) const override {
        return o == Size || o == ScaledSize || o == Description;
    }
    QVariant option(ImageOption o) const override {
        auto* self = const_cast<HeifHandler*>(this);
        if (o == Size && self->parse()) return m_size;
        if (o == ScaledSize) return m_scaled;
        // The largest embedded thumbnail's size, for the decode's budget.
        if (o == Description && self->parse() && m_thumb)
            return QStringLiteral("%1: %2x%3")
                .arg(QLatin1String(ThumbnailSizeKey))
                .arg(m_thumbSize.width())
                .arg(m_thumbSize.height());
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
        if (!boxesAreSound(data)) return false;
        m_ctx.reset(heif_context_alloc());
        if (!m_ctx) return false;
        if (heif_context_read_from_memory_without_copy(m_ctx.get(), data.constData(),
                                                       size_t(data.size()), nullptr)
                .code != heif_error_Ok)
            return false;
        heif_image_handle* h = nullptr;
        if (heif_context_get_primary_image_handle(m_ctx.get(), &h).code != heif_error_Ok || !h)
            return false;
        m_handle.reset(h);
        // The size after the file's turn and mirror, as the picture is decoded.
        m_size = QSize(heif_image_handle_get_width(h), heif_image_handle_get_height(h));
        if (m_size.isEmpty()) return false;
        findThumbnail();
        return true;
    }

    // The largest of the picture's thumbnails (a phone writes one or two).
    void findThumbnail() {
        const int n = heif_image_handle_get_number_of_thumbnails(m_handle.get());
        if (n <= 0) return;
        std::vector<heif_item_id> ids(size_t(std::min(n, 16)));
        const int got = heif_image_handle_get_list_of_thumbnail_IDs(m_handle.get(), ids.data(),
                                                                    int(ids.size()));
        for (int i = 0; i < got; ++i) {
            heif_image_handle* t = nullptr;
            if (heif_image_handle_get_thumbnail(m_handle.get(), ids[size_t(i)], &t).code !=
                    heif_error_Ok ||
                !t)
                continue;
            std::unique_ptr<heif_image_handle, HandleFree> hold(t);
            const QSize s(heif_image_handle_get_width(t), heif_image_handle_get_height(t));
            if (s.isEmpty() || s.width() > m_size.width() || s.height() > m_size.height()) continue;
            if (!m_thumb || s.width() > m_thumbSize.width()) {
                m_thumb = std::move(hold);
                m_thumbSize = s;
            }
        }
    }

    void attachProfile(QImage& img) {
        const heif_color_profile_type t = heif_image_handle_get_color_profile_type(m_handle.get());
        if (t == heif_color_profile_type_prof || t == heif_color_profile_type_rICC) {
            QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(m_handle.get())),
                           '\0');
            if (!icc.isEmpty() &&
                heif_image_handle_get_raw_color_profile(m_handle.get(), icc.data()).code ==
                    heif_error_Ok)
                colour::attachProfile(img, icc);
            return;
        }
        const QByteArray nclx = nclxProfile(m_handle.get());
        if (!nclx.isEmpty()) colour::attachProfile(img, nclx);
    }

    ReadOnce m_read; // before the context that reads its bytes
    bool m_done = false;
    std::unique_ptr<heif_context, ContextFree> m_ctx;
    std::unique_ptr<heif_image_handle, HandleFree> m_handle;
    std::unique_ptr<heif_image_handle, HandleFree> m_thumb; // null without thumbnails
    QSize m_size, m_thumbSize, m_scaled;
};

} // namespace

QImageIOHandler* makeHeifHandler() {
    return new HeifHandler;
}

HeifFacts heifFacts(const QByteArray& file) {
    HeifFacts f;
    if (!boxesAreSound(file)) return f;
    std::unique_ptr<heif_context, ContextFree> ctx(heif_context_alloc());
    if (!ctx || heif_context_read_from_memory_without_copy(ctx.get(), file.constData(),
                                                           size_t(file.size()), nullptr)
                        .code != heif_error_Ok)
        return f;
    heif_image_handle* raw = nullptr;
    if (heif_context_get_primary_image_handle(ctx.get(), &raw).code != heif_error_Ok || !raw)
        return f;
    std::unique_ptr<heif_image_handle, HandleFree> h(raw);
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(h.get(), "Exif", &id, 1) == 1) {
        QByteArray block(qsizetype(heif_image_handle_get_metadata_size(h.get(), id)), '\0');
        if (block.size() >= 4 &&
            heif_image_handle_get_metadata(h.get(), id, block.data()).code == heif_error_Ok) {
            // Four bytes give where the TIFF header starts after them.
            const quint32 skip = qFromBigEndian<quint32>(block.constData());
            if (skip <= quint32(block.size() - 4)) f.exif = block.mid(4 + skip);
        }
    }
    const heif_color_profile_type t = heif_image_handle_get_color_profile_type(h.get());
    if (t == heif_color_profile_type_prof || t == heif_color_profile_type_rICC) {
        QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(h.get())), '\0');
        if (!icc.isEmpty() &&
            heif_image_handle_get_raw_color_profile(h.get(), icc.data()).code == heif_error_Ok)
            f.icc = icc;
    } else {
        f.icc = nclxProfile(h.get());
    }
    return f;
}

} // namespace photo::formats
