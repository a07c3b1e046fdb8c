// JPEG XL through libjxl's decoder: the first frame, upright (the decoder
// applies the orientation), in the colour profile the file asks for.
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/picture_formats.h"

#include <QIODevice>
#include <QVariant>

#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>

#include <algorithm>

namespace photo::formats {
namespace {

// Decodes one JPEG XL picture in two passes over bytes held in memory. parse drains the device
// once and keeps the size and the alpha flag; read then runs a second decoder over the same bytes
// for the pixels and the colour profile. Both set up their decoder through start, and Decoder
// releases the libjxl handles on every return path. m_state keeps parse from running twice, and
// m_done lets read try once.
struct Decoder {
    JxlDecoder* dec = JxlDecoderCreate(nullptr);
    void* runner = nullptr;
    // The decoder goes first because it still holds the pointer to the runner that start gave it.
    ~Decoder() {
        if (dec) JxlDecoderDestroy(dec);
        if (runner) JxlResizableParallelRunnerDestroy(runner);
    }
};

class JxlHandler : public QImageIOHandler {
public:
    // peek leaves the bytes in the device, so parse can still read from the beginning. Once parse
    // has drained the device there is nothing left to sniff, and the state answers instead.
    bool canRead() const override {
        return m_state == Parsed || (m_state == Unread && sniff(device()->peek(64)) == Jxl);
    }

    bool read(QImage* out) override {
        if (!parse() || m_done) return false;
        // Set before decoding, so a failed attempt is not repeated either.
        m_done = true;
        Decoder d;
        if (!d.dec || !start(d, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE))
            return false;
        // Alignment 0 asks for rows without padding, which is how QImage lays out 32-bit pixels,
        // so the decoder can write straight into the image.
        const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
        QImage pixels;
        QByteArray icc;
        for (;;) {
            const JxlDecoderStatus s = JxlDecoderProcessInput(d.dec);
            if (s == JXL_DEC_BASIC_INFO) {
                JxlBasicInfo info;
                if (JxlDecoderGetBasicInfo(d.dec, &info) != JXL_DEC_SUCCESS) return false;
                // The picture's size is first known to this decoder here, so the thread count is
                // set now, at most 8.
                JxlResizableParallelRunnerSetThreads(
                    d.runner, std::min<uint32_t>(8, JxlResizableParallelRunnerSuggestThreads(
                                                        info.xsize, info.ysize)));
            } else if (s == JXL_DEC_COLOR_ENCODING) {
                size_t n = 0;
                // A profile that is missing, unreadable or 64 MiB and more leaves icc empty; the
                // picture is still decoded.
                if (JxlDecoderGetICCProfileSize(d.dec, &format, JXL_COLOR_PROFILE_TARGET_DATA,
                                                &n) == JXL_DEC_SUCCESS &&
                    n > 0 && n < (size_t(64) << 20)) {
                    icc.resize(qsizetype(n));
                    if (JxlDecoderGetColorAsICCProfile(
                            d.dec, &format, JXL_COLOR_PROFILE_TARGET_DATA,
                            reinterpret_cast<uint8_t*>(icc.data()), n) != JXL_DEC_SUCCESS)
                        icc.clear();
                }
            } else if (s == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
                pixels =
                    allocate(m_size, m_alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
                size_t need = 0;
                // The sizes must match exactly, as the decoder writes into the image's own memory:
                // 100 x 50 pixels need 100 * 4 * 50 = 20000 bytes.
                if (pixels.isNull() ||
                    JxlDecoderImageOutBufferSize(d.dec, &format, &need) != JXL_DEC_SUCCESS ||
                    need != size_t(pixels.sizeInBytes()) ||
                    JxlDecoderSetImageOutBuffer(d.dec, &format, pixels.bits(), need) !=
                        JXL_DEC_SUCCESS)
                    return false;
            } else if (s == JXL_DEC_FULL_IMAGE) {
                break; // the first frame is enough
            } else {
                return false; // an error, or the input ended before a frame
            }
        }
        if (pixels.isNull()) return false;
        colour::attachProfile(pixels, icc);
        *out = std::move(pixels);
        return true;
    }

    bool supportsOption(ImageOption o) const override { return o == Size; }
    // Asking for the size may read the whole device, hence the cast away from const.
    QVariant option(ImageOption o) const override {
        if (o == Size && const_cast<JxlHandler*>(this)->parse()) return m_size;
        return {};
    }

private:
    enum State { Unread, Parsed, Failed };

    // Closing the input says that no bytes will follow, so a truncated file ends in an error and
    // not in a request for more. That call returns nothing, so the comma supplies the true.
    bool start(Decoder& d, int events) {
        d.runner = JxlResizableParallelRunnerCreate(nullptr);
        return d.runner &&
               JxlDecoderSetParallelRunner(d.dec, JxlResizableParallelRunner, d.runner) ==
                   JXL_DEC_SUCCESS &&
               JxlDecoderSubscribeEvents(d.dec, events) == JXL_DEC_SUCCESS &&
               JxlDecoderSetInput(d.dec, reinterpret_cast<const uint8_t*>(m_data.constData()),
                                  size_t(m_data.size())) == JXL_DEC_SUCCESS &&
               (JxlDecoderCloseInput(d.dec), true);
    }

    // Reads the basic information only: size (upright) and alpha.
    bool parse() {
        if (m_state != Unread) return m_state == Parsed;
        // Failed until proven otherwise: each early return below leaves a state that later calls
        // do not retry.
        m_state = Failed;
        m_data = readAllOf(device());
        if (m_data.isEmpty()) return false;
        Decoder d;
        if (!d.dec || !start(d, JXL_DEC_BASIC_INFO) ||
            JxlDecoderProcessInput(d.dec) != JXL_DEC_BASIC_INFO)
            return false;
        JxlBasicInfo info;
        if (JxlDecoderGetBasicInfo(d.dec, &info) != JXL_DEC_SUCCESS) return false;
        // Keeps a row of four-byte pixels within int: 536870911 * 4 is 2147483644, just under
        // INT_MAX.
        if (info.xsize == 0 || info.ysize == 0 || info.xsize > INT_MAX / 4 ||
            info.ysize > INT_MAX / 4)
            return false;
        m_size = QSize(int(info.xsize), int(info.ysize));
        m_alpha = info.alpha_bits > 0;
        m_state = Parsed;
        return true;
    }

    State m_state = Unread;
    bool m_done = false;
    bool m_alpha = false;
    QByteArray m_data;
    QSize m_size;
};

} // namespace

QImageIOHandler* makeJxlHandler() {
    return new JxlHandler;
}

} // namespace photo::formats
