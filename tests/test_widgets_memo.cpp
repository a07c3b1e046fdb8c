// The list memo: line edits, the empty line below the last line, and the
// whole-line selection after a click or Up/Down.
#include "widgets/memo.h"

#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

TEST(Memo, LineEditsKeepTheEmptyLineBelow) {
    TMemo m;
    m.setLines({"a", "b"});
    EXPECT_EQ(m.lineCount(), 2);
    EXPECT_EQ(m.toPlainText(), "a\nb\n");
    m.insertLine(1, "x");
    EXPECT_EQ(m.caretLine(), 2); // below the inserted line
    m.insertLine(m.caretLine(), "y");
    EXPECT_EQ(m.lines(), (QStringList{"a", "x", "y", "b"}));
    m.appendLine("z");
    m.removeLine(0);
    m.replaceLine(0, "X");
    EXPECT_EQ(m.lines(), (QStringList{"X", "y", "b", "z"}));
    m.setCaret(99);
    EXPECT_EQ(m.caretLine(), 4); // the empty line
    EXPECT_EQ(m.line(4), QString());
    m.removeLine(4); // not a line: nothing happens
    EXPECT_EQ(m.lineCount(), 4);
    m.clearLines();
    EXPECT_TRUE(m.isEmptyText());
}

TEST(Memo, ClickAndArrowKeysSelectTheWholeLine) {
    TMemo m;
    m.resize(300, 200);
    m.setLines({"first line", "second", "third"});
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    const QRect second = m.cursorRect(QTextCursor(m.document()->findBlockByNumber(1)));
    QTest::mouseClick(m.viewport(), Qt::LeftButton, {}, second.center() + QPoint(8, 0));
    EXPECT_EQ(m.caretLine(), 1);
    EXPECT_EQ(m.textCursor().selectedText(), "second");

    m.setFocus();
    QTest::keyClick(&m, Qt::Key_Up);
    EXPECT_EQ(m.caretLine(), 0);
    EXPECT_EQ(m.textCursor().selectedText(), "first line");
    QTest::keyClick(&m, Qt::Key_Down);
    EXPECT_EQ(m.textCursor().selectedText(), "second");
}
