// The photo viewer as the main window opens it.
#include "app/help_window.h"
#include "photo/viewer/viewer_window.h"
#include "support/main_window.h"
#include "widgets/image_button.h"

#include <QWindow>

TEST_F(MainWindowTest, ViewerIsOwnedByTheMainWindow) {
    form->pgClick();
    TForm7g* v = form->PhotoWindow;
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(form->pg->isEnabled());
    EXPECT_TRUE(v->isWindow());
    EXPECT_EQ(v->parentWidget(), form.get());
    // Transient for the player: minimised and raised with it by the window manager
    // (the X11 back end names a transient parent only for dialog-type windows).
    EXPECT_EQ(v->windowType(), Qt::Dialog);
    EXPECT_TRUE(v->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    ASSERT_NE(v->windowHandle(), nullptr);
    EXPECT_EQ(v->windowHandle()->transientParent(), form->windowHandle());
    EXPECT_TRUE(v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::keyClick(v, Qt::Key_E);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->PhotoWindow, nullptr);
    EXPECT_TRUE(form->pg->isEnabled());
}

// The help describes the photo tools the viewer's menu holds, by their captions.
TEST_F(MainWindowTest, HelpNamesThePhotoToolsOfTheViewersMenu) {
    form->pgClick();
    TForm7g* v = form->PhotoWindow;
    ASSERT_NE(v, nullptr);
    const QString help = TForm6::helpText();
    for (QAction* tool : {v->mn7, v->mn8, v->mn10})
        EXPECT_TRUE(help.contains(u'"' + tool->text() + u'"')) << tool->text().toStdString();
    EXPECT_FALSE(help.contains("later version"));
    QTest::keyClick(v, Qt::Key_E);
}
