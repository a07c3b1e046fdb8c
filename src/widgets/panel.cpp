#include "widgets/panel.h"

#include "widgets/keyboard_reach.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TPanel::TPanel(QWidget* parent, const QString& name) : QFrame(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setAutoFillBackground(true);
}

bool TPanel::isClickable() const {
    return receivers(SIGNAL(clicked())) > 0;
}

void TPanel::setCaption(const QString& c) {
    m_caption = c;
    update();
}

// The state words it translates are marked in texts/program_texts.h.
QString TPanel::shownCaption() const {
    return m_captionTranslated
               ? QCoreApplication::translate("TPanel", m_caption.toUtf8().constData())
               : m_caption;
}

void TPanel::setColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void TPanel::setFontColor(const QColor& c) {
    m_fontColor = c;
    update();
}

void TPanel::setButtonLook(bool on) {
    m_buttonLook = on;
    update();
}

double TPanel::contrastRatio(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TPanel::disabledCaptionColor(const QColor& background, const QColor& disabledText) {
    const QColor toward =
        contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white) ? Qt::black
                                                                                     : Qt::white;
    QColor c = disabledText;
    for (int step = 1; step <= 20 && contrastRatio(c, background) < 3.0; ++step) {
        const double t = step / 20.0;
        const QColor& d = disabledText;
        c = QColor::fromRgbF(float(d.redF() + (toward.redF() - d.redF()) * t),
                             float(d.greenF() + (toward.greenF() - d.greenF()) * t),
                             float(d.blueF() + (toward.blueF() - d.blueF()) * t));
    }
    return c;
}

void TPanel::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    if (m_buttonLook) {
        QColor light = palette().color(QPalette::Window).lighter(150);
        QColor dark = palette().color(QPalette::Window).darker(160);
        QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(m_down ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(m_down ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    if (!m_caption.isEmpty()) {
        p.setPen(isEnabled()
                     ? m_fontColor
                     : disabledCaptionColor(palette().color(QPalette::Window),
                                            palette().color(QPalette::Disabled, QPalette::Text)));
        p.drawText(rect().translated(m_down ? 1 : 0, m_down ? 1 : 0), Qt::AlignCenter,
                   shownCaption());
    }
    if (hasFocus()) widgets::paintFocusFrame(p, this);
}

void TPanel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && m_buttonLook) {
        m_down = true;
        update();
    }
    emit pressed(e);
    QFrame::mousePressEvent(e);
}

void TPanel::mouseReleaseEvent(QMouseEvent* e) {
    bool wasDown = m_down;
    m_down = false;
    update();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
        (wasDown || !m_buttonLook))
        emit clicked();
    QFrame::mouseReleaseEvent(e);
}

void TPanel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && isClickable() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        click();
        return;
    }
    QFrame::keyPressEvent(e);
}
