#include "widgets/press_label.h"

#include "widgets/keyboard_reach.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TPressLabel::TPressLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Tab reaches it; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void TPressLabel::press() {
    const QPointF middle = QRectF(rect()).center();
    const QPointF global = mapToGlobal(middle);
    QMouseEvent down(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(this, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(this, &up);
}

void TPressLabel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    widgets::paintFocusFrame(p, this);
}

void TPressLabel::keyPressEvent(QKeyEvent* e) {
    // Space, as on a push button, when the window's key map leaves it free.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        press();
        return;
    }
    QLabel::keyPressEvent(e);
}
