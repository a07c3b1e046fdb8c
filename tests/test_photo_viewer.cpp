// The photo viewer window on real pictures in a temporary folder, with
// scripted dialog answers.
#include "photo/codecs/gif_writer.h"
#include "photo/codecs/imaging.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/viewer/animation.h"
#include "photo/viewer/remove_confirm_window.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "support/emf_writer.h"
#include "support/fixtures.h"
#include "support/loop_gap.h"
#include "support/photo_request.h"
#include "support/picture_folder.h"
#include "support/pool_gate.h"
#include "support/viewer_test.h"
#include "support/wait.h"
#include "widgets/panel.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
const QColor Highlight(24, 167, 153);
const QColor Normal(0, 240, 240);
const QString Missing = "                     THERE IS NO FILE. THE FILE IS MISSED";

QString picture(const QString& path, int w, int h, const char* format = nullptr) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w, h, Qt::darkCyan);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.end();
    EXPECT_TRUE(img.save(path, format)) << path.toStdString();
    return path;
}

QColor colorOf(TPanel* p) {
    return p->palette().color(QPalette::Window);
}

class PhotoViewer : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        picture(d + "/a.png", 400, 200);
        picture(d + "/b.jpg", 200, 400);
        picture(d + "/c.bmp", 300, 300);
        fixtures::writeFile(d + "/notes.txt", "x");
        viewer();
    }
    void open(const QString& path) { openPicture(path); }
};
} // namespace

