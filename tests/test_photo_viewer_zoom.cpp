// Zoom and pan in the real viewer (offscreen) on a picture made at test time
// whose every pixel tells where it lies.
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "support/photo_request.h"
#include "support/viewer_test.h"
#include "widgets/panel.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace zoom = photo::zoom;

namespace {
const QSize Big(1600, 1200); // larger than what the viewer decodes for its 1280 x 1024 screen

// Red and green count x and y (mod 256); blue their hundreds of pixels.
QColor patternAt(int x, int y) {
    return QColor(x % 256, y % 256, (x / 256) * 16 + y / 256);
}

QString patterned(const QString& path, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixelColor(x, y, patternAt(x, y));
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
}

class ViewerZoom : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        patterned(d + "/a.png", Big);
        patterned(d + "/b.png", QSize(300, 200));
        openPicture(d + "/a.png");
        ASSERT_EQ(Photo().PhotoIndex, 0);
    }
    QSize area() const { return v->Panel13->size(); }
    // The picture point shown at an area point of the zoomed view.
    QPointF under(QPointF at) const { return (at - v->view().corner) / v->view().scale; }
    // The shown pixel at an area point is the picture's pixel there.
    void expectShows(QPoint at) const {
        const QImage shown = v->Image1->picture();
        const QPoint inImage = at - v->Image1->pos();
        ASSERT_TRUE(shown.rect().contains(inImage));
        const QPointF p = under(QPointF(at) + QPointF(0.5, 0.5));
        const QColor want = patternAt(int(p.x()), int(p.y()));
        const QColor got = shown.pixelColor(inImage);
        EXPECT_NEAR(got.red(), want.red(), 2) << at.x() << "," << at.y();
        EXPECT_NEAR(got.green(), want.green(), 2) << at.x() << "," << at.y();
        EXPECT_EQ(got.blue(), want.blue()) << at.x() << "," << at.y();
    }
    void wheel(QPoint at, int delta, Qt::KeyboardModifiers mods) {
        const QPointF global = v->Panel13->mapToGlobal(QPointF(at));
        QWheelEvent e(QPointF(at), global, {}, QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->Panel13, &e);
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPointF local = v->Image1->mapFrom(v->Panel13, QPointF(at));
        QMouseEvent e(type, local, v->Panel13->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      {});
        QApplication::sendEvent(v->Image1, &e);
    }
};
} // namespace

TEST_F(ViewerZoom, ActualSizeIsDecodedFromThePictureNotEnlarged) {
    EXPECT_TRUE(v->view().fitted);
    EXPECT_LT(v->Image1->picture().width(), 1280);
    QTest::keyClick(v, Qt::Key_0);
    ASSERT_FALSE(v->view().fitted);
    EXPECT_EQ(v->view().scale, 1);
    EXPECT_EQ(v->detail().size(), Big); // the screen-sized decode is 1280 wide
    EXPECT_EQ(v->Image1->geometry(), QRect(QPoint(0, 0), area()));
    for (QPoint at : {QPoint(0, 0), QPoint(area().width() / 2, area().height() / 2),
                      QPoint(area().width() - 1, area().height() - 1)})
        expectShows(at);
    // 0 again: fitted, as without zoom.
    QTest::keyClick(v, Qt::Key_0);
    EXPECT_TRUE(v->view().fitted);
    EXPECT_TRUE(v->detail().isNull());
    EXPECT_EQ(v->Image1->size(), QSize(Big * (double(area().height()) / Big.height())));
}

