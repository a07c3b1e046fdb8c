// The thumbnail preview over a generated folder of pictures.
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "support/fixtures.h"
#include "support/photo_request.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const QColor Background(204, 230, 230);

class PhotoPreview : public ::testing::Test {
protected:
    void SetUp() override {
        Asked() = {};
        Asked().ScreenWidth = 1400; // six columns of 220 pixels
        Asked().ScreenHeight = 900;
        platform::startScript();
        v = new TForm7g(nullptr, Asked());
        v->show();
    }
    void TearDown() override {
        platform::setCtrlHeldForTest(std::nullopt);
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::stopScript();
    }
    // A folder of n pictures, 40 x 30, named p000.png ...; opened in the viewer.
    void folder(int n) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(img.save(dir.filePath(QString("p%1.png").arg(i, 3, 10, QChar('0')))));
        platform::script().files.push_back({dir.filePath("p000.png")});
        v->Panel6Click();
        ASSERT_EQ(Photo().PhotoLastIndex, n - 1);
    }
    TForm14* preview() {
        auto* p = new TForm14(v);
        p->show();
        p->Load();
        return p;
    }
    QTemporaryDir dir;
    TForm7g* v = nullptr;
};
} // namespace

TEST_F(PhotoPreview, SmallFolderLoadsAtOnce) {
    folder(3);
    TForm14* p = preview();
    const PhotoViewerState& s = Photo();
    EXPECT_EQ(p->windowTitle(), "Presurvey");
    EXPECT_EQ(s.PreviewColumns, 6);
    EXPECT_EQ(s.GridRows, 1);
    EXPECT_EQ(s.GridColumns, 3) << "fewer pictures than columns: one row of that many";
    EXPECT_EQ(s.LastRunCount, 3);
    EXPECT_TRUE(s.PreviewLoaded);
    EXPECT_EQ(p->Label2->text(), "3-0");
    // The thumbnail fills its frame's width; the frame's inside stays background elsewhere.
    EXPECT_EQ(p->Image1->surface.pixelColor(20 + 105, 20 + 105), QColor(Qt::red));
    // A 40 x 30 picture widened to 210 pixels is about 157 high, which leaves some 52 pixels of
    // the frame's height empty; y = 25 is only five pixels into the frame.
    EXPECT_EQ(p->Image1->surface.pixelColor(20 + 105, 25), Background);
    EXPECT_EQ(p->Image1->surface.pixelColor(4 * 220 + 125, 125), Background) << "no fourth cell";
    p->mb1Click();
    p->mb2Click();
    EXPECT_EQ(s.LastRunCount, 3) << "B and N do nothing";
    delete p;
}

TEST_F(PhotoPreview, PortionsForwardAndBack) {
    folder(100);
    TForm14* p = preview();
    const PhotoViewerState& s = Photo();
    EXPECT_EQ(s.PortionCount, 84);
    EXPECT_EQ(s.LastRunCount, 84);
    EXPECT_TRUE(s.PreviewContinue);
    EXPECT_EQ(s.ResumeIndex, 84);
    // The counter reads total, then what is still undrawn: 100 - 84 = 16.
    EXPECT_EQ(p->Label2->text(), "100-16");
    p->mb2Click();
    EXPECT_EQ(s.PortionStart, 0) << "N in the first portion does nothing";
    EXPECT_EQ(s.LastRunCount, 84);
    QTest::keyClick(p, Qt::Key_B);
    EXPECT_EQ(s.PortionStart, 84);
    EXPECT_EQ(s.LastRunCount, 16);
    // The resume index is one past the last entry drawn, so 84 + 16 = 100 means the folder is
    // finished.
    EXPECT_EQ(s.ResumeIndex, 100);
    EXPECT_EQ(p->Label2->text(), "100-0");
    // N from the second portion goes back to entry 0.
    QTest::keyClick(p, Qt::Key_N);
    EXPECT_EQ(s.PortionStart, 0);
    EXPECT_EQ(s.LastRunCount, 84);
    // B after the last portion starts over at the first entry.
    p->mb1Click();
    EXPECT_EQ(s.PortionStart, 84);
    p->mb1Click();
    EXPECT_EQ(s.PortionStart, 0);
    EXPECT_EQ(s.LastRunCount, 84);
    delete p;
}

