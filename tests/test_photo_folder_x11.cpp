// The photo viewer on a large folder in an X server of its own
// (tests/x11_run.sh), with key presses from outside the program: keys pressed
// while an open waits for its folder's list are held until the list is in,
// then step through it in order.
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "support/photo_request.h"
#include "support/picture_folder.h"
#include "support/pool_gate.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PhotoFolderX11, KeysPressedBeforeTheListIsInStepThroughItInOrder) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Asked() = {};
    Asked().ScreenWidth = 1280;
    Asked().ScreenHeight = 1024;
    platform::startScript();
    QTemporaryDir dir;
    const QStringList files = fixtures::numberedPictures(dir.path(), 3000);

    // Started with the next-to-last picture, as the command line does.
    Asked().PhotoFileName = files[2998];
    Asked().PhotoRequest = true;
    auto gate = std::make_unique<fixtures::PoolGate>();
    QPointer<TForm7g> v = new TForm7g(nullptr, Asked());
    bool pressed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The deferred open has started and waits, the list not made yet.
        if (pressed || !v || !v->listing()) return;
        pressed = true;
        QProcess xdotool;
        xdotool.start("xdotool", {"windowfocus", "--sync", QString::number(v->winId()), "key",
                                  "--delay", "20", "Right", "Right", "Right", "Left"});
        EXPECT_TRUE(xdotool.waitForFinished(10000));
        EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
        EXPECT_TRUE(v->listing()) << "the keys were pressed before the list was in";
        gate->open();
    });
    poll.start(5);
    v->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed; }, 5000));
    // 2998, then 2999, 0 (round the end), 1 and back to 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return v->Label1->text() == files[0]; }, 5000))
        << v->Label1->text().toStdString();
    QTest::qWait(300); // no step left over
    EXPECT_EQ(Photo().PhotoFiles, files);
    EXPECT_EQ(Photo().PhotoIndex, 0);
    EXPECT_EQ(v->Label2->text(), "0");
    EXPECT_EQ(Photo().PhotoWidth, fixtures::numberedPictureWidth(0));
    EXPECT_TRUE(platform::script().errors.isEmpty());
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::stopScript();
}