TEST_F(PhotoViewer, StartsEmpty) {
    EXPECT_EQ(v->windowTitle(), "Kavelo - Photo ");
    EXPECT_TRUE(v->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(v->acceptDrops());
    EXPECT_TRUE(v->Panel6->isEnabled());
    for (TPanel* p : {v->Panel1, v->Panel3, v->Panel4, v->Panel5, v->Panel7, v->Panel8})
        EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
    for (QAction* a : v->PopupMenu1->actions())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(v->RadioButton9->isChecked());
    EXPECT_EQ(Photo().ViewScreenWidth, 1280);
}

TEST_F(PhotoViewer, OpensFolderAndStepsWithWrapAround) {
    open(d + "/b.jpg");
    const PhotoViewerState& s = Photo();
    ASSERT_EQ(s.PhotoFiles, (QStringList{d + "/a.png", d + "/b.jpg", d + "/c.bmp"}));
    EXPECT_EQ(s.PhotoIndex, 1);
    EXPECT_EQ(s.PhotoLastIndex, 2);
    EXPECT_EQ(v->Label1->text(), d + "/b.jpg");
    EXPECT_EQ(v->Label2->text(), "1");
    EXPECT_EQ(s.PhotoWidth, 200);
    EXPECT_EQ(s.PhotoHeight, 400);
    // 758 x 471 client: a tall picture gets the full height, centred across.
    EXPECT_EQ(v->Image1->geometry(), QRect((758 - 236) / 2, 0, 236, 471));
    for (TPanel* p : {v->Panel1, v->Panel3, v->Panel4, v->Panel5, v->Panel7, v->Panel8})
        EXPECT_TRUE(p->isEnabled()) << p->objectName().toStdString();
    for (QAction* a :
         {v->mn1, v->mn4, v->mn5, v->mn6, v->mn7, v->mn8, v->mn10, v->mn11, v->pG1, v->F1})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(colorOf(v->Panel4), Highlight);

    v->Panel3Click();
    v->Panel3Click();
    EXPECT_EQ(s.PhotoIndex, 0) << "Forward on the last shows the first";
    EXPECT_EQ(v->Label1->text(), d + "/a.png");
    v->Panel5Click();
    EXPECT_EQ(s.PhotoIndex, 2) << "Back on the first shows the last";
    EXPECT_EQ(v->Label2->text(), "2");
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(s.PhotoIndex, 0);
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(PhotoViewer, OpenDialogOffersEveryPictureTypeInEnglish) {
    open(d + "/b.jpg");
    ASSERT_EQ(platform::script().openFilters.size(), 1);
    const QString filter = platform::script().openFilters.first();
    EXPECT_TRUE(filter.startsWith("Pictures (*.jpg ")) << filter.toStdString();
    EXPECT_TRUE(filter.endsWith(u')'));
    for (QChar c : filter)
        EXPECT_LT(c.unicode(), 128) << "a label in another script: " << filter.toStdString();
    // Both cases: the dialog matches names case-sensitively.
    const QStringList patterns = filter.mid(10).chopped(1).split(u' ');
    for (const QString& e : photo::PictureExtensions())
        for (const QString& pattern : {u'*' + e, u'*' + e.toUpper()})
            EXPECT_TRUE(patterns.contains(pattern)) << pattern.toStdString();
}

TEST_F(PhotoViewer, SinglePictureKeepsSteppersDisabled) {
    QTemporaryDir one;
    const QString p = picture(one.path() + "/only.png", 60, 30);
    open(p);
    for (TPanel* b : {v->Panel3, v->Panel4, v->Panel5, v->Panel8})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(v->pG1->isEnabled());
    QTest::keyClick(v, Qt::Key_G);
    EXPECT_EQ(QImage(p).size(), QSize(30, 60));
    EXPECT_EQ(Photo().PhotoWidth, 30);
    QTest::keyClick(v, Qt::Key_F);
    EXPECT_EQ(QImage(p).size(), QSize(60, 30));
    EXPECT_FALSE(Photo().TurnLeft);
}

TEST_F(PhotoViewer, OpenFailures) {
    platform::script().files.push_back({});
    v->Panel6Click();
    EXPECT_EQ(Photo().PhotoLastIndex, -1) << "cancel changes nothing";
    open(d + "/gone.png");
    EXPECT_EQ(platform::script().messages,
              QStringList{"The file with this name in this folder is not present."});
    EXPECT_EQ(Photo().PhotoLastIndex, -1);
}

TEST_F(PhotoViewer, ChosenFileOutsideTheList) {
    open(d + "/notes.txt");
    EXPECT_EQ(Photo().PhotoIndex, 3);
    EXPECT_EQ(v->Label1->text(), Missing);
    v->Panel3Click();
    EXPECT_EQ(Photo().PhotoIndex, 0);
    EXPECT_EQ(v->Label1->text(), d + "/a.png");
}

TEST_F(PhotoViewer, VanishedEntryKeepsThePreviousPicture) {
    open(d + "/a.png");
    const QImage before = v->Image1->picture();
    QFile::remove(d + "/b.jpg");
    v->Panel3Click();
    EXPECT_EQ(Photo().PhotoIndex, 1);
    EXPECT_EQ(v->Label1->text(), Missing);
    EXPECT_EQ(v->Image1->picture(), before);
    v->Panel3Click();
    EXPECT_EQ(v->Label1->text(), d + "/c.bmp");
}

// On a file system that ignores letter case a chosen name can be listed in
// another spelling, and the list then does not hold it: it shows missing and
// the picture from before stays on screen, as for any missing entry. Here the
// folder is listed while the file has the listed spelling and the picture is
// read under the chosen one, as such a file system gives both: the global
// pool runs one job at a time, and two jobs of the test's own hold it at the
// right moments.
TEST_F(PhotoViewer, ChosenNameListedInAnotherSpellingKeepsThePictureBefore) {
    open(d + "/a.png");
    const QImage before = v->Image1->picture();
    const QRect at = v->Image1->geometry();
    ASSERT_FALSE(before.isNull());
    QTemporaryDir other;
    const QString chosen = picture(other.path() + "/Photo.png", 60, 90);
    const QString listed = other.path() + "/photo.png";

    QThreadPool* pool = QThreadPool::globalInstance();
    pool->waitForDone();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore first, second;
    std::atomic<bool> secondRuns = false;
    pool->start([&] { first.acquire(); });
    pool->start([&] { // queued ahead of the picture, behind the list
        secondRuns = true;
        second.acquire();
    });
    int step = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (step == 0 && v->listing()) { // the list and the picture wait behind the first job
            QFile::rename(chosen, listed);
            first.release();
            step = 1;
        } else if (step == 1 && secondRuns) { // listed; the picture is read next
            QFile::rename(listed, chosen);
            second.release();
            step = 2;
        }
    });
    poll.start(5);
    open(chosen);
    poll.stop();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    ASSERT_EQ(step, 2);

    const PhotoViewerState& s = Photo();
    EXPECT_EQ(s.PhotoFiles, QStringList{listed});
    EXPECT_EQ(s.PhotoIndex, 1);
    EXPECT_EQ(v->Label1->text(), Missing);
    EXPECT_EQ(v->Image1->picture(), before) << "the picture from before stays";
    EXPECT_EQ(v->Image1->geometry(), at);
    EXPECT_EQ(s.PhotoWidth, 400);
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(PhotoViewer, UndecodablePictureIsReported) {
    fixtures::writeFile(d + "/broken.emf", "not a picture");
    open(d + "/b.jpg");
    ASSERT_FALSE(v->Image1->picture().isNull());
    v->Panel3Click();
    ASSERT_EQ(v->Label1->text(), d + "/broken.emf");
    EXPECT_EQ(platform::script().errors,
              QStringList{"The picture cannot be shown:\n" + d + "/broken.emf"});
    EXPECT_EQ(Photo().PhotoWidth, 0);
    // No earlier picture stands under the new name.
    EXPECT_TRUE(v->Image1->picture().isNull());
    EXPECT_TRUE(v->Image1->geometry().isEmpty());
    v->Panel3Click();
    EXPECT_EQ(v->Label1->text(), d + "/c.bmp");
    EXPECT_EQ(Photo().PhotoWidth, 300);
}

TEST_F(PhotoViewer, SlideshowStatesAndColours) {
    v->RadioButton2->click(); // 2 s chosen before opening
    EXPECT_FALSE(Photo().ManualMode);
    EXPECT_FALSE(v->Timer1->isActive()) << "the choice does not start the slideshow";
    open(d + "/a.png");
    EXPECT_TRUE(v->Timer1->isActive()) << "a timed folder starts forward at once";
    EXPECT_EQ(v->Timer1->interval(), 2000);
    EXPECT_EQ(colorOf(v->Panel3), Highlight);
    EXPECT_EQ(colorOf(v->Panel4), Normal);
    v->Timer1Timer();
    EXPECT_EQ(Photo().PhotoIndex, 1);
    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_FALSE(v->Timer1->isActive());
    EXPECT_EQ(colorOf(v->Panel4), Highlight);
    QTest::keyClick(v, Qt::Key_Left);
    EXPECT_TRUE(v->Timer1->isActive());
    EXPECT_TRUE(Photo().SlideBackward);
    EXPECT_EQ(colorOf(v->Panel5), Highlight);
    EXPECT_EQ(colorOf(v->Panel3), Normal);
    v->Timer1Timer();
    v->Timer1Timer();
    EXPECT_EQ(Photo().PhotoIndex, 2) << "backward slideshow wraps to the last";
    EXPECT_EQ(v->Label1->text(), d + "/c.bmp");
    QTest::keyClick(v, Qt::Key_6); // 20 s while running: goes on at the new interval
    EXPECT_TRUE(v->Timer1->isActive());
    EXPECT_EQ(v->Timer1->interval(), 20000);
    QTest::keyClick(v, Qt::Key_7); // "Man."
    EXPECT_TRUE(Photo().ManualMode);
    EXPECT_FALSE(v->Timer1->isActive());
    EXPECT_EQ(colorOf(v->Panel4), Highlight);
    // Cancelling the open dialog leaves a running slideshow stopped.
    v->Panel3Click();
    QTest::keyClick(v, Qt::Key_1);
    v->Panel3Click();
    ASSERT_TRUE(v->Timer1->isActive());
    platform::script().files.push_back({});
    v->Panel6Click();
    EXPECT_FALSE(v->Timer1->isActive());
}

TEST_F(PhotoViewer, SlideshowShowsThePictureDecodedAhead) {
    QTest::keyClick(v, Qt::Key_1);
    open(d + "/a.png");
    // The next picture is being decoded; turning it meanwhile must not show the old one.
    QImage turned(200, 400, QImage::Format_RGB32);
    turned.fill(Qt::blue);
    QTest::qWait(50);
    ASSERT_TRUE(turned.transformed(QTransform().rotate(90)).save(d + "/b.jpg", "JPEG"));
    QFile f(d + "/b.jpg");
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.close();
    v->Timer1Timer();
    EXPECT_EQ(Photo().PhotoWidth, 400);
    EXPECT_EQ(Photo().PhotoHeight, 200);
}

// The widened interval group used to push "To open" and "Table" out of the
// window, and the captions "Man." and "10" were cut by their neighbours.
TEST_F(PhotoViewer, ButtonBarStaysInsideTheWindowAndShowsEveryCaption) {
    const QList<QRadioButton*> radios = {v->RadioButton9, v->RadioButton1, v->RadioButton2,
                                         v->RadioButton3, v->RadioButton4, v->RadioButton5,
                                         v->RadioButton6};
    auto captionFits = [](QRadioButton* r) {
        const QStyle* st = r->style();
        const int need = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                         st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r) +
                         r->fontMetrics().horizontalAdvance(r->text());
        return need <= r->width();
    };
    EXPECT_EQ(v->Panel2->width(), 550);
    EXPECT_EQ(v->Panel2->x(), (758 - 550) / 2);
    EXPECT_LE(v->RadioButton9->geometry().right(), v->Panel12->width() + 8); // blank tail only
    EXPECT_TRUE(captionFits(v->RadioButton9));
    auto captionShows = [](TPanel* p) {
        return p->fontMetrics().horizontalAdvance(p->caption()) + 4 <= p->width();
    };
    const int widths[] = {758, 600, 900, 520, 560};
    for (int w : widths) {
        v->resize(w, 515);
        QCoreApplication::processEvents();
        for (int wide = 0; wide < 2; ++wide) {
            SCOPED_TRACE(testing::Message() << "width " << w << " wide " << wide);
            if (wide) v->Panel11Click();
            EXPECT_EQ(v->Panel12->width(), wide ? 257 : 48);
            const QRect bar = v->Panel2->geometry();
            EXPECT_GE(bar.left(), 0);
            EXPECT_LE(bar.right(), v->width() - 1) << "the bar stays inside the window";
            // The buttons sit side by side inside the bar.
            int x = 0;
            for (TPanel* p : {v->Panel11, v->Panel12, v->Panel8, v->Panel5, v->Panel4, v->Panel3,
                              v->Panel7, v->Panel6, v->Panel1}) {
                EXPECT_EQ(p->x(), x) << p->objectName().toStdString();
                if (p != v->Panel12) {
                    EXPECT_TRUE(captionShows(p)) << p->objectName().toStdString();
                }
                x += p->width();
            }
            EXPECT_EQ(x, bar.width());
            if (wide) {
                int prevRight = 0;
                for (QRadioButton* r : radios) {
                    EXPECT_TRUE(captionFits(r)) << r->text().toStdString();
                    EXPECT_GE(r->x(), prevRight);
                    prevRight = r->geometry().right() + 1;
                }
                EXPECT_LE(prevRight, 257);
                v->Panel11Click();
            }
        }
    }
    // Back at the first size, the narrow bar returns to where it was placed.
    v->resize(758, 515);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->Panel2->x(), (758 - 550) / 2);
    EXPECT_EQ(v->Panel2->width(), 550);
}