TEST_F(PhotoPreview, CtrlStopsTheLoadAtTheCell) {
    folder(100);
    auto* p = new TForm14(v);
    p->show();
    // The zero timer fires only once Load lets events through, so Ctrl goes down while the load is
    // already running and one cell gets drawn.
    QTimer::singleShot(0, p, [] { platform::setCtrlHeldForTest(true); });
    p->Load();
    const PhotoViewerState& s = Photo();
    EXPECT_EQ(s.LastRunCount, 1);
    EXPECT_TRUE(s.PreviewContinue);
    EXPECT_EQ(s.ResumeIndex, 1);
    // The drawing area is cut to the one row reached: 220 for the row plus 40 of margin.
    EXPECT_EQ(p->Image1->height(), 220 + 40);
    // Ctrl has to be up again before B, or the continued load would stop as well.
    platform::setCtrlHeldForTest(false);
    p->mb1Click();
    EXPECT_EQ(s.PortionStart, 1) << "B continues from the stop";
    EXPECT_EQ(s.LastRunCount, 84);
    // Stopping and continuing must leave every picture on disk.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(QFile::exists(Photo().PhotoFiles[i]));
    delete p;
}

TEST_F(PhotoPreview, PickNameCopyAndTurn) {
    folder(10);
    TForm14* p = preview();
    PhotoViewerState& s = Photo();
    EXPECT_FALSE(p->pickAt(QPoint(10, 100)));
    ASSERT_TRUE(p->pickAt(QPoint(25 + 2 * 220, 25 + 220)));
    EXPECT_EQ(s.PhotoIndex, 8);
    EXPECT_FALSE(p->pickAt(QPoint(25 + 5 * 220, 25 + 220))) << "past the last cell";
    EXPECT_FALSE(s.PreviewPicked);
    ASSERT_TRUE(p->pickAt(QPoint(25 + 2 * 220, 25 + 220)));

    const QString path = s.PhotoFiles[8];
    p->V1Click();
    ASSERT_EQ(platform::script().messages.size(), 1);
    EXPECT_EQ(platform::script().messages[0],
              dir.path() + "/\np008.png\n" + QString::number(QFile(path).size() / 1000) + " Kb\n8");

    // Accepting the proposed path copies into "The copied files" beside the source.
    platform::script().files.push_back({path});
    p->C1Click();
    EXPECT_EQ(fixtures::readFile(dir.path() + "/The copied files/p008.png"),
              fixtures::readFile(path));
    platform::script().files.push_back({path});
    p->C1Click();
    EXPECT_EQ(platform::script().messages.last(), photo::NameClashText());
    platform::script().files.push_back({dir.path() + "/other"});
    p->C1Click();
    EXPECT_TRUE(QFile::exists(dir.path() + "/other.png"));

    p->pG1Click();
    EXPECT_EQ(QImage(path).size(), QSize(30, 40));
    EXPECT_EQ(p->Image1->surface.pixelColor(2 * 220 + 20 + 105, 220 + 20 + 10), QColor(Qt::red))
        << "the cell shows the tall picture now";
    p->F1Click();
    EXPECT_EQ(QImage(path).size(), QSize(40, 30));
    delete p;
}

