// Pictures that could cost the program its memory or its window: bombs whose
// header claims 30000 x 30000 pixels, special files among the pictures, links
// planted where a copy goes, and removing to the trash.
#include "photo/cache/thumbnail_cache.h"
#include "photo/codecs/gif_writer.h"
#include "photo/codecs/imaging.h"
#include "photo/ops/file_ops.h"
#include "photo/tools/picture_jobs.h"
#include "photo/viewer/animation.h"
#include "platform/file_names.h"
#include "support/fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
QString save(const QString& path, QSize size, const char* format) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    EXPECT_TRUE(img.save(path, format)) << path.toStdString();
    return path;
}
} // namespace

TEST(PhotoBudget, DecodeCostCountsWhatTheDecoderHolds) {
    const QSize huge(30000, 30000);
    // Every other format decodes whole before it is scaled.
    EXPECT_EQ(photo::decodeCost("bmp", huge, huge), qint64(30000) * 30000 * 4);
    EXPECT_EQ(photo::decodeCost("tiff", huge, QSize(100, 100)),
              (qint64(30000) * 30000 + 100 * 100) * 4);
    // A JPEG is reduced by up to 1/8 on each side while it decodes.
    EXPECT_EQ(photo::decodeCost("jpeg", huge, QSize(1366, 1366)),
              (qint64(3750) * 3750 + 1366 * 1366) * 4);
    EXPECT_EQ(photo::decodeCost("jpeg", QSize(1000, 800), QSize(400, 320)),
              (qint64(500) * 400 + 400 * 320) * 4);
    EXPECT_LT(photo::decodeCost("jpeg", huge, QSize(1366, 1366)), photo::ThumbnailBudget);
}

TEST(PhotoBudget, BombsAreRefusedOrDecodedSmall) {
    QTemporaryDir dir;
    const QString tif = fixtures::bombPicture(dir.filePath("bomb.tif"), "tiff");
    EXPECT_EQ(photo::pictureSize(tif), QSize(30000, 30000));
    QElapsedTimer t;
    t.start();
    for (qint64 limit : {photo::ThumbnailBudget, photo::ViewerBudget}) {
        const photo::Decoded d =
            photo::decodePicture(tif, photo::fitInto(QSize(1366, 768)), {limit, nullptr, {}});
        EXPECT_TRUE(d.image.isNull()) << "a decode of 3.4 GiB is refused";
        EXPECT_EQ(d.size, QSize(0, 0));
    }
    EXPECT_LT(t.elapsed(), 2000);

    // A JPEG bomb is reduced while it decodes and ends at the size asked for.
    const QString jpg = fixtures::bombPicture(dir.filePath("bomb.jpg"), "jpeg");
    const photo::Decoded d = photo::decodePicture(jpg, photo::fitInto(QSize(1366, 768)),
                                                  {photo::ThumbnailBudget, nullptr, {}});
    EXPECT_EQ(d.size, QSize(30000, 30000));
    EXPECT_EQ(d.image.size(), QSize(768, 768));

    // An ordinary picture within the budget is not affected.
    const QString png = save(dir.filePath("ok.png"), QSize(300, 200), "PNG");
    EXPECT_EQ(photo::decodePicture(png, {}, {photo::ThumbnailBudget, nullptr, {}}).image.size(),
              QSize(300, 200));
}

