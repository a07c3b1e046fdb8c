#pragma once
// A camera's notes (EXIF) written as a camera writes them: a TIFF block of
// IFD0 (make, model, date) and the EXIF IFD (exposure, lens, date taken), in
// either byte order, and a JPEG carrying it as APP1.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <vector>

namespace exifw {

struct Notes {
    QByteArray make = "Canon", model = "Canon EOS R6", date = "2023:01:02 10:00:00";
    QByteArray lens = "RF24-105mm F4 L IS USM", taken = "2022:12:31 23:59:58";
    quint32 exposure[2] = {1, 125}, fnumber[2] = {28, 10}, focal[2] = {50, 1};
    quint16 iso = 200;
};

class Block {
public:
    explicit Block(bool littleEndian) : m_le(littleEndian) {}
    QByteArray tiff(const Notes& n) {
        m_out = m_le ? QByteArray("II*\0", 4) : QByteArray("MM\0*", 4);
        u32(8);
        // IFD0 of four entries at 8, the EXIF IFD of six right after; values follow.
        const quint32 ifd0 = 8, exifIfd = ifd0 + 2 + 4 * 12 + 4;
        quint32 data = exifIfd + 2 + 6 * 12 + 4;
        struct E {
            quint16 tag, type;
            QByteArray value;
            quint32 count;
        };
        auto ascii = [](quint16 tag, QByteArray s) {
            s.append('\0');
            return E{tag, 2, s, quint32(s.size())};
        };
        auto rational = [&](quint16 tag, const quint32(&r)[2]) {
            return E{tag, 5, be32(r[0]) + be32(r[1]), 1};
        };
        const std::vector<E> first = {ascii(0x010F, n.make), ascii(0x0110, n.model),
                                      ascii(0x0132, n.date), E{0x8769, 4, be32(exifIfd), 1}};
        const std::vector<E> second = {rational(0x829A, n.exposure), rational(0x829D, n.fnumber),
                                       E{0x8827, 3, be16(n.iso), 1}, ascii(0x9003, n.taken),
                                       rational(0x920A, n.focal),    ascii(0xA434, n.lens)};
        QByteArray values;
        for (const auto* ifd : {&first, &second}) {
            u16(quint16(ifd->size()));
            for (const E& e : *ifd) {
                u16(e.tag);
                u16(e.type);
                u32(e.count);
                if (e.value.size() <= 4) {
                    m_out += e.value.leftJustified(4, '\0');
                } else {
                    u32(data + quint32(values.size()));
                    values += e.value;
                    if (values.size() % 2) values += '\0';
                }
            }
            u32(0);
        }
        return m_out + values;
    }

private:
    // Values are built in the block's byte order too.
    QByteArray be16(quint16 v) {
        QByteArray b(2, '\0');
        m_le ? qToLittleEndian(v, b.data()) : qToBigEndian(v, b.data());
        return b;
    }
    QByteArray be32(quint32 v) {
        QByteArray b(4, '\0');
        m_le ? qToLittleEndian(v, b.data()) : qToBigEndian(v, b.data());
        return b;
    }
    void u16(quint16 v) { m_out += be16(v); }
    void u32(quint32 v) { m_out += be32(v); }
    bool m_le;
    QByteArray m_out;
};

// A JPEG with the block as its first APP1 ("Exif\0\0" and the TIFF block).
inline QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff) {
    QByteArray app1("\xFF\xE1", 2);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const quint16 len = quint16(payload.size() + 2);
    app1 += char(len >> 8);
    app1 += char(len & 0xFF);
    return jpeg.left(2) + app1 + payload + jpeg.mid(2);
}

} // namespace exifw
