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
class QKeyEvent;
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

// The one way a window's key map sees the keyboard. Calls the handler for
// every key press that reaches a widget of window (the window included),
// before that widget sees it; a true result consumes the key. A press that
// no widget takes travels on to the parent widgets and is offered again on
// the way, so a handler must do nothing for a key it declines.
class KeyHook : public QObject {
public:
    // The map sees the key alone; keys with Ctrl, Alt or Meta held are not offered.
    KeyHook(QWidget* window, std::function<bool(int key)> handler);
    // Which presses a map that looks at the whole press is offered.
    enum class Offer {
        Plain, // none with Ctrl, Alt or Meta held
        Every, // all of them: the map ignores the modifiers (Ctrl+O is O)
    };
    KeyHook(QWidget* window, Offer offer, std::function<bool(QKeyEvent* e)> handler);

    // Lets the keyboard reach every control of the window (keyboard_reach.h):
    // Tab and Shift+Tab move the focus through them in reading order, and
    // pressKey presses the focused one as a click does. The map sees both
    // first; neither may be one of its keys.
    void reachControls(int pressKey);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_window;
    Offer m_offer;
    std::function<bool(QKeyEvent*)> m_handler;
    bool m_reach = false;
    int m_pressKey = 0;
};

// The local files named by a drop, in their order; folders are left out.
QStringList droppedFiles(const QMimeData* mime);

} // namespace widgets