// Bombs of a few kilobytes that earlier builds decoded whole when turning or
// in the tools: every path counts their memory from the header first.
TEST(PhotoBudget, TurnsAndToolsRefuseWhatTheHeaderSaysIsTooLarge) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* format;
        QSize size;
        int frames;
    } cases[] = {
        {"black.png", "png", {20000, 20000}, 1},
        {"declared.jpg", "jpeg", {30000, 30000}, 1},
        {"frames.gif", "gif", {1000, 1000}, fixtures::GifBombFrames},
    };
    const auto half = [](QSize s) { return s / 2; };
    for (const Case& c : cases) {
        const QString path =
            fixtures::bombPicture(dir.filePath(c.name), c.format, c.size.width(), c.size.height());
        const QByteArray before = fixtures::readFile(path);
        EXPECT_LT(before.size(), 300 * 1024) << c.name;
        const photo::PictureHeader h = photo::readPictureHeader(path);
        EXPECT_EQ(h.size, c.size) << c.name;
        EXPECT_EQ(h.frames, c.frames) << c.name;
        EXPECT_EQ(photo::wholeBytes(h), qint64(c.size.width()) * c.size.height() * 4 * c.frames);

        EXPECT_FALSE(photo::turnFits(path)) << c.name;
        EXPECT_FALSE(photo::turnPictureFile(path, false)) << c.name;
        EXPECT_EQ(fixtures::readFile(path), before) << c.name << ": nothing written";

        QByteArray out;
        QString error;
        EXPECT_EQ(photo::compressPicture(path, 70, &out, &error), photo::JobOutcome::Failed);
        EXPECT_TRUE(error.startsWith("the picture is too large")) << c.name << error.toStdString();
        error.clear();
        EXPECT_EQ(photo::convertPicture(path, "image/gif", &out, &error),
                  photo::JobOutcome::Failed);
        EXPECT_TRUE(error.startsWith("the picture is too large")) << c.name;
        error.clear();
        EXPECT_EQ(photo::scalePicture(path, half, "image/png", &out, &error),
                  photo::JobOutcome::Failed);
        EXPECT_TRUE(error.startsWith("the picture is too large")) << c.name;
        EXPECT_TRUE(out.isEmpty());
    }
    // A picture of an ordinary size goes on being turned and scaled.
    const QString small = save(dir.filePath("ok.png"), QSize(300, 200), "PNG");
    EXPECT_TRUE(photo::turnPictureFile(small, false));
    EXPECT_EQ(QImage(small).size(), QSize(200, 300));
    QByteArray out;
    QString error;
    EXPECT_EQ(photo::scalePicture(small, half, "image/png", &out, &error),
              photo::JobOutcome::Written);
}

namespace {
// A GIF of `count` frames of one pixel each declaring `frame` on a logical
// screen of `screen`: a few bytes a frame.
QString gifBomb(const QString& path, QSize screen, QSize frame, int count) {
    auto le16 = [](int v) { return QByteArray{1, char(v & 0xFF)} + char(v >> 8); };
    QByteArray g = "GIF89a" + le16(screen.width()) + le16(screen.height());
    g += QByteArray("\xF0\x00\x00", 3) + QByteArray(3, '\0') + QByteArray(3, '\xFF');
    g += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int i = 0; i < count; ++i) {
        g += QByteArray("\x21\xF9\x04\x00\x02\x00\x00\x00", 8);
        g += '\x2C' + le16(0) + le16(0) + le16(frame.width()) + le16(frame.height()) + '\0';
        g += QByteArray("\x02\x02\x44\x01\x00", 5); // clear, one pixel, end
    }
    g += '\x3B';
    fixtures::writeFile(path, g);
    return path;
}
} // namespace