TEST_F(PhotoViewer, DigitKeysDoNothingInFullScreen) {
    open(d + "/a.png");
    QTest::keyClick(v, Qt::Key_M);
    ASSERT_TRUE(Photo().ViewerFullScreen);
    EXPECT_FALSE(v->Panel2->isVisible());
    QTest::keyClick(v, Qt::Key_3);
    EXPECT_TRUE(Photo().ManualMode);
    QTest::keyClick(v, Qt::Key_M);
    EXPECT_FALSE(Photo().ViewerFullScreen);
    EXPECT_TRUE(v->Panel2->isVisible());
    QTest::keyClick(v, Qt::Key_3);
    EXPECT_FALSE(Photo().ManualMode);
    // The digits are those of the main block: the keypad's choose nothing.
    QTest::keyClick(v, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_FALSE(Photo().ManualMode);
    QTest::keyClick(v, Qt::Key_7);
    EXPECT_TRUE(Photo().ManualMode);
}

// The key map ignores the modifiers, as it always has: Ctrl+Right steps.
TEST_F(PhotoViewer, KeysActWithModifiersHeld) {
    open(d + "/a.png");
    QTest::keyClick(v, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Photo().PhotoIndex, 1);
    QTest::keyClick(v, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Photo().PhotoIndex, 0);
    QTest::keyClick(v, Qt::Key_2, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(Photo().ManualMode);
    EXPECT_EQ(v->Timer1->interval(), 2000);
}

TEST_F(PhotoViewer, CopyIntoTheCopiedFilesFolder) {
    open(d + "/a.png");
    QTemporaryDir target;
    platform::script().files.push_back({target.path() + "/b.jpg"});
    QTest::keyClick(v, Qt::Key_Up);
    const QString copied = target.path() + "/The copied files/b.jpg.png";
    EXPECT_EQ(fixtures::readFile(copied), fixtures::readFile(d + "/a.png"));
    EXPECT_EQ(Photo().LastCopyFolder, target.path());
    // The second copy to the same name meets the clash and writes nothing.
    fixtures::writeFile(copied, "mine");
    platform::script().files.push_back({target.path() + "/b.jpg"});
    v->mn4Click();
    EXPECT_EQ(platform::script().messages, QStringList{photo::NameClashCopyText()});
    EXPECT_EQ(fixtures::readFile(copied), "mine");
    // Chosen inside a "The copied files" folder: one more level.
    platform::script().files.push_back({target.path() + "/The copied files/z.png"});
    v->mn4Click();
    EXPECT_TRUE(QFile::exists(target.path() + "/The copied files/The copied files/z.png"));
    EXPECT_TRUE(Photo().PhotoFiles.size() == 3) << "the folder list is not changed";
}

TEST_F(PhotoViewer, MoveAppliesTheExtensionRule) {
    open(d + "/b.jpg");
    QTemporaryDir target;
    platform::script().files.push_back({target.path() + "/name.JPG"});
    v->mn5Click();
    EXPECT_FALSE(QFile::exists(d + "/b.jpg"));
    EXPECT_TRUE(QFile::exists(target.path() + "/name.JPG.jpg"));
    // The moved entry stays in the list and shows the missing text.
    v->Panel5Click();
    v->Panel3Click();
    EXPECT_EQ(v->Label1->text(), Missing);
    platform::script().messages.clear();
    v->mn5Click();
    EXPECT_EQ(platform::script().messages, QStringList{photo::NoFileText()});
    // A clash uses the message without the blank.
    v->Panel3Click();
    fixtures::writeFile(target.path() + "/c.bmp", "x");
    platform::script().files.push_back({target.path() + "/c.bmp"});
    v->mn5Click();
    EXPECT_EQ(platform::script().messages.last(), photo::NameClashText());
    EXPECT_TRUE(QFile::exists(d + "/c.bmp"));
}

TEST_F(PhotoViewer, RemoveAsksAndMovesToTheTrash) {
    QTemporaryDir data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    open(d + "/c.bmp");
    const QByteArray bytes = fixtures::readFile(d + "/c.bmp");
    QTimer::singleShot(0, v, [this] {
        TForm8* f = v->findChild<TForm8*>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Acknowledgement of removal of a file");
        EXPECT_EQ(f->Label2->text(), "\"c.bmp\"");
        f->Panel2Click(); // "No"
    });
    v->mn6Click();
    EXPECT_TRUE(QFile::exists(d + "/c.bmp"));
    QTimer::singleShot(0, v, [this] { v->findChild<TForm8*>()->Panel1Click(); });
    v->mn6Click();
    EXPECT_FALSE(QFile::exists(d + "/c.bmp"));
    EXPECT_EQ(fixtures::readFile(data.path() + "/Trash/files/c.bmp"), bytes)
        << "removed to the trash, not deleted for good";
    EXPECT_EQ(v->findChild<TForm8*>(), nullptr);
    // A file that vanished while the question was open.
    v->Panel5Click();
    QTimer::singleShot(0, v, [this] {
        QFile::remove(d + "/b.jpg");
        v->findChild<TForm8*>()->Panel1Click();
    });
    v->mn6Click();
    EXPECT_EQ(platform::script().messages, QStringList{photo::NoFileText()});
    EXPECT_TRUE(platform::script().errors.isEmpty());
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(PhotoViewer, CopyRefusesALinkPlantedAtTheDestination) {
    open(d + "/a.png");
    QTemporaryDir target;
    QDir().mkpath(target.path() + "/The copied files");
    const QString victim = target.path() + "/victim.png";
    ASSERT_TRUE(QFile::link(victim, target.path() + "/The copied files/a.png"));
    platform::script().files.push_back({target.path() + "/a.png"});
    v->mn4Click();
    EXPECT_EQ(platform::script().messages, QStringList{photo::NameClashCopyText()});
    EXPECT_FALSE(QFile::exists(victim)) << "nothing written through the link";
}

TEST_F(PhotoViewer, MoveDialogStartsAfreshInEachViewer) {
    open(d + "/a.png");
    QTemporaryDir target;
    platform::script().files.push_back({target.path() + "/a.png"});
    v->mn4Click(); // the copy gives this viewer's dialog its folder
    platform::script().files.push_back({});
    v->mn5Click();
    ASSERT_EQ(platform::script().saveStarts.size(), 2);
    EXPECT_EQ(platform::script().saveStarts[1], d + "/a.png") << "where the copy's dialog started";
    // A new viewer: the move dialog has no start folder of an earlier viewer.
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    v = new TForm7g(nullptr, Asked());
    v->show();
    open(d + "/b.jpg");
    platform::script().files.push_back({});
    v->mn5Click();
    ASSERT_EQ(platform::script().saveStarts.size(), 3);
    EXPECT_EQ(platform::script().saveStarts[2], "b.jpg");
}

TEST_F(PhotoViewer, StepsDecodeTheNextPictureAheadByHand) {
    open(d + "/a.png");
    EXPECT_EQ(v->prefetching(), d + "/b.jpg") << "opening looks ahead forward";
    v->Panel3Click();
    EXPECT_EQ(v->prefetching(), d + "/c.bmp");
    QTest::keyClick(v, Qt::Key_Left);
    EXPECT_EQ(Photo().PhotoIndex, 0);
    EXPECT_EQ(v->prefetching(), d + "/c.bmp") << "backward wraps to the last";
    QTest::keyClick(v, Qt::Key_Left);
    EXPECT_EQ(Photo().PhotoIndex, 2);
    EXPECT_EQ(v->Label1->text(), d + "/c.bmp");
    EXPECT_EQ(v->prefetching(), d + "/b.jpg");
}

namespace {
// Pictures of one colour each, of different proportions, in a folder of their own.
QStringList colouredFolder(const QString& folder) {
    QDir().mkpath(folder);
    const std::pair<QColor, QSize> pictures[] = {{Qt::red, {400, 200}},
                                                 {Qt::green, {200, 400}},
                                                 {Qt::blue, {300, 300}},
                                                 {Qt::yellow, {500, 200}}};
    QStringList paths;
    int i = 0;
    for (const auto& [colour, size] : pictures) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        paths << folder + QString("/e%1.png").arg(++i);
        EXPECT_TRUE(img.save(paths.back()));
    }
    return paths;
}

// The colour in the middle of what the viewer draws.
QColor middleColour(TForm7g* v) {
    const QImage& shown = v->Image1->picture();
    return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
}
} // namespace

// Both neighbours decode ahead on a worker of their own (the global pool is
// held here, so a decode of the step itself would not end), and the picture
// left is kept for a step back; what shows is always the current entry.
TEST_F(PhotoViewer, StepsShowTheNeighboursDecodedAhead) {
    const QStringList e = colouredFolder(d + "/ahead");
    open(e[0]);
    EXPECT_EQ(v->decodingAhead(), (QStringList{e[1], e[3]})) << "forward first, then back";
    WAIT_FOR(v->decodedAhead().size() == 2, 10000);
    {
        fixtures::PoolGate gate;
        bool timedOut = false;
        QTimer::singleShot(10000, v, [&] {
            timedOut = true;
            gate.open();
        });
        v->Panel3Click();
        EXPECT_EQ(v->Label1->text(), e[1]);
        EXPECT_EQ(middleColour(v), QColor(Qt::green));
        EXPECT_EQ(v->Image1->picture().size(), v->Image1->size());
        EXPECT_EQ(v->decodingAhead(), (QStringList{e[2], e[0]}));
        EXPECT_TRUE(v->decodedAhead().contains(e[0])) << "the picture left is kept";
        v->Panel5Click();
        EXPECT_EQ(v->Label1->text(), e[0]);
        EXPECT_EQ(middleColour(v), QColor(Qt::red));
        EXPECT_EQ(Photo().PhotoWidth, 400);
        EXPECT_FALSE(timedOut) << "a step waited for a decode of its own";
    }
    // A picture changed since it was decoded ahead is decoded anew.
    WAIT_FOR(v->decodedAhead().contains(e[1]), 10000);
    QImage changed(100, 300, QImage::Format_RGB32);
    changed.fill(Qt::magenta);
    ASSERT_TRUE(changed.save(e[1]));
    {
        QFile f(e[1]);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    v->Panel3Click();
    EXPECT_EQ(middleColour(v), QColor(Qt::magenta));
    EXPECT_EQ(Photo().PhotoWidth, 100);
    // After a resize the step draws at the new size, not at the one fitted ahead.
    WAIT_FOR(v->decodedAhead().contains(e[2]), 10000);
    v->resize(v->width() + 150, v->height() + 60);
    v->Panel3Click();
    EXPECT_EQ(v->Label1->text(), e[2]);
    EXPECT_EQ(middleColour(v), QColor(Qt::blue));
    EXPECT_EQ(v->Image1->picture().size(), v->Image1->size());
    EXPECT_EQ(v->Image1->height(), v->height() - 44);
    // Another folder: nothing of the one before stays ahead.
    open(d + "/a.png");
    for (const QString& p : v->decodingAhead())
        EXPECT_FALSE(p.startsWith(d + "/ahead/")) << p.toStdString();
    EXPECT_EQ(v->decodingAhead().value(0), d + "/b.jpg");
}

// A neighbour whose decode would take more than a decode ahead may is not
// decoded ahead; its step decodes it as any step does, and it shows.
TEST_F(PhotoViewer, ANeighbourTooLargeToDecodeAheadShowsOnItsStep) {
    const QString folder = d + "/large";
    QDir().mkpath(folder);
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(folder + "/a.png"));
    // 8200 x 8200: 269 MB decoded, over a quarter of the viewer's budget.
    QImage large(8200, 8200, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(folder + "/b.png")); // a small file: one colour
    large = QImage();
    ASSERT_GT(qint64(8200) * 8200 * 4, photo::DecodeAhead::AheadShare);
    open(folder + "/a.png");
    ASSERT_EQ(v->decodingAhead(), QStringList{folder + "/b.png"});
    WAIT_FOR(v->decodedAhead().contains(folder + "/b.png"), 10000);
    v->Panel3Click();
    EXPECT_EQ(v->Label1->text(), folder + "/b.png");
    EXPECT_EQ(Photo().PhotoWidth, 8200);
    EXPECT_EQ(middleColour(v), QColor(Qt::blue));
}

TEST_F(PhotoViewer, WebpPicturesAreShown) {
    QTemporaryDir w;
    picture(w.path() + "/a.webp", 120, 60, "WEBP");
    picture(w.path() + "/b.png", 10, 10);
    open(w.path() + "/a.webp");
    EXPECT_EQ(Photo().PhotoFiles.size(), 2);
    EXPECT_EQ(Photo().PhotoIndex, 0);
    EXPECT_EQ(Photo().PhotoWidth, 120);
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(PhotoViewer, BombPictureIsRefusedAndSpecialFilesAreNotShown) {
    QTemporaryDir b;
    picture(b.path() + "/a.png", 40, 20);
    const QString bomb = fixtures::bombPicture(b.path() + "/b.tif", "tiff");
    open(b.path() + "/a.png");
    QElapsedTimer t;
    t.start();
    v->Panel3Click();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(platform::script().errors, QStringList{"The picture cannot be shown:\n" + bomb});
    EXPECT_TRUE(v->Image1->picture().isNull());
    // A FIFO with a picture name is not a picture of the folder.
    fixtures::makeFifo(b.path() + "/c.jpg");
    open(b.path() + "/a.png");
    EXPECT_EQ(Photo().PhotoFiles, (QStringList{b.path() + "/a.png", bomb}));
}

// Turning (G, F) holds the picture whole twice: a bomb that the viewer cannot
// show, or shows reduced, is left as it is, with a word why; so is the wallpaper.
TEST_F(PhotoViewer, BombsAreNeitherTurnedNorMadeTheWallpaper) {
    QTemporaryDir b;
    const QString png = fixtures::bombPicture(b.path() + "/black.png", "png", 20000, 20000);
    const QString jpg = fixtures::bombPicture(b.path() + "/declared.jpg", "jpeg");
    const QString gif = fixtures::bombPicture(b.path() + "/frames.gif", "gif", 1000, 1000);
    for (const QString& bomb : {png, jpg, gif}) {
        const QByteArray before = fixtures::readFile(bomb);
        platform::startScript();
        open(bomb);
        const bool shown = !v->Image1->picture().isNull();
        EXPECT_EQ(shown, bomb != png) << bomb.toStdString();
        platform::script().errors.clear();
        QTest::keyClick(v, Qt::Key_G);
        EXPECT_EQ(platform::script().errors,
                  QStringList{"The picture is too large to be turned:\n" + bomb});
        EXPECT_EQ(fixtures::readFile(bomb), before);
        EXPECT_TRUE(platform::script().messages.isEmpty());
        QTest::keyClick(v, Qt::Key_F2);
        EXPECT_EQ(platform::script().messages,
                  QStringList{"Installation of wall-paper has ended with failure.\n\rTry to "
                              "transform a file to a format - .BMP\n\r"
                              "The picture is too large to be a wallpaper."});
    }
}

// Pictures whose names are not UTF-8 are listed, in name order, and shown.
TEST_F(PhotoViewer, NamesThatAreNotUtf8AreListedAndShown) {
    QTemporaryDir raw;
    fixtures::RawNames names;
    const auto bytesOf = [](int w, int h, const char* format) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(img.save(&buffer, format));
        return bytes;
    };
    picture(raw.path() + "/a.png", 40, 20);
    const QString b =
        platform::decodeFileName(names.write(raw.path(), "b\xff.jpg", bytesOf(30, 60, "JPG")));
    const QString c =
        platform::decodeFileName(names.write(raw.path(), "C\xe9\x80.png", bytesOf(50, 10, "PNG")));
    open(raw.path() + "/a.png");
    ASSERT_EQ(Photo().PhotoFiles, (QStringList{raw.path() + "/a.png", b, c}));
    v->Panel3Click();
    EXPECT_EQ(v->Label1->text(), b);
    EXPECT_EQ(Photo().PhotoWidth, 30);
    EXPECT_EQ(Photo().PhotoHeight, 60);
    v->Panel3Click();
    EXPECT_EQ(Photo().PhotoWidth, 50);
    EXPECT_FALSE(v->Image1->picture().isNull());
    open(b); // chosen by its own name
    EXPECT_EQ(Photo().PhotoIndex, 1);
    EXPECT_EQ(Photo().PhotoHeight, 60);
    EXPECT_TRUE(platform::script().messages.isEmpty())
        << platform::script().messages.join('|').toStdString();
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(PhotoViewer, WindowPaintsWhileALargePictureDecodes) {
    QTemporaryDir big;
    picture(big.path() + "/a.png", 40, 20);
    picture(big.path() + "/b.png", 6000, 6000); // a whole decode of 144 MB
    open(big.path() + "/a.png");
    bool ranDuringDecode = false;
    QTimer::singleShot(0, v, [&] { ranDuringDecode = Photo().PhotoWidth == 40; });
    v->Panel3Click();
    EXPECT_TRUE(ranDuringDecode) << "events ran while the picture decoded";
    EXPECT_EQ(Photo().PhotoWidth, 6000);
}

TEST_F(PhotoViewer, DroppedFiles) {
    v->filesDropped({d + "/notes.txt", d + "/a.png"});
    EXPECT_EQ(Photo().PhotoLastIndex, -1) << "only the first is considered";
    EXPECT_FALSE(Asked().PhotoRequest);
    v->filesDropped({d + "/c.bmp", d + "/notes.txt"});
    EXPECT_EQ(Photo().PhotoIndex, 2);
    EXPECT_FALSE(Asked().PhotoRequest) << "the open consumed the request";
}

TEST_F(PhotoViewer, RequestOpensAfterShowing) {
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Asked().PhotoFileName = d + "/b.jpg";
    Asked().PhotoRequest = true;
    v = new TForm7g(nullptr, Asked());
    QSignalSpy closed(v, &TForm7g::closed);
    v->show();
    EXPECT_TRUE(v->Timer3->isActive());
    WAIT_FOR_EQ(Photo().PhotoIndex, 1, 3000);
    EXPECT_FALSE(Asked().PhotoRequest);
    EXPECT_TRUE(platform::script().unanswered.isEmpty()) << "no dialog was asked";
    QTest::keyClick(v, Qt::Key_E);
    EXPECT_EQ(closed.count(), 1);
    v = new TForm7g(nullptr, Asked()); // for TearDown
    v->show();
}

// The picture the deferred open will show is decoded while its timer runs;
// it appears when the timer fires, as the open through the dialog shows it.
TEST_F(PhotoViewer, RequestedPictureIsDecodedWhileTheTimerRuns) {
    open(d + "/b.jpg");
    const QImage viaDialog = v->Image1->picture();
    const QRect shownAt = v->Image1->geometry();
    ASSERT_FALSE(viaDialog.isNull());
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Asked().PhotoFileName = d + "/b.jpg";
    Asked().PhotoRequest = true;
    v = new TForm7g(nullptr, Asked());
    QSignalSpy opened(v, &TForm7g::opened); // the program loads the player library then
    v->show();
    EXPECT_TRUE(v->Timer3->isActive());
    EXPECT_EQ(v->Timer3->interval(), 300);
    EXPECT_EQ(v->prefetching(), d + "/b.jpg") << "decoding while the timer runs";
    EXPECT_TRUE(v->Image1->picture().isNull()) << "nothing shown before the timer fires";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->Timer3->isActive(); }, 2000));
    EXPECT_EQ(v->Image1->picture(), viaDialog);
    EXPECT_EQ(v->Image1->geometry(), shownAt);
    EXPECT_EQ(v->Label1->text(), d + "/b.jpg");
    EXPECT_EQ(v->Label2->text(), "1");
    EXPECT_EQ(Photo().PhotoFiles, (QStringList{d + "/a.png", d + "/b.jpg", d + "/c.bmp"}));
    EXPECT_EQ(v->prefetching(), d + "/c.bmp") << "then the next one, as after any open";
    EXPECT_EQ(opened.count(), 1);
}

