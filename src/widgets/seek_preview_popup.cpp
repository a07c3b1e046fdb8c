/*
 * Paints an image with a line of text under it in a small borderless window and places that window
 * over a bar. setContent stores both and resizes; showAbove works from the resulting width and
 * height, so the content has to be set first. contentSize and paintEvent share the margin and the
 * image size, and a change to one needs the same change in the other.
 */
#include "widgets/seek_preview_popup.h"
#include <QCoreApplication>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int Margin = 2;
}

TSeekPreviewPopup::TSeekPreviewPopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SeekPreview"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TSeekPreviewPopup::setContent(const QImage& frame, const QString& text) {
    m_frame = frame;
    m_text = text;
    resize(contentSize());
    update();
}

QSize TSeekPreviewPopup::contentSize() const {
    const QFontMetrics fm(font());
    // Logical pixels: a 320 x 180 image with a device pixel ratio of 2 takes 160 x 90 here.
    const QSize image = m_frame.isNull() ? QSize() : m_frame.deviceIndependentSize().toSize();
    const int textWidth = fm.horizontalAdvance(m_text) + 8;
    return {qMax(image.width(), textWidth) + 2 * Margin,
            image.height() + fm.height() + 4 + 2 * Margin};
}

void TSeekPreviewPopup::showAbove(int globalX, const QPoint& barTop) {
    QScreen* screen = QGuiApplication::screenAt(barTop);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // QRect::right() is left + width - 1, hence the + 1 in the bounds below. On a screen 1920
    // wide, a popup 200 wide centred on 1900 would start at 1800 and is moved to 1720.
    QPoint at(globalX - width() / 2, barTop.y() - height() - 4);
    // Inside the screen, in full screen too: below the bar when there is no room above.
    at.setX(qBound(area.left(), at.x(), area.right() - width() + 1));
    // With the bar at 50 and a height of 120, the top would be at -74, so it goes to 70 instead.
    if (at.y() < area.top()) at.setY(qMin(barTop.y() + 20, area.bottom() - height() + 1));
    move(at);
    if (!isVisible()) show();
    raise();
}

void TSeekPreviewPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(20, 20, 20));
    p.setPen(QColor(90, 90, 90));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so it is
    // shrunk to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    int y = Margin;
    if (!m_frame.isNull()) {
        const QSize s = m_frame.deviceIndependentSize().toSize();
        p.drawImage(QRect(QPoint((width() - s.width()) / 2, y), s), m_frame);
        y += s.height();
    }
    p.setPen(Qt::white);
    p.drawText(QRect(0, y, width(), height() - y), Qt::AlignCenter, m_text);
}