// A GIF of 1 x 1 frames on a 16000 x 16000 screen played at 400 % CPU and
// 2 GiB: Qt gives the first frame's size, and the budget believed it. Frames
// declaring 65535 x 65535 on a 64 x 64 screen froze the viewer. The budgets
// count the screen and every frame's declared size before decoding.
TEST(PhotoBudget, GifScreensAndFramesCountBeforeDecoding) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QSize screen, frame;
        int count;
    } cases[] = {
        {"wide.gif", {16000, 16000}, {1, 1}, 200},
        {"tall.gif", {64, 64}, {65535, 65535}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = gifBomb(dir.filePath(c.name), c.screen, c.frame, c.count);
        const photo::PictureHeader h = photo::readPictureHeader(path);
        EXPECT_EQ(h.size, c.screen);
        EXPECT_EQ(h.frames, c.count);
        EXPECT_EQ(h.largestFrame, qint64(c.frame.width()) * c.frame.height());
        EXPECT_GT(photo::wholeBytes(h), photo::ViewerBudget);
        EXPECT_FALSE(photo::turnFits(path));
        EXPECT_EQ(photo::Animation::open(path, photo::fitInto({1366, 768}), photo::ViewerBudget),
                  nullptr);
        const photo::Decoded d = photo::decodePicture(path, photo::fitInto({1366, 768}),
                                                      {photo::ViewerBudget, nullptr, {}});
        EXPECT_TRUE(d.image.isNull()) << "refused before a pixel is decoded";
        QList<photo::GifFrame> frames;
        int loops = 0;
        EXPECT_FALSE(photo::readGifFrames(path, &frames, &loops));
    }
    // An ordinary animation is not affected.
    const QString small = gifBomb(dir.filePath("small.gif"), {64, 48}, {64, 48}, 3);
    EXPECT_EQ(photo::readPictureHeader(small).size, QSize(64, 48));
    EXPECT_NE(photo::Animation::open(small, photo::fitInto({1366, 768}), photo::ViewerBudget),
              nullptr);
    EXPECT_FALSE(
        photo::decodePicture(small, {}, {photo::ViewerBudget, nullptr, {}}).image.isNull());
}

TEST(PhotoBudget, SharedBudgetHoldsBackADecodeUntilMemoryIsFree) {
    photo::DecodeBudget budget(1000);
    budget.acquire(700);
    std::atomic<bool> got{false};
    std::thread second([&] {
        budget.acquire(600);
        got = true;
        budget.release(600);
    });
    QThread::msleep(100);
    EXPECT_FALSE(got.load()) << "700 + 600 exceed the budget of 1000";
    budget.release(700);
    second.join();
    EXPECT_TRUE(got.load());
    // A decode larger than the whole budget waits for all of it, not forever.
    budget.acquire(5000);
    budget.release(5000);
    budget.acquire(1000);
    budget.release(1000);
}

TEST(PhotoBudget, SpecialFilesAreNotPictures) {
    QTemporaryDir dir;
    const QString fifo = fixtures::makeFifo(dir.filePath("pipe.jpg"));
    QDir().mkpath(dir.filePath("folder.png"));
    for (const QString& p : {fifo, dir.filePath("folder.png"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(photo::pictureSize(p), QSize(0, 0)); // would block on the FIFO before
        EXPECT_TRUE(photo::decodePicture(p).image.isNull());
        EXPECT_EQ(photo::openPictureFile(p), nullptr);
    }
    // A link to a regular picture is read through.
    const QString png = save(dir.filePath("real.png"), QSize(20, 10), "PNG");
    ASSERT_TRUE(QFile::link(png, dir.filePath("link.png")));
    EXPECT_EQ(photo::pictureSize(dir.filePath("link.png")), QSize(20, 10));
}

TEST(PhotoBudget, WebpIsShownButHasNoFamily) {
    EXPECT_TRUE(photo::isPictureExtension(".webp"));
    EXPECT_EQ(photo::outputMimeType(".webp"), "");
    EXPECT_EQ(photo::rotationMimeType(".webp"), "");
    QTemporaryDir dir;
    const QString p = save(dir.filePath("x.webp"), QSize(64, 48), "WEBP");
    EXPECT_EQ(photo::decodePicture(p).size, QSize(64, 48));
}

TEST(PhotoCopy, NeverWritesThroughALink) {
    QTemporaryDir dir;
    const QString src = fixtures::writeFile(dir.filePath("a.jpg"), "picture bytes");
    // A dangling link planted at the destination points at a file outside.
    const QString outside = dir.filePath("outside/victim");
    QDir().mkpath(dir.filePath("outside"));
    const QString dest = dir.filePath("The copied files/a.jpg");
    QDir().mkpath(dir.filePath("The copied files"));
    ASSERT_TRUE(QFile::link(outside, dest));
    EXPECT_TRUE(photo::nameTaken(dest));
    EXPECT_FALSE(QFileInfo::exists(dest)) << "the link dangles";

    QString error;
    ASSERT_TRUE(photo::blockCopy(src, dest, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outside)) << "nothing was written through the link";
    EXPECT_FALSE(QFileInfo(dest).isSymLink());
    EXPECT_EQ(fixtures::readFile(dest), "picture bytes");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.filePath("The copied files")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"a.jpg"});

    // A copy that cannot be written leaves no destination and says why.
    EXPECT_FALSE(photo::blockCopy(src, dir.filePath("missing/b.jpg"), &error));
    EXPECT_TRUE(error.contains("No such file or directory")) << error.toStdString();
}

