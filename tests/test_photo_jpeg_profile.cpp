// The ICC profile a JPEG carries in its APP2 chunks, read from the bytes: on
// streams made by hand for each way the chunks can be wrong, and on JPEGs
// Qt's writer made with a profile of one chunk and of several.
#include "photo/codecs/jpeg_fast.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <cmath>
#include <gtest/gtest.h>

namespace {

QByteArray segment(int marker, const QByteArray& body) {
    QByteArray s;
    s += char(0xFF);
    s += char(marker);
    s += char((body.size() + 2) >> 8);
    s += char((body.size() + 2) & 0xFF);
    return s + body;
}
QByteArray iccChunk(int number, int count, const QByteArray& part) {
    return segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(number) + char(count) + part);
}
const QByteArray Soi("\xFF\xD8", 2);
// The start of a scan of one component, and a little of its data.
const QByteArray Scan = segment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6)) + "data";
const QByteArray Jfif = segment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));

QByteArray stream(const QByteArray& segments) {
    return Soi + Jfif + segments + Scan;
}

QByteArray qtJpeg(const QColorSpace& cs) {
    QImage img(32, 16, QImage::Format_RGB32);
    img.fill(QColor(200, 60, 40));
    img.setColorSpace(cs);
    QByteArray out;
    QBuffer buf(&out);
    EXPECT_TRUE(buf.open(QIODevice::WriteOnly));
    EXPECT_TRUE(QImageWriter(&buf, "jpeg").write(img));
    return out;
}

} // namespace

TEST(JpegProfile, ChunksMakeOneWholeProfileOrNone) {
    const QByteArray exif = segment(0xE1, QByteArray("Exif\0\0MM\0\x2A\0\0\0\x08\0\0", 16));
    const QByteArray mpf = segment(0xE2, QByteArray("MPF\0MM\0\x2A", 8));
    const QByteArray longChunk = iccChunk(1, 1, QByteArray(70, 'p'));
    const struct {
        const char* what;
        QByteArray bytes;
        QByteArray profile;
    } cases[] = {
        {"one chunk", stream(iccChunk(1, 1, "whole")), "whole"},
        {"two chunks out of order", stream(iccChunk(2, 2, "second") + iccChunk(1, 2, "first")),
         "firstsecond"},
        {"chunks among other segments",
         stream(iccChunk(1, 3, "a") + exif + iccChunk(3, 3, "c") + mpf + iccChunk(2, 3, "b")),
         "abc"},
        {"a chunk missing", stream(iccChunk(1, 3, "a") + iccChunk(3, 3, "c")), ""},
        {"a chunk twice", stream(iccChunk(1, 2, "a") + iccChunk(1, 2, "a") + iccChunk(2, 2, "b")),
         ""},
        {"counts that differ", stream(iccChunk(1, 2, "a") + iccChunk(2, 3, "b")), ""},
        {"number 0", stream(iccChunk(0, 1, "a")), ""},
        {"number past the count", stream(iccChunk(2, 1, "a")), ""},
        {"count 0", stream(iccChunk(0, 0, "a")), ""},
        {"chunks of nothing", stream(iccChunk(1, 2, "") + iccChunk(2, 2, "")), ""},
        {"a length past the end", Soi + Jfif + longChunk.left(longChunk.size() - 10), ""},
        {"the bytes end before the scan", Soi + Jfif + iccChunk(1, 1, "whole"), ""},
        {"a chunk after the scan starts", Soi + Jfif + Scan + iccChunk(1, 1, "late"), ""},
        {"no APP2", stream(exif), ""},
        {"APP2 of another kind", stream(mpf), ""},
        {"a tag cut short", stream(segment(0xE2, QByteArray("ICC_PROFILE\0\x01", 13))), ""},
        {"no JPEG", iccChunk(1, 1, "whole") + Scan, ""},
        {"nothing", QByteArray(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(photo::jpeg::iccProfile(c.bytes), c.profile) << c.what;
}

// Qt's writer puts the profile of the picture's colour space into APP2
// chunks of at most 65519 bytes: a curve of many steps makes a profile of
// several. The profile read back is the one written, byte for byte.
TEST(JpegProfile, ReadsWhatQtWrites) {
    QList<uint16_t> steps(40000);
    for (qsizetype i = 0; i < steps.size(); ++i)
        steps[i] = uint16_t(65535.0 * std::pow(double(i) / double(steps.size() - 1), 2.2));
    const struct {
        const char* what;
        QColorSpace space;
    } cases[] = {
        {"Display P3", QColorSpace(QColorSpace::DisplayP3)},
        {"a curve of many steps", QColorSpace(QColorSpace::Primaries::DciP3D65, steps)},
    };
    for (const auto& c : cases) {
        const QByteArray written = c.space.iccProfile();
        ASSERT_FALSE(written.isEmpty()) << c.what;
        const QByteArray jpeg = qtJpeg(c.space);
        EXPECT_EQ(photo::jpeg::iccProfile(jpeg), written) << c.what;
        if (written.size() > 65519) {
            EXPECT_GE(jpeg.count(QByteArray("ICC_PROFILE\0", 12)), 2) << c.what;
        }
    }
    // The big profile has to be one of several chunks, or the test proves less.
    EXPECT_GT(cases[1].space.iccProfile().size(), 65519);
    EXPECT_TRUE(photo::jpeg::iccProfile(qtJpeg(QColorSpace())).isEmpty());
}
