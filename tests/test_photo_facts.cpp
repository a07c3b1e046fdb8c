// The picture's facts: the EXIF reader on blocks written as cameras write them
// (and broken ones), and the viewer's menu item on pictures made at test time.
#include "photo/codecs/exif.h"
#include "photo/codecs/picture_facts.h"
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "support/encoded_pictures.h"
#include "support/exif_writer.h"
#include "support/fixtures.h"
#include "support/photo_request.h"
#include "support/viewer_test.h"

#include <QAction>
#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Encodes a flat 64 x 48 picture to JPEG in memory. The default colour space is invalid, so a
// plain call attaches no profile; a valid one only tags the image and leaves its pixel values as
// they are.
QByteArray jpegBytes(const QColorSpace& space = {}) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    if (space.isValid()) img.setColorSpace(space);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&b, "JPEG"));
    return out;
}
} // namespace

TEST(PhotoExif, ReadsBothByteOrdersFromEachContainer) {
    const exifw::Notes n;
    for (bool le : {true, false}) {
        SCOPED_TRACE(le);
        const QByteArray tiff = exifw::Block(le).tiff(n);
        const QByteArray jpeg = exifw::withExif(jpegBytes(), tiff);
        // The same facts must come out of the bare TIFF block, the block find() takes out of a
        // JPEG, and the block behind its "Exif" marker. The explicit length of 6 keeps the
        // marker's two zero bytes, where a plain string would end at the first.
        for (const QByteArray& block :
             {tiff, photo::exif::find(jpeg), QByteArray("Exif\0\0", 6) + tiff}) {
            const photo::exif::Facts f = photo::exif::parse(block);
            EXPECT_EQ(f.camera, "Canon EOS R6"); // the make is not said twice
            EXPECT_EQ(f.lens, "RF24-105mm F4 L IS USM");
            EXPECT_EQ(f.exposure, "1/125 s, f/2.8, ISO 200, 50 mm");
            EXPECT_EQ(f.taken, "2022-12-31 23:59:58"); // taken, not the file's date
        }
    }
}

TEST(PhotoExif, MalformedBlocksLoseOnlyWhatIsBroken) {
    exifw::Notes n;
    n.make = "NIKON CORPORATION";
    n.model = "NIKON Z 6";
    // Exposure and f-number are pairs of numerator and denominator. 2/1 must read as "2 s", not as
    // a fraction, and the f-number with its zero denominator must drop out alone, leaving ISO and
    // focal length.
    n.exposure[0] = 2;
    n.exposure[1] = 1;
    n.fnumber[1] = 0; // a zero denominator
    const QByteArray tiff = exifw::Block(true).tiff(n);
    photo::exif::Facts f = photo::exif::parse(tiff);
    EXPECT_EQ(f.camera, "NIKON CORPORATION NIKON Z 6");
    EXPECT_EQ(f.exposure, "2 s, ISO 200, 50 mm");
    // Cut short: the EXIF IFD's values lie beyond the end, IFD0's strings too.
    for (int cut : {int(tiff.size()) - 40, 140, 60, 12, 7, 0}) {
        // A cut of 12 keeps the 8-byte header, the entry count and two bytes of the first entry; 7
        // breaks the header itself. Only the full lens name is ruled out, so an empty or partial
        // result passes.
        SCOPED_TRACE(cut);
        f = photo::exif::parse(tiff.left(cut));
        EXPECT_NE(f.lens, "RF24-105mm F4 L IS USM");
    }
    // An IFD that points at itself, and one with an absurd count.
    QByteArray loop = tiff;
    // Offset 54: 8 bytes of header, 2 of entry count, three entries of 12, then 8 into the fourth,
    // where its value lies. Writing 8 there leads the reader back to IFD0 itself; it must stop,
    // keep the camera and find no lens.
    qToLittleEndian<quint32>(8, loop.data() + 8 + 2 + 3 * 12 + 8);
    f = photo::exif::parse(loop);
    EXPECT_EQ(f.camera, "NIKON CORPORATION NIKON Z 6");
    EXPECT_TRUE(f.lens.isEmpty());
    QByteArray many = tiff;
    // 65535 entries of 12 bytes would take 786420 bytes. Such a count voids the whole block: not
    // even the entries that are really there are reported.
    qToLittleEndian<quint16>(0xFFFF, many.data() + 8);
    EXPECT_TRUE(photo::exif::parse(many).empty());
    // Containers without EXIF, or broken ones.
    for (const QByteArray& file :
         {jpegBytes(), QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF", 6), QByteArray("\x89PNG\r\n\x1a\n"),
          QByteArray("RIFF\x10\0\0\0WEBPEXIF\xFF\xFF\xFF\xFF", 20), QByteArray()})
        EXPECT_TRUE(photo::exif::find(file).isEmpty());
}

