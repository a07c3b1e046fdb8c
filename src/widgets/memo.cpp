#include "widgets/memo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

TMemo::TMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setReadOnly(true);
    // Read-only, yet with a caret the keyboard moves: the caret line is the choice.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    setPalette(p);
}

namespace {
// Text kept on one line: a name that holds a line break (a film's name may)
// still takes exactly one line, so line numbers keep naming entries.
QString oneLine(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return s;
}
} // namespace

int TMemo::lineCount() const {
    return document()->blockCount() - 1;
}

QString TMemo::line(int i) const {
    if (i < 0 || i >= lineCount()) return {};
    return document()->findBlockByNumber(i).text();
}

QStringList TMemo::lines() const {
    QStringList out;
    for (QTextBlock b = document()->begin(); b.isValid() && b.blockNumber() < lineCount();
         b = b.next())
        out << b.text();
    return out;
}

void TMemo::setLines(const QStringList& lines) {
    QString text;
    for (const QString& l : lines)
        text += oneLine(l) + QLatin1Char('\n');
    setPlainText(text);
    setCaret(0);
}

void TMemo::insertLine(int i, const QString& text) {
    i = qBound(0, i, lineCount());
    QTextCursor c(document()->findBlockByNumber(i));
    c.insertText(oneLine(text) + QLatin1Char('\n'));
    setTextCursor(c);
}

void TMemo::removeLine(int i) {
    if (i < 0 || i >= lineCount()) return;
    QTextCursor c(document()->findBlockByNumber(i));
    c.setPosition(document()->findBlockByNumber(i + 1).position(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

void TMemo::replaceLine(int i, const QString& text) {
    if (i < 0 || i >= lineCount()) return;
    QTextCursor c(document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(oneLine(text));
}

int TMemo::caretLine() const {
    return textCursor().blockNumber();
}

int TMemo::caretColumn() const {
    return textCursor().positionInBlock();
}

void TMemo::setCaret(int line, int column) {
    QTextBlock b = document()->findBlockByNumber(qBound(0, line, lineCount()));
    QTextCursor c(b);
    c.setPosition(b.position() + qBound(0, column, b.length() - 1));
    setTextCursor(c);
}

void TMemo::selectCaretLine() {
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TMemo::mousePressEvent(QMouseEvent* e) {
    QPlainTextEdit::mousePressEvent(e);
    emit pressed(e->button(), e->modifiers());
}

void TMemo::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) selectCaretLine();
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) {
        selectCaretLine();
        emit doubleClicked();
    }
}

void TMemo::keyReleaseEvent(QKeyEvent* e) {
    QPlainTextEdit::keyReleaseEvent(e);
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) selectCaretLine();
}

void TMemo::showEvent(QShowEvent* e) {
    if (accessibleName().isEmpty()) setAccessibleName(window()->windowTitle());
    QPlainTextEdit::showEvent(e);
}
