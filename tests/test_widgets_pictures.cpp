// The program's own pictures, drawn at build time: each button picture and the
// cover exist at 1x and 2x, and the HiDPI copies are really twice the pixels.
#include "widgets/pictures.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Pictures, EveryButtonPictureAtBothDensities) {
    const QStringList names = QDir(QStringLiteral(":/icons")).entryList({"*@2x.png"});
    ASSERT_GE(names.size(), 17);
    for (QString twice : names) {
        SCOPED_TRACE(twice.toStdString());
        const QString once = QStringLiteral(":/icons/") + twice.remove(QLatin1String("@2x"));
        const QPixmap small = pictures::load(once);
        ASSERT_FALSE(small.isNull());
        EXPECT_EQ(small.size(), QSize(17, 17));
        const QIcon icon = pictures::icon(once);
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(17, 17), QSize(34, 34)}));
    }
}

TEST(Pictures, TheCoverIsSharpOnAHiDpiScreen) {
    const QPixmap plain = pictures::cover(1.0);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.deviceIndependentSize().toSize(), QSize(640, 480));
    for (qreal dpr : {1.5, 2.0}) {
        const QPixmap hi = pictures::cover(dpr);
        EXPECT_EQ(hi.size(), QSize(1280, 960)); // device pixels
        EXPECT_EQ(hi.deviceIndependentSize().toSize(), QSize(640, 480));
    }
}

TEST(Pictures, ProgramIconAndMissingPicture) {
    EXPECT_GE(pictures::programIcon().availableSizes().size(), 3);
    EXPECT_TRUE(pictures::load(QStringLiteral(":/icons/none.png")).isNull());
    EXPECT_TRUE(pictures::icon(QStringLiteral(":/icons/none.png")).availableSizes().isEmpty());
}
