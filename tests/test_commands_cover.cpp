// The cover picture and its file Kavelo_cover.ini in the program folder.
#include "app/cover_file.h"
#include "support/main_window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <sys/stat.h>

namespace {
QByteArray utf16le(const QString& s) {
    return cover::encodePath(s);
}

// A small picture of a size no default cover has.
QString makePicture(const QString& path, const char* format, QSize size = QSize(37, 23)) {
    QDir().mkpath(QFileInfo(path).path());
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkRed);
    EXPECT_TRUE(img.save(path, format)) << path.toStdString();
    return path;
}

class CoverTest : public MainWindowTest {
protected:
    QString coverFile() const { return folder.file("Kavelo_cover.ini"); }
    QSize shown() const { return form->Image1->pixmap().size(); }
    QSize defaultSize() const { return QPixmap(QStringLiteral(":/cover.png")).size(); }
    void restart() {
        form.reset();
        platform::startScript();
        form = std::make_unique<TMainForm>();
        form->show();
        // The stored cover decodes on a thread after the window is shown.
        EXPECT_TRUE(waitFor([this] { return !form->coverPending(); }, 20000));
    }
};
} // namespace

TEST(CoverFile, PathBytes) {
    // Seven bytes hold three code units; the odd byte is ignored.
    EXPECT_EQ(cover::decodePath(QByteArray("a\0b\0c\0d", 7)), "abc");
    EXPECT_EQ(cover::decodePath({}), "");
    const QString path = QStringLiteral("/tmp/обложка ü.jpg");
    const QByteArray bytes = cover::encodePath(path);
    EXPECT_EQ(bytes.size(), path.size() * 2);
    EXPECT_EQ(bytes.left(4), QByteArray("/\0t\0", 4)); // little-endian, no length, no terminator
    EXPECT_EQ(cover::decodePath(bytes), path);
    // A file longer than the program writes: its first 2000 code units.
    EXPECT_EQ(cover::decodePath(cover::encodePath(QString(3000, QLatin1Char('x')))).size(), 2000);
}

TEST_F(CoverTest, StoredCoverLoadsAtStartUp) {
    const QString jpg = makePicture(folder.file("pics/mine.jpg"), "JPEG");
    fixtures::writeFile(coverFile(), utf16le(jpg));
    restart();
    EXPECT_EQ(shown(), QSize(37, 23));
    EXPECT_TRUE(platform::script().messages.isEmpty());

    // A bitmap and an icon decode by their extensions.
    for (const char* f : {"bmp", "ico"}) {
        const QString p = makePicture(folder.file(QStringLiteral("pics/c.%1").arg(f)),
                                      QByteArray(f).toUpper().constData(), QSize(32, 32));
        fixtures::writeFile(coverFile(), utf16le(p));
        restart();
        EXPECT_EQ(shown(), QSize(32, 32)) << f;
    }
}

