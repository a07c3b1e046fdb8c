// The desktop's shared thumbnail cache: its names, keys and rules, and the
// preview reading and writing it. Every test has a thumbnail cache of its own.
#include "photo/cache/thumbnail_cache.h"
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/jpeg_fast.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/tools/picture_jobs.h"
#include "support/fixtures.h"
#include "support/loaded_preview.h"
#include "support/mount_namespace.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <zlib.h>

using namespace photo::thumbs;

namespace {

const QColor Red(220, 30, 30);
const QColor Blue(20, 40, 230);

bool near(QColor c, QColor want) {
    return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
           std::abs(c.blue() - want.blue()) < 40;
}

// A thumbnail as another program writes it: Qt's own PNG writer with the
// standard's keys, named by the MD5 of the URI that QUrl makes.
QString md5Name(const QByteArray& uri) {
    return QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
}
QByteArray urlOf(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded();
}
QMap<QString, QString> standardKeys(const QString& picture) {
    const QFileInfo fi(picture);
    return {{"Thumb::URI", QString::fromLatin1(urlOf(picture))},
            {"Thumb::MTime", QString::number(fi.lastModified().toSecsSinceEpoch())},
            {"Thumb::Size", QString::number(fi.size())},
            {"Software", "a test's own writer"}};
}
// The keys go in as chunks of their own: Qt's writer cannot carry keys
// holding ':'. A compressed form (zTXt) is what some writers use for long values.
QByteArray textChunk(const QString& key, const QString& value, bool compressed) {
    const QByteArray type = compressed ? "zTXt" : "tEXt";
    QByteArray data = key.toLatin1() + '\0';
    data +=
        compressed ? QByteArray(1, '\0') + qCompress(value.toLatin1()).mid(4) : value.toLatin1();
    quint32 crc = 0xFFFFFFFF;
    for (const char ch : type + data) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    out += type + data + QByteArray(4, '\0');
    qToBigEndian(~crc, out.data() + out.size() - 4);
    return out;
}
void writeForeign(const QString& file, QColor colour, QSize size,
                  const QMap<QString, QString>& keys, bool compressed = false) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray png;
    QBuffer buf(&png);
    ASSERT_TRUE(buf.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QImageWriter(&buf, "png").write(img));
    QByteArray chunks;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        chunks += textChunk(it.key(), it.value(), compressed);
    png.insert(8 + 25, chunks); // after the signature and the header chunk
    fixtures::writeFile(file, png);
}

QMap<QString, QString> keysOf(const QString& png) {
    return pngText(fixtures::readFile(png));
}

QStringList filesUnder(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// A red picture of 600 x 400 (a JPEG unless the name says otherwise).
QString redPicture(const QString& path, QSize size = {600, 400}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Red);
    EXPECT_TRUE(img.save(path));
    return path;
}

// The preview of a list of pictures on a screen six cells wide.
class Preview {
public:
    explicit Preview(const QStringList& files) { form = loadedPreview(files); }
    // The colour in the middle of cell i.
    QColor middle(int i) const { return at(i, 105, 105); }
    QColor at(int i, int dx, int dy) const {
        const int x = 20 + (i % 6) * 220, y = 20 + (i / 6) * 220;
        return form->Image1->surface.pixelColor(x + dx, y + dy);
    }
    std::unique_ptr<TForm14> form;
};

const QColor Background(204, 230, 230);

// What GLib says of a file (its own rules for finding a thumbnail), local files only.
QString gioInfo(const QString& file, const QString& attributes) {
    QProcess gio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GIO_USE_VFS", "local");
    gio.setProcessEnvironment(env);
    gio.start("gio", {"info", "-a", attributes, file});
    EXPECT_TRUE(gio.waitForFinished(30000));
    return QString::fromUtf8(gio.readAllStandardOutput());
}

// Every test: a thumbnail cache and a home of its own, a folder of pictures.
class ThumbnailCache : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        m_oldHome = qgetenv("HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
        qputenv("HOME", QFile::encodeName(home.path()));
        root = home.filePath("cache/thumbnails");
        pics = QDir::cleanPath(home.filePath("pictures"));
        ASSERT_TRUE(QDir().mkpath(pics));
    }
    void TearDown() override {
        qputenv("XDG_CACHE_HOME", m_oldCache);
        qputenv("HOME", m_oldHome);
    }
    QString pic(const QString& name) const { return pics + "/" + name; }
    QString personal(const QString& size, const QString& picture) const {
        return root + "/" + size + "/" + md5Name(urlOf(picture));
    }

    QTemporaryDir home;
    QString root, pics;

