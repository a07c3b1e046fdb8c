// The box reader that stands before libheif and libavif: crafted files whose
// declared sizes no byte backs are refused (undecodable, as a damaged file is),
// while the files Debian's encoders write, tiled ones too, still open.
#include "photo/codecs/imaging.h"
#include "photo/codecs/iso_boxes.h"
#include "support/encoded_pictures.h"
#include "support/fixtures.h"
#include "support/tiled_heic.h"

#include <QColorSpace>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using photo::formats::readBoxTree;

namespace {

// A picture in four flat quarters (red, green, blue, white), w x h.
QImage quarters(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         y < h / 2 ? (x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                   : (x < w / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    return img;
}

// The tiles of a 2 x 2 grid of 64-pixel tiles, one flat colour each.
QList<tiled::Tile> fourTiles(const QString& dir) {
    QList<tiled::Tile> tiles;
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}) {
        QImage img(64, 64, QImage::Format_RGB32);
        img.fill(c);
        const QString png = dir + "/tile.png", heic = dir + "/tile.heic";
        tiled::Tile t;
        if (!img.save(png) || !encoded::encode(png, heic) ||
            !tiled::tileOf(fixtures::readFile(heic), &t))
            return {};
        tiles.append(t);
    }
    return tiles;
}

// The offset of a box's type in a file (its size field is 4 bytes before).
qsizetype boxAt(const QByteArray& f, const char* type) {
    return f.indexOf(QByteArray(type, 4));
}

QByteArray patched(QByteArray f, qsizetype at, const QByteArray& bytes) {
    f.replace(at, bytes.size(), bytes);
    return f;
}

// Every tile's extent made the whole file (its bytes claimed four times over).
QByteArray claimingAll(QByteArray f, qsizetype iloc) {
    for (int i = 0; i < 4; ++i) {
        const qsizetype entry = iloc + 4 + 8 + 16 + 16 * i;
        f.replace(entry + 8, 8, tiled::be(0, 4) + tiled::be(uint64_t(f.size()), 4));
    }
    return f;
}

photo::Decoded decodeFile(const QString& path) {
    return photo::decodePicture(path, photo::fitInto(QSize(1920, 1080)),
                                {photo::ViewerBudget, nullptr, {}});
}

} // namespace

