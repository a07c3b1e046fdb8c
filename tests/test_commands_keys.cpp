// The main window's key map, menu routes and small window-opening commands.
#include "app/help_window.h"
#include "app/commands.h"
#include "photo/viewer/viewer_window.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include <set>

TEST(KeyRoutes, EveryKeyOnceAndTheTwinKeysShareTheirRoute) {
    std::set<int> keys;
    for (const KeyRoute& r : KeyRoutes())
        EXPECT_TRUE(keys.insert(r.key).second) << "key listed twice: " << r.key;
    EXPECT_EQ(keys.size(), 33u);

    struct Twin {
        int a, b;
    } twins[] = {{Qt::Key_F10, Qt::Key_R}, {Qt::Key_F8, Qt::Key_N}, {Qt::Key_F6, Qt::Key_B}};
    for (const Twin& t : twins) {
        const KeyRoute* a = FindKeyRoute(t.a);
        const KeyRoute* b = FindKeyRoute(t.b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->button, b->button) << t.a;
        EXPECT_EQ(a->item, b->item) << t.a;
        EXPECT_EQ(a->run, b->run) << t.a;
    }
    EXPECT_EQ(FindKeyRoute(Qt::Key_K), nullptr);
    EXPECT_EQ(FindKeyRoute(Qt::Key_Control), nullptr);
}

namespace {
struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    std::function<void(TMainForm&)> arrange;
    std::function<void(TMainForm&)> check;
};
} // namespace

