/*
 * Writes frames to an animated or still GIF in memory and reads a GIF file back into frames. For
 * writing, libimagequant reduces each frame to its own palette of at most 256 colours, and giflib
 * encodes the result through a callback that appends to a byte array. The caller's output is
 * replaced only after the file has been closed without error. Reading goes through Qt, after the
 * size of the decoded frames has been weighed against a limit.
 */
#include "photo/codecs/gif_writer.h"

#include "photo/codecs/imaging.h"

#include <QImageReader>

#include <QFile>
#include <gif_lib.h>
#include <libimagequant.h>
#include <memory>
#include <vector>

namespace photo {

namespace {

// giflib's output callback: UserData is the byte array given to EGifOpen. Returning the full size
// tells giflib that the write succeeded.
int appendBytes(GifFileType* gif, const GifByteType* data, int size) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
    return size;
}

// Pixels of one frame as palette indices, row after row with no padding, so row y starts at y *
// width. `transparent` is an index into the palette, or NO_TRANSPARENT_COLOR when the frame is
// opaque.
struct Quantized {
    std::vector<unsigned char> indices;
    std::vector<GifColorType> palette;
    int transparent = NO_TRANSPARENT_COLOR;
};

// Palette and remapped pixels of one frame.
bool quantize(const QImage& frame, Quantized* q) {
    QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull()) return false;
    const int w = rgba.width(), h = rgba.height();
    // GIF transparency is all or nothing: pixels at least half see-through become
    // the one transparent colour, the rest opaque.
    if (frame.hasAlphaChannel()) {
        // An alpha of 127 clears the pixel and 128 makes it opaque. Zeroing the colour as well
        // makes the see-through pixels identical, so they do not use up several palette entries.
        for (int y = 0; y < h; ++y) {
            uchar* p = rgba.scanLine(y);
            for (int x = 0; x < w; ++x, p += 4) {
                if (p[3] < 128)
                    p[0] = p[1] = p[2] = p[3] = 0;
                else
                    p[3] = 255;
            }
        }
    }
    // libimagequant reads the pixels through these row pointers up to the remapping, so `rows` and
    // `rgba` have to stay alive and unchanged until then.
    std::vector<void*> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[size_t(y)] = rgba.scanLine(y);

    std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr || liq_set_max_colors(attr.get(), 256) != LIQ_OK) return false;
    std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq_image_create_rgba_rows(attr.get(), rows.data(), w, h, 0), liq_image_destroy);
    if (!image) return false;
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw) return false;
    std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), 1.0f);
    q->indices.resize(size_t(w) * size_t(h));
    if (liq_write_remapped_image(result.get(), image.get(), q->indices.data(), q->indices.size()) !=
        LIQ_OK)
        return false;
    // Read after the remapping, which may still adjust the palette to fit the dithered pixels.
    const liq_palette* pal = liq_get_palette(result.get());
    if (!pal || pal->count == 0) return false;
    q->palette.resize(pal->count);
    for (unsigned i = 0; i < pal->count; ++i) {
        q->palette[i] = {pal->entries[i].r, pal->entries[i].g, pal->entries[i].b};
        if (pal->entries[i].a < 128 && q->transparent == NO_TRANSPARENT_COLOR)
            q->transparent = int(i);
    }
    return true;
}

} // namespace

