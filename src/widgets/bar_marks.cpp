/*
 * Draws marks on a transparent child laid over a bar. The marks are kept as fractions and turned
 * into pixels at each paint, so a resize only has to copy the bar's new rectangle.
 */
#include "widgets/bar_marks.h"
#include <QCoreApplication>

#include <QEvent>
#include <QPainter>

TBarMarks::TBarMarks(QWidget* bar) : QWidget(bar) {
    setObjectName(QStringLiteral("BarMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(bar->rect());
    bar->installEventFilter(this); // follows the bar's size
    hide();
}

void TBarMarks::setMarks(const QList<double>& ticks, const QList<QPair<double, double>>& shaded) {
    // Unchanged marks cost no repaint, so this may be called often.
    if (ticks == m_ticks && shaded == m_shaded) return;
    m_ticks = ticks;
    m_shaded = shaded;
    setVisible(!m_ticks.isEmpty() || !m_shaded.isEmpty());
    raise(); // over the bar's fill
    update();
}

bool TBarMarks::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parent() && e->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(parent())->rect());
    // The bar must still handle its own events.
    return false;
}

void TBarMarks::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    for (const auto& r : m_shaded) {
        // At least one pixel wide: at width 200, 0.5 to 0.501 gives 100 to 101.
        const int x0 = int(r.first * w), x1 = qMax(x0 + 1, int(r.second * w));
        p.fillRect(QRect(x0, 0, x1 - x0, h), QColor(200, 40, 40, 140));
    }
    p.setPen(QColor(255, 255, 255, 200));
    for (double t : m_ticks) {
        // At width 200, a tick at 1.0 moves from 200 to 199 to stay visible.
        const int x = qBound(0, int(t * w), w - 1);
        p.drawLine(x, 0, x, h / 2);
    }
}
