// HEIF and HEIC stills through libheif (its libde265 decodes HEVC, dav1d AV1):
// the primary picture of the file, turned and mirrored as its boxes say.
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/picture_formats.h"

#include <QIODevice>
#include <QVariant>

#include <libheif/heif.h>

#include <memory>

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

class HeifHandler : public QImageIOHandler {
public:
    bool canRead() const override {
        return m_state == Parsed || (m_state == Unread && sniff(device()->peek(64)) == Heif);
    }

    bool read(QImage* out) override {
        if (!parse() || m_done) return false;
        m_done = true; // one picture: the primary one
        heif_decoding_options* opts = heif_decoding_options_alloc();
        opts->convert_hdr_to_8bit = 1;
        heif_image* raw = nullptr;
        const heif_error e = heif_decode_image(m_handle.get(), &raw, heif_colorspace_RGB,
                                               heif_chroma_interleaved_RGBA, opts);
        heif_decoding_options_free(opts);
        std::unique_ptr<heif_image, ImageFree> img(raw);
        if (e.code != heif_error_Ok || !img) return false;
        int stride = 0;
        const uint8_t* plane =
            heif_image_get_plane_readonly(img.get(), heif_channel_interleaved, &stride);
        const int w = heif_image_get_width(img.get(), heif_channel_interleaved);
        const int h = heif_image_get_height(img.get(), heif_channel_interleaved);
        if (!plane || w <= 0 || h <= 0) return false;
        QImage pixels =
            allocate(QSize(w, h), m_alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        if (pixels.isNull()) return false;
        for (int y = 0; y < h; ++y)
            memcpy(pixels.scanLine(y), plane + qsizetype(y) * stride, size_t(w) * 4);
        attachProfile(pixels);
        *out = std::move(pixels);
        return true;
    }

    bool supportsOption(ImageOption o) const override { return o == Size; }
    QVariant option(ImageOption o) const override {
        if (o == Size && const_cast<HeifHandler*>(this)->parse()) return m_size;
        return {};
    }

private:
    enum State { Unread, Parsed, Failed };

    bool parse() {
        if (m_state != Unread) return m_state == Parsed;
        m_state = Failed;
        m_data = readAllOf(device());
        if (m_data.isEmpty()) return false;
        m_ctx.reset(heif_context_alloc());
        if (!m_ctx) return false;
        if (heif_context_read_from_memory_without_copy(m_ctx.get(), m_data.constData(),
                                                       size_t(m_data.size()), nullptr)
                .code != heif_error_Ok)
            return false;
        heif_image_handle* h = nullptr;
        if (heif_context_get_primary_image_handle(m_ctx.get(), &h).code != heif_error_Ok || !h)
            return false;
        m_handle.reset(h);
        // The size after the file's turn and mirror, as the picture is decoded.
        m_size = QSize(heif_image_handle_get_width(h), heif_image_handle_get_height(h));
        if (m_size.isEmpty()) return false;
        m_alpha = heif_image_handle_has_alpha_channel(h) != 0;
        m_state = Parsed;
        return true;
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
        heif_color_profile_nclx* nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(m_handle.get(), &nclx).code == heif_error_Ok &&
            nclx) {
            colour::attachProfile(img, colour::profileFromCodes(nclx->color_primaries,
                                                                nclx->transfer_characteristics));
            heif_nclx_color_profile_free(nclx);
        }
    }

    State m_state = Unread;
    bool m_done = false;
    bool m_alpha = false;
    QByteArray m_data;
    std::unique_ptr<heif_context, ContextFree> m_ctx;
    std::unique_ptr<heif_image_handle, HandleFree> m_handle;
    QSize m_size;
};

} // namespace

QImageIOHandler* makeHeifHandler() {
    return new HeifHandler;
}

} // namespace photo::formats