class PictureFacts : public ViewerTest {
protected:
    // The message the viewer's item shows for a picture.
    QString factsShown(const QString& path, bool byKey) {
        openPicture(path);
        // Cleared after opening, so that value(0) is the first message the item or key brings up.
        // With no message it is an empty string, and the caller's comparison fails.
        platform::script().messages.clear();
        if (byKey)
            QTest::keyClick(v, Qt::Key_I);
        else
            v->mnFacts->trigger();
        return platform::script().messages.value(0);
    }
};

TEST_F(PictureFacts, TheViewerShowsSizeFormatProfileAndCameraNotes) {
    const QByteArray tiff = exifw::Block(false).tiff({});
    const QString p3 = fixtures::writeFile(
        d + "/p3.jpg", exifw::withExif(jpegBytes(QColorSpace::DisplayP3), tiff));
    EXPECT_EQ(factsShown(p3, false), p3 + "\n"
                                          "Size: 64 x 48 pixels\n"
                                          "Format: JPEG\n"
                                          "Colour profile: Display P3\n"
                                          "Camera: Canon EOS R6\n"
                                          "Lens: RF24-105mm F4 L IS USM\n"
                                          "Exposure: 1/125 s, f/2.8, ISO 200, 50 mm\n"
                                          "Taken: 2022-12-31 23:59:58");
    QImage png(30, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(d + "/plain.png"));
    // With neither profile nor EXIF, one closing line stands in for the four camera lines. This
    // picture goes by the key, the one above by the menu item.
    EXPECT_EQ(factsShown(d + "/plain.png", true), d + "/plain.png\n"
                                                      "Size: 30 x 20 pixels\n"
                                                      "Format: PNG\n"
                                                      "Colour profile: none (shown as sRGB)\n"
                                                      "No camera notes (EXIF) in the file.");
}

TEST_F(PictureFacts, HeifEncCarriesTheNotesAndProfileIntoHeic) {
    // heif-enc keeps a JPEG's EXIF and ICC profile in the HEIC it writes.
    const QString jpeg =
        fixtures::writeFile(d + "/src/p3.jpg", exifw::withExif(jpegBytes(QColorSpace::DisplayP3),
                                                               exifw::Block(true).tiff({})));
    const QString heic = d + "/p3.heic";
    ASSERT_TRUE(encoded::run("heif-enc", {"-q", "60", jpeg, "-o", heic}));
    const photo::PictureFacts f = photo::pictureFacts(heic);
    EXPECT_EQ(f.size, QSize(64, 48));
    EXPECT_EQ(f.format, "HEIC");
    EXPECT_EQ(f.profile, "Display P3");
    EXPECT_EQ(f.exif.camera, "Canon EOS R6");
    EXPECT_EQ(f.exif.taken, "2022-12-31 23:59:58");
    const QString shown = factsShown(heic, true);
    // The newlines on both sides make this a whole line of the message, with further lines after
    // it.
    EXPECT_TRUE(shown.contains("\nCamera: Canon EOS R6\n")) << shown.toStdString();
}
