#pragma once
// The read-only multi-line text that serves as a list view in the list
// windows. Every line ends with a line break, so the caret can stand on an
// empty line below the last one (line lineCount()); the caret line is the
// chosen entry. A click, and releasing Up or Down, select the whole caret
// line so the choice shows highlighted.

#include <QPlainTextEdit>
#include <QStringList>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr, const QString& name = {});

    // Lines of text, not counting the empty line after the last line break.
    int lineCount() const;
    QString line(int i) const; // empty outside 0..lineCount()-1
    QStringList lines() const;
    bool isEmptyText() const { return lineCount() == 0; }

    // Replaces all lines; the caret goes to the top.
    void setLines(const QStringList& lines);
    void clearLines() { setLines({}); }
    // Inserts text as line i (0..lineCount(); lineCount() appends). The caret
    // ends at the start of the line below the inserted one.
    void insertLine(int i, const QString& text);
    void appendLine(const QString& text) { insertLine(lineCount(), text); }
    void removeLine(int i);
    void replaceLine(int i, const QString& text);

    // 0-based line and column of the caret.
    int caretLine() const;
    int caretColumn() const;
    void setCaret(int line, int column = 0);
    // Selects the caret line from its start over its full length.
    void selectCaretLine();

signals:
    // A mouse press, after the caret has moved to the pressed place.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // Named for screen readers after the window it lists things in.
    void showEvent(QShowEvent* e) override;
};
