#pragma once
// A main window on a pretend 1280 x 1024 screen (work area 984), started in
// a temporary program folder with scripted dialogs.

#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/fixtures.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Runs act once the modal window that `current` points to is shown (queue it
// before the command that opens the window), then closes the window with
// leave if act left it open; by default through its Panel2Click.
template <typename W>
void whenShown(
    W*& current, std::function<void(W&)> act,
    std::function<void(W&)> leave = [](W& w) { w.Panel2Click(); }) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, leave, &current] {
        if (!current || !current->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        W* w = current;
        act(*w);
        if (current == w && w->isVisible()) leave(*w);
    });
    poll->start();
}

// The same for a window left open that is closed with close().
template <typename W> void whenOpen(W*& current, std::function<void(W&)> act) {
    whenShown<W>(current, std::move(act), [](W& w) { w.close(); });
}

// The engine's position now, or -1 when it has none.
inline int64_t enginePosition() {
    int64_t pos = -1;
    if (State().MediaPlayer) State().MediaPlayer->GetPlayingPosition(pos);
    return pos;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setScreenMetricsForTest(platform::ScreenMetrics{1280, 1024, 984});
        platform::startScript();
        form = std::make_unique<TMainForm>();
        form->show();
    }
    void TearDown() override {
        form.reset();
        platform::stopScript();
        platform::setScreenMetricsForTest(std::nullopt);
    }
    // Opens a file through the open dialog, as the user picking it.
    void openViaDialog(const QString& path) {
        platform::script().files.push_back({path});
        form->poClick();
    }
    // Lets events run until cond holds or ms pass; returns cond().
    static bool waitFor(const std::function<bool()>& cond, int ms = 30000) {
        QDeadlineTimer t(ms);
        while (!cond() && !t.hasExpired())
            QTest::qWait(10);
        return cond();
    }
    // The titles of a list's entries started, in order, until the list ends (or ms pass).
    QStringList playedTitles(int ms = 30000) {
        QStringList titles;
        QDeadlineTimer t(ms);
        int lastIndex = -1;
        bool wasStarted = false;
        while (!t.hasExpired()) {
            const PlayerState& s = State();
            if (s.ListStarted && (!wasStarted || s.ListIndex != lastIndex))
                titles << s.CurrentFileTitle;
            wasStarted = s.ListStarted;
            lastIndex = s.ListIndex;
            if (!s.ListPlaying) break;
            QTest::qWait(10);
        }
        return titles;
    }

    fixtures::ProgramFolder folder;
    std::unique_ptr<TMainForm> form;
};

// The same in an X server of its own (tests/x11_run.sh), with what plays
// stopped before the window goes.
class X11MainWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        if (form) form->psClick();
        MainWindowTest::TearDown();
    }
};
