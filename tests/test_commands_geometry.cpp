// Growing, shrinking, hiding the control panel and full screen, on a real
// main window with a real video on a pretend 1280 x 1024 screen (work area 984).
#include "support/main_window.h"
#include "support/wait.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {
class GeometryTest : public MainWindowTest {
protected:
    // A 720 x 576 video (aspect 1.25) in its 720 x 637 window, stopped.
    void openVideo720() {
        openViaDialog(fixtures::media("video720.mp4"));
        form->psClick();
        ASSERT_EQ(form->geometry(), QRect(280, 173, 720, 637));
        ASSERT_DOUBLE_EQ(State().VideoAspect, 1.25);
    }
    // Runs the animation timer's ticks by hand until it stops; returns the count.
    int runTicks(QTimer* timer, void (TMainForm::*tick)()) {
        int n = 0;
        while (timer->isActive() && n < 2000) {
            (form.get()->*tick)();
            ++n;
        }
        EXPECT_FALSE(timer->isActive());
        return n;
    }
    bool key(int k) { return form->FormShortCut(k); }
};
} // namespace

TEST_F(GeometryTest, GrowsToTheWorkAreaAndShowsThePanelAgain) {
    openVideo720();
    form->pcClick();
    // Hiding the panel first: the video takes the whole height, the width follows.
    EXPECT_TRUE(State().PanelHidden);
    EXPECT_TRUE(form->Panel2->isHidden());
    EXPECT_EQ(form->size(), QSize(796, 637));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 796, 637));
    EXPECT_TRUE(form->Timer1->isActive());

    form->Timer1Timer();
    EXPECT_EQ(form->size(), QSize(799, 639));
    EXPECT_EQ(form->pos(), QPoint((1280 - 799) / 2, (984 - 639) / 2));

    runTicks(form->Timer1, &TMainForm::Timer1Timer);
    // The tick at width 1231 reached 985 >= 984: back to nearest(982 * 1.25) = 1228,
    // then the panel came back: video 924 high, window 1155 wide.
    EXPECT_EQ(form->geometry(), QRect(62, 0, 1155, 985));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 1155, 924));
    EXPECT_FALSE(State().PanelHidden);
    EXPECT_EQ(State().PanelHeight, 61);
    EXPECT_FALSE(form->Panel2->isHidden());
    // The control panel sits at the bottom, centred.
    EXPECT_EQ(form->Panel2->geometry().topLeft(), QPoint((1155 - 473) / 2, 985 - 61));
}

TEST_F(GeometryTest, ShrinksToTheMinimumWidth) {
    openVideo720();
    form->pzClick();
    EXPECT_TRUE(form->Timer2->isActive());
    runTicks(form->Timer2, &TMainForm::Timer2Timer);
    // Stopped at 505 wide (404 high); showing the panel needs 513 x nearest(410.4 + 61).
    EXPECT_EQ(form->geometry(), QRect(383, 256, 513, 471));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 513, 410));
    EXPECT_FALSE(State().PanelHidden);
}

TEST_F(GeometryTest, ZDuringAGrowthShrinksAndASecondZStops) {
    openVideo720();
    form->pcClick();
    for (int i = 0; i < 5; ++i)
        form->Timer1Timer();
    const int grown = form->width();
    EXPECT_TRUE(key(Qt::Key_Z));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_TRUE(State().PanelHidden); // the panel stays away while the shrink runs
    form->Timer2Timer();
    form->Timer2Timer();
    EXPECT_EQ(form->width(), grown - 6);
    EXPECT_TRUE(key(Qt::Key_Z));
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(State().PanelHidden);

    // Hidden with the Down arrow, the panel stays hidden when the animation ends.
    EXPECT_TRUE(key(Qt::Key_Down));
    form->pcClick();
    form->Timer1Timer();
    EXPECT_TRUE(key(Qt::Key_Z));
    EXPECT_TRUE(key(Qt::Key_Z));
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_TRUE(State().PanelHidden);
    EXPECT_TRUE(form->Panel2->isHidden());
    // Space and a mouse press stop it the same way.
    form->pcClick();
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(State().PanelHidden);
    EXPECT_TRUE(key(Qt::Key_Up));
    form->pzClick();
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(State().PanelHidden);
}

TEST_F(GeometryTest, PanelHideAndShowSizes) {
    openVideo720();
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_TRUE(State().PanelHiddenByKey);
    EXPECT_EQ(State().PanelHeight, 0);
    EXPECT_EQ(form->geometry(), QRect((1280 - 796) / 2, 173, 796, 637));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 796, 637));
    EXPECT_FALSE(form->y1->isEnabled());
    EXPECT_TRUE(form->u1->isEnabled());
    EXPECT_TRUE(key(Qt::Key_Down)); // already hidden: nothing changes
    EXPECT_EQ(form->size(), QSize(796, 637));
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_FALSE(State().PanelHiddenByKey);
    EXPECT_EQ(form->geometry(), QRect(280, 173, 720, 637));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 720, 576));
    EXPECT_TRUE(form->y1->isEnabled());
    EXPECT_FALSE(form->u1->isEnabled());

    // The menu items take the same way as the keys.
    form->y1Click();
    EXPECT_TRUE(State().PanelHiddenByKey);
    EXPECT_TRUE(form->Panel2->isHidden());
    form->u1Click();
    EXPECT_FALSE(State().PanelHiddenByKey);
    EXPECT_FALSE(form->Panel2->isHidden());

    // A small video keeps the minimum width of 513 when the panel comes back.
    form->psClick();
    openViaDialog(fixtures::media("video320.mp4"));
    form->psClick();
    ASSERT_EQ(form->size(), QSize(513, 446));
    key(Qt::Key_Down);
    EXPECT_EQ(form->size(), QSize(595, 446)); // nearest(446 * 4 / 3)
    key(Qt::Key_Up);
    EXPECT_EQ(form->size(), QSize(513, 446));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 513, 385));
}

