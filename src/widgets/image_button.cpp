#include "widgets/image_button.h"
#include "widgets/keyboard_reach.h"
#include "widgets/pictures.h"

#include <QPainter>

TImageButton::TImageButton(QWidget* parent, const QString& name, const QString& iconPath,
                           const QString& hint)
    : TPanel(parent, name), m_icon(pictures::icon(iconPath)) {
    setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    setButtonLook(true);
}

void TImageButton::paintEvent(QPaintEvent* e) {
    TPanel::paintEvent(e);
    QPainter p(this);
    const int side = qMin(width(), height()) - 4;
    QRect r((width() - side) / 2, (height() - side) / 2, side, side);
    m_icon.paint(&p, r, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (hasFocus()) widgets::paintFocusFrame(p, this); // over the picture
}
