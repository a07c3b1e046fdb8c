// The open routine around the engine's load: what the user is told when a
// file cannot be played, files that are not regular files, the window staying
// alive while a load waits, quitting from inside the open routine, keeping the
// desktop awake, and Esc in full screen.
#include "app/help_window.h"
#include "engine/media_engine.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <sys/stat.h>

namespace {
const QString FileMissing =
    QStringLiteral("The file with this name in this folder is not present.");

QString makeFifo(const QString& path) {
    EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}
} // namespace

TEST_F(MainWindowTest, AFileThatCannotBePlayedIsNamedWithTheReason) {
    const QString broken = fixtures::media("broken.mp4");
    const QString prefix = QStringLiteral("The file cannot be played: ") + broken + '\n';
    struct Way {
        const char* what;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"dialog", [&] { openViaDialog(broken); }},
        {"drop", [&] { form->DropFiles({broken}); }},
        {"command line", [&] { form->OpenCommandLineFile(broken); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        platform::script().messages.clear();
        w.open();
        ASSERT_EQ(platform::script().messages.size(), 1);
        const QString said = platform::script().messages.first();
        EXPECT_TRUE(said.startsWith(prefix)) << said.toStdString();
        EXPECT_GT(said.size(), prefix.size() + 3) << "the engine's reason follows";
        // The nothing-playable state stays as it was.
        EXPECT_TRUE(State().NothingLoaded);
        EXPECT_EQ(form->panelVideo->caption(), "VIDEO IS NOT LOADED");
        EXPECT_TRUE(form->po->isEnabled());
        EXPECT_FALSE(form->pp->isEnabled());
    }
}

TEST_F(MainWindowTest, WhatIsNotARegularFileIsNotPresent) {
    const QString fifo = makeFifo(folder.file("pipe.mp4"));
    QElapsedTimer t;
    t.start();
    openViaDialog(fifo);
    form->OpenCommandLineFile(fifo);
    // A request of another window (the video list, the hidden list).
    State().OpenRequest = true;
    State().RequestedFileName = fifo;
    form->poClick();
    openViaDialog(QStringLiteral("/dev/zero"));
    EXPECT_LT(t.elapsed(), 5000); // nothing waited on the pipe
    EXPECT_EQ(platform::script().messages, QStringList(4, FileMissing));
    EXPECT_FALSE(State().Playing);
    EXPECT_FALSE(State().OpenRequest);

    // In a list it is an entry that failed, passed over without a word.
    const QString good = fixtures::copyMedia("short1.mp4", folder.file("good.mp4"));
    platform::script().messages.clear();
    lists::ListContents c;
    c.entries = {{fifo, 0, '0'}, {good, 0, '0'}};
    lists::listToState(c, State());
    QDir().mkpath(DataPath("Kavelo_lists"));
    State().ListFilePath = DataPath("Kavelo_lists/pipe.ini");
    fixtures::writeFile(State().ListFilePath, lists::encodeList(c));
    PlayerState& s = State();
    s.ListFoundCount = s.ListIndex = s.ListMissingCount = 0;
    s.ListStartIndex = 1;
    s.ListPlaying = true;
    t.restart();
    form->poClick();
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(s.ListIndex, 2);
    EXPECT_EQ(s.ListMissingCount, 1);
    EXPECT_TRUE(s.ListStarted);
    EXPECT_EQ(s.CurrentFileTitle, "good.mp4");
    EXPECT_TRUE(platform::script().messages.isEmpty());
    form->psClick();
}

TEST_F(MainWindowTest, TheWindowLivesWhileALoadWaitsAndStopEndsIt) {
    // Stop (S) while the first frame is awaited: nothing loads, nothing is said.
    int paintsDuringLoad = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!State().MediaPlayer->Loading()) return;
        ++paintsDuringLoad;
        form->repaint();                 // painting runs inside the load
        pressKey(form.get(), Qt::Key_P); // other commands wait for the film
        pressKey(form.get(), Qt::Key_O);
        pressKey(form.get(), Qt::Key_S);
    });
    watcher.start(0);
    openViaDialog(fixtures::media("video720.mp4"));
    watcher.stop();
    EXPECT_GT(paintsDuringLoad, 0);
    EXPECT_TRUE(State().NothingLoaded);
    EXPECT_FALSE(State().Playing);
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_TRUE(platform::script().unanswered.isEmpty()); // O did not open a dialog
    EXPECT_TRUE(form->po->isEnabled());

    // The next open plays as usual.
    openViaDialog(fixtures::media("video320.mp4"));
    EXPECT_TRUE(State().Playing);
}

TEST_F(MainWindowTest, ExitWhileALoadWaitsEndsTheOpen) {
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (State().MediaPlayer->Loading()) pressKey(form.get(), Qt::Key_E);
    });
    watcher.start(0);
    openViaDialog(fixtures::media("video720.mp4"));
    watcher.stop();
    EXPECT_TRUE(form->Closing());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(State().Playing);
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(MainWindowTest, ExitQueuedBeforeTheOpenDialogEndsTheOpen) {
    openViaDialog(fixtures::media("video320.mp4"));
    form->psClick();
    // C, O and E pressed in quick succession: the open routine lets the
    // queued E run first.
    QCoreApplication::postEvent(form.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier));
    pressKey(form.get(), Qt::Key_O);
    EXPECT_TRUE(form->Closing());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(platform::script().unanswered.isEmpty()) << "no open dialog after Exit";
}

TEST_F(MainWindowTest, TheDesktopIsKeptAwakeOnlyWhileAFilmPlays) {
    EXPECT_FALSE(form->KeepingAwake()); // idle at start
    openViaDialog(fixtures::media("video720.mp4"));
    EXPECT_TRUE(form->KeepingAwake());
    form->ppClick(); // pause
    EXPECT_FALSE(form->KeepingAwake());
    form->ppClick();
    EXPECT_TRUE(form->KeepingAwake());
    form->psClick();
    EXPECT_FALSE(form->KeepingAwake());
    openViaDialog(fixtures::media("Song.MP3"));
    EXPECT_TRUE(State().Playing);
    EXPECT_FALSE(form->KeepingAwake()); // music
    form->psClick();
    openViaDialog(fixtures::media("broken.mp4"));
    EXPECT_FALSE(form->KeepingAwake());
}

TEST_F(MainWindowTest, EscLeavesFullScreen) {
    openViaDialog(fixtures::media("video720.mp4"));
    const QRect before = form->geometry();
    pressKey(form.get(), Qt::Key_M);
    ASSERT_TRUE(State().FullScreen);
    pressKey(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(State().FullScreen);
    EXPECT_EQ(form->geometry(), before);
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    pressKey(form.get(), Qt::Key_Escape); // in a window it does nothing
    EXPECT_FALSE(State().FullScreen);
    EXPECT_EQ(form->geometry(), before);
}

TEST(HelpText, NamesTheKeyThatOpensAFile) {
    const QString text = TForm6::helpText();
    EXPECT_FALSE(text.contains(QLatin1String("O or F9")));
    EXPECT_TRUE(text.contains(QLatin1String("  O (button \"To open a videofile\")")));
    EXPECT_TRUE(text.contains(QLatin1String("F9 - your own list of video files")));
}
