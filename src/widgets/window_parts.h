#pragma once
// Pieces shared by the program's windows: panel buttons, check boxes, centring,
// the per-window key hook that sees key presses before the focused control,
// and the local files of a drop.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QCheckBox;
class QMimeData;
class TPanel;

namespace widgets {

// The program's one button: a panel with a caption and the pressed look.
struct ButtonStyle {
    QColor face = {};
    QString hint = {};       // its tooltip (none when empty)
    bool handCursor = false; // the hand over it
    bool raisedFrame = false;
};
TPanel* makeButton(QWidget* parent, const QString& name, const QString& caption,
                   const ButtonStyle& style);
// The list windows' button: hint, face colour, hand cursor, raised frame.
TPanel* makeButton(QWidget* parent, const QString& name, const QString& caption,
                   const QString& hint, const QColor& face);
QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption,
                     const QString& hint = {});
void centreOnScreen(QWidget* window);
// Places a row of panel buttons in area, gap pixels apart, so that every
// caption shows whole: equal widths when the widest caption allows, else each
// its caption's width plus an equal share of the rest. The caption font starts
// at pixelSize and shrinks (to 8 pixels at least) until the row fits.
void layoutButtonRow(const QList<TPanel*>& row, const QRect& area, int gap, int pixelSize);
// Places check boxes in a grid of the given columns, each column as wide as its
// widest text, starting at origin; rows are rowStep pixels apart.
void layoutCheckGrid(const QList<QCheckBox*>& boxes, int columns, const QPoint& origin,
                     int columnGap, int rowStep);

// Calls handler(key) for every key press that reaches a widget of window
// (the window included), before that widget sees it; a true result consumes
// the key. Keys with Ctrl, Alt or Meta held are not offered.
class KeyHook : public QObject {
public:
    KeyHook(QWidget* window, std::function<bool(int key)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_window;
    std::function<bool(int)> m_handler;
};

// The local files named by a drop, in their order; folders are left out.
QStringList droppedFiles(const QMimeData* mime);

} // namespace widgets
