#pragma once
// A JPEG made byte by byte for the DC decoder's limits, shared by the tests
// and the fuzz seeds.

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace jpeg_test {

// A grey baseline JPEG whose every block adds 2047 to the DC value before it
// (a DC table of the one category 11, an AC table of the end of block alone):
// the predictor passes INT_MAX after about a million blocks.
inline QByteArray dcRamp(int width, int height) {
    QByteArray j("\xFF\xD8", 2);
    auto segment = [&](uchar marker, const QByteArray& body) {
        j += char(0xFF);
        j += char(marker);
        j += char((body.size() + 2) >> 8);
        j += char((body.size() + 2) & 0xFF);
        j += body;
    };
    segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray sof("\x08", 1);
    for (const int v : {height, width}) {
        sof += char(v >> 8);
        sof += char(v & 0xFF);
    }
    sof += QByteArray("\x01\x01\x11\x00", 4);
    segment(0xC0, sof);
    for (const auto& [table, symbol] : {std::pair{0x00, 11}, std::pair{0x10, 0}}) {
        QByteArray dht(1, char(table));
        dht += char(1);
        dht += QByteArray(15, '\0');
        dht += char(symbol);
        segment(0xC4, dht);
    }
    segment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
    // Per block: the DC code 0, eleven 1 bits (+2047), the end-of-block code 0.
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    quint32 acc = 0;
    int n = 0;
    auto put = [&](quint32 bits, int count) {
        acc = (acc << count) | bits;
        n += count;
        while (n >= 8) {
            const char b = char((acc >> (n - 8)) & 0xFF);
            j += b;
            if (uchar(b) == 0xFF) j += '\0';
            n -= 8;
        }
    };
    for (qint64 i = 0; i < blocks; ++i)
        put(0x7FF << 1, 13);
    if (n) put((1u << (8 - n)) - 1, 8 - n);
    j += QByteArray("\xFF\xD9", 2);
    return j;
}

} // namespace jpeg_test
