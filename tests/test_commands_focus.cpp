// The keyboard in the program's windows: Tab and Shift+Tab reach every
// control in reading order, the window's own keys keep their commands
// whatever has the focus, F2 (and Space where the window leaves it free)
// presses the focused control, and the focused control shows it. (What a
// screen reader hears of it is walked over the real bus: accessibility_walk.py.)
#include "editing/edit_choice_window.h"
#include "editing/edited_films_window.h"
#include "hidden/hidden_window.h"
#include "lists/create_list_window.h"
#include "lists/playlist_window.h"
#include "lists/video_list_window.h"
#include "photo/tools/compress_window.h"
#include "photo/tools/scale_window.h"
#include "photo/tools/transform_window.h"
#include "resume/stopped_lists_window.h"
#include "resume/suspended_films_window.h"
#include "support/main_window.h"
#include "widgets/keyboard_reach.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The names of the controls that Tab (or Shift+Tab) gives the focus, one per
// press, as many as asked.
QStringList tabThrough(QWidget* window, int presses, bool back = false) {
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : window, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("(none)"));
    }
    return names;
}

void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
}

template <typename T = QWidget> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A key pressed where the user's keys go: at the focused control.
void press(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}

// Every window opened by its command, as the user opens it.
struct WindowCase {
    const char* what;
    std::function<QWidget*(TMainForm*)> make;
    QStringList cycle; // the controls Tab reaches, in order
    std::function<void(QWidget*)> arrange = nullptr;
};

} // namespace

class KeyboardReach : public MainWindowTest {};

