// What the accessibility layer reads of the program's own controls: a
// clickable panel is a named push button that a press action clicks, a bar is
// a slider with its value, a plain panel is neither.
#include "widgets/accessibility.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"
#include "widgets/press_label.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QAccessibleInterface* of(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}
} // namespace

// Installed before any widget exists, as the program does: an interface made
// earlier would be Qt's plain one, kept for the widget's life.
class Accessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { widgets::installAccessibility(); }
};

TEST_F(Accessibility, RolesAndNamesFromWhatTheUserSees) {
    QWidget window;
    auto* button = new TImageButton(&window, "pp", ":/icons/play.png", "Reproduction, pause - P");
    auto* captioned = new TPanel(&window, "Panel1");
    captioned->setCaption("TO CLOSE");
    captioned->setToolTip("To close \"Esc\"");
    auto* plain = new TPanel(&window, "Panel2");
    auto* bar = new TPanel(&window, "Panel4");
    bar->setAccessibleName("Loudness");
    bar->setBarValue([] { return TPanel::BarValue{0, 100, 62, "Loudness 62%"}; });
    for (TPanel* p : {static_cast<TPanel*>(button), captioned})
        QObject::connect(p, &TPanel::clicked, p, [] {});

    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        const char *name, *description;
    } cases[] = {
        {button, QAccessible::Button, "Reproduction, pause - P", ""},
        {captioned, QAccessible::Button, "TO CLOSE", "To close \"Esc\""},
        {plain, QAccessible::Pane, "", ""},
        {bar, QAccessible::Slider, "Loudness", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        QAccessibleInterface* a = of(c.widget);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(a->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
    QAccessibleValueInterface* value = of(bar)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 62);
    EXPECT_EQ(value->maximumValue().toDouble(), 100);
    EXPECT_EQ(of(bar)->text(QAccessible::Value), "Loudness 62%");
    EXPECT_EQ(of(button)->valueInterface(), nullptr);
}

TEST_F(Accessibility, PressClicksAnEnabledButtonOnly) {
    QWidget window;
    auto* button = new TImageButton(&window, "pe", ":/icons/exit.png", "Exit - E");
    QSignalSpy clicks(button, &TPanel::clicked);
    QObject::connect(button, &TPanel::clicked, button, [] {});
    QAccessibleActionInterface* action = of(button)->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    // From the event loop, so a command that opens a modal window never holds the caller.
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count() == 1; }));

    button->setEnabled(false);
    EXPECT_TRUE(of(button)->state().disabled);
    action->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Accessibility, ALabelThatAClickRunsIsAButtonThatPressClicks) {
    QWidget window;
    auto* label = new TPressLabel("To cancel editing video", &window);
    struct Clicks : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease) ++count;
            return false;
        }
    } clicks;
    label->installEventFilter(&clicks);
    QAccessibleInterface* a = of(label);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), "To cancel editing video");
    EXPECT_TRUE(a->state().focusable);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count == 1; }));
}
