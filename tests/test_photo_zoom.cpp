// The zoom arithmetic of the viewer: steps around a point, the 1:1 toggle,
// panning held at the picture's edges, placement and the decode size.
#include "photo/viewer/zoom.h"

#include <gtest/gtest.h>

namespace zoom = photo::zoom;

namespace {
const QSize Wide(400, 200); // fits a 200 x 200 area at 0.5, centred 50 from the top
const QSize Area(200, 200);

// The picture point under an area point.
QPointF under(const zoom::View& v, QPointF at, QSize picture, QSize area) {
    const double s = zoom::scaleOf(v, picture, area);
    const QPointF corner = v.fitted ? QPointF((area.width() - picture.width() * s) / 2,
                                              (area.height() - picture.height() * s) / 2)
                                    : v.corner;
    return (at - corner) / s;
}
} // namespace

TEST(PhotoZoom, StepsKeepThePointUnderTheAnchorWhileThePictureCoversTheArea) {
    struct Case {
        QPointF anchor;
        int steps;
    } cases[] = {{{100, 100}, 1}, {{80, 110}, 3}, {{120, 90}, 6}, {{100, 100}, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const zoom::View v = zoom::zoomBy({}, c.steps, c.anchor, Wide, Area);
        ASSERT_FALSE(v.fitted);
        EXPECT_NEAR(v.scale, 0.5 * std::pow(zoom::StepFactor, c.steps), 1e-9);
        const QPointF before = under({}, c.anchor, Wide, Area);
        const QPointF after = under(v, c.anchor, Wide, Area);
        // Along x the picture is wider than the area and the anchor point
        // stays; along y it stays too once the picture is taller than the area.
        EXPECT_NEAR(after.x(), before.x(), 1e-6);
        if (Wide.height() * v.scale >= Area.height())
            EXPECT_NEAR(after.y(), before.y(), 1e-6);
        else
            EXPECT_NEAR(v.corner.y(), (Area.height() - Wide.height() * v.scale) / 2, 1e-9);
    }
    // At the picture's corner the hold wins: the corner stays in the area's.
    EXPECT_EQ(zoom::zoomBy({}, 4, {0, 50}, Wide, Area).corner, QPointF(0, 0));
}

TEST(PhotoZoom, OutToTheFittedScaleIsFittedAndInStopsAtTheLargestScale) {
    const zoom::View in = zoom::zoomBy({}, 2, {100, 100}, Wide, Area);
    EXPECT_FALSE(in.fitted);
    EXPECT_TRUE(zoom::zoomBy(in, -2, {100, 100}, Wide, Area).fitted);
    EXPECT_TRUE(zoom::zoomBy(in, -5, {100, 100}, Wide, Area).fitted);
    EXPECT_TRUE(zoom::zoomBy({}, -1, {100, 100}, Wide, Area).fitted);
    EXPECT_EQ(zoom::zoomBy({}, 100, {100, 100}, Wide, Area).scale, zoom::MaxScale);
    // Nothing to zoom without a picture or an area.
    EXPECT_TRUE(zoom::zoomBy({}, 1, {0, 0}, QSize(), Area).fitted);
    EXPECT_TRUE(zoom::zoomBy({}, 1, {0, 0}, Wide, QSize(0, 0)).fitted);
}

TEST(PhotoZoom, ActualSizeTogglesWithFitted) {
    const zoom::View one = zoom::toggleActual({}, Wide, Area);
    EXPECT_EQ(one, (zoom::View{false, 1, {-100, -0}}));
    EXPECT_TRUE(zoom::toggleActual(one, Wide, Area).fitted);
    // A picture smaller than the area is fitted larger; 1:1 shows it at its
    // own size, centred.
    const zoom::View small = zoom::toggleActual({}, QSize(50, 20), Area);
    EXPECT_EQ(small, (zoom::View{false, 1, {75, 90}}));
    EXPECT_TRUE(zoom::toggleActual(small, QSize(50, 20), Area).fitted);
}

TEST(PhotoZoom, PanningStopsAtTheEdgesAndCentresAShortSide) {
    const zoom::View one = zoom::toggleActual({}, Wide, Area); // 400 x 200 at 1:1
    struct Case {
        QPointF delta;
        QPointF corner;
    } cases[] = {
        {{30, 0}, {-70, 0}},
        {{500, 0}, {0, 0}},
        {{-500, 0}, {-200, 0}},
        {{-30, 40}, {-130, 0}}, // the height fills the area exactly: it stays put
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta.x());
        EXPECT_EQ(zoom::panBy(one, c.delta, Wide, Area).corner, c.corner);
    }
    // A fitted view does not pan.
    EXPECT_EQ(zoom::panBy({}, {30, 30}, Wide, Area), zoom::View{});
    // A narrower area after a resize holds the view again.
    EXPECT_EQ(zoom::held({false, 1, {0, 0}}, Wide, QSize(100, 300)).corner, QPointF(0, 50));
}

TEST(PhotoZoom, PlacementGivesTheVisiblePartOfThePicture) {
    // At 2x, corner (-100, -50): the area shows picture pixels 50..150 x 25..125.
    const zoom::Placement p = zoom::place({false, 2, {-100, -50}}, Wide, Area);
    EXPECT_EQ(p.target, QRect(0, 0, 200, 200));
    EXPECT_EQ(p.source, QRectF(50, 25, 100, 100));
    // A picture smaller than the area covers only its own part of it.
    const zoom::Placement q = zoom::place({false, 1, {75, 90}}, QSize(50, 20), Area);
    EXPECT_EQ(q.target, QRect(75, 90, 50, 20));
    EXPECT_EQ(q.source, QRectF(0, 0, 50, 20));
    EXPECT_TRUE(zoom::place({}, Wide, Area).target.isEmpty());
}

TEST(PhotoZoom, DecodeSizeSteps) {
    const QSize p(4000, 3000);
    const std::pair<double, QSize> cases[] = {
        {0.05, {500, 375}},  {0.125, {500, 375}},  {0.2, {1000, 750}},
        {0.4, {2000, 1500}}, {0.75, {4000, 3000}}, {3, {4000, 3000}},
    };
    for (const auto& [k, want] : cases)
        EXPECT_EQ(zoom::decodeSize(p, k), want) << k;
    EXPECT_EQ(zoom::decodeSize(QSize(5, 3), 0.1), QSize(1, 1));
}