TEST_F(PhotoPreview, ShownFromTheViewerAndKeptWhileLoaded) {
    folder(10);
    // Panel8Click does not return until the preview is dismissed, so the steps inside it run from
    // a timer queued beforehand. A failed ASSERT leaves only the lambda, before pr1Click can
    // dismiss the window.
    QTimer::singleShot(0, v, [this] {
        TForm14* p = v->preview();
        ASSERT_NE(p, nullptr);
        p->Load();
        ASSERT_TRUE(p->pickAt(QPoint(25 + 3 * 220, 25)));
        p->pr1Click();
    });
    v->Panel8Click();
    EXPECT_EQ(Photo().PhotoIndex, 3);
    EXPECT_EQ(v->Label1->text(), dir.filePath("p003.png"));
    ASSERT_NE(v->preview(), nullptr) << "a loaded preview is only hidden";
    EXPECT_FALSE(v->preview()->isVisible());
    // Reopening shows it again without loading.
    QTimer::singleShot(0, v, [this] {
        EXPECT_EQ(Photo().LastRunCount, 10);
        v->preview()->close();
    });
    v->Panel8Click();
    ASSERT_NE(v->preview(), nullptr);
    // Opening another folder destroys it.
    platform::script().files.push_back({dir.filePath("p001.png")});
    v->Panel6Click();
    EXPECT_EQ(v->preview(), nullptr);
    EXPECT_FALSE(Photo().PreviewLoaded);
}

// V (as C, G and F) names a picture and makes it the viewer's entry; leaving
// the preview with Enter then used to keep the earlier picture on screen while
// turn, remove and copy acted on the named one.
TEST_F(PhotoPreview, LeavingAfterANamedPictureShowsIt) {
    folder(10);
    ASSERT_EQ(v->Label1->text(), dir.filePath("p000.png"));
    QTimer::singleShot(0, v, [this] {
        TForm14* p = v->preview();
        ASSERT_NE(p, nullptr);
        p->Load();
        ASSERT_TRUE(p->pickAt(QPoint(25 + 4 * 220, 25)));
        p->V1Click();
        QTest::keyClick(p, Qt::Key_Return);
    });
    v->Panel8Click();
    EXPECT_EQ(Photo().PhotoIndex, 4);
    EXPECT_EQ(v->Label1->text(), dir.filePath("p004.png"))
        << "the viewer shows the picture its commands act on";
    EXPECT_TRUE(Photo().PhotoHeld);
}

// Cells 81 to 84 of a folder of 84 at five columns used to be left undrawn,
// with a counter of "84-0" and B refusing to load them.
TEST_F(PhotoPreview, FolderOfAPortionIsDrawnWholeAtFiveColumns) {
    folder(84);
    // Set after the folder is opened and before the load, which works out the columns from it.
    Photo().ViewScreenWidth = 1200; // (1200 - 40) div 220 = 5 columns
    TForm14* p = preview();
    const PhotoViewerState& s = Photo();
    EXPECT_EQ(s.PreviewColumns, 5);
    EXPECT_EQ(s.LastRunCount, 84);
    EXPECT_FALSE(s.PreviewContinue);
    EXPECT_EQ(p->Label2->text(), "84-0");
    // Entry 83 sits in row 17, column 4.
    EXPECT_EQ(p->Image1->surface.pixelColor(20 + 3 * 220 + 105, 20 + 16 * 220 + 105),
              QColor(Qt::red));
    // pickAt takes viewport coordinates, so the scroll offset is taken off the cell's position in
    // the whole drawing.
    EXPECT_TRUE(p->pickAt(
        QPoint(25 + 3 * 220, 25 + 16 * 220 - p->ScrollBox1->verticalScrollBar()->value())));
    EXPECT_EQ(s.PhotoIndex, 83);
    delete p;
}