// A folder of thousands of pictures is listed on a thread while the window
// runs; the picture asked for and its neighbours follow the name order.
TEST_F(PhotoViewer, LargeFolderIsListedWhileTheWindowRuns) {
    QTemporaryDir big;
    const QStringList files = fixtures::numberedPictures(big.path(), 3000);
    QDir(big.path()).mkdir("folder.png");
    fixtures::writeFile(big.path() + "/notes.txt", "x");
    fixtures::PoolGate gate; // neither the list nor the picture until the open waits for them
    bool waitedForTheList = false;
    QTimer::singleShot(0, v, [&] {
        waitedForTheList = v->listing();
        gate.open();
    });
    open(files[1500]);
    EXPECT_TRUE(waitedForTheList) << "the window ran while the list was made";
    EXPECT_FALSE(v->listing());
    const PhotoViewerState& s = Photo();
    EXPECT_EQ(s.PhotoFiles, files);
    EXPECT_EQ(s.PhotoIndex, 1500);
    EXPECT_EQ(s.PhotoLastIndex, 2999);
    EXPECT_EQ(v->Label1->text(), files[1500]);
    EXPECT_EQ(v->Label2->text(), "1500");
    EXPECT_EQ(s.PhotoWidth, fixtures::numberedPictureWidth(1500));
    v->Panel3Click();
    EXPECT_EQ(v->Label1->text(), files[1501]);
    EXPECT_EQ(s.PhotoWidth, fixtures::numberedPictureWidth(1501));
    v->Panel5Click();
    v->Panel5Click();
    EXPECT_EQ(v->Label1->text(), files[1499]);
    EXPECT_EQ(v->Label2->text(), "1499");
    EXPECT_EQ(s.PhotoWidth, fixtures::numberedPictureWidth(1499));
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

// The picture asked for shows before a large folder's list is in; until the
// list is in its index is not known, and the label never shows the index of
// the folder shown before. (The folder is slow to list: each entry is a link
// that resolves through a chain of links. The picture decodes meanwhile on
// another thread; a pool of one thread lists first, and the test then has
// nothing to look at.)
TEST_F(PhotoViewer, IndexOfTheFolderBeforeIsNotShownWhileTheNextIsListed) {
    open(d + "/c.bmp");
    ASSERT_EQ(v->Label2->text(), "2");
    QTemporaryDir big;
    const QString chosen = picture(big.path() + "/real.png", 40, 30);
    const QByteArray chain = QFile::encodeName(big.path() + "/chain");
    ASSERT_TRUE(QDir().mkdir(big.path() + "/chain"));
    ASSERT_EQ(::symlink("../real.png", chain + "/l1"), 0);
    for (int i = 2; i <= 38; ++i)
        ASSERT_EQ(::symlink(("l" + QByteArray::number(i - 1)).constData(),
                            (chain + "/l" + QByteArray::number(i)).constData()),
                  0);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(::symlink("chain/l38",
                            QFile::encodeName(big.path() +
                                              QStringLiteral("/p%1.png").arg(i, 5, 10, QChar('0')))
                                .constData()),
                  0);
    QStringList seen; // the index label while the new picture shows ahead of its list
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (v->listing() && v->Label1->text() == chosen) seen << v->Label2->text();
    });
    poll.start(0);
    open(chosen);
    poll.stop();
    EXPECT_EQ(Photo().PhotoIndex, 20000);
    EXPECT_EQ(v->Label2->text(), "20000");
    if (seen.isEmpty()) GTEST_SKIP() << "the list was in before the picture showed";
    EXPECT_EQ(seen, QStringList(seen.size(), QString())) << seen.join(',').toStdString();
}