private:
    QByteArray m_oldCache, m_oldHome;
};

} // namespace

TEST(ThumbnailNames, UrisAreEscapedAsGlibEscapesThem) {
    // The standard's own example.
    EXPECT_EQ(thumbnailName(fileUri("/home/jens/photos/me.png")),
              "c6ee772d9e49320e97ec29a7eb5b1697.png");
    const struct {
        QString path;
        QByteArray uri;
    } cases[] = {
        {"/a b/c.jpg", "file:///a%20b/c.jpg"},
        {"/x/hash#percent%.jpg", "file:///x/hash%23percent%25.jpg"},
        {"/x/semi;colon[b]{c}^`|\\<>?\".jpg",
         "file:///x/semi%3Bcolon%5Bb%5D%7Bc%7D%5E%60%7C%5C%3C%3E%3F%22.jpg"},
        {"/x/keep!$&'()*+,-.=@_~:.jpg", "file:///x/keep!$&'()*+,-.=@_~:.jpg"},
        {QString::fromUtf8("/x/\xc3\xbc.jpg"), "file:///x/%C3%BC.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileUri(c.path), c.uri) << c.path.toStdString();
    EXPECT_EQ(sharedUri("a b.jpg"), "./a%20b.jpg");
}

TEST(ThumbnailNames, SizeCoversTheCell) {
    const struct {
        int pixels;
        const char* folder;
    } cases[] = {{1, "normal"},  {128, "normal"},  {129, "large"},    {206, "large"},
                 {256, "large"}, {412, "x-large"}, {620, "xx-large"}, {5000, "xx-large"}};
    for (const auto& c : cases)
        EXPECT_STREQ(Sizes[sizeFor(c.pixels)].folder, c.folder) << c.pixels;
}

TEST(ThumbnailNames, CacheFolderFollowsTheEnvironment) {
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME"), oldHome = qgetenv("HOME");
    const struct {
        const char *cache, *home, *root;
    } cases[] = {{"/c", "/h", "/c/thumbnails"},
                 {"", "/h", "/h/.cache/thumbnails"},
                 {"  ", "/h", "/h/.cache/thumbnails"},
                 {"relative", "/h", "/h/.cache/thumbnails"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        qputenv("XDG_CACHE_HOME", c.cache);
        qputenv("HOME", c.home);
        EXPECT_EQ(cacheRoot(), c.root) << c.cache << " " << c.home;
    }
    qputenv("XDG_CACHE_HOME", oldCache);
    qputenv("HOME", oldHome);
}

TEST(ThumbnailNames, CurrentOnlyWhileThePictureIsUnchanged) {
    const Original o{"file:///p/a.jpg", 1000, 5000};
    Meta good;
    good.uri = o.uri;
    good.mtime = 1000;
    auto with = [&](auto change) {
        Meta m = good;
        change(m);
        return m;
    };
    const struct {
        const char* what;
        Meta meta;
        bool shared, current;
    } cases[] = {
        {"URI and time", good, false, true},
        {"size too", with([](Meta& m) { m.size = 5000; }), false, true},
        {"other size", with([](Meta& m) { m.size = 4999; }), false, false},
        {"other time", with([](Meta& m) { m.mtime = 999; }), false, false},
        {"later time", with([](Meta& m) { m.mtime = 1001; }), false, false},
        {"no time", with([](Meta& m) { m.mtime.reset(); }), false, false},
        {"other URI", with([](Meta& m) { m.uri = "file:///p/b.jpg"; }), false, false},
        {"no URI", with([](Meta& m) { m.uri.clear(); }), false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isCurrent(c.meta, o, c.shared), c.current) << c.what;

    const Original so{"./a.jpg", 1000, 5000};
    Meta shared;
    EXPECT_TRUE(isCurrent(shared, so, true)) << "a shared one may leave out URI and time";
    shared.uri = "a.jpg";
    EXPECT_TRUE(isCurrent(shared, so, true)) << "the older form without ./";
    shared.uri = "./b.jpg";
    EXPECT_FALSE(isCurrent(shared, so, true));
    shared.uri = "./a.jpg";
    shared.mtime = 2000;
    EXPECT_FALSE(isCurrent(shared, so, true));
}

TEST(ThumbnailNames, FoldersTheCacheLeavesAlone) {
    const QString root = "/home/u/.cache/thumbnails", data = "/home/u/.local/share/kavelo";
    const struct {
        const char* path;
        Use use;
    } cases[] = {{"/home/u/p/a.jpg", Use::Cache},
                 {"/home/u/.cache/thumbnails/large/x.png", Use::Direct},
                 {"/home/u/.cache/thumbnails2/a.png", Use::Cache},
                 {"/media/cd/.sh_thumbnails/large/x.png", Use::Direct},
                 {"/home/u/.local/share/kavelo/cover.jpg", Use::Private},
                 {"/home/u/.local/share/kavelo2/a.jpg", Use::Cache}};
    for (const auto& c : cases)
        EXPECT_EQ(useFor(c.path, root, data), c.use) << c.path;
}

TEST(ThumbnailNames, PngHasTheKeysBeforeItsPixels) {
    QImage img(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.setPixel(x, y, qRgba(x * 30, y * 50, 200 - x * 20, 255 - y * 10));
    Meta m;
    m.uri = "file:///p/a%20b.jpg";
    m.mtime = 1700000000;
    m.size = 123;
    m.imageSize = {6000, 4000};
    m.mimeType = "image/jpeg";
    m.software = "Kavelo";
    const QByteArray png = encodePng(img, textFromMeta(m));
    // Readers that stop at the pixels (GLib's) still see every key.
    const qsizetype idat = png.indexOf("IDAT");
    for (const char* key : {"Thumb::URI", "Thumb::MTime", "Thumb::Size", "Thumb::Image::Width",
                            "Thumb::Image::Height", "Thumb::Mimetype", "Software"}) {
        const qsizetype at = png.indexOf(QByteArray(key) + '\0');
        EXPECT_GT(at, 0) << key;
        EXPECT_LT(at, idat) << key;
        EXPECT_EQ(png.mid(at - 4, 4), "tEXt") << key;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("t.png");
    ASSERT_TRUE(writeFile(file, png));
    const Meta back = metaFromText(keysOf(file));
    EXPECT_EQ(back.uri, m.uri);
    EXPECT_EQ(back.mtime, m.mtime);
    EXPECT_EQ(back.size, m.size);
    EXPECT_EQ(back.imageSize, m.imageSize);
    EXPECT_EQ(back.mimeType, m.mimeType);
    const QImage read(file);
    EXPECT_TRUE(read.hasAlphaChannel());
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), img);
    EXPECT_EQ(QFileInfo(file).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(filesUnder(dir.path()), QStringList{file}) << "no temporary file left";
}

TEST(ThumbnailNames, KeysInEveryKindOfTextChunk) {
    // tEXt, zTXt (compressed) and iTXt (international) chunks.
    const auto keys =
        pngText(fixtures::readFile(KAVELO_SOURCE_DIR "/fuzz/seeds/thumbnail/keys.png"));
    EXPECT_EQ(keys.value("Thumb::URI"), "file:///p/a%20b.jpg");
    EXPECT_EQ(keys.value("Thumb::MTime"), "1700000000");
    EXPECT_EQ(keys.value("Thumb::Size"), "12345");
    EXPECT_EQ(keys.value("Software"), "Kavelo");
    EXPECT_TRUE(pngText("GIF89a").isEmpty());
}

// On a screen with a profile of its own (a wide-gamut display), what is shown
// is converted to it, but what goes into files is not: the shared cache is
// read by other programs on other screens, and a tool's output is the user's.
TEST_F(ThumbnailCache, FilesStayInSrgbOnAScreenWithAProfileOfItsOwn) {
    const QColor colour(200, 60, 40);
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = pic("plain.png");
    ASSERT_TRUE(img.save(path));

    const QByteArray p3 = photo::colour::profileFromCodes(12, 13); // Display P3
    ASSERT_FALSE(p3.isEmpty());
    photo::colour::setScreenProfile(p3);
    struct Back {
        ~Back() { photo::colour::setScreenProfile({}); }
    } back;
    const QRgb onScreen = photo::colour::toScreen(img).pixel(0, 0);
    ASSERT_GT(std::abs(qRed(onScreen) - colour.red()) + std::abs(qGreen(onScreen) - colour.green()),
              10)
        << "the profile made no visible change; the test would prove nothing";

    auto same = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    // Made now (then read back from the cache): shown in the screen's colours both times.
    for (int round = 0; round < 2; ++round) {
        const photo::Decoded shown = thumbnail(path, 128);
        ASSERT_FALSE(shown.image.isNull());
        EXPECT_TRUE(same(shown.image.pixel(2, 2), onScreen)) << "round " << round;
    }
    const QImage cached(personal("normal", path));
    ASSERT_FALSE(cached.isNull());
    EXPECT_TRUE(same(cached.pixel(2, 2), colour.rgb()));

    QByteArray out;
    QString error;
    ASSERT_EQ(photo::convertPicture(path, "image/png", &out, &error), photo::JobOutcome::Written)
        << error.toStdString();
    EXPECT_TRUE(same(QImage::fromData(out).pixel(2, 2), colour.rgb()));
}

// A JPEG with a profile of its own (every iPhone's is Display P3) takes
// TurboJPEG's roads, which give the pixels as stored: its thumbnail is
// converted to sRGB as Qt's decoder's pictures are, on the road from the DC
// values alone (a picture eight times the box) and on the DCT-scaled one.
TEST_F(ThumbnailCache, JpegsWithAProfileAreCachedInSrgb) {
    const QColor colour(200, 60, 40);
    for (const QSize size : {QSize(1200, 900), QSize(400, 300)}) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        img.setColorSpace(QColorSpace::DisplayP3);
        const QString path = pic(QString("p3-%1.jpg").arg(size.width()));
        ASSERT_TRUE(img.save(path, "jpeg", 95));
        ASSERT_FALSE(photo::jpeg::iccProfile(fixtures::readFile(path)).isEmpty());

        QImage whole(path);
        ASSERT_TRUE(whole.colorSpace().isValid());
        const QRgb stored = whole.pixel(size.width() / 2, size.height() / 2);
        const QRgb srgb = photo::colour::toSrgb(whole).pixel(size.width() / 2, size.height() / 2);
        ASSERT_GT(std::abs(qRed(srgb) - qRed(stored)) + std::abs(qGreen(srgb) - qGreen(stored)), 10)
            << "the profile made no visible change; the test would prove nothing";

        auto same = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
                   std::abs(qBlue(a) - qBlue(b)) <= 3;
        };
        auto text = [](QRgb c) { return QColor(c).name().toStdString(); };
        for (int round = 0; round < 2; ++round) { // made, then read back
            const photo::Decoded shown = thumbnail(path, 128);
            ASSERT_FALSE(shown.image.isNull());
            const QRgb p = shown.image.pixel(shown.image.width() / 2, shown.image.height() / 2);
            EXPECT_TRUE(same(p, srgb))
                << size.width() << " round " << round << ": " << text(p) << " for " << text(srgb);
        }
        const QImage cached(personal("normal", path));
        ASSERT_FALSE(cached.isNull());
        const QRgb c = cached.pixel(cached.width() / 2, cached.height() / 2);
        EXPECT_TRUE(same(c, srgb)) << size.width() << ": " << text(c) << " for " << text(srgb);
    }
}

TEST_F(ThumbnailCache, OtherProgramsThumbnailsAreUsedWithoutDecoding) {
    // p0: its thumbnail in large/, with a picture size that is not the file's
    // (so the rectangle shows which one was taken); p1: only an x-large one,
    // which serves a smaller need; p2: not a picture at all, yet its
    // thumbnail is current; p3: a shared repository beside the pictures.
    const QStringList files{redPicture(pic("p0.jpg")), redPicture(pic("p1.jpg")), pic("p2.jpg"),
                            redPicture(pic("p3.jpg"))};
    fixtures::writeFile(files[2], "not a picture");
    auto keys = standardKeys(files[0]);
    keys.insert("Thumb::Image::Width", "600");
    keys.insert("Thumb::Image::Height", "300");
    writeForeign(personal("large", files[0]), Blue, {256, 128}, keys);
    writeForeign(personal("x-large", files[1]), Blue, {512, 341}, standardKeys(files[1]), true);
    writeForeign(personal("large", files[2]), Blue, {256, 171}, standardKeys(files[2]));
    writeForeign(pics + "/.sh_thumbnails/large/" + md5Name("./p3.jpg"), Blue, {256, 171},
                 {{"Thumb::URI", "./p3.jpg"}});
    const QStringList before = filesUnder(home.path());

    Preview p(files);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(p.middle(i), Blue)) << i << " " << p.middle(i).name().toStdString();
    // 600 x 300 gives a rectangle 103 high: rows 52 .. 154 of the cell.
    EXPECT_TRUE(near(p.at(0, 105, 56), Blue));
    EXPECT_EQ(p.at(0, 105, 48), Background);
    EXPECT_TRUE(near(p.at(1, 105, 48), Blue)) << "600 x 400 from the picture's header";
    EXPECT_EQ(filesUnder(home.path()), before) << "nothing written";
}

TEST_F(ThumbnailCache, OursAreFoundByGlib) {
    const QStringList files{redPicture(pic("wide.jpg"), {900, 300}),
                            redPicture(pic("tall picture.png"), {200, 500}),
                            redPicture(pic("small.jpg"), {40, 30})};
    Preview p(files);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(near(p.middle(i), Red)) << i;

    for (const QString& file : files) {
        const QString out = gioInfo(file, "thumbnail::path,thumbnail::is-valid");
        const QString thumb = root + "/large/" + thumbnailName(fileUri(file));
        EXPECT_TRUE(out.contains("uri: " + QString::fromLatin1(fileUri(file)) + "\n"))
            << out.toStdString();
        EXPECT_TRUE(out.contains("thumbnail::path: " + thumb + "\n")) << out.toStdString();
        EXPECT_TRUE(out.contains("thumbnail::is-valid: TRUE")) << out.toStdString();

        const QMap<QString, QString> keys = keysOf(thumb);
        const QImage img(thumb);
        const QSize size = QImageReader(file).size();
        EXPECT_EQ(keys.value("Thumb::Image::Width").toInt(), size.width());
        EXPECT_EQ(keys.value("Thumb::Image::Height").toInt(), size.height());
        EXPECT_EQ(keys.value("Thumb::Size").toLongLong(), QFileInfo(file).size());
        EXPECT_TRUE(keys.value("Thumb::Mimetype").startsWith("image/"));
        EXPECT_TRUE(keys.value("Software").startsWith("Kavelo "));
        EXPECT_EQ(std::max(img.width(), img.height()),
                  std::min(256, std::max(size.width(), size.height())))
            << "fitted into 256, never enlarged";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(thumb).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    for (const QString& dir : {home.filePath("cache"), root, root + "/large"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << dir.toStdString();
    }
    EXPECT_EQ(filesUnder(root).size(), 3) << "no temporary file left";
}

TEST_F(ThumbnailCache, GlibFindsTheUrisOfOddNames) {
    // Names whose bytes GLib escapes or keeps: the MD5 must be of the same URI.
    const QStringList names{"a b.png", "hash#pct%.png", "semi;[b]{c}^`|<>?\".png",
                            "keep!$&'()*+,-.=@_~:.png", QString::fromUtf8("\xc3\xbc \xc3\xa9.png")};
    QStringList files;
    for (const QString& n : names)
        files << redPicture(pic(n), {40, 30});
    Preview p(files);
    for (const QString& file : files) {
        const QString out = gioInfo(file, "thumbnail::path");
        EXPECT_TRUE(
            out.contains("thumbnail::path: " + root + "/large/" + thumbnailName(fileUri(file))))
            << file.toStdString() << "\n"
            << out.toStdString();
    }
}

TEST_F(ThumbnailCache, StaleAndBrokenThumbnailsAreReplaced) {
    QStringList files;
    for (int i = 0; i < 5; ++i)
        files << redPicture(pic(QString("p%1.jpg").arg(i)));
    auto keys = [&](int i, const QString& key, const QString& value) {
        auto k = standardKeys(files[i]);
        k.insert(key, value);
        return k;
    };
    const qint64 mtime = QFileInfo(files[0]).lastModified().toSecsSinceEpoch();
    writeForeign(personal("large", files[0]), Blue, {256, 171},
                 keys(0, "Thumb::MTime", QString::number(mtime + 1)));
    writeForeign(personal("large", files[1]), Blue, {256, 171}, keys(1, "Thumb::Size", "1"));
    writeForeign(personal("large", files[2]), Blue, {256, 171},
                 keys(2, "Thumb::URI", QString::fromLatin1(urlOf(files[3]))));
    auto noTime = standardKeys(files[3]);
    noTime.remove("Thumb::MTime");
    writeForeign(personal("large", files[3]), Blue, {256, 171}, noTime);
    fixtures::writeFile(personal("large", files[4]), "\x89PNG\r\n\x1a\nbroken");

    Preview p(files);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(near(p.middle(i), Red)) << i << ": decoded again";
        const auto k = keysOf(personal("large", files[i]));
        EXPECT_EQ(k.value("Thumb::URI"), QString::fromLatin1(fileUri(files[i]))) << i;
        EXPECT_EQ(k.value("Thumb::MTime").toLongLong(),
                  QFileInfo(files[i]).lastModified().toSecsSinceEpoch())
            << i;
        EXPECT_TRUE(near(QImage(personal("large", files[i])).pixelColor(100, 80), Red)) << i;
    }
}

TEST_F(ThumbnailCache, FailuresAreRecordedAndNotTriedAgain) {
    const QString good = redPicture(pic("good.png"), {40, 30});
    const QByteArray picture = fixtures::readFile(good);
    const QString broken = pic("broken.png");
    fixtures::writeFile(broken, QByteArray(picture.size(), 'x'));
    const QString failure = root + "/" + failFolder() + "/" + thumbnailName(fileUri(broken));
    EXPECT_TRUE(failFolder().startsWith("fail/kavelo-"));
    {
        Preview p({broken});
        EXPECT_EQ(p.middle(0), Background);
    }
    ASSERT_TRUE(QFileInfo::exists(failure));
    const auto keys = keysOf(failure);
    EXPECT_EQ(keys.value("Thumb::URI"), QString::fromLatin1(fileUri(broken)));
    EXPECT_EQ(keys.value("Thumb::MTime").toLongLong(),
              QFileInfo(broken).lastModified().toSecsSinceEpoch());

    // The same bytes count and time, now a picture: the recorded failure stands.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(broken).constData(), &st), 0);
    fixtures::writeFile(broken, picture);
    const utimbuf times{st.st_atime, st.st_mtime};
    ASSERT_EQ(::utime(QFile::encodeName(broken).constData(), &times), 0);
    {
        Preview p({broken});
        EXPECT_EQ(p.middle(0), Background) << "not decoded again";
    }
    // Changed: tried again, and drawn.
    const utimbuf later{st.st_atime, st.st_mtime + 10};
    ASSERT_EQ(::utime(QFile::encodeName(broken).constData(), &later), 0);
    Preview p({broken});
    EXPECT_TRUE(near(p.middle(0), Red));
    EXPECT_TRUE(QFileInfo::exists(personal("large", broken)));
}

namespace {
// A zTXt chunk whose text inflates to `bytes` zeros (deflated in steps: the
// text itself is never held).
QByteArray inflatingText(const QString& key, qint64 bytes) {
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray z;
    char out[65536];
    for (qint64 left = bytes; left >= 0;) {
        const qint64 step = std::min<qint64>(left, zeros.size());
        left -= step;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        zs.avail_in = uInt(step);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out);
            zs.avail_out = sizeof out;
            deflate(&zs, flush);
            z.append(out, qsizetype(sizeof out - zs.avail_out));
        } while (zs.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    deflateEnd(&zs);
    QByteArray data = key.toLatin1() + '\0' + '\0' + z;
    const QByteArray type = "zTXt";
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    const quint32 crc =
        quint32(::crc32(::crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4),
                        reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
    chunk += QByteArray(4, '\0');
    qToBigEndian(crc, chunk.data() + chunk.size() - 4);
    return chunk;
}

// The process's peak resident memory since the last reset, in MiB.
qint64 peakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) >> 10;
    return -1;
}
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
} // namespace

// Any program of the user can put anything at a thumbnail's name. A FIFO used
// to hang the preview, a link to /dev/zero, a text inflating to a gigabyte or
// a PNG declaring a billion pixels each took gigabytes. Each is now passed
// over (or, when current, used within bounds) and the picture's own thumbnail
// made; the preview ends and memory stays low.
TEST_F(ThumbnailCache, PlantedCacheFilesAreReadWithinBounds) {
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << redPicture(pic(QString("p%1.jpg").arg(i)));
    ASSERT_TRUE(QDir().mkpath(root + "/large"));
    ASSERT_TRUE(QDir().mkpath(root + "/" + failFolder()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(personal("large", files[0])).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", personal("large", files[1])));
    // Current, with a compressed comment of a gigabyte: the text is cut, the picture used.
    writeForeign(personal("large", files[2]), Blue, {256, 171}, standardKeys(files[2]));
    {
        QByteArray png = fixtures::readFile(personal("large", files[2]));
        png.insert(8 + 25, inflatingText("Comment", qint64(1) << 30));
        fixtures::writeFile(personal("large", files[2]), png);
    }
    // Current, and 40000 x 25000 pixels declared.
    {
        const QString bomb = fixtures::bombPicture(home.filePath("bomb.png"), "png", 40000, 25000);
        QByteArray png = fixtures::readFile(bomb);
        QByteArray keys;
        const auto k = standardKeys(files[3]);
        for (auto it = k.begin(); it != k.end(); ++it)
            keys += textChunk(it.key(), it.value(), false);
        png.insert(8 + 25, keys);
        fixtures::writeFile(personal("large", files[3]), png);
    }
    // Failure records that are a FIFO and a link to /dev/zero.
    const auto failure = [&](const QString& picture) {
        return root + "/" + failFolder() + "/" + thumbnailName(fileUri(picture));
    };
    ASSERT_EQ(::mkfifo(QFile::encodeName(failure(files[4])).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", failure(files[5])));

    resetPeak();
    const qint64 before = peakMiB();
    {
        Preview p(files);
        for (int i = 0; i < 6; ++i) {
            const QColor want = i == 2 ? Blue : Red;
            EXPECT_TRUE(near(p.middle(i), want)) << i << " " << p.middle(i).name().toStdString();
        }
    }
    EXPECT_LT(peakMiB() - before, 512) << "resident memory grew from " << before << " MiB";
    // The bomb and the links were replaced by thumbnails of the pictures.
    EXPECT_EQ(QImageReader(personal("large", files[3])).size().width(), 256);
    EXPECT_TRUE(QFileInfo(personal("large", files[1])).isFile() &&
                !QFileInfo(personal("large", files[1])).isSymLink());
}

// A JPEG cut short used to go to the cache as a grey half-picture that other
// programs then show as valid; it is a failure of its own now.
TEST_F(ThumbnailCache, AJpegCutShortIsAFailureNotAThumbnail) {
    const QString path = redPicture(pic("cut.jpg"), {1600, 1200});
    const QByteArray whole = fixtures::readFile(path);
    fixtures::writeFile(path, whole.left(whole.size() / 2));
    {
        Preview p({path});
        EXPECT_EQ(p.middle(0), Background);
    }
    EXPECT_FALSE(QFileInfo::exists(personal("large", path)));
    EXPECT_TRUE(QFileInfo::exists(root + "/" + failFolder() + "/" + thumbnailName(fileUri(path))));
}

TEST_F(ThumbnailCache, PicturesOfTheCacheAndOfTheDataFolderStayOut) {
    // A thumbnail file itself, and a picture of the program's data folder.
    ASSERT_TRUE(QDir().mkpath(root + "/large"));
    const QString inCache = redPicture(root + "/large/0123.png", {40, 30});
    const QString data = qEnvironmentVariable("KAVELO_DATA_DIR");
    ASSERT_FALSE(data.isEmpty());
    const QString own = redPicture(data + "/own picture.png", {40, 30});
    const QStringList before = filesUnder(home.path());
    Preview p({inCache, own});
    EXPECT_TRUE(near(p.middle(0), Red));
    EXPECT_TRUE(near(p.middle(1), Red));
    EXPECT_EQ(filesUnder(home.path()), before) << "no thumbnail of either";
    QFile::remove(own);
}

TEST_F(ThumbnailCache, ATurnedPictureGetsANewThumbnail) {
    const QString file = pic("turn.png");
    {
        QImage img(240, 80, QImage::Format_RGB32);
        img.fill(Red);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 16; ++x)
                img.setPixelColor(x, y, Blue);
        ASSERT_TRUE(img.save(file));
    }
    Preview p({file});
    Photo().PreviewPicked = true;
    Photo().PhotoIndex = 0;
    const QByteArray before = fixtures::readFile(personal("large", file));
    p.form->pG1Click();
    const QImage thumb(personal("large", file));
    EXPECT_NE(fixtures::readFile(personal("large", file)), before);
    EXPECT_EQ(thumb.size(), QSize(80, 240)) << "turned";
    EXPECT_TRUE(near(thumb.pixelColor(40, 5), Blue)) << "the left edge is at the top now";
    EXPECT_TRUE(near(thumb.pixelColor(40, 100), Red));
}

TEST_F(ThumbnailCache, AJpegTurnedByItsExifIsThumbnailedUpright) {
    // Stored 2400 x 1200 with its left third blue, shown turned clockwise
    // (orientation 6): 1200 x 2400 with the blue third at the top. Large
    // enough that its eighth makes the thumbnail.
    QImage img(2400, 1200, QImage::Format_RGB32);
    img.fill(Red);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 800; ++x)
            img.setPixelColor(x, y, Blue);
    QByteArray jpeg;
    ASSERT_TRUE(photo::jpeg::encode(img, 90, &jpeg));
    const QByteArray tiff =
        QByteArray("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray app1 = QByteArray("\xFF\xE1\0", 3) + char(exif.size() + 2) + exif;
    const QString file = pic("turned.jpg");
    fixtures::writeFile(file, photo::jpeg::withMarkers(jpeg, app1));
    ASSERT_EQ(photo::jpeg::exifOrientation(fixtures::readFile(file)), 6);

    Preview p({file});
    EXPECT_TRUE(near(p.at(0, 105, 30), Blue));
    EXPECT_TRUE(near(p.at(0, 105, 180), Red));
    EXPECT_EQ(p.at(0, 40, 105), Background) << "103 wide: a portrait";
    const QImage thumb(personal("large", file));
    EXPECT_EQ(thumb.size(), QSize(128, 256));
    const auto keys = keysOf(personal("large", file));
    EXPECT_EQ(keys.value("Thumb::Image::Width"), "1200");
    EXPECT_EQ(keys.value("Thumb::Image::Height"), "2400");
}

// Run inside a namespace: "ro" is a read-only cache holding one thumbnail,
// "full" a 64 KiB disk filled up.
TEST(ThumbnailCacheInNamespace, ACacheThatCannotBeWrittenLosesNothing) {
    const QString root = qEnvironmentVariable("KAVELO_NS_DIR");
    if (root.isEmpty()) GTEST_SKIP() << "run by ThumbnailCacheOnRealDisks";
    const QString pics = root + "/pictures";
    const QStringList files{pics + "/p0.jpg", pics + "/p1.jpg"};
    const QString thumb = "/thumbnails/large/" + md5Name(urlOf(files[0]));
    for (const char* cache : {"ro", "full"}) {
        SCOPED_TRACE(cache);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root + "/" + cache));
        if (QByteArray(cache) == "full") {
            writeForeign(root + "/full" + thumb, Blue, {256, 171}, standardKeys(files[0]));
            QFile filler(root + "/full/filler");
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        const QStringList before = filesUnder(root + "/" + cache);
        const QByteArray kept = fixtures::readFile(root + "/" + cache + thumb);
        Preview p(files);
        EXPECT_TRUE(near(p.middle(0), Blue)) << "the thumbnail there is used";
        EXPECT_TRUE(near(p.middle(1), Red)) << "the other one is decoded";
        EXPECT_EQ(filesUnder(root + "/" + cache), before) << "nothing added, no temporary left";
        EXPECT_EQ(fixtures::readFile(root + "/" + cache + thumb), kept);
    }
}

TEST(ThumbnailCacheOnRealDisks, ReadOnlyAndFull) {
    if (!qEnvironmentVariableIsEmpty("KAVELO_NS_DIR"))
        GTEST_SKIP() << "already inside the namespace";
    if (!fixtures::mountNamespacesAllowed())
        GTEST_SKIP() << "user namespaces are not permitted here";
    QTemporaryDir dir;
    const QString pics = dir.filePath("pictures");
    ASSERT_TRUE(QDir().mkpath(pics));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("full")));
    const QString p0 = redPicture(pics + "/p0.jpg");
    redPicture(pics + "/p1.jpg");
    writeForeign(dir.filePath("ro/thumbnails/large/") + md5Name(urlOf(p0)), Blue, {256, 171},
                 standardKeys(p0));
    fixtures::expectPassesInMountNamespace(
        dir.path(),
        "mount --bind \"$1/ro\" \"$1/ro\"; mount -o remount,bind,ro \"$1/ro\"; "
        "mount -t tmpfs -o size=64k tmpfs \"$1/full\"",
        "ThumbnailCacheInNamespace.*");
}
