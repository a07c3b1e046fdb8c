// Plain logic of the photo side: fitting, thumbnails, the grid and the pick,
// the folder scan, the encoder lookup and turning pictures.
#include "photo/cache/folder_scan.h"
#include "photo/codecs/imaging.h"
#include "photo/ops/file_ops.h"
#include "photo/fit.h"
#include "platform/file_names.h"
#include "records/names.h"
#include "support/fixtures.h"
#include "support/listed_by_stat.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A picture whose quadrants are red (top-left), green (top-right), blue
// (bottom-left) and yellow (bottom-right).
QImage quadrants(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return img;
}

QString save(const QImage& img, const QString& path, const char* format) {
    EXPECT_TRUE(img.save(path, format)) << path.toStdString();
    return path;
}

QColor corner(const QImage& img, int cx, int cy) {
    return img.pixelColor(cx ? img.width() - 2 : 1, cy ? img.height() - 2 : 1);
}
} // namespace

TEST(PhotoFit, RoundsHalvesToEven) {
    EXPECT_EQ(photo::roundEven(2.5), 2);
    EXPECT_EQ(photo::roundEven(3.5), 4);
    EXPECT_EQ(photo::roundEven(-0.5), 0);
    EXPECT_EQ(photo::roundEven(2.4999), 2);
}