TEST_F(MainWindowTest, KeysRunTheirCommandOnlyWhileAllowed) {
    using platform::script;
    const KeyCase cases[] = {
        {"P with pp disabled does nothing",
         Qt::Key_P,
         {},
         nullptr,
         [](TMainForm&) { EXPECT_FALSE(State().Playing); }},
        {"Ctrl+O opens like O", Qt::Key_O, Qt::ControlModifier,
         [](TMainForm&) { script().files.push_back({}); },
         [](TMainForm&) { EXPECT_TRUE(script().files.empty()); }},
        {"O with po disabled asks nothing",
         Qt::Key_O,
         {},
         [](TMainForm& f) {
             f.po->setEnabled(false);
             script().files.push_back({});
         },
         [](TMainForm&) { EXPECT_EQ(script().files.size(), 1u); }},
        {"Y hides the cover",
         Qt::Key_Y,
         {},
         nullptr,
         [](TMainForm& f) {
             EXPECT_TRUE(State().CoverHidden);
             EXPECT_TRUE(f.Image1->isHidden());
         }},
        {"H opens the help", Qt::Key_H, Qt::ShiftModifier, nullptr,
         [](TMainForm& f) {
             ASSERT_NE(f.HelpWindow, nullptr);
             EXPECT_EQ(f.HelpWindow->windowTitle(), "Kavelo Help");
         }},
        {"H with ph disabled",
         Qt::Key_H,
         {},
         [](TMainForm& f) { f.ph->setEnabled(false); },
         [](TMainForm& f) { EXPECT_EQ(f.HelpWindow, nullptr); }},
        {"G with pg disabled",
         Qt::Key_G,
         {},
         [](TMainForm& f) { f.pg->setEnabled(false); },
         [](TMainForm& f) { EXPECT_EQ(f.PhotoWindow, nullptr); }},
        {"Down hides the panel",
         Qt::Key_Down,
         {},
         nullptr,
         [](TMainForm& f) {
             EXPECT_TRUE(State().PanelHiddenByKey);
             EXPECT_TRUE(f.Panel2->isHidden());
         }},
        {"M with M1 disabled",
         Qt::Key_M,
         {},
         [](TMainForm& f) { f.M1->setEnabled(false); },
         [](TMainForm&) { EXPECT_FALSE(State().FullScreen); }},
        {"M goes full screen",
         Qt::Key_M,
         {},
         nullptr,
         [](TMainForm&) { EXPECT_TRUE(State().FullScreen); }},
        {"W at full loudness changes nothing",
         Qt::Key_W,
         {},
         nullptr,
         [](TMainForm& f) {
             EXPECT_EQ(f.Panel5->width(), 81);
             EXPECT_EQ(State().Loudness, -50);
         }},
        {"Q turns it down",
         Qt::Key_Q,
         {},
         nullptr,
         [](TMainForm& f) { EXPECT_EQ(f.Panel5->width(), 76); }},
        {"E with E2 disabled keeps the window",
         Qt::Key_E,
         {},
         [](TMainForm& f) { f.E2->setEnabled(false); },
         [](TMainForm& f) { EXPECT_TRUE(f.isVisible()); }},
        {"E closes the window",
         Qt::Key_E,
         {},
         nullptr,
         [](TMainForm& f) { EXPECT_FALSE(f.isVisible()); }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        form = std::make_unique<TMainForm>();
        form->show();
        platform::startScript();
        if (c.arrange) c.arrange(*form);
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
        QCoreApplication::sendEvent(form.get(), &press);
        EXPECT_TRUE(press.isAccepted()); // a listed key goes no further, even when refused
        c.check(*form);
        EXPECT_TRUE(script().unanswered.isEmpty());
    }
}

TEST_F(MainWindowTest, UnlistedKeysAndDisabledCommands) {
    EXPECT_FALSE(form->FormShortCut(Qt::Key_K));
    // Listed keys are used up even when their command is off: V and F with nothing
    // loaded change nothing and say nothing.
    for (int k : {Qt::Key_V, Qt::Key_F})
        EXPECT_TRUE(form->FormShortCut(k)) << k;
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(MainWindowTest, KeysDriveAPlayingFilm) {
    openViaDialog(fixtures::media("video720.mp4"));
    ASSERT_TRUE(State().Playing);
    EXPECT_TRUE(form->FormShortCut(Qt::Key_P));
    EXPECT_FALSE(State().Playing);
    EXPECT_TRUE(form->FormShortCut(Qt::Key_C));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_TRUE(form->FormShortCut(Qt::Key_Space));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->FormShortCut(Qt::Key_S));
    EXPECT_FALSE(form->ps->isEnabled());
    EXPECT_TRUE(form->po->isEnabled());
}

TEST_F(MainWindowTest, MenuItemsFollowTheirButtons) {
    // p1, s1, z1 and c1 run only while their buttons allow it.
    form->p1Click();
    EXPECT_FALSE(State().Playing);
    openViaDialog(fixtures::media("video720.mp4"));
    form->pc->setEnabled(false);
    form->c1Click();
    EXPECT_FALSE(form->Timer1->isActive());
    form->pc->setEnabled(true);
    form->c1->trigger();
    EXPECT_TRUE(form->Timer1->isActive());
    form->x1->trigger();
    EXPECT_FALSE(form->Timer1->isActive());
    form->s1->trigger();
    EXPECT_FALSE(State().Playing);
    EXPECT_TRUE(form->po->isEnabled());
}

TEST_F(MainWindowTest, HelpOpensOnceAndAgainAfterClosing) {
    form->phClick();
    TForm6* help = form->HelpWindow;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_TRUE(help->windowFlags() & Qt::WindowStaysOnTopHint);
    for (const char* word : {"PLAYBACK", "WINDOW", "LISTS", "STOPPING", "EDITING", "HIDDEN",
                             "PHOTOS", "F10", "Arrow down"})
        EXPECT_TRUE(TForm6::helpText().contains(QLatin1String(word))) << word;
    form->phClick();
    EXPECT_EQ(form->HelpWindow, help);
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->HelpWindow, nullptr);
    QTest::mouseClick(form->ph, Qt::LeftButton);
    EXPECT_NE(form->HelpWindow, nullptr);
}

TEST_F(MainWindowTest, PhotoViewerDisablesItsButtonWhileOpen) {
    form->FormShortCut(Qt::Key_G);
    ASSERT_NE(form->PhotoWindow, nullptr);
    EXPECT_FALSE(form->pg->isEnabled());
    form->FormShortCut(Qt::Key_G); // refused while pg is off
    form->PhotoWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->pg->isEnabled());
    EXPECT_EQ(form->PhotoWindow, nullptr);
}

TEST_F(MainWindowTest, ProgramSiteSaysSoWhenTheBuildHasNone) {
    if (!ProgramSiteAddress().isEmpty()) GTEST_SKIP() << "this build has a program site";
    form->mmcp->trigger();
    ASSERT_EQ(platform::script().messages.size(), 1);
    EXPECT_EQ(platform::script().messages.first(), "This build of Kavelo has no program site.");
}

TEST_F(MainWindowTest, PressesOnTheControlPanelAreNotWindowPresses) {
    // A press on the seek bar must not stop an animation or move the window.
    form->Timer1->start(); // as if growing with the panel shown
    QTest::mousePress(form->Panel4, Qt::LeftButton, {}, QPoint(40, 5));
    QTest::mouseRelease(form->Panel4, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Panel5->width(), 40); // the loudness bar took it
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(form->Timer1->isActive());
}
