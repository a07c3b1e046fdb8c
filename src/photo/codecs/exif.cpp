/*
 * Finds the EXIF block in a picture file's bytes and turns it into readable facts. One step
 * recognises the container by its first bytes and walks its segments, chunks or boxes to the
 * block; the other reads that block as TIFF, going through the first directory and then the Exif
 * directory it points to. Positions are held in 64 bits and checked against the data's size before
 * a read, and damaged entries are left out instead of failing the whole block.
 */
#include "photo/codecs/exif.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>
#include <cmath>
#include <optional>

namespace photo::exif {
namespace {

// Bounds-checked reads of a TIFF block in its byte order.
class Tiff {
public:
    // Keeps a reference, not a copy, so the bytes must outlive the reader; parse holds them in a
    // local for that reason.
    explicit Tiff(const QByteArray& b) : m_b(b) {}
    // Must succeed before other reads, because it sets the byte order they use. The order is set
    // before the mark is read: after "II" the bytes 2A 00 read as 42, whereas big-endian they
    // would be 10752 and be refused. The minimum of 8 bytes covers the directory offset at byte 4.
    bool start() {
        if (m_b.size() < 8) return false;
        if (m_b.startsWith("II"))
            m_le = true;
        else if (!m_b.startsWith("MM"))
            return false;
        // 42 for TIFF; Olympus and Panasonic RAW use their own marks.
        const quint16 magic = u16(2).value_or(0);
        return magic == 42 || magic == 0x4F52 || magic == 0x5352 || magic == 0x55;
    }
    // Gives nothing when the value would cross the end: in a block of 10 bytes, a read at 9 needs
    // byte 10 and is refused.
    std::optional<quint16> u16(qint64 at) const {
        if (at < 0 || at + 2 > m_b.size()) return {};
        const auto* p = reinterpret_cast<const uchar*>(m_b.constData() + at);
        return m_le ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    }
    std::optional<quint32> u32(qint64 at) const {
        if (at < 0 || at + 4 > m_b.size()) return {};
        const auto* p = reinterpret_cast<const uchar*>(m_b.constData() + at);
        return m_le ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }
    qint64 size() const { return m_b.size(); }
    QByteArray bytes(qint64 at, qint64 n) const {
        if (at < 0 || n < 0 || at + n > m_b.size()) return {};
        return m_b.mid(at, n);
    }

private:
    const QByteArray& m_b;
    bool m_le = false;
};

// One entry of an IFD: where its value lies and how much of it there is.
struct Entry {
    quint16 type = 0;
    quint32 count = 0;
    qint64 at = -1; // offset of the value in the block
};

// Bytes one value takes for a TIFF type code. Unknown types give 0, which walk uses to skip the
// entry.
qint64 typeSize(quint16 type) {
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 0;
    }
}

// The entries of the IFD at `offset` that the facts use, by tag.
template <typename F> void walk(const Tiff& t, qint64 offset, F&& each) {
    // A directory is a 16-bit count followed by entries of 12 bytes: tag at 0, type at 2, count at
    // 4, and value or offset at 8. For a directory at 8 the entries start at 10, 22, 34 and so on.
    const std::optional<quint16> n = t.u16(offset);
    if (!n || *n > 1000) return; // a real IFD has a few dozen entries
    for (int i = 0; i < *n; ++i) {
        const qint64 e = offset + 2 + qint64(i) * 12;
        const auto tag = t.u16(e), type = t.u16(e + 2);
        const auto count = t.u32(e + 4);
        if (!tag || !type || !count) return;
        // Multiplied in 64 bits, since a count near 2^32 times 8 would wrap in 32 bits and slip
        // past the size check below.
        const qint64 bytes = typeSize(*type) * qint64(*count);
        if (bytes == 0) continue;
        qint64 at = e + 8;
        // Values of up to 4 bytes sit in the entry itself; longer ones are stored elsewhere and
        // the entry holds their offset. A single 16-bit ISO value is read at e + 8, while a 6-byte
        // string is read where the offset points.
        if (bytes > 4) {
            const auto o = t.u32(e + 8);
            if (!o) continue;
            at = *o;
        }
        // A value outside the block costs just this entry, and the walk goes on to the next.
        if (at + bytes > t.size()) continue;
        each(*tag, Entry{*type, *count, at});
    }
}

// Accepts ASCII and undefined types, both one byte a value, so the count is also the length. Text
// ends at the first NUL if there is one, and runs of white space shrink to single spaces.
QString text(const Tiff& t, const Entry& e) {
    if (e.type != 2 && e.type != 7) return {};
    QByteArray b = t.bytes(e.at, e.count);
    const qsizetype nul = b.indexOf('\0');
    if (nul >= 0) b.truncate(nul);
    return QString::fromUtf8(b).simplified();
}

// Reads the first value of an entry, even if it holds several. A zero denominator gives nothing,
// so no infinity reaches the formatting.
std::optional<double> number(const Tiff& t, const Entry& e) {
    switch (e.type) {
    case 3:
        if (auto v = t.u16(e.at)) return *v;
        break;
    case 4:
        if (auto v = t.u32(e.at)) return *v;
        break;
    case 5:
    case 10: {
        const auto num = t.u32(e.at), den = t.u32(e.at + 4);
        if (!num || !den || *den == 0) return {};
        // Signed rationals are read as unsigned words and reinterpreted: 0xFFFFFFFF over 3 becomes
        // -1/3.
        if (e.type == 10) return double(qint32(*num)) / qint32(*den);
        return double(*num) / *den;
    }
    default:
        break;
    }
    return {};
}

// Rounds to one decimal and drops a trailing ".0": 50 becomes "50" and 2.8 stays "2.8".
QString shortNumber(double v) {
    return QString::number(v, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.0$")));
}

} // namespace

Facts parse(const QByteArray& block) {
    // Offsets inside the block count from the TIFF header, so the prefix has to be cut off before
    // anything is read.
    const QByteArray tiffBytes =
        block.startsWith(QByteArrayLiteral("Exif\0\0")) ? block.mid(6) : block;
    Tiff t(tiffBytes);
    if (!t.start()) return {};
    QString make, model, date, original, lens;
    std::optional<double> time, fnumber, iso, focal;
    qint64 exifIfd = -1;
    const auto ifd0 = t.u32(4);
    if (!ifd0) return {};
    walk(t, *ifd0, [&](quint16 tag, const Entry& e) {
        switch (tag) {
        case 0x010F:
            make = text(t, e);
            break;
        case 0x0110:
            model = text(t, e);
            break;
        case 0x0132:
            date = text(t, e);
            break;
        case 0x8769:
            // The pointer must be a 32-bit value; a shorter type would have unrelated bytes read
            // as part of the offset.
            if (auto o = t.u32(e.at); o && e.type == 4) exifIfd = *o;
            break;
        default:
            break;
        }
    });
    // A pointer back to the first directory is not followed, as that would walk the same entries
    // again.
    if (exifIfd > 0 && exifIfd != *ifd0) {
        walk(t, exifIfd, [&](quint16 tag, const Entry& e) {
            switch (tag) {
            case 0x829A:
                time = number(t, e);
                break;
            case 0x829D:
                fnumber = number(t, e);
                break;
            case 0x8827:
                iso = number(t, e);
                break;
            case 0x9003:
                original = text(t, e);
                break;
            case 0x920A:
                focal = number(t, e);
                break;
            case 0xA434:
                lens = text(t, e);
                break;
            default:
                break;
            }
        });
    }
    Facts f;
    // The make is left out when the model already starts with it, whatever the case: "Abc" and
    // "ABC 100" give "ABC 100", while "Abc" and "100" give "Abc 100". With no model, trimming
    // leaves the make alone.
    f.camera = model.startsWith(make, Qt::CaseInsensitive) || make.isEmpty()
                   ? model
                   : (make + u' ' + model).trimmed();
    f.lens = lens;
    QStringList parts;
    if (time && *time > 0 && std::isfinite(*time)) {
        // Times under a second are shown as a rounded fraction: 10/1250 is 0.008, and 1 / 0.008
        // gives "1/125 s". A time of 2.5 becomes "2.5 s".
        if (*time < 1)
            parts << QStringLiteral("1/%1 s").arg(std::lround(1 / *time));
        else
            parts << shortNumber(*time) + QStringLiteral(" s");
    }
    if (fnumber && *fnumber > 0 && std::isfinite(*fnumber))
        parts << QStringLiteral("f/") + shortNumber(*fnumber);
    if (iso && *iso > 0) parts << QStringLiteral("ISO %1").arg(qint64(*iso));
    if (focal && *focal > 0 && std::isfinite(*focal))
        parts << shortNumber(*focal) + QStringLiteral(" mm");
    f.exposure = parts.join(QStringLiteral(", "));
    // "YYYY:MM:DD HH:MM:SS": the date's colons become dashes.
    QString when = original.isEmpty() ? date : original;
    // Text of another shape is passed on unchanged. The colons of the time, at positions 13 and
    // 16, are left as they are.
    if (when.size() >= 10 && when[4] == u':' && when[7] == u':') {
        when[4] = u'-';
        when[7] = u'-';
    }
    f.taken = when;
    return f;
}

QByteArray find(const QByteArray& b) {
    const auto* u = reinterpret_cast<const uchar*>(b.constData());
    const qint64 n = b.size();
    // A TIFF-structured file is returned whole, since its offsets count from the start of the
    // file.
    if (n >= 4 && (b.startsWith("II") || b.startsWith("MM"))) return b;
    if (n >= 4 && u[0] == 0xFF && u[1] == 0xD8) { // JPEG: the markers up to the picture data
        qint64 at = 2;
        while (at + 4 <= n && u[at] == 0xFF) {
            const uchar marker = u[at + 1];
            if (marker == 0xDA || marker == 0xD9) break;
            // A segment's length counts its own two bytes but not the marker, so the next marker
            // is at + 2 + len. Less than 2 is malformed.
            const qint64 len = qFromBigEndian<quint16>(u + at + 2);
            if (len < 2 || at + 2 + len > n) break;
            // The prefix is checked because APP1 also carries other data, such as XMP. The TIFF
            // data begins 10 bytes in, after marker, length and prefix; a length of 108 leaves 100
            // bytes.
            if (marker == 0xE1 && len >= 8 && b.mid(at + 4, 6) == QByteArrayLiteral("Exif\0\0"))
                return b.mid(at + 10, len - 8);
            at += 2 + len;
        }
        return {};
    }
    if (b.startsWith("\x89PNG\r\n\x1a\n")) {
        qint64 at = 8;
        while (at + 12 <= n) {
            const qint64 len = qFromBigEndian<quint32>(u + at);
            // A PNG chunk is 12 bytes plus its data: length, type and checksum, 4 each. The length
            // is compared with what remains, so a huge one ends the search.
            if (len > n - at - 12) break;
            const QByteArray type = b.mid(at + 4, 4);
            if (type == "eXIf") return b.mid(at + 8, len);
            if (type == "IDAT" || type == "IEND") break;
            at += 12 + len;
        }
        return {};
    }
    if (n >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") {
        qint64 at = 12;
        while (at + 8 <= n) {
            const qint64 len = qFromLittleEndian<quint32>(u + at + 4);
            if (len > n - at - 8) break;
            if (b.mid(at, 4) == "EXIF") {
                const QByteArray data = b.mid(at + 8, len);
                return data.startsWith(QByteArrayLiteral("Exif\0\0")) ? data.mid(6) : data;
            }
            // RIFF chunks are padded to an even length: 101 bytes of data move on by 8 + 101 + 1 =
            // 110.
            at += 8 + len + (len & 1);
        }
        return {};
    }
    if (b.startsWith(QByteArrayLiteral("\0\0\0\x0CJXL "))) { // JPEG XL's container of boxes
        qint64 at = 0;
        while (at + 8 <= n) {
            qint64 len = qFromBigEndian<quint32>(u + at), head = 8;
            // A size of 1 means that a 64-bit size follows the type, making the header 16 bytes; 0
            // means that the box runs to the end of the file.
            if (len == 1) {
                if (at + 16 > n) break;
                // Compared while still unsigned, so a value above the signed range cannot turn
                // negative in the cast.
                const quint64 large = qFromBigEndian<quint64>(u + at + 8);
                if (large > quint64(n)) break;
                len = qint64(large);
                head = 16;
            } else if (len == 0) {
                len = n - at;
            }
            // A box shorter than its header is refused, which also guarantees that the loop moves
            // forward.
            if (len < head || len > n - at) break;
            if (b.mid(at + 4, 4) == "Exif" && len >= head + 4) {
                // Four bytes give where the TIFF header starts after them.
                const quint32 skip = qFromBigEndian<quint32>(u + at + head);
                // With a box of 120 bytes, a header of 8 and a skip of 6, the TIFF data starts 18
                // bytes into the box and is 102 bytes long.
                if (skip > quint64(len - head - 4)) return {};
                return b.mid(at + head + 4 + skip, len - head - 4 - skip);
            }
            at += len;
        }
    }
    return {};
}

} // namespace photo::exif