bool writeGif(const QList<GifFrame>& frames, int loopCount, QByteArray* out) {
    if (frames.isEmpty() || frames.first().image.isNull()) return false;
    const QSize size = frames.first().image.size();
    // GIF stores width and height in 16 bits.
    if (size.width() > 0xFFFF || size.height() > 0xFFFF) return false;
    // Frames are written at 0,0 with the size of the whole screen, so they must match the first
    // one. This also refuses a null image later in the list.
    for (const GifFrame& f : frames)
        if (f.image.size() != size) return false;

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    if (!gif) return false;
    // Closing frees giflib's handle, so failures from here until the final close go through this.
    auto fail = [&] {
        EGifCloseFile(gif, &error);
        return false;
    };
    EGifSetGifVersion(gif, true);
    // No global colour table is written; frames bring their own.
    if (EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, nullptr) != GIF_OK) return fail();
    if (loopCount >= 0) {
        // The count is stored low byte first: 300 is written as 44, 1. A count of 0 means forever,
        // and a negative one leaves the extension out so that the animation plays once.
        const GifByteType loop[3] = {1, GifByteType(loopCount & 0xFF),
                                     GifByteType((loopCount >> 8) & 0xFF)};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_OK ||
            EGifPutExtensionBlock(gif, 3, loop) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK)
            return fail();
    }
    const bool animated = frames.size() > 1;
    for (const GifFrame& f : frames) {
        Quantized q;
        if (!quantize(f.image, &q)) return fail();
        // A single opaque frame needs neither a delay nor a transparent colour, so it gets no
        // control block.
        if (animated || q.transparent != NO_TRANSPARENT_COLOR) {
            GraphicsControlBlock gcb{};
            // Each frame is whole, so the area is cleared before the next one draws.
            gcb.DisposalMode = animated ? DISPOSE_BACKGROUND : DISPOSAL_UNSPECIFIED;
            gcb.UserInputFlag = false;
            // GIF delays are in hundredths of a second: 125 ms becomes 12, and anything under 10
            // ms becomes 0.
            gcb.DelayTime = std::clamp(f.delayMs / 10, 0, 0xFFFF);
            gcb.TransparentColor = q.transparent;
            GifByteType ext[4];
            const size_t n = EGifGCBToExtension(&gcb, ext);
            if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext) != GIF_OK) return fail();
        }
        // A colour table's size must be a power of two: 100 colours need 7 bits, so the table has
        // 128 entries and the last 28 are filled with black.
        const int colours = 1 << GifBitSize(int(q.palette.size()));
        ColorMapObject* map = GifMakeMapObject(colours, nullptr);
        if (!map) return fail();
        for (int i = 0; i < colours; ++i)
            map->Colors[i] =
                i < int(q.palette.size()) ? q.palette[size_t(i)] : GifColorType{0, 0, 0};
        const int put = EGifPutImageDesc(gif, 0, 0, size.width(), size.height(), false, map);
        // giflib has copied the map into the image description, so it is freed here, before the
        // result is tested, and the failure path does not leak it.
        GifFreeMapObject(map);
        if (put != GIF_OK) return fail();
        for (int y = 0; y < size.height(); ++y)
            if (EGifPutLine(gif, q.indices.data() + size_t(y) * size_t(size.width()),
                            size.width()) != GIF_OK)
                return fail();
    }
    // Closing writes the trailer through appendBytes, so the bytes are complete only after it. A
    // failure returns directly, because fail() would close the handle a second time.
    if (EGifCloseFile(gif, &error) != GIF_OK) return false;
    *out = std::move(bytes);
    return true;
}

// Returns true only when all the frames counted were decoded within maxBytes. On a late failure
// `loopCount` is already set and `frames` may hold the pictures read so far, so callers must go by
// the result.
bool readGifFrames(const QString& path, QList<GifFrame>* frames, int* loopCount, qint64 maxBytes) {
    // Every frame is held whole: the header's count of them is weighed first.
    const PictureHeader h = readPictureHeader(path);
    if (h.format != "gif" || wholeBytes(h) > maxBytes) return false;
    std::unique_ptr<QFile> file = openPictureFile(path);
    if (!file) return false;
    // The reader borrows the file, which is declared first and so outlives it.
    QImageReader r(file.get());
    r.setDecideFormatFromContent(true);
    if (r.format() != "gif") return false;
    const int count = r.imageCount();
    // Qt's loop count: -1 forever, 0 no loop extension, n repeats.
    const int qtLoops = r.loopCount();
    *loopCount = qtLoops < 0 ? 0 : qtLoops == 0 ? GifPlaysOnce : qtLoops;
    frames->clear();
    // With a known count, the loop ends when that many frames are read or one fails to decode.
    while (count <= 0 ? r.canRead() : frames->size() < count) {
        QImage img = r.read();
        if (img.isNull()) break;
        frames->append({std::move(img), r.nextImageDelay()});
        if (count <= 0) break; // a reader without a count gives one picture
    }
    // A frame that cannot be decoded is never silently left out.
    return !frames->isEmpty() && (count <= 0 || frames->size() == count);
}

} // namespace photo
