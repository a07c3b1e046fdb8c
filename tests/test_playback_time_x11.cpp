// The time on screen in an X server of its own (tests/x11_run.sh) with mpv's
// real output in its own window: beside the file name while the panel shows,
// and in full screen over the film, shown by a move of the pointer or a key
// and hidden again a few seconds later.
#include "playback/play_texts.h"
#include "support/main_window.h"
#include "widgets/panel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {
constexpr int64_t Second = 10'000'000;

// The share of an area of the screen that is near white: the label's text
// over a film of one plain colour.
double whiteOnScreen(const QRect& r) {
    const QImage img = QGuiApplication::primaryScreen()
                           ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                           .toImage();
    int white = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) > 200) ++white;
    return img.isNull() ? 0 : double(white) / (img.width() * img.height());
}

QRect onScreen(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

class TimeOnScreen : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        MainWindowTest::SetUp();
    }
    void press(int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &e);
    }
};

TEST_F(TimeOnScreen, BesideTheNameAndOverTheFilmInFullScreen) {
    openViaDialog(fixtures::media("hues.mp4"));
    ASSERT_TRUE(State().Playing);
    press(Qt::Key_P);
    State().MediaPlayer->SetPlayingPosition(83 * Second);
    QLabel* label = form->TimeLabel;
    ASSERT_TRUE(waitFor([&] { return label->text() == "0:01:23 / 0:02:30"; }, 5000))
        << label->text().toStdString();
    EXPECT_TRUE(label->isVisible());
    EXPECT_GT(whiteOnScreen(onScreen(label)), 0.02);
    EXPECT_FALSE(label->geometry().intersects(form->Label1->geometry()));

    // The Down arrow hides the panel: nothing covers the film.
    press(Qt::Key_Down);
    ASSERT_TRUE(State().PanelHidden);
    EXPECT_TRUE(waitFor([&] { return whiteOnScreen(onScreen(label)) < 0.001; }, 5000));
    press(Qt::Key_Up);

    form->M1Click();
    ASSERT_TRUE(waitFor([] { return State().FullScreen; }, 5000));
    ASSERT_TRUE(waitFor([&] { return !label->isVisible() && !form->Panel2->isVisible(); }, 5000))
        << label->isVisible() << form->Panel2->isVisible() << State().PanelHidden;
    QCursor::setPos(QPoint(400, 300));
    ASSERT_TRUE(waitFor([&] { return label->isVisible() && form->Panel2->isVisible(); }, 5000));
    EXPECT_EQ(label->text(), "0:01:23 / 0:02:30");
    // Drawn by the X server over mpv's window, while the bar is still up.
    EXPECT_TRUE(waitFor([&] { return whiteOnScreen(onScreen(label)) > 0.02; }, 2500))
        << "seen over mpv's window";
    EXPECT_TRUE(waitFor([&] { return !label->isVisible() && !form->Panel2->isVisible(); }, 6000));
    press(Qt::Key_End); // a key shows them too
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(waitFor([&] { return label->text() == "0:01:33 / 0:02:30"; }, 5000));
    form->M1Click();
    ASSERT_TRUE(waitFor([] { return !State().FullScreen; }, 5000));
    EXPECT_TRUE(waitFor([&] { return label->isVisible() && form->Panel2->isVisible(); }, 5000));
}

} // namespace