TEST_F(PhotoPreview, BContinuesALoadStoppedInASmallFolder) {
    folder(84);
    auto* p = new TForm14(v);
    p->show();
    QTimer::singleShot(0, p, [] { platform::setCtrlHeldForTest(true); });
    p->Load();
    const PhotoViewerState& s = Photo();
    ASSERT_EQ(s.LastRunCount, 1);
    EXPECT_EQ(p->Label2->text(), "84-83") << "the counter counts what is not drawn";
    platform::setCtrlHeldForTest(false);
    QTest::keyClick(p, Qt::Key_B);
    EXPECT_EQ(s.PortionStart, 1);
    EXPECT_EQ(s.LastRunCount, 83);
    EXPECT_EQ(p->Label2->text(), "84-0");
    p->mb1Click();
    // The resumed load covered entries 1 to 83, and unlike the folder of 100, B does not wrap to
    // the first entry here.
    EXPECT_EQ(s.PortionStart, 1) << "nothing is left to continue";
    delete p;
}

TEST_F(PhotoPreview, ColumnsCountTheScrollAreasOwnWidth) {
    folder(7);
    // Six columns need 1320 of the 1326 pixels left, so also subtracting a scroll bar's width
    // would lose the sixth.
    Photo().ViewScreenWidth = 1366;
    TForm14* p = preview();
    EXPECT_EQ(Photo().PreviewColumns, 6) << "(1366 - 40) div 220";
    EXPECT_EQ(Photo().GridColumns, 6);
    // The sixth column is drawn where the viewport shows it.
    EXPECT_LE(20 + 5 * 220 + 210, p->ScrollBox1->viewport()->width());
    EXPECT_EQ(p->Image1->surface.pixelColor(20 + 5 * 220 + 105, 125), QColor(Qt::red));
    delete p;
}

TEST_F(PhotoPreview, BombsAreRefusedOrDecodedSmall) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath("a.png")));
    fixtures::bombPicture(dir.filePath("b.tif"), "tiff");
    fixtures::bombPicture(dir.filePath("c.jpg"), "jpeg");
    ASSERT_TRUE(img.save(dir.filePath("d.png")));
    platform::script().files.push_back({dir.filePath("a.png")});
    v->Panel6Click();
    ASSERT_EQ(Photo().PhotoLastIndex, 3);
    QElapsedTimer t;
    t.start();
    TForm14* p = preview();
    EXPECT_LT(t.elapsed(), 10000);
    const QImage& sf = p->Image1->surface;
    EXPECT_EQ(sf.pixelColor(20 + 105, 125), QColor(Qt::red));
    EXPECT_EQ(sf.pixelColor(240 + 105, 125), Background) << "the TIFF bomb is refused";
    // Its 16 x 16 pixels of data end long before its 30000 x 30000: a stream
    // cut short gives no thumbnail rather than one made up grey.
    EXPECT_EQ(sf.pixelColor(460 + 105, 125), Background) << "the JPEG bomb is cut short";
    EXPECT_EQ(sf.pixelColor(680 + 105, 125), QColor(Qt::red));
    delete p;
}

// Enter while the thumbnails still load, then Space at once: the viewer's second
// request comes while the first preview still unwinds inside its load. It is kept
// and runs once that one has ended, never inside it (which used to run a second
// exec of the same dialog and delete it under its own load).
TEST_F(PhotoPreview, SpaceWhileTheClosingPreviewStillLoadsOpensItAfterwards) {
    folder(100);
    int opened = 0;
    bool posted = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, v, [&] {
        TForm14* p = v->preview();
        if (!p || !p->isVisible()) return;
        if (!posted && p->loading()) {
            posted = true;
            ++opened;
            QCoreApplication::postEvent(p->Image1,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}));
            QCoreApplication::postEvent(v, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
        } else if (posted && opened == 1 && !p->loading()) {
            ++opened; // the queued request: shown again, after the first had ended
            p->close();
        }
    });
    watch.start();
    v->Panel8Click();
    ASSERT_TRUE(posted);
    QTRY_COMPARE_WITH_TIMEOUT(opened, 2, 10000);
    QTRY_VERIFY(!v->preview() || !v->preview()->isVisible());
    watch.stop();
    EXPECT_EQ(Photo().PhotoLastIndex, 99);
}
