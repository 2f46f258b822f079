#include <gtest/gtest.h>

#include <cmath>

#include "StratGameLib/geography/GeoPoint.h"
#include "tvk/object/RandomLcg.h"

namespace {

constexpr float kPi = 3.14159265f;

TEST(GeoPoint, DistancesOnTheSphere)
{
    const struct {
        CGeoPoint a;
        CGeoPoint b;
        float degrees;
    } cases[] = {
        {{0, 0}, {90, 0}, 90.0f},   {{0, 90}, {37, 0}, 90.0f},    {{12, -33}, {12, -33}, 0.0f},
        {{0, 0}, {180, 0}, 180.0f}, {{-170, 0}, {170, 0}, 20.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.a.GetDistanceOnSphere(c.b), c.degrees, 1e-3f) << c.degrees;
}

TEST(GeoPoint, OffsetsWrapTheLongitudeAndClampTheLattitude)
{
    const struct {
        CGeoPoint start;
        float dlon, dlat;
        CGeoPoint expected;
    } cases[] = {
        {{170, 80}, 20, 20, {-170, 90}},
        {{0, 0}, -400, -200, {-40, -90}},
    };
    for (const auto& c : cases) {
        CGeoPoint p = c.start;
        p.Offset(c.dlon, c.dlat);
        EXPECT_NEAR(p.longitude, c.expected.longitude, 1e-4f);
        EXPECT_NEAR(p.lattitude, c.expected.lattitude, 1e-4f);
    }
    const CGeoPoint shortWay = CGeoPoint(170, 0).GetOffsetTo({-170, 0});
    EXPECT_FLOAT_EQ(shortWay.longitude, 20.0f) << "not -340";
}

TEST(GeoPoint, SphericalFormAndSameness)
{
    CGeoPoint p;
    p.SetFromSVecSf3({1.0f, 3.0f * kPi / 2.0f, kPi / 2.0f});
    EXPECT_NEAR(p.longitude, -90.0f, 1e-3f);
    EXPECT_NEAR(p.lattitude, 0.0f, 1e-3f);

    EXPECT_TRUE(CGeoPoint(10, 20).IsSamePoint(10, 20, 0.0f));
    EXPECT_FALSE(CGeoPoint(10, 20).IsSamePoint(10, 20.0001f, 0.0f));
    EXPECT_FALSE(CGeoPoint(-180, 0).IsSamePoint(180, 0, 0.5f)) << "no wrap at the date line";
}

TEST(GeoPoint, MovingOnAGreatCircle)
{
    const CGeoPoint start(0, 0);
    const CGeoPoint target(90, 0);
    jrx::SVec3 axis;
    GetGreatCircleAxis(start, target, axis);
    CGeoPoint result;
    float heading = 123.0f;
    // Half way: still on the way, heading east.
    EXPECT_TRUE(MoveOnGreatCircle(axis, start, kPi / 4.0f, 1, target, result, heading));
    EXPECT_NEAR(result.longitude, 45.0f, 1e-3f);
    EXPECT_NEAR(heading, 0.0f, 1e-2f);
    // A step that ends farther from the target than the start clamps to it.
    EXPECT_FALSE(MoveOnGreatCircle(axis, start, kPi / 4.0f, 6, target, result, heading));
    EXPECT_EQ(result, target);

    // From the pole east is undefined (the zero vector): the heading becomes 90.
    const CGeoPoint pole(0, 90);
    GetGreatCircleAxis(pole, start, axis);
    heading = 0.0f;
    MoveOnGreatCircle(axis, pole, 0.1f, 1, start, result, heading);
    EXPECT_NEAR(heading, 90.0f, 1e-2f);
    // A start on the axis does not move: the heading is left alone.
    heading = 42.0f;
    MoveOnGreatCircle({0.0f, 0.0f, 1.0f}, pole, 0.1f, 1, start, result, heading);
    EXPECT_EQ(heading, 42.0f);
}

TEST(GeoPoint, ArcsCrossOnlyWhereTheyMeet)
{
    const struct {
        const char* name;
        SGeoArc a;
        SGeoArc b;
        bool cross;
    } cases[] = {
        {"meridian and equator", {{0, -10}, {0, 10}}, {{-10, 0}, {10, 0}}, true},
        {"one great circle", {{-10, 0}, {0, 0}}, {{-5, 0}, {10, 0}}, false},
        {"apart", {{0, -10}, {0, 10}}, {{20, 0}, {30, 0}}, false},
        {"beyond the end", {{0, 5}, {0, 10}}, {{-10, 0}, {10, 0}}, false},
        {"across the date line", {{175, -5}, {-175, 5}}, {{175, 5}, {-175, -5}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(DoArcsCross(c.a, c.b), c.cross) << c.name;
    CGeoPoint mid;
    GetMidPoint({0, 0}, {90, 0}, mid);
    EXPECT_NEAR(mid.longitude, 45.0f, 1e-3f);
    EXPECT_TRUE(IsOnArc({{0, 0}, {90, 0}}, mid));
}

// The quick test may only answer "apart" for arcs that do not meet; arcs
// near each other and through one point are the cases that matter. (Arcs
// far shorter than a degree are below what the full computation, at radius
// 100000 in single precision, can tell apart.)
TEST(GeoPoint, ArcsFoundApartNeverMeet)
{
    tvk::CRandomLcg random(7);
    const auto coordinate = [&random](float range) {
        return (static_cast<float>(random.Next()) / tvk::CRandomLcg::kMax - 0.5f) * range;
    };
    int apart = 0;
    for (int i = 0; i < 20000; ++i) {
        const CGeoPoint centre(coordinate(340.0f), coordinate(160.0f));
        const float size = i % 2 ? 20.0f : 1.0f;
        SGeoArc a{centre, centre};
        SGeoArc b{centre, centre};
        a.start.Offset(coordinate(size), coordinate(size));
        a.end.Offset(coordinate(size), coordinate(size));
        b.start.Offset(coordinate(size), coordinate(size));
        if (i % 3) b.end.Offset(coordinate(size), coordinate(size));
        if (!AreArcsApart(a, b)) continue;
        ++apart;
        ASSERT_FALSE(DoGreatCirclesMeetOnArcs(a, b)) << i;
    }
    EXPECT_GT(apart, 1000);
}

}  // namespace