TEST_F(CoverTest, MetafileCoverIsDrawnAtItsFrameSize) {
    // A WMF exported from a 200 x 150 drawing at 1200 units per inch.
    const QString wmf = QStringLiteral(KAVELO_SOURCE_DIR "/tests/fixtures/metafile/shapes.wmf");
    fixtures::writeFile(coverFile(), utf16le(wmf));
    restart();
    EXPECT_EQ(shown(), QSize(200, 150));
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(CoverTest, StartUpKeepsTheDefaultForAMissingOrBadPicture) {
    // The stored picture is gone: the default, nothing said, the file kept.
    const QByteArray gone = utf16le(folder.file("pics/gone.jpg"));
    fixtures::writeFile(coverFile(), gone);
    restart();
    EXPECT_EQ(shown(), defaultSize());
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_EQ(fixtures::readFile(coverFile()), gone);

    // A picture that cannot be decoded (a metafile, or a broken JPEG): said once, default kept.
    for (const char* name : {"pics/old.wmf", "pics/broken.jpg"}) {
        const QString p = fixtures::writeFile(folder.file(name), QByteArray(100, 'z'));
        fixtures::writeFile(coverFile(), utf16le(p));
        restart();
        EXPECT_EQ(shown(), defaultSize()) << name;
        ASSERT_EQ(platform::script().messages.size(), 1) << name;
        EXPECT_TRUE(platform::script().messages.first().contains(p));
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(CoverTest, CoverFileThatIsAFifoLeavesTheDefaultAtOnce) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(coverFile()).constData(), 0644), 0);
    QElapsedTimer t;
    t.start();
    restart(); // blocked for ever in open() before the fix
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(shown(), defaultSize());
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CoverTest, ReplaceStoresThePathAndShowsThePicture) {
    const QString jpg = makePicture(folder.file("pics/обложка.jpg"), "JPEG");
    platform::script().files.push_back({jpg});
    form->Mp1->trigger();
    EXPECT_EQ(shown(), QSize(37, 23));
    EXPECT_EQ(fixtures::readFile(coverFile()), utf16le(jpg));
    // No temporary files left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Kavelo_cover.ini"});
    restart();
    EXPECT_EQ(shown(), QSize(37, 23));

    // Forgetting it leaves the picture until the next start.
    form->Mp2->trigger();
    EXPECT_FALSE(QFile::exists(coverFile()));
    EXPECT_EQ(shown(), QSize(37, 23));
    restart();
    EXPECT_EQ(shown(), defaultSize());
    form->Mp2Click(); // nothing stored: nothing to do
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(CoverTest, ReplaceRefusals) {
    const QString jpg = makePicture(folder.file("pics/ok.jpg"), "JPEG");
    platform::script().files.push_back({jpg});
    form->Mp1Click();
    const QByteArray stored = fixtures::readFile(coverFile());

    // Cancel still shows a hidden cover.
    form->h1Click();
    EXPECT_TRUE(form->Image1->isHidden());
    platform::script().files.push_back({});
    form->Mp1Click();
    EXPECT_FALSE(form->Image1->isHidden());
    EXPECT_FALSE(State().CoverHidden);

    // A missing file is said; a picture that cannot be shown is said and not stored.
    platform::script().files.push_back({folder.file("pics/none.jpg")});
    form->Mp1Click();
    const QString emf = fixtures::writeFile(folder.file("pics/a.emf"), QByteArray(64, 'q'));
    platform::script().files.push_back({emf});
    form->Mp1Click();
    ASSERT_EQ(platform::script().messages.size(), 2);
    EXPECT_EQ(platform::script().messages[0],
              "The file with this name in this folder is not present.");
    EXPECT_TRUE(platform::script().messages[1].contains(emf));
    EXPECT_EQ(fixtures::readFile(coverFile()), stored);
    EXPECT_EQ(shown(), QSize(37, 23));
}

TEST_F(CoverTest, PathsOf2000CharactersAreStoredAnd2001AreNot) {
    // Real files whose full paths are exactly 2000 and 2001 code units long.
    auto pathOfLength = [this](int n, const QString& tail) {
        QString dir = folder.path();
        while (n - (dir.size() + 1 + tail.size()) > 200)
            dir += QLatin1Char('/') + QString(150, QLatin1Char('d'));
        const int fill = n - (dir.size() + 1 + tail.size());
        return dir + QLatin1Char('/') + QString(fill, QLatin1Char('f')) + tail;
    };
    const QString p2000 = makePicture(pathOfLength(2000, ".jpg"), "JPEG");
    const QString p2001 = makePicture(pathOfLength(2001, ".jpg"), "JPEG", QSize(11, 11));
    ASSERT_EQ(p2000.size(), 2000);
    ASSERT_EQ(p2001.size(), 2001);

    platform::script().files.push_back({p2000});
    form->Mp1Click();
    EXPECT_EQ(fixtures::readFile(coverFile()).size(), 4000);
    restart();
    EXPECT_EQ(shown(), QSize(37, 23));

    platform::script().files.push_back({p2001});
    form->Mp1Click();
    EXPECT_EQ(shown(), QSize(37, 23)); // silently ignored
    EXPECT_EQ(fixtures::readFile(coverFile()), utf16le(p2000));
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(CoverTest, YTogglesTheCover) {
    EXPECT_TRUE(form->FormShortCut(Qt::Key_Y));
    EXPECT_TRUE(State().CoverHidden);
    EXPECT_TRUE(form->Image1->isHidden());
    form->h1->trigger();
    EXPECT_FALSE(State().CoverHidden);
    EXPECT_FALSE(form->Image1->isHidden());
}

// A picture of a few hundred bytes whose header says 30000 x 30000 used to hold
// up start-up for half a minute and keep gigabytes for the session.
TEST_F(CoverTest, BombCoverNeitherBlocksStartUpNorCostsItsHeaderSize) {
    const QString jpg = fixtures::bombPicture(folder.file("pics/bomb.jpg"), "jpeg");
    fixtures::writeFile(coverFile(), utf16le(jpg));
    form.reset();
    QElapsedTimer t;
    t.start();
    form = std::make_unique<TMainForm>();
    form->show();
    EXPECT_LT(t.elapsed(), 1500) << "the window comes up before the cover is decoded";
    ASSERT_TRUE(waitFor([this] { return !form->coverPending(); }, 20000));
    // Decoded no larger than the screen (1280 x 1024 here), proportions kept.
    EXPECT_EQ(shown(), QSize(1024, 1024));
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(CoverTest, FifoAsTheCoverPictureIsSaidAndNeverWaitedFor) {
    const QString fifo = fixtures::makeFifo(folder.file("pics/pipe.jpg"));
    fixtures::writeFile(coverFile(), utf16le(fifo));
    restart();
    EXPECT_EQ(shown(), defaultSize());
    EXPECT_EQ(platform::script().messages, QStringList{"The picture cannot be shown: " + fifo});
    // Chosen as a new cover: said, not stored.
    platform::script().messages.clear();
    fixtures::writeFile(coverFile(), "");
    platform::script().files.push_back({fifo});
    form->Mp1Click();
    EXPECT_EQ(platform::script().messages, QStringList{"The picture cannot be shown: " + fifo});
    EXPECT_EQ(fixtures::readFile(coverFile()), "");
}