TEST(PhotoIsoBoxes, CraftedFilesAreRefusedBeforeTheLibrary) {
    QTemporaryDir dir;
    const QList<tiled::Tile> tiles = fourTiles(dir.path());
    ASSERT_EQ(tiles.size(), 4);
    const QByteArray good = tiled::gridFile(tiles, 2, 2, 128, 128);
    // Tiles coded 512 x 512 (a flat grey, a few hundred bytes each) declared 64 x 64.
    QImage grey(512, 512, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    tiled::Tile big;
    ASSERT_TRUE(tiled::encodeTile(grey, 10, dir.filePath("big"), &big));
    big.w = big.h = 64;
    const QByteArray codedLarger = tiled::gridFile({big, big, big, big}, 2, 2, 128, 128);
    // Fields in the good file: the iloc's first tile extent and the meta box's size.
    const qsizetype iloc = boxAt(good, "iloc");
    // After the type, the version, the field sizes, the count and the grid's entry.
    const qsizetype firstTile = iloc + 4 + 8 + 16 + 8;
    const qsizetype meta = boxAt(good, "meta");
    const struct {
        const char* name;
        QByteArray file;
        bool sound;
    } cases[] = {
        {"a good grid", good, true},
        // The fuzzer's find: 24 x 16 declared, a 19789 x 19789 canvas in the grid's payload
        // (libheif 1.15 allocated 2.7 GB for it).
        {"a canvas larger than declared",
         tiled::gridFile(tiles, 2, 2, 24, 16, tiled::gridPayload(2, 2, 19789, 19789)), false},
        {"a canvas smaller than declared",
         tiled::gridFile(tiles, 2, 2, 128, 128, tiled::gridPayload(2, 2, 100, 128)), false},
        {"a 32-bit canvas",
         tiled::gridFile(tiles, 2, 2, 128, 128, tiled::gridPayload(2, 2, 1 << 20, 128)), false},
        {"a grid payload cut short",
         tiled::gridFile(tiles, 2, 2, 128, 128, tiled::gridPayload(2, 2, 128, 128).left(5)), false},
        {"a tile's extent past the end of the file",
         patched(good, firstTile + 4, tiled::be(uint64_t(good.size()), 4)), false},
        {"a tile's extent starting past the end",
         patched(good, firstTile, tiled::be(uint64_t(good.size()) + 1, 4)), false},
        {"a meta box larger than the file",
         patched(good, meta - 4, tiled::be(uint64_t(good.size()) * 2, 4)), false},
        {"a box of a 64-bit size past the end",
         tiled::box("free", {}).replace(0, 4, tiled::be(1, 4)) + tiled::be(1ULL << 40, 8) + good,
         false},
        {"an iloc counting more items than it holds",
         patched(good, iloc + 10, tiled::be(0xffff, 2)), false},
        {"a file cut in its tiles", good.left(good.size() - 40), false},
        // A 59 KB file of 16 such tiles of 4096 made libheif 1.15 take 850 MB.
        {"tiles coded larger than declared", codedLarger, false},
        {"every tile claiming the whole file", claimingAll(good, iloc), false},
        {"a file cut in its header", good.left(meta + 60), false},
        {"free bytes after the picture", good + tiled::box("free", QByteArray(100, '\0')), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        photo::formats::BoxTree t;
        EXPECT_EQ(readBoxTree(c.file, &t), c.sound);
        const QString path = fixtures::writeFile(dir.filePath("crafted.heic"), c.file);
        const photo::Decoded d = decodeFile(path);
        EXPECT_EQ(d.image.isNull(), !c.sound);
        if (!c.sound) {
            EXPECT_EQ(d.size, QSize(0, 0));
        }
    }
}

TEST(PhotoIsoBoxes, TheFuzzersFileIsRefused) {
    // The harness's find itself, kept among its seeds (behind the harness's byte
    // that picks HEIF): a grid declared 24 x 16 whose payload says 19789 x 19789.
    const QByteArray seed = fixtures::readFile(
        KAVELO_SOURCE_DIR "/fuzz/seeds/picture_formats/heif-grid-canvas-larger-than-declared");
    ASSERT_GT(seed.size(), 500);
    EXPECT_FALSE(photo::formats::boxesAreSound(seed.mid(1)));
    QTemporaryDir dir;
    const photo::Decoded d = decodeFile(fixtures::writeFile(dir.filePath("f.heic"), seed.mid(1)));
    EXPECT_TRUE(d.image.isNull());
    EXPECT_EQ(d.size, QSize(0, 0));
}

TEST(PhotoIsoBoxes, FilesOfDebiansEncodersStillOpen) {
    QTemporaryDir dir;
    QImage alpha = quarters(96, 64).convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QString alphaPng = dir.filePath("alpha.png");
    ASSERT_TRUE(alpha.save(alphaPng));
    const QString png = dir.filePath("q.png");
    ASSERT_TRUE(quarters(96, 64).save(png));
    const QString big = dir.filePath("big.png"); // avifenc's grid wants tiles of 64 or more
    ASSERT_TRUE(quarters(256, 128).save(big));
    const QString second = dir.filePath("q2.png");
    ASSERT_TRUE(quarters(96, 64).mirrored(true, false).save(second));
    const struct {
        const char* name;
        QString program;
        QStringList args;
        QSize size = QSize(96, 64);
    } cases[] = {
        {"plain.heic", "heif-enc", {"-q", "90", "-o", "plain.heic", png}},
        {"thumb.heic", "heif-enc", {"-q", "90", "-t", "32", "-o", "thumb.heic", png}},
        {"alpha.heic", "heif-enc", {"-q", "90", "-o", "alpha.heic", alphaPng}},
        {"plain.avif", "avifenc", {"-s", "10", png, "plain.avif"}},
        {"alpha.avif", "avifenc", {"-s", "10", alphaPng, "alpha.avif"}},
        {"grid.avif", "avifenc", {"-s", "10", "--grid", "2x2", big, "grid.avif"}, QSize(256, 128)},
        {"animated.avif", "avifenc", {"-s", "10", png, second, "animated.avif"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args;
        for (const QString& a : c.args)
            args << (a.contains('/') ? a : (a.contains('.') ? dir.filePath(a) : a));
        ASSERT_TRUE(encoded::run(c.program, args));
        const QString path = dir.filePath(c.name);
        photo::formats::BoxTree t;
        EXPECT_TRUE(readBoxTree(fixtures::readFile(path), &t));
        const photo::Decoded d = decodeFile(path);
        EXPECT_EQ(d.size, c.size);
        ASSERT_FALSE(d.image.isNull());
        EXPECT_EQ(d.image.size(), c.size);
    }
}

TEST(PhotoIsoBoxes, ATiledHeicOpensWithItsTilesInPlace) {
    QTemporaryDir dir;
    // Tiles of 64 over 150 x 100: the last row and column overhang the canvas.
    const QString path = dir.filePath("tiled.heic");
    ASSERT_TRUE(tiled::writeTiledHeic(quarters(150, 100), 64, 95, path));
    EXPECT_EQ(photo::readPictureHeader(path).size, QSize(150, 100));
    const photo::Decoded d = decodeFile(path);
    ASSERT_EQ(d.image.size(), QSize(150, 100));
    const struct {
        int x, y;
        QRgb c;
    } at[] = {{20, 20, qRgb(255, 0, 0)},
              {130, 20, qRgb(0, 255, 0)},
              {20, 80, qRgb(0, 0, 255)},
              {130, 80, qRgb(255, 255, 255)}};
    for (const auto& p : at) {
        const QRgb got = d.image.pixel(p.x, p.y);
        EXPECT_LE(std::abs(qRed(got) - qRed(p.c)) + std::abs(qGreen(got) - qGreen(p.c)) +
                      std::abs(qBlue(got) - qBlue(p.c)),
                  40)
            << p.x << "," << p.y;
    }
}

TEST(PhotoIsoBoxes, ASmallDecodeOfATiledHeicTakesItsThumbnailWhenLargeEnough) {
    QTemporaryDir dir;
    const QList<tiled::Tile> tiles = fourTiles(dir.path());
    ASSERT_EQ(tiles.size(), 4);
    // A thumbnail of its own colour shows which of the two was decoded (64
    // wide: heif-enc writes anything smaller as a grid of one tile).
    QImage yellow(64, 64, QImage::Format_RGB32);
    yellow.fill(qRgb(255, 255, 0));
    tiled::Tile thumb;
    ASSERT_TRUE(tiled::encodeTile(yellow, 90, dir.filePath("thumb"), &thumb));
    const QString path = fixtures::writeFile(dir.filePath("thumbed.heic"),
                                             tiled::gridFile(tiles, 2, 2, 128, 128, {}, &thumb));
    const photo::Decoded small = photo::decodePicture(path, photo::fitInto(QSize(48, 48)));
    EXPECT_EQ(small.size, QSize(128, 128));
    ASSERT_EQ(small.image.size(), QSize(48, 48));
    const QRgb c = small.image.pixel(10, 10);
    EXPECT_TRUE(qRed(c) > 220 && qGreen(c) > 220 && qBlue(c) < 40) << std::hex << c;
    // Wanted larger than the thumbnail: the tiles.
    const photo::Decoded larger = photo::decodePicture(path, photo::fitInto(QSize(100, 100)));
    ASSERT_EQ(larger.image.size(), QSize(100, 100));
    const QRgb d = larger.image.pixel(10, 10);
    EXPECT_TRUE(qRed(d) > 220 && qGreen(d) < 40 && qBlue(d) < 40) << std::hex << d;
}

TEST(PhotoIsoBoxes, ColourCodesLibheifDoesNotKnowLeaveThePictureUntagged) {
    // libheif 1.15 answers an unknown code with an error and a profile of its
    // own, which the reader frees (the sanitized suite sees a leak otherwise).
    QTemporaryDir dir;
    const QList<tiled::Tile> tiles = fourTiles(dir.path());
    ASSERT_EQ(tiles.size(), 4);
    const struct {
        const char* name;
        QByteArray colr;
        bool tagged;
    } cases[] = {{"BT.2020 primaries", tiled::nclx(9, 1, 9), true},
                 {"unknown primaries", tiled::nclx(100, 1, 1), false},
                 {"unknown transfer", tiled::nclx(1, 100, 1), false},
                 {"unknown matrix", tiled::nclx(1, 1, 100), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixtures::writeFile(
            dir.filePath("nclx.heic"), tiled::gridFile(tiles, 2, 2, 128, 128, {}, nullptr, c.colr));
        const photo::Decoded d = decodeFile(path);
        ASSERT_EQ(d.image.size(), QSize(128, 128));
        EXPECT_EQ(d.image.colorSpace().isValid(), c.tagged);
    }
}

TEST(PhotoIsoBoxes, AnAvifCodedLargerThanDeclaredIsRefused) {
    // A flat 1024 x 1024 grey is a few hundred bytes of AV1; its header then says
    // 64 x 64, which is all the budget weighs.
    QTemporaryDir dir;
    QImage grey(1024, 1024, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    const QString png = dir.filePath("grey.png"), avif = dir.filePath("grey.avif");
    ASSERT_TRUE(grey.save(png));
    ASSERT_TRUE(encoded::run("avifenc", {"-s", "10", "--min", "50", "--max", "63", png, avif}));
    QByteArray bytes = fixtures::readFile(avif);
    ASSERT_EQ(photo::decodePicture(avif).image.size(), QSize(1024, 1024));
    const qsizetype ispe = boxAt(bytes, "ispe");
    ASSERT_GT(ispe, 0);
    bytes.replace(ispe + 8, 8, tiled::be(64, 4) + tiled::be(64, 4));
    const QString lying = fixtures::writeFile(dir.filePath("lying.avif"), bytes);
    EXPECT_EQ(photo::readPictureHeader(lying).size, QSize(64, 64));
    const photo::Decoded d = decodeFile(lying);
    EXPECT_TRUE(d.image.isNull());
}
