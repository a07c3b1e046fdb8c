#pragma once
// An image button of the control panel: an icon on a panel, a hint as its
// tooltip, a lowered bevel while pressed. Disabled buttons are the program's
// record of which commands are allowed at the moment.

#include "widgets/panel.h"

#include <QIcon>

class TImageButton : public TPanel {
    Q_OBJECT
public:
    // iconPath names the 1x picture; a "@2x" file beside it is used on HiDPI screens.
    TImageButton(QWidget* parent, const QString& name, const QString& iconPath,
                 const QString& hint);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QIcon m_icon;
};