// A file that is not a picture of the list is not shown ahead of the list;
// closing while an open waits for its list closes once the list is in.
TEST_F(PhotoViewer, OpenWaitingForItsListCanBeClosed) {
    {
        fixtures::PoolGate gate;
        QTimer::singleShot(0, v, [&] {
            EXPECT_TRUE(v->listing());
            EXPECT_TRUE(v->Image1->picture().isNull());
            gate.open();
        });
        open(d + "/notes.txt");
        EXPECT_EQ(Photo().PhotoIndex, 3);
        EXPECT_EQ(v->Label1->text(), Missing);
    }
    QSignalSpy closed(v, &TForm7g::closed);
    fixtures::PoolGate gate;
    QTimer::singleShot(0, v, [&] {
        v->close();
        EXPECT_EQ(closed.count(), 0) << "not while the open waits";
        gate.open();
    });
    open(d + "/b.jpg");
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 5000));
}

TEST_F(PhotoViewer, WallpaperWithoutAnyBackend) {
    open(d + "/a.png");
    const QByteArray path = qgetenv("PATH");
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("PATH", QByteArray("/nonexistent"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    QTest::keyClick(v, Qt::Key_F2);
    // Said once the desktop's answer is in; the window answers meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->wallpapersUnderWay() == 0; }, 20000));
    qputenv("PATH", path);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    // The fixed text, then the methods tried and why each failed.
    ASSERT_EQ(platform::script().messages.size(), 1);
    const QString shown = platform::script().messages.first();
    EXPECT_TRUE(shown.startsWith("Installation of wall-paper has ended with failure.\n\rTry to "
                                 "transform a file to a format - .BMP\n\rTried: GNOME (gsettings "
                                 "is not installed); portal (no "))
        << shown.toStdString();
}

// A desktop helper that takes its time never holds the window up.
TEST_F(PhotoViewer, WallpaperHelpersRunWhileTheWindowAnswers) {
    open(d + "/a.png");
    QTemporaryDir bin;
    const QString helper = fixtures::writeFile(
        bin.filePath("gsettings"), "#!/bin/sh\nsleep 0.4\n[ \"$1\" = get ] && "
                                   "cat \"$(dirname \"$0\")/value\" || "
                                   "printf '%s' \"$4\" > \"$(dirname \"$0\")/value\"\n");
    QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    LoopGap gap;
    QTest::keyClick(v, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->wallpapersUnderWay() == 0; }, 20000));
    qputenv("PATH", path);
    EXPECT_LT(gap.longestMs(), LoopGap::LimitMs);
    EXPECT_TRUE(platform::script().messages.isEmpty())
        << platform::script().messages.join('|').toStdString();
    EXPECT_TRUE(fixtures::readFile(bin.filePath("value")).contains("a.png"));
}