TEST_F(ViewerZoom, TheWheelWithCtrlZoomsAroundThePointer) {
    const QPoint middle(area().width() / 2, area().height() / 2);
    wheel(middle, 120, Qt::NoModifier); // without Ctrl the wheel does not zoom
    EXPECT_TRUE(v->view().fitted);
    // The picture point under the pointer while fitted.
    const double fit = zoom::fitScale(Big, area());
    const QPointF corner((area().width() - Big.width() * fit) / 2,
                         (area().height() - Big.height() * fit) / 2);
    const QPointF point = (QPointF(middle) - corner) / fit;
    for (int i = 1; i <= 3; ++i) {
        wheel(middle, 120, Qt::ControlModifier);
        ASSERT_FALSE(v->view().fitted);
        EXPECT_NEAR(v->view().scale, fit * std::pow(zoom::StepFactor, i), 1e-9);
        EXPECT_NEAR(under(middle).x(), point.x(), 1e-6);
        EXPECT_NEAR(under(middle).y(), point.y(), 1e-6);
    }
    // Beyond half of the picture's pixels a shown pixel needs the whole
    // picture, more than the screen-sized decode holds.
    EXPECT_EQ(v->detail().size(), Big);
    expectShows(middle);
    // Elsewhere the pointer's point stays too.
    const QPoint at(200, 150);
    const QPointF there = under(at);
    for (int i = 0; i < 3; ++i)
        wheel(at, 120, Qt::ControlModifier);
    EXPECT_NEAR(under(at).x(), there.x(), 1e-6);
    EXPECT_NEAR(under(at).y(), there.y(), 1e-6);
    expectShows(at);
    // Half notches add up; the keys zoom out down to fitted.
    wheel(at, -60, Qt::ControlModifier);
    EXPECT_NEAR(v->view().scale, fit * std::pow(zoom::StepFactor, 6), 1e-9);
    wheel(at, -60, Qt::ControlModifier);
    EXPECT_NEAR(v->view().scale, fit * std::pow(zoom::StepFactor, 5), 1e-9);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(v, Qt::Key_Minus);
    EXPECT_TRUE(v->view().fitted);
    EXPECT_TRUE(v->detail().isNull());
    QTest::keyClick(v, Qt::Key_Plus);
    EXPECT_FALSE(v->view().fitted);
}

TEST_F(ViewerZoom, DraggingAndTheKeysPanWithinThePicture) {
    QTest::keyClick(v, Qt::Key_0);
    const QPointF start = v->view().corner;
    mouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {250, 170}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {200, 150}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {200, 150}, Qt::NoButton);
    EXPECT_EQ(v->view().corner, start + QPointF(-100, -50));
    expectShows({10, 10});
    // A move without the button held does nothing.
    mouse(QEvent::MouseMove, {100, 100}, Qt::NoButton);
    EXPECT_EQ(v->view().corner, start + QPointF(-100, -50));
    // Each key moves an eighth of the area, and the view stops at the edges.
    const QPointF before = v->view().corner;
    QTest::keyClick(v, Qt::Key_A);
    EXPECT_EQ(v->view().corner, before + QPointF(area().width() / 8.0, 0));
    QTest::keyClick(v, Qt::Key_S);
    EXPECT_EQ(v->view().corner, before + QPointF(area().width() / 8.0, -area().height() / 8.0));
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(v, Qt::Key_A);
        QTest::keyClick(v, Qt::Key_W);
    }
    EXPECT_EQ(v->view().corner, QPointF(0, 0));
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(v, Qt::Key_D);
        QTest::keyClick(v, Qt::Key_S);
    }
    EXPECT_EQ(v->view().corner,
              QPointF(area().width() - Big.width(), area().height() - Big.height()));
    expectShows({area().width() - 1, area().height() - 1});
}

TEST_F(ViewerZoom, MenuItemsZoomAndAStepReturnsToFitted) {
    const QList<QAction*> items = v->ZoomMenu->actions();
    ASSERT_EQ(items.size(), 7);
    EXPECT_TRUE(v->ZoomMenu->isEnabled());
    v->zmIn->trigger();
    EXPECT_FALSE(v->view().fitted);
    v->zmActual->trigger();
    EXPECT_EQ(v->view().scale, 1);
    const QPointF c = v->view().corner;
    v->zmLeft->trigger();
    EXPECT_GT(v->view().corner.x(), c.x());
    v->zmDown->trigger();
    EXPECT_LT(v->view().corner.y(), c.y());
    // A resize keeps the zoom, held in the new area.
    v->resize(900, 600);
    QTRY_COMPARE(v->Panel13->size(), QSize(900, 600 - 44));
    QTRY_VERIFY(!v->Timer2->isActive());
    EXPECT_EQ(v->view().scale, 1);
    expectShows({450, 250});
    // The specified keys keep their meaning: the arrow steps on, and the next
    // picture shows fitted.
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(Photo().PhotoIndex, 1);
    EXPECT_TRUE(v->view().fitted);
    EXPECT_TRUE(v->detail().isNull());
    EXPECT_EQ(v->Image1->size(), QSize(834, 556));
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(Photo().PhotoIndex, 0);
    EXPECT_TRUE(v->view().fitted);
}
