// Reads arbitrary bytes as floor geometry for the field build: a vertex
// count, that many positions (three floats each, any bit pattern), a
// mirrored flag and then 16-bit indices taken three or four at a time as
// polygons; every polygon is rasterised into the builder (indices outside
// the vertices end the mesh, as the mesh reader does), then the grid is
// built and linked. The scene's collision answers from a box of solid
// space, so that every probe result is reached.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/FieldMng.h"

namespace {

// Solid below z 0 in x 0..100: hits, classifications and any-hits.
class SolidCorner : public CollisionQuery {
public:
    bool SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, int) const override
    {
        return Hit(from, to, hit);
    }
    bool RayCast(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, std::span<const int32_t>,
                 int) const override
    {
        return Hit(from, to, hit);
    }
    bool AnyHit(const jrx::SVec3& from, const jrx::SVec3& to, int32_t, int) const override
    {
        SCollisionHit hit;
        return Hit(from, to, hit) && from.x < 50.0f;
    }
    int ClassifyPoint(const jrx::SVec3& p) const override { return Inside(p) ? 1 + int(p.y > 50.0f) * 2 : 0; }
    bool PickRay(float, float, jrx::SVec3&, jrx::SVec3&) const override { return false; }

private:
    static bool Inside(const jrx::SVec3& p) { return p.z < 0.0f && p.x >= 0.0f && p.x <= 100.0f; }
    static bool Hit(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit)
    {
        if (!Inside(to) && !Inside(from)) return false;
        hit.point = Inside(from) ? from : to;
        hit.surface = 0x4000;
        return true;
    }
};

template <typename T>
bool Take(const uint8_t*& data, size_t& size, T& out)
{
    if (size < sizeof(T)) return false;
    std::memcpy(&out, data, sizeof(T));
    data += sizeof(T), size -= sizeof(T);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t vertexCount = 0, flags = 0;
    if (!Take(data, size, vertexCount) || !Take(data, size, flags)) return 0;
    std::vector<jrx::SVec3> vertices(vertexCount);
    for (jrx::SVec3& v : vertices)
        if (!Take(data, size, v.x) || !Take(data, size, v.y) || !Take(data, size, v.z)) return 0;
    SolidCorner scene;
    FieldInfoBuilder builder(scene);
    jrx::SAABox3 clip;
    clip.Set({-2000, -2000, -2000}, {2000, 2000, 2000});
    const size_t corners = flags & 1 ? 4 : 3;
    jrx::SVec3 polygon[4];
    const auto readPolygon = [&] {
        for (size_t k = 0; k < corners; ++k) {
            uint16_t index = 0;
            if (!Take(data, size, index) || index >= vertices.size()) return false;
            polygon[k] = vertices[index];
        }
        return true;
    };
    while (readPolygon())
        builder.RasterisePolygon(std::span<const jrx::SVec3>(polygon, corners), flags & 2, flags, clip, flags & 3,
                                 nullptr);
    FieldMng grid;
    grid.Build(scene, builder);
    std::vector<Field*> changed;
    const float box[6] = {100, 100, 100, -100, -100, -100};
    grid.UpdateInBox(scene, box, changed);
    grid.RecomputeRecorded(scene);
    return 0;
}