namespace {
QImage filled(QColor c, QSize size = QSize(60, 40)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QString animatedGif(const QString& path, int loops, int delayMs = 60) {
    QList<photo::GifFrame> frames;
    for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        frames.append({filled(c), delayMs});
    QByteArray bytes;
    EXPECT_TRUE(photo::writeGif(frames, loops, &bytes));
    return fixtures::writeFile(path, bytes);
}

// The colour of each frame the animation hands to the window, in order.
struct FrameLog {
    QList<QColor> colours;
    bool finished = false;
    explicit FrameLog(photo::Animation* a) {
        QObject::connect(a, &photo::Animation::frame, a, [this](const QImage& f) {
            colours << f.pixelColor(f.width() / 2, f.height() / 2);
        });
        QObject::connect(a, &photo::Animation::finished, a, [this] { finished = true; });
    }
};

QColor shownColour(TForm7g* v) {
    const QImage& p = v->Image1->picture();
    return p.pixelColor(p.width() / 2, p.height() / 2);
}
} // namespace

TEST(PhotoAnimation, DelaysAndPasses) {
    EXPECT_EQ(photo::frameDelay(0), 100) << "0: as fast as old encoders meant it";
    EXPECT_EQ(photo::frameDelay(10), 100);
    EXPECT_EQ(photo::frameDelay(20), 20);
    EXPECT_EQ(photo::frameDelay(1500), 1500);
    EXPECT_EQ(photo::passesOf(-1), -1) << "forever";
    EXPECT_EQ(photo::passesOf(0), 1);
    EXPECT_EQ(photo::passesOf(2), 3);
}

TEST_F(PhotoViewer, AnimatedGifPlaysItsFramesAndLoops) {
    QTemporaryDir w;
    const QString once = animatedGif(w.path() + "/once.gif", photo::GifPlaysOnce);
    const QString twice = animatedGif(w.path() + "/twice.gif", 1);
    const QString ever = animatedGif(w.path() + "/ever.gif", 0);
    const QColor r(Qt::red), g(Qt::green), b(Qt::blue);

    open(once);
    ASSERT_NE(v->animation(), nullptr);
    EXPECT_EQ(v->animation()->frameCount(), 3);
    EXPECT_EQ(shownColour(v), r) << "the first frame at once";
    {
        FrameLog log(v->animation());
        WAIT_FOR(log.finished, 10000);
        EXPECT_EQ(log.colours, (QList<QColor>{g, b}));
        EXPECT_EQ(shownColour(v), b) << "the last frame stays";
    }

    auto show = [&](const QString& path) {
        Photo().PhotoIndex = int(Photo().PhotoFiles.indexOf(path));
        Photo().PhotoReload = true;
        v->ipl();
    };
    show(twice);
    ASSERT_NE(v->animation(), nullptr);
    EXPECT_EQ(v->animation()->passes(), 2);
    {
        FrameLog log(v->animation());
        WAIT_FOR(log.finished, 10000);
        EXPECT_EQ(log.colours, (QList<QColor>{g, b, r, g, b}));
    }

    show(ever);
    ASSERT_NE(v->animation(), nullptr);
    EXPECT_EQ(v->animation()->passes(), -1);
    FrameLog log(v->animation());
    WAIT_FOR(log.colours.size() >= 7, 10000);
    EXPECT_EQ(log.colours.mid(0, 7), (QList<QColor>{g, b, r, g, b, r, g}));
    EXPECT_FALSE(log.finished);

    // A step lets the picture go, and the animation with it (so do a tool and a turn).
    const QPointer<photo::Animation> playing = v->animation();
    v->Panel3Click();
    EXPECT_TRUE(playing.isNull());
}

TEST_F(PhotoViewer, FrameTimingComesFromTheFile) {
    QTemporaryDir w;
    animatedGif(w.path() + "/slow.gif", 0, 400);
    open(w.path() + "/slow.gif");
    ASSERT_NE(v->animation(), nullptr);
    QElapsedTimer t;
    t.start();
    FrameLog log(v->animation());
    WAIT_FOR(log.colours.size() >= 2, 10000);
    EXPECT_GE(t.elapsed(), 2 * 400 - 60) << "two frames of 400 ms each shown";
}

TEST_F(PhotoViewer, AnimatedWebpPlays) {
    QTemporaryDir w;
    const QString path = w.path() + "/a.webp";
    QProcess ff;
    // Three 200 ms frames, red, green and blue, looping forever.
    QStringList args = QStringLiteral("-nostdin -hide_banner -loglevel error -y").split(u' ');
    for (const char* colour : {"red", "lime", "blue"})
        args << QStringLiteral("-f lavfi -i color=%1:s=60x40:d=0.2,format=bgra")
                    .arg(colour)
                    .split(u' ');
    args << QStringLiteral("-filter_complex [0][1][2]concat=n=3:v=1 -r 5 -c:v libwebp_anim "
                           "-lossless 1 -loop 0")
                .split(u' ')
         << path;
    ff.start("ffmpeg", args);
    ASSERT_TRUE(ff.waitForFinished(60000));
    ASSERT_EQ(ff.exitCode(), 0) << ff.readAllStandardError().toStdString();
    open(path);
    ASSERT_NE(v->animation(), nullptr);
    EXPECT_EQ(v->animation()->frameCount(), 3);
    EXPECT_EQ(v->animation()->passes(), -1);
    FrameLog log(v->animation());
    WAIT_FOR(log.colours.size() >= 3, 10000);
    EXPECT_EQ(log.colours.mid(0, 3),
              (QList<QColor>{QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 0, 0)}));
}

