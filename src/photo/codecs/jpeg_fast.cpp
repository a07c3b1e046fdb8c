#include "photo/codecs/jpeg_fast.h"

#include "photo/codecs/colour_profile.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <array>
#include <cstring>
#include <functional>
#include <turbojpeg.h>
#include <vector>

namespace photo::jpeg {

namespace {

// A TurboJPEG handle, destroyed with its holder.
struct Handle {
    tjhandle h = nullptr;
    explicit Handle(tjhandle handle) : h(handle) {}
    ~Handle() {
        if (h) tjDestroy(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};
// The thread's decoder and encoder, made on first use; fresh: a new decoder
// in place of the thread's old one.
tjhandle decompressor(bool fresh = false) {
    thread_local Handle h(tjInitDecompress());
    if (fresh) {
        if (h.h) tjDestroy(h.h);
        h.h = tjInitDecompress();
    }
    return h.h;
}
tjhandle compressor() {
    thread_local Handle h(tjInitCompress());
    return h.h;
}
bool endedEarly(tjhandle h) {
    return endedEarlyMessage(tjGetErrorStr2(h));
}

// A call that only warned (a damaged but readable stream) still produced its
// output, unless the stream ended early.
bool succeeded(int result, tjhandle h, bool* cutShort = nullptr) {
    if (result == 0) return true;
    if (tjGetErrorCode(h) != TJERR_WARNING) return false;
    if (!endedEarly(h)) return true;
    if (cutShort) *cutShort = true;
    return false;
}

const unsigned char* bytesOf(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// Takes over a buffer TurboJPEG allocated.
QByteArray adopt(unsigned char* buf, unsigned long size) {
    QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
    tjFree(buf);
    return out;
}

int u8(const QByteArray& d, qsizetype i) {
    return static_cast<unsigned char>(d[i]);
}

// Calls fn(marker, start, size) for each marker segment before the scan data;
// start is the position of the 0xFF, size counts the marker and its length field.
// Returns where the walk stopped, or -1 when the bytes ran out first.
qsizetype forEachSegment(const QByteArray& d,
                         const std::function<bool(int, qsizetype, qsizetype)>& fn) {
    qsizetype pos = 2;
    while (pos + 4 <= d.size()) {
        if (u8(d, pos) != 0xFF) return pos;
        const int m = u8(d, pos + 1);
        if (m == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (m == 0xDA || m == 0xD9) return pos;
        const qsizetype len = (u8(d, pos + 2) << 8) | u8(d, pos + 3);
        if (len < 2) return pos;
        if (pos + 2 + len > d.size()) return -1;
        if (!fn(m, pos, 2 + len)) return pos;
        pos += 2 + len;
    }
    return -1;
}

// Where the EXIF orientation value sits (two bytes) and its byte order; -1 when absent.
qsizetype orientationOffset(const QByteArray& d, bool* bigEndian) {
    qsizetype found = -1;
    forEachSegment(d, [&](int m, qsizetype start, qsizetype size) {
        if (m != 0xE1 || size < 4 + 6 + 8 || d.mid(start + 4, 6) != QByteArray("Exif\0\0", 6))
            return true;
        const qsizetype tiff = start + 10, end = start + size;
        const bool be = d[tiff] == 'M';
        if (!be && d[tiff] != 'I') return true;
        auto rd16 = [&](qsizetype i) {
            return be ? (u8(d, i) << 8) | u8(d, i + 1) : u8(d, i) | (u8(d, i + 1) << 8);
        };
        auto rd32 = [&](qsizetype i) {
            return be ? (quint32(rd16(i)) << 16) | quint32(rd16(i + 2))
                      : quint32(rd16(i)) | (quint32(rd16(i + 2)) << 16);
        };
        const quint32 ifdOffset = rd32(tiff + 4);
        if (ifdOffset > quint32(end - tiff)) return true;
        const qsizetype ifd = tiff + qsizetype(ifdOffset);
        if (ifd + 2 > end) return true;
        const int count = rd16(ifd);
        for (int i = 0; i < count; ++i) {
            const qsizetype e = ifd + 2 + 12 * qsizetype(i);
            if (e + 12 > end) break;
            if (rd16(e) == 0x0112 && rd16(e + 2) == 3) {
                found = e + 8;
                *bigEndian = be;
                return false;
            }
        }
        return false; // only the first EXIF segment counts
    });
    return found;
}

// The eight orientations as "mirror left-right (when flip), then turn
// clockwise by turns quarter turns".
struct Dihedral {
    int turns = 0;
    bool flip = false;
};

Dihedral fromExif(int o) {
    switch (o) {
    case 2:
        return {0, true};
    case 3:
        return {2, false};
    case 4:
        return {2, true};
    case 5:
        return {3, true};
    case 6:
        return {1, false};
    case 7:
        return {1, true};
    case 8:
        return {3, false};
    default:
        return {0, false};
    }
}

// a first, then b.
Dihedral compose(Dihedral a, Dihedral b) {
    if (b.flip) return {((b.turns - a.turns) % 4 + 4) % 4, !a.flip};
    return {(a.turns + b.turns) % 4, a.flip};
}

int transformOp(Dihedral t) {
    if (!t.flip) {
        static const int ops[4] = {TJXOP_NONE, TJXOP_ROT90, TJXOP_ROT180, TJXOP_ROT270};
        return ops[t.turns];
    }
    static const int ops[4] = {TJXOP_HFLIP, TJXOP_TRANSVERSE, TJXOP_VFLIP, TJXOP_TRANSPOSE};
    return ops[t.turns];
}

QImage applyOrientation(QImage img, int orientation) {
    const Dihedral t = fromExif(orientation);
    if (t.flip) img = img.mirrored(true, false);
    if (t.turns) img = img.transformed(QTransform().rotate(90 * t.turns));
    return img;
}

using Header = HeaderFields;
bool readHeader(const QByteArray& jpeg, Header* h) {
    // Every picture starts on a fresh handle: libjpeg keeps the tables of the
    // stream before (for abbreviated streams), so a stream without tables of
    // its own would decode with the previous picture's, and a header that
    // broke off would leave the handle halfway through it.
    if (tjDecompressHeader3(decompressor(true), bytesOf(jpeg), jpeg.size(), &h->width, &h->height,
                            &h->subsampling, &h->colorspace) != 0)
        return false;
    return h->width > 0 && h->height > 0;
}

// Qt's decoder, for the streams TurboJPEG will not turn into RGB (CMYK).
QImage decodeWithQt(const QByteArray& jpeg) {
    QBuffer buf;
    buf.setData(jpeg);
    QImageReader r(&buf, "jpeg");
    r.setAutoTransform(true);
    return r.read();
}

} // namespace

bool endedEarlyMessage(const char* message) {
    return message && strcasestr(message, "premature end") != nullptr;
}

qsizetype markersEnd(const QByteArray& jpeg) {
    return forEachSegment(jpeg, [](int, qsizetype, qsizetype) { return true; });
}

bool readHeaderFields(const QByteArray& jpeg, HeaderFields* h) {
    return looksLikeJpeg(jpeg) && readHeader(jpeg, h);
}

bool looksLikeJpeg(const QByteArray& data) {
    return data.size() > 3 && u8(data, 0) == 0xFF && u8(data, 1) == 0xD8 && u8(data, 2) == 0xFF;
}

int exifOrientation(const QByteArray& jpeg) {
    bool be = false;
    const qsizetype at = orientationOffset(jpeg, &be);
    if (at < 0) return 1;
    const int v =
        be ? (u8(jpeg, at) << 8) | u8(jpeg, at + 1) : u8(jpeg, at) | (u8(jpeg, at + 1) << 8);
    return v >= 1 && v <= 8 ? v : 1;
}

bool setExifOrientation(QByteArray* jpeg, int value) {
    bool be = false;
    const qsizetype at = orientationOffset(*jpeg, &be);
    if (at < 0) return false;
    (*jpeg)[at] = char(be ? 0 : value);
    (*jpeg)[at + 1] = char(be ? value : 0);
    return true;
}

bool setExifPixelSize(QByteArray* jpeg, QSize size) {
    QByteArray& d = *jpeg;
    bool changed = false;
    forEachSegment(d, [&](int m, qsizetype start, qsizetype segSize) {
        if (m != 0xE1 || segSize < 4 + 6 + 8 || d.mid(start + 4, 6) != QByteArray("Exif\0\0", 6))
            return true;
        const qsizetype tiff = start + 10, end = start + segSize;
        const bool be = d[tiff] == 'M';
        if (!be && d[tiff] != 'I') return false;
        auto rd16 = [&](qsizetype i) {
            return be ? (u8(d, i) << 8) | u8(d, i + 1) : u8(d, i) | (u8(d, i + 1) << 8);
        };
        auto rd32 = [&](qsizetype i) {
            return be ? (quint32(rd16(i)) << 16) | quint32(rd16(i + 2))
                      : quint32(rd16(i)) | (quint32(rd16(i + 2)) << 16);
        };
        auto wr16 = [&](qsizetype i, int v) {
            d[i] = char(be ? v >> 8 : v & 0xFF);
            d[i + 1] = char(be ? v & 0xFF : v >> 8);
        };
        auto wr32 = [&](qsizetype i, quint32 v) {
            wr16(i + (be ? 0 : 2), int(v >> 16));
            wr16(i + (be ? 2 : 0), int(v & 0xFFFF));
        };
        // One entry of count 1: a SHORT that cannot hold the value becomes a LONG
        // (both fit the entry's own four bytes).
        auto set = [&](qsizetype e, int v) {
            const int type = rd16(e + 2);
            if ((type != 3 && type != 4) || rd32(e + 4) != 1) return;
            if (type == 3 && v > 0xFFFF) wr16(e + 2, 4);
            if (rd16(e + 2) == 3) {
                wr16(e + 8, v);
                wr16(e + 10, 0);
            } else {
                wr32(e + 8, quint32(v));
            }
            changed = true;
        };
        // IFD0 (its image size and the Exif IFD's place), then the Exif IFD.
        quint32 ifdOffset = rd32(tiff + 4);
        for (int pass = 0; pass < 2 && ifdOffset >= 8 && ifdOffset < quint32(end - tiff); ++pass) {
            const qsizetype ifd = tiff + qsizetype(ifdOffset);
            if (ifd + 2 > end) break;
            const int count = rd16(ifd);
            quint32 next = 0;
            for (int i = 0; i < count; ++i) {
                const qsizetype e = ifd + 2 + 12 * qsizetype(i);
                if (e + 12 > end) break;
                const int tag = rd16(e);
                if (pass == 0 && (tag == 0x0100 || tag == 0x0101))
                    set(e, tag == 0x0100 ? size.width() : size.height());
                if (pass == 0 && tag == 0x8769) next = rd32(e + 8);
                if (pass == 1 && (tag == 0xA002 || tag == 0xA003))
                    set(e, tag == 0xA002 ? size.width() : size.height());
            }
            ifdOffset = next;
        }
        return false; // only the first EXIF segment counts
    });
    return changed;
}

QByteArray iccProfile(const QByteArray& jpeg) {
    if (!looksLikeJpeg(jpeg)) return {};
    // Each chunk: "ICC_PROFILE\0", its number (1..count), the count, then its
    // part of the profile. Kept as places in the bytes until all are known.
    static const QByteArray Tag("ICC_PROFILE\0", 12);
    constexpr qsizetype Head = 4 + 12 + 2; // marker, length, tag, number and count
    struct Part {
        qsizetype at = 0, size = -1;
    };
    std::array<Part, 256> parts{};
    int count = 0, seen = 0;
    bool whole = true;
    const qsizetype end = forEachSegment(jpeg, [&](int m, qsizetype start, qsizetype size) {
        if (m != 0xE2 || size < Head || jpeg.mid(start + 4, 12) != Tag) return true;
        const int number = u8(jpeg, start + 16), total = u8(jpeg, start + 17);
        if (total == 0 || (count != 0 && total != count) || number == 0 || number > total ||
            parts[size_t(number)].size >= 0) {
            whole = false;
            return false;
        }
        count = total;
        parts[size_t(number)] = {start + Head, size - Head};
        ++seen;
        return true;
    });
    if (end < 0 || !whole || count == 0 || seen != count) return {};
    qsizetype length = 0;
    for (int i = 1; i <= count; ++i)
        length += parts[size_t(i)].size;
    if (length == 0 || length > MaxIccProfile) return {};
    QByteArray icc;
    icc.reserve(length);
    for (int i = 1; i <= count; ++i)
        icc.append(jpeg.constData() + parts[size_t(i)].at, parts[size_t(i)].size);
    return icc;
}

QImage inSrgb(QImage decoded, const QByteArray& jpeg) {
    if (colour::profileOf(decoded).isEmpty()) colour::attachProfile(decoded, iccProfile(jpeg));
    return colour::toSrgb(std::move(decoded));
}

QByteArray keptMarkers(const QByteArray& jpeg) {
    QByteArray kept;
    if (!looksLikeJpeg(jpeg)) return kept;
    forEachSegment(jpeg, [&](int m, qsizetype start, qsizetype size) {
        const bool app = m >= 0xE0 && m <= 0xEF;
        if (!app && m != 0xFE) return true;
        const QByteArray id = jpeg.mid(start + 4, 5);
        if (m == 0xE0 && (id == QByteArray("JFIF\0", 5) || id == QByteArray("JFXX\0", 5)))
            return true;
        if (m == 0xEE && id == "Adobe") return true;
        kept += jpeg.mid(start, size);
        return true;
    });
    return kept;
}

QByteArray withMarkers(const QByteArray& jpeg, const QByteArray& markers) {
    if (markers.isEmpty() || !looksLikeJpeg(jpeg)) return jpeg;
    qsizetype at = 2;
    if (jpeg.size() > 6 && u8(jpeg, 2) == 0xFF && u8(jpeg, 3) == 0xE0) {
        const qsizetype len = (u8(jpeg, 4) << 8) | u8(jpeg, 5);
        if (4 + len <= jpeg.size()) at = 2 + 2 + len;
    }
    QByteArray out;
    out.reserve(jpeg.size() + markers.size());
    out += jpeg.left(at);
    out += markers;
    out += jpeg.mid(at);
    return out;
}

bool encode(const QImage& image, int quality, QByteArray* out, int subsampling) {
    if (image.isNull()) return false;
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    const int q = quality < 0 ? 75 : std::min(quality, 100);
    const int r = tjCompress2(compressor(), rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()),
                              rgb.height(), TJPF_BGRX, &buf, &size,
                              subsampling < 0 ? TJSAMP_420 : subsampling, q, 0);
    if (r != 0) {
        if (buf) tjFree(buf);
        return false;
    }
    *out = adopt(buf, size);
    return true;
}

bool recompress(const QByteArray& jpeg, int quality, QByteArray* out) {
    Header h;
    if (!looksLikeJpeg(jpeg) || !readHeader(jpeg, &h)) return false;
    if (h.colorspace == TJCS_CMYK || h.colorspace == TJCS_YCCK || h.subsampling < 0) return false;
    const int planes = h.subsampling == TJSAMP_GRAY ? 1 : 3;
    std::vector<std::vector<unsigned char>> store(static_cast<size_t>(planes));
    unsigned char* p[3] = {nullptr, nullptr, nullptr};
    for (int c = 0; c < planes; ++c) {
        store[size_t(c)].resize(tjPlaneSizeYUV(c, h.width, 0, h.height, h.subsampling));
        p[c] = store[size_t(c)].data();
    }
    tjhandle d = decompressor();
    if (!succeeded(tjDecompressToYUVPlanes(d, bytesOf(jpeg), jpeg.size(), p, h.width, nullptr,
                                           h.height, 0),
                   d))
        return false;
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    const unsigned char* cp[3] = {p[0], p[1], p[2]};
    if (tjCompressFromYUVPlanes(compressor(), cp, h.width, nullptr, h.height, h.subsampling, &buf,
                                &size, std::clamp(quality, 0, 100), 0) != 0) {
        if (buf) tjFree(buf);
        return false;
    }
    *out = withMarkers(adopt(buf, size), keptMarkers(jpeg));
    return true;
}

QSize uprightSize(const QByteArray& jpeg) {
    Header h;
    if (!looksLikeJpeg(jpeg) || !readHeader(jpeg, &h)) return {};
    const QSize stored(h.width, h.height);
    return fromExif(exifOrientation(jpeg)).turns % 2 == 1 ? stored.transposed() : stored;
}

QImage decode(const QByteArray& jpeg, QSize want, QSize* fullSize, bool* cutShort) {
    if (cutShort) *cutShort = false;
    Header h;
    if (!looksLikeJpeg(jpeg) || !readHeader(jpeg, &h)) return {};
    const int orientation = exifOrientation(jpeg);
    const bool sideways = fromExif(orientation).turns % 2 == 1;
    const QSize stored(h.width, h.height);
    if (fullSize) *fullSize = sideways ? stored.transposed() : stored;
    if (h.colorspace == TJCS_CMYK || h.colorspace == TJCS_YCCK) {
        QImage img = decodeWithQt(jpeg);
        if (!img.isNull() && want.isValid() && !want.isEmpty())
            img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return img;
    }
    // Only the power-of-two scales have the fast inverse DCT; one of them is
    // taken when the picture is at least twice the wanted size.
    int w = h.width, ht = h.height;
    if (want.isValid() && !want.isEmpty()) {
        const QSize wantStored = sideways ? want.transposed() : want;
        for (int denom : {8, 4, 2}) {
            const tjscalingfactor f{1, denom};
            const int sw = TJSCALED(h.width, f), sh = TJSCALED(h.height, f);
            if (sw >= wantStored.width() && sh >= wantStored.height()) {
                w = sw;
                ht = sh;
                break;
            }
        }
    }
    QImage img(w, ht, QImage::Format_RGB32);
    if (img.isNull()) return {};
    tjhandle d = decompressor();
    if (!succeeded(tjDecompress2(d, bytesOf(jpeg), jpeg.size(), img.bits(), w,
                                 int(img.bytesPerLine()), ht, TJPF_BGRA, 0),
                   d, cutShort))
        return {};
    return orientation == 1 ? img : applyOrientation(std::move(img), orientation);
}

bool turnLossless(const QByteArray& jpeg, bool left, QByteArray* out) {
    if (!looksLikeJpeg(jpeg)) return false;
    const Dihedral t = compose(fromExif(exifOrientation(jpeg)), Dihedral{left ? 3 : 1, false});
    tjtransform xf{};
    xf.op = transformOp(t);
    xf.options = TJXOPT_PERFECT; // never drop edge pixels
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // A handle of its own for each turn, for the same reason as the decoder's
    // fresh one: no tables carried over from the picture before.
    const Handle x(tjInitTransform());
    if (tjTransform(x.h, bytesOf(jpeg), jpeg.size(), 1, &buf, &size, &xf, 0) != 0) {
        if (buf) tjFree(buf);
        return false;
    }
    *out = adopt(buf, size);
    setExifOrientation(out, 1);
    return true;
}

bool turnReencoded(const QByteArray& jpeg, bool left, QByteArray* out) {
    bool cutShort = false;
    QImage img = decode(jpeg, {}, nullptr, &cutShort);
    if (cutShort) return false; // the turned file would keep the made-up grey for good
    if (img.isNull()) img = decodeWithQt(jpeg);
    if (img.isNull()) return false;
    img = img.transformed(QTransform().rotate(left ? -90 : 90));
    Header h;
    const bool known = readHeader(jpeg, &h) && h.colorspace != TJCS_CMYK &&
                       h.colorspace != TJCS_YCCK && h.subsampling >= 0;
    // The turn swaps the directions, so halved chroma across becomes halved
    // chroma down (4:2:2 and 4:4:0 trade places).
    int sub = known ? h.subsampling : -1;
    if (sub == TJSAMP_422)
        sub = TJSAMP_440;
    else if (sub == TJSAMP_440)
        sub = TJSAMP_422;
    QByteArray encoded;
    if (!encode(img, 95, &encoded, sub)) return false;
    *out = withMarkers(encoded, keptMarkers(jpeg));
    setExifOrientation(out, 1);
    return true;
}

QImage upright(QImage stored, int orientation) {
    return orientation == 1 ? stored : applyOrientation(std::move(stored), orientation);
}

} // namespace photo::jpeg
