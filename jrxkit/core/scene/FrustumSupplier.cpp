/*
 * Carries corners of the visible volume back through the inverse matrices and builds the eye, the
 * viewing basis and the planes from them. The result is a snapshot: it stays as it is until
 * UpdateFrustum runs again, so that call has to follow a change of the host's matrices. Load, Save
 * and Apply do nothing here.
 */
#include "jrxkit/core/scene/FrustumSupplier.h"

#include <cmath>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/CameraHost.h"

namespace jrx {

namespace {

SVec3 Unproject(const SMat4_4& m, float x, float y, float z) { return m.TransformPoint({x, y, z}); }

// Unit normal of `a` x `b` and the offset that puts `point` on the plane.
SFrustumPlane PlaneThrough(const SVec3& a, const SVec3& b, const SVec3& point)
{
    // Swapping `a` and `b` flips the normal, so the argument order picks the side it faces.
    // Parallel edges give a zero normal and offset instead of a division by zero.
    SVec3 normal = a.Cross(b);
    const float length = normal.Length();
    if (length > 0.0f) normal = normal / length;
    return {normal, -normal.Dot(point)};
}

SVec3 Unit(const SVec3& v)
{
    const float length = v.Length();
    return length > 0.0f ? v / length : v;
}

}  // namespace

FrustumSupplier::FrustumSupplier() : frustum{}
{
    projection.SetIdentity();
    modelView.SetIdentity();
}

FrustumSupplier::~FrustumSupplier() = default;

int FrustumSupplier::Load(CLoadStream&) { return 0; }

int FrustumSupplier::Save(CSaveStream&) { return 0; }

void FrustumSupplier::Apply() {}

void FrustumSupplier::UpdateFrustum()
{
    CameraHost& host = CameraHost::Get();
    float n = 0.0f, f = 1.0f;
    host.GetDepthRange(n, f);
    host.GetModelView(modelView);
    host.GetProjection(projection);

    SMat4_4 inverseView, inverseProjection, m;
    modelView.Inverse(inverseView);
    projection.Inverse(inverseProjection);
    // `m` undoes the projection first and the model-view second.
    inverseView.PreMultiplyTo(inverseProjection, m);
    frustum.eye = inverseView.GetTranslation();

    // The normalized depths that the host's range maps to window depths 0 and 1. The usual range 0
    // to 1 gives -1 and 1; `n` and `f` must differ.
    const float zn = -(n + f) / (f - n);
    const float zf = (2.0f - (n + f)) / (f - n);
    // In the names, the first digit is x and the second y, 0 for -1 and 1 for +1; `c` is the
    // centre.
    const SVec3 nc = Unproject(m, 0, 0, zn), n00 = Unproject(m, -1, -1, zn), n01 = Unproject(m, -1, 1, zn),
                n10 = Unproject(m, 1, -1, zn);
    const SVec3 fc = Unproject(m, 0, 0, zf), f00 = Unproject(m, -1, -1, zf), f01 = Unproject(m, -1, 1, zf),
                f10 = Unproject(m, 1, -1, zf);

    // With the usual right-handed perspective the edge orders below make all six normals point
    // into the volume.
    frustum.planes[0] = PlaneThrough(f00 - n00, n01 - n00, n00);  // left
    frustum.planes[1] = PlaneThrough(f10 - n10, n00 - n01, n10);  // right
    frustum.planes[2] = PlaneThrough(f00 - n00, n00 - n10, n00);  // bottom
    frustum.planes[3] = PlaneThrough(f01 - n01, n10 - n00, n01);  // top
    frustum.planes[4] = PlaneThrough(n00 - n01, n00 - n10, n00);  // near
    frustum.planes[5] = PlaneThrough(f00 - f01, f10 - f00, f00);  // far
    for (int i = 0; i < 6; ++i) {
        const SVec3& normal = frustum.planes[i].normal;
        // The dot product of a box's half extents with these gives its reach along the normal.
        frustum.absNormals[i] = {std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z)};
    }

    frustum.halfWidth = (n00 - n10).Length() * 0.5f;
    frustum.left = Unit(n00 - n10);
    frustum.halfHeight = (n00 - n01).Length() * 0.5f;
    frustum.down = Unit(n00 - n01);
    frustum.nearDist = (nc - frustum.eye).Length();
    // Aims at the centre of the near rectangle, which for an off-centre projection is not the view
    // axis.
    frustum.dir = Unit(nc - frustum.eye);
    frustum.farDist = (fc - frustum.eye).Length();
    // Requires a nearDist above 0.
    frustum.farNearRatio = frustum.farDist / frustum.nearDist;
    frustum.farWidthTerm = -2.0f * frustum.farDist * frustum.halfWidth;
    frustum.farHeightTerm = -2.0f * frustum.farDist * frustum.halfHeight;
}

CMemoryStats& FrustumSupplier::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(FrustumSupplier) + fileName.GetLength()), "FrustumSupplier");
    return stats;
}

}  // namespace jrx