TEST_F(PhotoViewer, SlideshowStepsOverAnAnimationAfterItsTime) {
    QTemporaryDir w;
    const QString anim = animatedGif(w.path() + "/a.gif", 0);
    picture(w.path() + "/b.png", 40, 40);
    QTest::keyClick(v, Qt::Key_1); // 1 s
    open(anim);
    ASSERT_NE(v->animation(), nullptr);
    EXPECT_TRUE(v->Timer1->isActive());
    EXPECT_EQ(v->Timer1->interval(), 1000);
    WAIT_FOR_EQ(Photo().PhotoIndex, 1, 10000);
    EXPECT_EQ(v->animation(), nullptr) << "a still now; the animation went with its picture";
    // Stills have none.
    v->Panel4Click();
    EXPECT_EQ(v->animation(), nullptr);
}

// A metafile whose outlines would paint the picture over and over for
// minutes is refused at once with the viewer's message.
TEST_F(PhotoViewer, HeavyMetafileIsRefusedWithTheMessage) {
    QTemporaryDir m;
    picture(m.path() + "/a.png", 40, 20);
    const QString heavy =
        fixtures::writeFile(m.path() + "/b.emf", fixtures::widePenPolylines(400, 3000));
    open(m.path() + "/a.png");
    QElapsedTimer t;
    t.start();
    v->Panel3Click();
    qInfo() << "answered in" << t.elapsed() << "ms";
    EXPECT_EQ(platform::script().errors, QStringList{"The picture cannot be shown:\n" + heavy});
    EXPECT_TRUE(v->Image1->picture().isNull());
}

