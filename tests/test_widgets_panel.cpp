// The caption panel: a disabled caption stays readable on its button colour.
#include "widgets/panel.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

TEST(PanelCaption, ContrastRatio) {
    EXPECT_NEAR(TPanel::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(TPanel::contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    // The desktop's disabled grey on the viewer's button cyan: unreadable.
    EXPECT_LT(TPanel::contrastRatio(QColor(0xBE, 0xBE, 0xBE), QColor(0, 240, 240)), 1.5);
}

TEST(PanelCaption, DisabledCaptionStandsOutAtLeastThreeToOne) {
    const QColor grey(0xBE, 0xBE, 0xBE);
    const QColor backgrounds[] = {QColor(0, 240, 240), QColor(0, 255, 255), QColor(24, 167, 153),
                                  QColor(2, 55, 68),   Qt::white,           Qt::black};
    for (const QColor& bg : backgrounds) {
        SCOPED_TRACE(bg.name().toStdString());
        const QColor c = TPanel::disabledCaptionColor(bg, grey);
        EXPECT_GE(TPanel::contrastRatio(c, bg), 3.0);
    }
    // A colour that already stands out is kept.
    EXPECT_EQ(TPanel::disabledCaptionColor(Qt::white, QColor(90, 90, 90)), QColor(90, 90, 90));
}

TEST(PanelCaption, DisabledButtonPaintsTheReadableColour) {
    TPanel p(nullptr, "Panel3");
    p.setCaption("Forward");
    p.setColor(QColor(0, 240, 240));
    p.setButtonLook(true);
    QPalette pal = p.palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0xBE, 0xBE, 0xBE));
    p.setPalette(pal);
    p.resize(80, 25);
    p.setEnabled(false);
    const QImage img = p.grab().toImage();
    // The caption's darkest pixel is the caption colour (anti-aliasing only lightens it).
    double best = 1.0;
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            best = std::max(best, TPanel::contrastRatio(img.pixelColor(x, y), QColor(0, 240, 240)));
    EXPECT_GE(best, 3.0);
}