TEST_F(KeyboardReach, TabAndShiftTabGoThroughEveryControlInReadingOrder) {
    const WindowCase cases[] = {
        {"video list",
         [](TMainForm* m) { return new TForm12(m); },
         {"Memo1", "p2", "p3", "p4", "p5", "p6", "p7"}},
        {"new list, collecting",
         [](TMainForm* m) { return new TForm3(m); },
         {"Memo1", "Panel2", "Panel6", "Panel3"}},
        {"new list, naming",
         [](TMainForm* m) { return new TForm3(m); },
         {"Memo1", "Edit1", "Panel5"},
         [](QWidget* w) {
             auto* f = static_cast<TForm3*>(w);
             f->Memo1->setLines({"a.mp4"});
             f->Panel3Click();
         }},
        {"playlist",
         [](TMainForm* m) { return new TForm4(m); },
         {"Memo1", "Panel2", "Panel8", "Panel3", "Panel5", "Panel4", "Panel10", "CheckBox1",
          "CheckBox2", "CheckBox3", "Image1", "CheckBox4", "CheckBox5", "CheckBox6"}},
        {"suspended films",
         [](TMainForm* m) { return new TForm11(m); },
         {"Memo1", "Panel1", "Panel2"}},
        {"stopped lists",
         [](TMainForm* m) { return new TForm7(m); },
         {"Memo1", "Panel1", "Panel2"}},
        {"edited films",
         [](TMainForm* m) { return new TForm15(m); },
         {"Memo1", "Panel1", "Panel3", "CheckBox1", "Panel2"}},
        {"hidden list, locked",
         [](TMainForm* m) { return new TForm16(m); },
         {"Edit1", "Panel3", "ListBox1"}},
        {"edit question",
         [](TMainForm* m) { return new TForm5(m); },
         {"Memo1", "Label1", "Label2", "Label3"}},
        {"compress",
         [](TMainForm* m) { return new TForm9g(m); },
         {"TrackBar1", "CheckBox1", "Panel1", "Panel2"}},
        {"transform",
         [](TMainForm* m) { return new TForm10g(m); },
         {"Label2", "CheckBox1", "Label3", "CheckBox2", "Label4", "Panel1", "Panel2"}},
        // The radio buttons are one stop: the arrow keys choose among them.
        {"scale",
         [](TMainForm* m) { return new TForm11g(m); },
         {"CheckBox1", "Edit3", "Edit4", "RadioButton1", "Panel1", "Panel2"}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> w(c.make(form.get()));
        showActive(w.get());
        if (c.arrange) c.arrange(w.get());
        child(w.get(), c.cycle.first().toLatin1().constData())->setFocus();
        const qsizetype n = c.cycle.size();
        QStringList forward = c.cycle.mid(1);
        forward << c.cycle.first();
        EXPECT_EQ(tabThrough(w.get(), int(n)), forward);
        QStringList back;
        for (qsizetype i = n - 1; i >= 0; --i)
            back << c.cycle[i];
        EXPECT_EQ(tabThrough(w.get(), int(n), true), back);
    }
}

TEST_F(KeyboardReach, TheWindowsKeysKeepTheirCommandsAndF2PressesTheFocusedControl) {
    // The video list: Delete, S and the others are the window's whatever has
    // the focus; F2 and the free Space press the focused button.
    {
        TForm12 w(form.get());
        showActive(&w);
        w.Memo1->setLines({"a", "b", "c", "d"});
        w.Memo1->setFocus();
        // A click runs the button and leaves the focus in the list.
        QTest::mouseClick(w.p4, Qt::LeftButton);
        EXPECT_EQ(w.Memo1->lineCount(), 3);
        EXPECT_EQ(QApplication::focusWidget(), w.Memo1);
        tabThrough(&w, 3); // p2, p3, p4 "TO REMOVE VIDEO"
        ASSERT_EQ(QApplication::focusWidget(), w.p4);
        press(widgets::PressKey);
        EXPECT_EQ(w.Memo1->lineCount(), 2);
        press(Qt::Key_Space);
        EXPECT_EQ(w.Memo1->lineCount(), 1);
        press(Qt::Key_S); // "TO CLOSE", not the focused button
        EXPECT_EQ(w.Memo1->lineCount(), 1);
        EXPECT_FALSE(w.isVisible());
    }
    // The edited films: Space is the window's (the continue option) even on a button.
    {
        TForm15 w(form.get());
        showActive(&w);
        tabThrough(&w, 4); // Panel1, Panel3, CheckBox1, Panel2 "TO CLOSE"
        ASSERT_EQ(QApplication::focusWidget(), w.Panel2);
        const qsizetype said = platform::script().messages.size();
        press(Qt::Key_Space);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.CheckBox1->isChecked() ||
                    platform::script().messages.size() == said + 1); // no film to go on with
        EXPECT_EQ(QApplication::focusWidget(), w.Memo1);             // where the option puts it
        w.Panel2->setFocus();
        press(widgets::PressKey);
        EXPECT_FALSE(w.isVisible());
    }
    // The hidden list, locked: Space does nothing, on a button too.
    {
        TForm16 w(form.get());
        showActive(&w);
        child(&w, "Panel3")->setFocus();
        const QString entry = w.Edit1->text();
        press(Qt::Key_Space);
        EXPECT_TRUE(w.locked());
        EXPECT_EQ(w.Edit1->text(), entry);
        EXPECT_TRUE(w.isVisible());
    }
    // The edit question: Space and F2 press the focused choice.
    struct Choice {
        const char* label;
        int key, choice;
    } choices[] = {{"Label3", Qt::Key_Space, 3}, {"Label2", widgets::PressKey, 2}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.label);
        TForm5 w(form.get());
        showActive(&w);
        child(&w, c.label)->setFocus();
        press(c.key);
        EXPECT_EQ(State().EditChoice, c.choice);
        EXPECT_FALSE(w.isVisible());
    }
    // A tool: F2 ticks the focused check box and presses the focused button.
    {
        TForm9g w(form.get());
        showActive(&w);
        auto* all = child<QCheckBox>(&w, "CheckBox1");
        all->setFocus();
        press(widgets::PressKey);
        EXPECT_TRUE(all->isChecked());
        w.Panel2->setFocus();
        press(widgets::PressKey);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(KeyboardReach, TheFocusedControlIsMarked) {
    TForm12 w(form.get());
    TForm5 question(form.get());
    for (QWidget* c : {static_cast<QWidget*>(w.p3), child(&question, "Label1")}) {
        SCOPED_TRACE(c->objectName().toStdString());
        showActive(c->window());
        const QImage plain = c->grab().toImage();
        c->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c->hasFocus());
        EXPECT_NE(c->grab().toImage(), plain);
    }
}