TEST(PhotoRemove, GoesToTheTrash) {
    QTemporaryDir dir, data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString p = fixtures::writeFile(dir.filePath("c.bmp"), "bitmap");
    QString error;
    EXPECT_TRUE(photo::removePictureFile(p, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_EQ(fixtures::readFile(data.path() + "/Trash/files/c.bmp"), "bitmap");
    EXPECT_TRUE(QFile::exists(data.path() + "/Trash/info/c.bmp.trashinfo"));
    // A file that cannot be trashed or deleted stays, with the platform's reason.
    EXPECT_FALSE(photo::removePictureFile(dir.filePath("gone.bmp"), &error));
    EXPECT_TRUE(error.contains("No such file or directory")) << error.toStdString();
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

namespace {
// A brand-new home for one test: HOME points at an empty folder, XDG_DATA_HOME
// is unset, and the program runs from a start folder of its own.
class FreshHome {
public:
    FreshHome()
        : m_home(qgetenv("HOME")), m_data(qgetenv("XDG_DATA_HOME")), m_cwd(QDir::currentPath()) {
        qputenv("HOME", QFile::encodeName(home()));
        qunsetenv("XDG_DATA_HOME");
        QDir().mkpath(home());
        QDir().mkpath(start());
        QDir::setCurrent(start());
    }
    ~FreshHome() {
        QDir::setCurrent(m_cwd);
        qputenv("HOME", m_home);
        if (m_data.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_data);
    }
    QString home() const { return m_root.filePath("home"); }
    QString start() const { return m_root.filePath("start"); }

private:
    QTemporaryDir m_root;
    QByteArray m_home, m_data;
    QString m_cwd;
};

int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

TEST(PhotoRemove, AFreshHomeGetsItsTrashMade) {
    FreshHome fresh;
    QDir().mkpath(fresh.home() + "/Pictures");
    const QString p = fixtures::writeFile(fresh.home() + "/Pictures/d.png", "png bytes");
    QString error;
    ASSERT_TRUE(photo::removePictureFile(p, &error)) << error.toStdString();
    const QString trash = fresh.home() + "/.local/share/Trash";
    EXPECT_EQ(fixtures::readFile(trash + "/files/d.png"), "png bytes");
    EXPECT_TRUE(QFile::exists(trash + "/info/d.png.trashinfo"));
    for (const QString& made : {fresh.home() + "/.local", fresh.home() + "/.local/share", trash,
                                trash + "/files", trash + "/info"})
        EXPECT_EQ(mode(made), 0700) << made.toStdString();
    EXPECT_TRUE(QDir(fresh.start()).isEmpty()) << "nothing lands beside the start folder";
}

TEST(PhotoRemove, AHomeTrashThatCannotBeMadeLeavesTheStartFolderAlone) {
    FreshHome fresh;
    // ~/.local is a file: no trash can be made under it.
    fixtures::writeFile(fresh.home() + "/.local", "not a folder");
    const QString p = fixtures::writeFile(fresh.home() + "/e.png", "png bytes");
    QString error;
    EXPECT_TRUE(photo::removePictureFile(p, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(p)) << "deleted, as the user asked";
    EXPECT_TRUE(QDir(fresh.start()).isEmpty()) << "nothing lands beside the start folder";
}

namespace {
// A file named by raw bytes (QFile could not reach it), and its name as the
// listing gives it.
QString rawNamed(const QString& dir, const QByteArray& name, const QImage& img) {
    QByteArray jpeg;
    EXPECT_TRUE(photo::encodeToBytes(img, "image/jpeg", 90, &jpeg));
    const QByteArray path = QFile::encodeName(dir) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, jpeg.constData(), size_t(jpeg.size())), ssize_t(jpeg.size()));
    ::close(fd);
    return platform::decodeFileName(path);
}
QSize sizeOf(const QString& path) {
    std::unique_ptr<QFile> f = photo::openPictureFile(path);
    return f ? QImageReader(f.get()).size() : QSize();
}
} // namespace

// Names that are not UTF-8 were listed and shown, but copy, move, remove,
// turn, the tools and the thumbnail URIs decoded them lossily and reached no
// file (or, for the URIs, the same one for every such name). Every
// operation takes the listing's name, byte for byte.
TEST(PhotoNames, EveryOperationReachesANameThatIsNotUtf8) {
    QTemporaryDir dir, data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString latin = rawNamed(dir.path(), "caf\xE9.jpg", img);
    const QString other = rawNamed(dir.path(), "caf\xE8.jpg", img);
    ASSERT_TRUE(platform::holdsRawBytes(latin));
    ASSERT_TRUE(platform::isRegularFile(latin));

    EXPECT_NE(photo::thumbs::fileUri(latin), photo::thumbs::fileUri(other));
    EXPECT_TRUE(photo::thumbs::fileUri(latin).endsWith("/caf%E9.jpg"));
    EXPECT_EQ(photo::thumbs::sharedUri(platform::decodeFileName("caf\xE9.jpg")), "./caf%E9.jpg");

    EXPECT_EQ(photo::readPictureHeader(latin).size, QSize(64, 32));
    EXPECT_TRUE(photo::turnPictureFile(latin, false));
    EXPECT_EQ(sizeOf(latin), QSize(32, 64)) << "turned in place";
    QByteArray out;
    QString error;
    EXPECT_EQ(photo::compressPicture(latin, 50, &out, &error), photo::JobOutcome::Written)
        << error.toStdString();
    EXPECT_EQ(photo::scalePicture(
                  latin, [](QSize s) { return s / 2; }, "image/png", &out, &error),
              photo::JobOutcome::Written)
        << error.toStdString();

    const QString copy = dir.path() + '/' + platform::decodeFileName("copy\xFF.jpg");
    EXPECT_TRUE(photo::blockCopy(latin, copy, &error)) << error.toStdString();
    EXPECT_EQ(sizeOf(copy), QSize(32, 64));
    const QString moved = dir.path() + '/' + platform::decodeFileName("moved\xFE.jpg");
    EXPECT_TRUE(photo::movePictureFile(copy, moved));
    EXPECT_FALSE(platform::nameTaken(copy));
    EXPECT_TRUE(photo::nameTaken(moved));
    EXPECT_TRUE(photo::removePictureFile(moved, &error)) << error.toStdString();
    EXPECT_FALSE(platform::nameTaken(moved));
    EXPECT_TRUE(platform::isRegularFile(data.path() + "/Trash/files/" +
                                        platform::decodeFileName("moved\xFE.jpg")))
        << "to the trash, not deleted";
    const auto info = photo::openPictureFile(data.path() + "/Trash/info/" +
                                             platform::decodeFileName("moved\xFE.jpg.trashinfo"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->readAll().contains("/moved%FE.jpg\n"));
    EXPECT_TRUE(platform::isRegularFile(other)) << "the other name is untouched";
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}
