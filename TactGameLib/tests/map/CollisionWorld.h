#pragma once
// A collision world of boxes and triangles for tests of code that asks the
// battle scene's collision queries: segments hit the nearest face (ray
// casts pass through the faces of the classes they list), boxes are solids
// of a kind, and the pick ray runs from a fixed eye through a
// screen that maps (x, y) in 0..1 to a square on the ground.
#include <vector>

#include "TactGameLib/map/CollisionQuery.h"

namespace maptest {

class CollisionWorld : public CollisionQuery {
public:
    // The class of a face that every ray meets: none of the rays' lists of
    // classes to see through names it.
    static constexpr int32_t kPlainSurface = 0x40;
    struct STriangle {
        jrx::SVec3 a, b, c;
        int32_t surface = kPlainSurface;
        int32_t nodeId = 1;
    };
    struct SBox {
        jrx::SVec3 max, min;
        int32_t surface = kPlainSurface;
        int32_t nodeId = 2;
        int kind = 0;
    };

    // A ground square z = height over [min, max] in x and y, as two triangles.
    void AddGround(float minX, float minY, float maxX, float maxY, float height, int32_t surface = kPlainSurface);

    bool SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, int mode) const override;
    bool RayCast(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, std::span<const int32_t> classes,
                 int mode) const override;
    bool AnyHit(const jrx::SVec3& from, const jrx::SVec3& to, int32_t mask, int mode) const override;
    int ClassifyPoint(const jrx::SVec3& point) const override;
    bool PickRay(float screenX, float screenY, jrx::SVec3& start, jrx::SVec3& end) const override;

    std::vector<STriangle> triangles;
    std::vector<SBox> boxes;
    jrx::SVec3 eye{0.0f, 0.0f, 1000.0f};
    float screenSize = 500.0f;  // the screen covers [0, size] x [0, size] on z = 0
    bool hasCamera = true;

private:
    // The nearest hit along from..to of a face whose surface `accept` takes.
    template <class Accept>
    bool Nearest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, Accept accept) const;
};

}  // namespace maptest