TEST_F(GeometryTest, FullScreenAndBackRestoresTheWindow) {
    openVideo720();
    EXPECT_TRUE(key(Qt::Key_M));
    // The window system's answer to the state change.
    WAIT_FOR(form->geometry() == QRect(0, 0, 1280, 1024), 2000);
    PlayerState& s = State();
    EXPECT_TRUE(s.FullScreen);
    EXPECT_TRUE(s.FullScreenWanted);
    EXPECT_EQ(form->geometry(), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 1280, 1024));
    EXPECT_TRUE(form->Panel2->isHidden());
    EXPECT_TRUE(form->Label1->isHidden());
    EXPECT_EQ(form->cursor().shape(), Qt::BlankCursor);
    for (QAction* a : {form->y1, form->u1, form->z1, form->x1, form->c1})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(s.RestoreBounds, (std::array<int, 6>{720, 637, 280, 173, 720, 576}));
    // Z and C are off in full screen; the panel keys change nothing.
    EXPECT_TRUE(key(Qt::Key_C));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_FALSE(s.PanelHidden);

    // Each press toggles the pointer.
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(form.get(), Qt::RightButton, {}, QPoint(300, 300));
    EXPECT_EQ(form->cursor().shape(), Qt::BlankCursor);
    form->Menu1->hide();

    EXPECT_TRUE(key(Qt::Key_M));
    WAIT_FOR(form->geometry() == QRect(280, 173, 720, 637), 2000);
    EXPECT_FALSE(s.FullScreen);
    EXPECT_FALSE(s.FullScreenWanted);
    EXPECT_EQ(form->geometry(), QRect(280, 173, 720, 637));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 720, 576));
    EXPECT_FALSE(form->Panel2->isHidden());
    EXPECT_FALSE(form->Label1->isHidden());
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(form->y1->isEnabled());
    EXPECT_FALSE(form->u1->isEnabled());
    for (QAction* a : {form->z1, form->x1, form->c1})
        EXPECT_TRUE(a->isEnabled());
}

TEST_F(GeometryTest, FullScreenWithThePanelHidden) {
    openVideo720();
    key(Qt::Key_Down);
    const QRect before = form->geometry();
    key(Qt::Key_M);
    WAIT_FOR(form->geometry() == QRect(0, 0, 1280, 1024), 2000);
    key(Qt::Key_M);
    WAIT_FOR_EQ(form->geometry(), before, 2000);
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 796, 637));
    EXPECT_TRUE(form->Panel2->isHidden());
    EXPECT_FALSE(form->y1->isEnabled());
    EXPECT_TRUE(form->u1->isEnabled());
}

TEST_F(GeometryTest, FullScreenCentresANarrowerVideoAndStopsAGrowth) {
    openViaDialog(fixtures::media("video320.mp4")); // 4:3 on a 5:4 screen
    form->pcClick();
    form->Timer1Timer();
    form->M1Click();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 32, 1280, 960));
    // Stop in full screen returns to the window, with the hand pointer.
    form->psClick();
    EXPECT_FALSE(State().FullScreen);
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(GeometryTest, DoubleClickTogglesFullScreen) {
    openVideo720();
    QTest::mouseDClick(form.get(), Qt::LeftButton, {}, QPoint(200, 200));
    WAIT_FOR(form->geometry() == QRect(0, 0, 1280, 1024), 2000);
    EXPECT_TRUE(State().FullScreen);
    EXPECT_EQ(form->cursor().shape(), Qt::BlankCursor); // the second press hid it
    QTest::mouseDClick(form.get(), Qt::LeftButton, {}, QPoint(200, 200));
    WAIT_FOR(form->geometry() == QRect(280, 173, 720, 637), 2000);
    EXPECT_FALSE(State().FullScreen);
    EXPECT_EQ(form->geometry(), QRect(280, 173, 720, 637));
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);

    // Double clicks on the control panel's buttons are not on the window.
    QTest::mouseDClick(form->Panel4, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_FALSE(State().FullScreen);
}

TEST_F(GeometryTest, ApplyFullScreenTakesTheListEntryBounds) {
    openVideo720();
    PlayerState& s = State();
    s.ListEntryBounds = {600, 500, 10, 20, 600, 439};
    form->ApplyFullScreen();
    EXPECT_TRUE(s.FullScreen);
    EXPECT_FALSE(s.FullScreenWanted);
    EXPECT_EQ(s.RestoreBounds, s.ListEntryBounds);
    EXPECT_EQ(form->geometry(), QRect(0, 0, 1280, 1024));
    form->FormDblClick();
    WAIT_FOR_EQ(form->geometry(), QRect(10, 20, 600, 500), 2000);
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 600, 439));

    // KeepRestoreBounds leaves the bounds as they were.
    s.KeepRestoreBounds = true;
    s.RestoreBounds = {700, 600, 1, 2, 700, 539};
    form->ApplyFullScreen();
    EXPECT_EQ(s.RestoreBounds, (std::array<int, 6>{700, 600, 1, 2, 700, 539}));
}

TEST_F(GeometryTest, NoAnimationWithoutAVideoAspect) {
    openViaDialog(fixtures::media("Song.MP3"));
    form->pcClick();
    form->pzClick();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(State().PanelHidden);
}