TEST(PhotoFit, PictureIntoClientArea) {
    struct Case {
        int pw, ph, cw, ch;
        QRect want;
    };
    const Case cases[] = {
        {1600, 800, 758, 471, QRect(0, 46, 758, 379)},     // wide: full width, centred down
        {800, 1600, 758, 471, QRect(261, 0, 236, 471)},    // tall: full height, centred across
        {758, 471, 758, 471, QRect(0, 0, 758, 471)},       // same proportions
        {1920, 1080, 1920, 1080, QRect(0, 0, 1920, 1080)}, // full screen, no strip
        {4000, 3000, 1920, 1080, QRect(240, 0, 1440, 1080)},
        {101, 100, 758, 471, QRect(141, 0, 476, 471)}, // 475.71 rounds to 476
        {3, 2, 5, 9, QRect(0, 3, 5, 3)},               // 3.33 -> 3, (9 - 3) div 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(photo::fitPicture(c.pw, c.ph, c.cw, c.ch), c.want)
            << c.pw << "x" << c.ph << " in " << c.cw << "x" << c.ch;
    EXPECT_FALSE(photo::fitPicture(0, 0, 758, 471).isValid()) << "undecodable picture";
}

TEST(PhotoFit, ThumbnailRectangles) {
    EXPECT_EQ(photo::thumbnailRect(500, 500, 20, 20), QRect(22, 22, 206, 206));
    EXPECT_EQ(photo::thumbnailRect(400, 300, 20, 20), QRect(22, 20 + (210 - 154) / 2, 206, 154));
    EXPECT_EQ(photo::thumbnailRect(300, 400, 240, 20), QRect(240 + (210 - 154) / 2, 22, 154, 206));
    EXPECT_FALSE(photo::thumbnailRect(0, 0, 20, 20).isValid());
}

TEST(PhotoFit, GridLayoutAndPortions) {
    struct Case {
        int width, n;
        int columns, portionCount, rows, gridColumns, remainder;
    };
    const Case cases[] = {
        {1140, 200, 5, 80, 40, 5, 0}, // 5 columns: 16 rows a portion, 80 thumbnails
        {1360, 200, 6, 84, 34, 6, 2}, // 6 columns: 14 rows, 84 thumbnails
        {1360, 84, 6, 84, 14, 6, 0},
        {1360, 3, 6, 84, 1, 3, 0}, // fewer pictures than columns: one
                                   // row of 3
        {1360, 6, 6, 84, 1, 6, 0},
        {1360, 7, 6, 84, 2, 6, 1},
        {1900, 100, 8, 80, 13, 8, 4},
    };
    for (const Case& c : cases) {
        const photo::GridLayout g = photo::gridLayout(c.width, c.n, 84);
        EXPECT_EQ(g.columns, c.columns) << c.width;
        EXPECT_EQ(g.portionCount, c.portionCount) << c.width;
        EXPECT_EQ(g.rows, c.rows) << c.width << " " << c.n;
        EXPECT_EQ(g.gridColumns, c.gridColumns) << c.width << " " << c.n;
        EXPECT_EQ(g.remainder, c.remainder) << c.width << " " << c.n;
    }
}

TEST(PhotoFit, PickMapsPointToCell) {
    struct Case {
        int x, visibleY, scroll, max;
        int want;
    };
    const Case cases[] = {
        {25, 25, 0, 100, 0},    // inside the first frame
        {230, 25, 0, 100, 0},   // the 10-pixel gap right of a frame counts for it
        {245, 25, 0, 100, 1},   // second column
        {25, 245, 0, 100, 6},   // second row, 6 columns
        {25, 25, 220, 100, 6},  // scrolled one row down
        {1339, 25, 0, 100, 5},  // last column
        {1341, 25, 0, 100, -1}, // right of the grid
        {20, 25, 0, 100, -1},   // left margin
        {25, 20, 0, 100, -1},   // top strip of the visible part
        {25, 245, 0, 5, -1},    // past the loaded cells
    };
    for (const Case& c : cases)
        EXPECT_EQ(photo::pickCell(c.x, c.visibleY, c.scroll, 6, c.max), c.want)
            << c.x << "," << c.visibleY << " scroll " << c.scroll;
}

TEST(PhotoStepping, WrapsAtBothEnds) {
    EXPECT_EQ(photo::stepForward(2, 3), 3);
    EXPECT_EQ(photo::stepForward(3, 3), 0);
    EXPECT_EQ(photo::stepForward(4, 3), 0) << "an index past the list goes to the first";
    EXPECT_EQ(photo::stepBack(0, 3), 3);
    EXPECT_EQ(photo::stepBack(2, 3), 1);
}

TEST(PhotoFolderScan, PicturesOnlyInNameOrder) {
    QTemporaryDir dir;
    const QString d = dir.path();
    for (const char* name : {"b.JPG", "a.png", "B.gif", "c.txt", ".hidden.bmp", "Z.tiff", "x.jpa",
                             "y.WMF", "noext", "e.jpeg"})
        fixtures::writeFile(d + "/" + name, "x");
    QDir(d).mkpath("sub.jpg"); // a folder with a picture name is not listed
    fixtures::writeFile(d + "/sub.jpg/inner.jpg", "x");
    const QStringList files = photo::scanPictureFolder(d);
    QStringList names;
    for (const QString& f : files)
        names << f.mid(d.size() + 1);
    EXPECT_EQ(names, (QStringList{".hidden.bmp", "a.png", "B.gif", "b.JPG", "e.jpeg", "x.jpa",
                                  "y.WMF", "Z.tiff"}));
    EXPECT_EQ(photo::indexOfPath(files, d + "/b.JPG"), 3);
    EXPECT_EQ(photo::indexOfPath(files, d + "/B.JPG"), files.size()) << "letter case counts";
    EXPECT_EQ(photo::indexOfPath(files, d + "/c.txt"), files.size());
    EXPECT_EQ(photo::folderOf(d + "/a.png"), d);
}

namespace {
// Entries made by the file system's bytes, removed in reverse order.
struct RawEntries {
    QByteArray folder;
    QList<QByteArray> made;
    QByteArray path(const QByteArray& name) const { return folder + '/' + name; }
    void add(const QByteArray& name, int result) {
        EXPECT_EQ(result, 0) << name.constData();
        made.prepend(path(name));
    }
    ~RawEntries() {
        for (const QByteArray& p : made)
            if (::unlink(p.constData()) != 0) ::rmdir(p.constData());
    }
};
} // namespace

// readdir's entry type stands in for the stat where it says "regular file";
// every other kind of entry gives the same answer as before.
TEST(PhotoFolderScan, EntryTypesListWhatAStatPerEntryListed) {
    QTemporaryDir dir;
    RawEntries raw{platform::encodeFileName(dir.path()), {}};
    enum Kind { File, Folder, Fifo, Link };
    struct Entry {
        QByteArray name;
        Kind kind;
        QByteArray target; // of a link
        bool listed;
    };
    const Entry entries[] = {
        {"target.dat", File, {}, false},
        {"targetdir", Folder, {}, false},
        {"targetpipe", Fifo, {}, false},
        {"a.jpg", File, {}, true},
        {"B.JPG", File, {}, true},
        {"b.Png", File, {}, true},
        {".hidden.png", File, {}, true},
        {"..jpg", File, {}, true},
        {"notes.txt", File, {}, false},
        {"noext", File, {}, false},
        {"trailing.jpg.", File, {}, false},
        {"folder.jpg", Folder, {}, false},
        {"pipe.png", Fifo, {}, false},
        {"link.gif", Link, "target.dat", true},
        {"LINK2.TIF", Link, "link.gif", true}, // a link to a link to a file
        {"linkdir.bmp", Link, "targetdir", false},
        {"linkpipe.webp", Link, "targetpipe", false},
        {"dangling.tiff", Link, "missing.jpg", false},
        {"loop.jpeg", Link, "loop.jpeg", false},
        {"link.txt", Link, "target.dat", false},
        {"raw\xff.jpg", File, {}, true},
        {"C\xe9\x80.PNG", File, {}, true},
        {"rawlink\xfe.ico", Link, "target.dat", true},
        {"\xc3\x89t\xc3\xa9.emf", File, {}, true}, // "Été.emf"
        {"\xc3\xa9\x63ole.wmf", File, {}, true},   // "école.wmf"
    };
    for (const Entry& e : entries) {
        const QByteArray p = raw.path(e.name);
        switch (e.kind) {
        case File: {
            const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            raw.add(e.name, fd >= 0 && ::write(fd, "x", 1) == 1 ? ::close(fd) : -1);
            break;
        }
        case Folder:
            raw.add(e.name, ::mkdir(p.constData(), 0700));
            break;
        case Fifo:
            raw.add(e.name, ::mkfifo(p.constData(), 0600));
            break;
        case Link:
            raw.add(e.name, ::symlink(e.target.constData(), p.constData()));
            break;
        }
    }
    QStringList expected;
    for (const Entry& e : entries)
        if (e.listed) expected << platform::decodeFileName(e.name);
    records::sortNames(expected);
    for (QString& name : expected)
        name.prepend(dir.path() + u'/');

    const QStringList files = photo::scanPictureFolder(dir.path());
    EXPECT_EQ(files, expected);
    EXPECT_EQ(files, fixtures::listedByStat(dir.path()));
}

// Where readdir gives no type (some file systems do not), the stat decides.
TEST(PhotoFolderScan, OnlyLinksAndUnknownTypesAreLookedUp) {
    struct Case {
        unsigned char type;
        bool statSaysRegular;
        bool listed;
        bool lookedUp;
    };
    const Case cases[] = {
        {DT_REG, false, true, false},     {DT_LNK, true, true, true},
        {DT_LNK, false, false, true},     {DT_UNKNOWN, true, true, true},
        {DT_UNKNOWN, false, false, true}, {DT_DIR, true, false, false},
        {DT_FIFO, true, false, false},    {DT_SOCK, true, false, false},
        {DT_CHR, true, false, false},     {DT_BLK, true, false, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const bool listed = photo::isRegularEntry(c.type, [&] {
            asked = true;
            return c.statSaysRegular;
        });
        EXPECT_EQ(listed, c.listed) << int(c.type);
        EXPECT_EQ(asked, c.lookedUp) << int(c.type);
    }
}

TEST(PhotoImaging, ExtensionTables) {
    EXPECT_EQ(photo::PictureExtensions().size(), 28)
        << "the 15 of the families, .webp, HEIF, AVIF, JPEG XL and 8 camera RAW";
    EXPECT_EQ(photo::lowerExtension("/x/Photo.JPEG"), ".jpeg");
    EXPECT_EQ(photo::lowerExtension("/x.y/noext"), "");
    EXPECT_EQ(photo::outputMimeType(".jfif"), "image/jpeg");
    EXPECT_EQ(photo::outputMimeType(".rle"), "image/bmp");
    EXPECT_EQ(photo::outputMimeType(".tiff"), "image/tiff");
    EXPECT_EQ(photo::outputMimeType(".ico"), "");
    EXPECT_EQ(photo::outputMimeType(".jpa"), "");
    EXPECT_EQ(photo::shortExtension(".jpe"), "jpg");
    EXPECT_EQ(photo::rotationMimeType(".tiff"), "") << "only .tif is turned";
    EXPECT_EQ(photo::rotationMimeType(".jpeg"), "image/jpeg");
    EXPECT_EQ(photo::rotationMimeType(".jpe"), "");
}

TEST(PhotoImaging, EncoderLookup) {
    QByteArray clsid = "untouched";
    EXPECT_EQ(photo::FindEncoderClsid("image/x-emf", &clsid), -1) << "no EMF writer";
    EXPECT_EQ(clsid, "untouched");
    EXPECT_EQ(photo::FindEncoderClsid("IMAGE/PNG", &clsid), -1) << "compared exactly";
    const int png = photo::FindEncoderClsid("image/png", &clsid);
    ASSERT_GE(png, 0);
    EXPECT_EQ(clsid, "png");
    EXPECT_EQ(photo::imageEncoders()[png].mimeType, "image/png");
    EXPECT_GE(photo::FindEncoderClsid("image/jpeg", &clsid), 0);
    EXPECT_EQ(clsid, "jpeg");
    EXPECT_GE(photo::FindEncoderClsid("image/tiff", &clsid), 0) << "TIFF plugin installed";
    EXPECT_EQ(photo::FindEncoderClsid("image/gif", &clsid), 2) << "after BMP and JPEG";
    EXPECT_EQ(clsid, "gif");
}

TEST(PhotoImaging, DecodeByContentAndScaledDown) {
    QTemporaryDir dir;
    // A PNG named .jpg decodes by its content.
    const QString p = save(quadrants(400, 300), dir.filePath("wrong.jpg"), "PNG");
    EXPECT_EQ(photo::pictureSize(p), QSize(400, 300));
    photo::Decoded d = photo::decodePicture(p, photo::fitInto(QSize(100, 100)));
    EXPECT_EQ(d.size, QSize(400, 300));
    EXPECT_EQ(d.image.size(), QSize(100, 75));
    const QString j = save(quadrants(1600, 1200), dir.filePath("big.jpg"), "JPEG");
    d = photo::decodePicture(j, photo::fitInto(QSize(206, 206)));
    EXPECT_EQ(d.size, QSize(1600, 1200));
    EXPECT_EQ(d.image.width(), 206);
    EXPECT_NEAR(d.image.height(), 154.5, 0.5);
    // Garbage and the formats without a decoder have no size.
    const QString bad = fixtures::writeFile(dir.filePath("bad.wmf"), "not a picture");
    EXPECT_EQ(photo::pictureSize(bad), QSize(0, 0));
    EXPECT_TRUE(photo::decodePicture(bad).image.isNull());
}

TEST(PhotoImaging, TurningMovesTheCorners) {
    QTemporaryDir dir;
    for (const char* ext : {"png", "bmp", "tif"}) {
        const QString p = dir.filePath(QString("q.") + ext);
        save(quadrants(40, 20), p, ext == QString("tif") ? "TIFF" : ext);
        ASSERT_TRUE(photo::turnPictureFile(p, false)) << ext;
        QImage r(p);
        ASSERT_EQ(r.size(), QSize(20, 40)) << ext;
        // Clockwise: the top-left corner goes to the top-right.
        EXPECT_EQ(corner(r, 1, 0), QColor(Qt::red)) << ext;
        EXPECT_EQ(corner(r, 1, 1), QColor(Qt::green)) << ext;
        EXPECT_EQ(corner(r, 0, 0), QColor(Qt::blue)) << ext;
        EXPECT_EQ(corner(r, 0, 1), QColor(Qt::yellow)) << ext;
        // Turning left brings it back.
        ASSERT_TRUE(photo::turnPictureFile(p, true)) << ext;
        r = QImage(p);
        ASSERT_EQ(r.size(), QSize(40, 20));
        EXPECT_EQ(corner(r, 0, 0), QColor(Qt::red)) << ext;
        EXPECT_EQ(corner(r, 1, 0), QColor(Qt::green)) << ext;
        EXPECT_EQ(corner(r, 0, 1), QColor(Qt::blue)) << ext;
    }
}

TEST(PhotoImaging, TurningJpegChangesTheSize) {
    QTemporaryDir dir;
    const QString p = save(quadrants(64, 32), dir.filePath("q.jpeg"), "JPEG");
    ASSERT_TRUE(photo::turnPictureFile(p, true));
    const QImage r(p);
    EXPECT_EQ(r.size(), QSize(32, 64));
    // Left (anticlockwise): the top-right corner goes to the top-left.
    EXPECT_GT(corner(r, 0, 0).green(), 200);
    EXPECT_LT(corner(r, 0, 0).red(), 60);
}

TEST(PhotoImaging, FilesThatAreNotTurned) {
    QTemporaryDir dir;
    for (const char* name : {"q.tiff", "q.jpe", "q.ico"}) {
        const QString p = save(quadrants(40, 20), dir.filePath(name), "PNG");
        const QByteArray before = fixtures::readFile(p);
        EXPECT_FALSE(photo::turnPictureFile(p, false)) << name;
        EXPECT_EQ(fixtures::readFile(p), before) << name;
    }
}

TEST(PhotoImaging, ReadOnlyFileIsNotReplaced) {
    QTemporaryDir dir;
    const QString ro = save(quadrants(40, 20), dir.filePath("ro.png"), "PNG");
    QFile::setPermissions(ro, QFile::ReadOwner);
    EXPECT_FALSE(photo::turnPictureFile(ro, false));
    EXPECT_EQ(QImage(ro).size(), QSize(40, 20));
}

TEST(PhotoFileOps, ExtensionRule) {
    EXPECT_EQ(photo::applyExtensionRule("/d/b.jpg", "/s/a.png"), "/d/b.jpg.png");
    EXPECT_EQ(photo::applyExtensionRule("/d/name.JPG", "/s/x.jpg"), "/d/name.JPG.jpg");
    EXPECT_EQ(photo::applyExtensionRule("/d/name", "/s/x.jpg"), "/d/name.jpg");
    EXPECT_EQ(photo::applyExtensionRule("/d/keep.jpg", "/s/x.jpg"), "/d/keep.jpg");
}

TEST(PhotoFileOps, BlockCopyAndMove) {
    QTemporaryDir dir;
    QByteArray big(12288 * 3 + 17, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    const QString src = fixtures::writeFile(dir.filePath("src.bin"), big);
    const QString dst = fixtures::writeFile(dir.filePath("dst.bin"), QByteArray(100000, 'z'));
    ASSERT_TRUE(photo::blockCopy(src, dst));
    EXPECT_EQ(fixtures::readFile(dst), big) << "an existing destination is emptied first";
    QString error;
    EXPECT_FALSE(photo::blockCopy(dir.filePath("none"), dir.filePath("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(photo::movePictureFile(src, dir.filePath("moved.bin")));
    EXPECT_FALSE(QFile::exists(src));
    EXPECT_EQ(fixtures::readFile(dir.filePath("moved.bin")), big);
}
