// Device-independent bitmaps inside metafile records go through the BMP
// reader that also reads .bmp files, after a file header is put in front:
// one checked decoder for both.

#include "photo/codecs/metafile/player.h"

#include <QBuffer>
#include <QImageReader>

namespace photo::metafile {

namespace {
// Turns a DIB into a QImage by checking its header, writing a 14-byte BMP file header before it
// and handing the result to Qt's BMP reader. decodeDib takes header and pixels as two ranges;
// decodePackedDib finds where the pixels start in one range, splits it there and calls decodeDib.
struct DibHeader {
    int64_t width = 0, height = 0;
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    uint32_t headerSize = 0;
};

std::optional<DibHeader> readHeader(Bytes info) {
    DibHeader h;
    h.headerSize = info.u32(0);
    if (h.headerSize == 12) {
        // The 12-byte core header has 16-bit unsigned sizes and no compression or colour count, so
        // those fields stay 0.
        if (!info.has(0, 12)) return std::nullopt;
        h.width = info.u16(4);
        h.height = info.u16(6);
        h.bitCount = info.u16(10);
    } else {
        if (h.headerSize < 40 || !info.has(0, h.headerSize)) return std::nullopt;
        h.width = info.i32(4);
        h.height = info.i32(8);
        h.bitCount = info.u16(14);
        h.compression = info.u32(16);
        h.colorsUsed = info.u32(32);
    }
    // A negative height marks rows stored top down. The 64-bit fields keep both the negation and
    // the product below from overflowing.
    const int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || rows <= 0 || h.width * rows > MaxDibPixels) return std::nullopt;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return std::nullopt;
    }
    // JPEG and PNG inside a DIB are for printers; nothing here draws them.
    if (h.compression == 4 || h.compression == 5) return std::nullopt;
    // A palette cannot outgrow its pixel values: at 8 bits 256 colours pass and 257 are refused.
    if (h.bitCount <= 8 && h.colorsUsed > (1u << h.bitCount)) return std::nullopt;
    return h;
}
} // namespace

QImage decodeDib(Bytes info, Bytes bits) {
    const auto h = readHeader(info);
    if (!h) return {};
    QByteArray file;
    const qsizetype total = 14 + qsizetype(info.size()) + qsizetype(bits.size());
    if (total > 512ll * 1024 * 1024) return {};
    file.reserve(total);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xff));
    };
    file.append("BM", 2);
    put32(uint32_t(total));
    put32(0);
    // The offset of the pixels from the start of the file, so info has to hold the whole palette
    // and any masks.
    put32(uint32_t(14 + info.size()));
    file.append(reinterpret_cast<const char*>(info.data()), qsizetype(info.size()));
    file.append(reinterpret_cast<const char*>(bits.data()), qsizetype(bits.size()));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Keeps Qt to the BMP reader named above, whatever the bytes look like.
    reader.setDecideFormatFromContent(false);
    QImage img = reader.read();
    if (img.isNull()) return {};
    return img;
}

QImage decodePackedDib(Bytes dib) {
    const auto h = readHeader(dib);
    if (!h) return {};
    uint64_t colors = h->colorsUsed;
    // Zero means a full palette. With a 40-byte header at 8 bits that is 40 + 256 * 4 = 1064 bytes
    // before the pixels; a core header at 1 bit has three-byte entries, 12 + 2 * 3 = 18.
    if (colors == 0 && h->bitCount <= 8) colors = 1u << h->bitCount;
    uint64_t infoSize = h->headerSize + colors * (h->headerSize == 12 ? 3 : 4);
    if (h->headerSize == 40 && h->compression == 3) infoSize += 12; // BI_BITFIELDS masks
    if (h->headerSize == 40 && h->compression == 6) infoSize += 16; // with an alpha mask
    if (infoSize > dib.size()) return {};
    return decodeDib(dib.sub(0, size_t(infoSize)),
                     dib.sub(size_t(infoSize), dib.size() - size_t(infoSize)));
}

} // namespace photo::metafile