// Closing the window while a long drawing runs stops it: the window closes
// without a message.
TEST_F(PhotoViewer, ClosingStopsAMetafileBeingDrawn) {
    QTemporaryDir m;
    picture(m.path() + "/a.png", 40, 20);
    fixtures::writeFile(m.path() + "/b.emf", fixtures::widePenPolylines(30, 60));
    open(m.path() + "/a.png");
    QTimer::singleShot(100, v, [this] { v->close(); });
    v->Panel3Click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !v || !v->isVisible(); }, 5000));
    EXPECT_TRUE(platform::script().errors.isEmpty());
    EXPECT_EQ(Photo().PhotoWidth, 40) << "the drawing was stopped, not taken";
}

// A small metafile is drawn at the size it is shown, not stretched: its
// edges stay sharp in a large window.
TEST_F(PhotoViewer, SmallMetafileIsDrawnAtTheShownSize) {
    QTemporaryDir m;
    const QString small =
        fixtures::writeFile(m.path() + "/a.emf", fixtures::redRectangle(QSize(60, 40)));
    v->resize(1000, 800);
    open(small);
    const QImage shown = v->Image1->picture();
    ASSERT_GT(shown.width(), 600);
    EXPECT_LE(fixtures::softPixels(shown, shown.height() / 2), 4);
}

// Turning a large picture and playing an animation of large frames never hold
// the window up: the turn and every frame after the first are made on workers.
TEST_F(PhotoViewer, TurnsAndFramesAreMadeWhileTheWindowAnswers) {
    QImage big(4000, 3000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    {
        QPainter p(&big);
        for (int y = 0; y < big.height(); y += 7)
            p.fillRect(0, y, big.width(), 3, QColor((y * 13) % 255, 90, 160));
    }
    const QString still = d + "/big.png";
    ASSERT_TRUE(big.save(still));
    QList<photo::GifFrame> frames;
    for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::white)}) {
        QImage f(2400, 2400, QImage::Format_RGB32);
        f.fill(c);
        frames.append({f, 40});
    }
    QByteArray gif;
    ASSERT_TRUE(photo::writeGif(frames, photo::GifPlaysOnce, &gif));
    const QString animated = fixtures::writeFile(d + "/big.gif", gif);

    open(still);
    ASSERT_EQ(v->Label1->text(), still);
    LoopGap gap;
    QTimer::singleShot(0, v, [this] { QTest::keyClick(v, Qt::Key_G); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QImageReader(still).size().width() == 3000; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Photo().PhotoWidth == 3000; }, 20000));
    EXPECT_LT(gap.longestMs(), LoopGap::LimitMs) << "turn";

    Photo().PhotoIndex = int(Photo().PhotoFiles.indexOf(animated));
    Photo().PhotoReload = true;
    v->ipl();
    ASSERT_NE(v->animation(), nullptr);
    FrameLog log(v->animation());
    gap.restart();
    QTRY_VERIFY_WITH_TIMEOUT(log.finished, 20000);
    EXPECT_EQ(log.colours.size(), 3);
    EXPECT_LT(gap.longestMs(), LoopGap::LimitMs) << "frames";
}
