/*
 * Sweeps a cross-section along great-circle arcs to make ribbon meshes, then joins the pieces and
 * wraps them in models. Each arc is built ring by ring, its end rings turned halfway towards the
 * neighbouring arcs so that consecutive pieces meet. The running texture length lives in a
 * file-level variable shared by all arcs, so pieces have to be built in their order along the
 * course. Meshes and models are reference-counted by their managers, and the holding functions
 * turn one such reference into a shared pointer.
 */
#include "StratGameLib/globe/GlobeRibbon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

// One segment per 2 degrees of arc: radians x 90 / pi / ... = radians x 28.64789.
constexpr float kSegmentsPerRadian = 28.64789f;
constexpr int kVertexFloats = 10;
const int32_t kRibbonFormat[jrx::kVertexComponents] = {3, 4, 3, 0, 0, 0, 0};

float ribbonLength = 0.0f;

// At 0.05 u per unit of length, u grows by 1 every 20 units; the aqueduct's 0.015 needs about 67.
const RibbonProfile kBorderProfile = {
    {0.5f, 0.1f, 1, 0, 0, 0.0f, 0.0f, 0, 0.05f},   {0.5f, 0.3f, 1, 0, 0, 0.2f, 1.0f, 0, 0.05f},
    {0.1f, 10.1f, 1, 0, 0, 0.5f, 0.0f, 0, 0.05f},  {0.5f, 0.3f, 1, 0, 0, 0.15f, 1.0f, 0, 0.05f},
    {0.7f, 0.25f, 1, 0, 0, 0.15f, 1.5f, 0, 0.05f}, {0.9f, 0.2f, 1, 0, 0, 0.15f, 1.0f, 0, 0.05f},
    {2.2f, 0.1f, 1, 0, 0, 0.0f, 0.0f, 0, 0.05f},
};

// Reversing the order along with the sign keeps the border's points running towards larger
// `across`, now from -2.2 to -0.5 instead of 0.5 to 2.2, so the triangles keep their winding.
RibbonProfile Mirrored(const RibbonProfile& profile)
{
    RibbonProfile mirrored(profile.rbegin(), profile.rend());
    for (SRibbonProfilePoint& point : mirrored) point.across = -point.across;
    return mirrored;
}

// Has to stay below kBorderProfile: these objects are initialised in order of definition, and this
// one copies the other at start-up.
const RibbonProfile kMirroredBorderProfile = Mirrored(kBorderProfile);

const RibbonProfile kAqueductProfile = {
    {-0.5f, 0.1f, 1, 0, 0, 0.0f, 0.0f, 1, 0.015f},
    {-0.25f, 0.3f, 1, 0, 0, 0.0025f, 1.0f, 1, 0.015f},
    {0.25f, 0.3f, 1, 0, 0, 0.0075f, 1.0f, 1, 0.015f},
    {0.5f, 0.1f, 1, 0, 0, 0.01f, 0.0f, 1, 0.015f},
};

const RibbonProfile kNoProfile;

// The unit vector of `v`; a zero vector stays zero.
jrx::SVec3 Normalised(const jrx::SVec3& v)
{
    const float length = v.Length();
    return length > 0.0f ? v / length : v;
}

// The side direction of a ring that joins two arcs: halfway between the two
// arcs' axes, so both arcs end on the same mitred ring.
jrx::SVec3 MitredSide(const jrx::SVec3& neighbourAxis, const jrx::SVec3& axis)
{
    // Both axes have unit length, so their sum halves the angle: (1, 0, 0) and (0, 1, 0) give
    // about (0.71, 0.71, 0). Without a neighbour its axis is zero and the result is simply `axis`.
    return Normalised(Normalised(neighbourAxis) + axis);
}

void AddRing(jrx::MeshBase& mesh, const RibbonProfile& profile, const jrx::SVec3& up, const jrx::SVec3& side,
             float radius, float capScale)
{
    for (const SRibbonProfilePoint& point : profile) {
        const jrx::SVec3 position = point.across * side + (radius + point.height) * up;
        const jrx::SVec3 normal = Normalised(point.normalAcross * side + point.normalUp * up);
        const float vertex[kVertexFloats] = {position.x, position.y,
                                             position.z, ribbonLength * point.uPerLength + point.uOffset,
                                             point.v,    capScale * point.w,
                                             point.q,    normal.x,
                                             normal.y,   normal.z};
        mesh.AddVertex(vertex);
    }
}

// Two triangles between each new vertex of ring `ring` (from its second on)
// and its neighbours on the ring before.
void AddRingTriangles(std::vector<uint32_t>& indices, int ring, int pointCount)
{
    const uint32_t k = uint32_t(pointCount);
    // With 7 points, ring 1 and j = 1 give i = 8 and the triangles 8, 0, 7 and 8, 1, 0.
    for (int j = 1; j < pointCount; ++j) {
        const uint32_t i = uint32_t(ring * pointCount + j);
        indices.insert(indices.end(), {i, i - k - 1, i - 1, i, i - k, i - k - 1});
    }
}

}  // namespace

const RibbonProfile& GetRibbonProfile(const SRibbonStyle& style)
{
    switch (style.kind) {
    case SRibbonStyle::kBorderRibbon: return style.side == 1 ? kBorderProfile : kMirroredBorderProfile;
    case SRibbonStyle::kAqueductRibbon: return kAqueductProfile;
    default: return kNoProfile;
    }
}

void BuildRibbon(const SRibbonStyle& style, jrx::MeshBase*& out, const CGeoPoint& start, const CGeoPoint& end,
                 float radius, const std::list<CGeoPoint>& previous, const std::list<CGeoPoint>& next,
                 float startCapScale, float endCapScale, float startLength)
{
    const RibbonProfile& profile = GetRibbonProfile(style);
    // An unknown kind leaves the running length alone too, as `startLength` is only applied in
    // BuildRibbonArc.
    if (profile.empty()) return;
    BuildRibbonArc(profile, out, start, end, previous.empty() ? nullptr : &previous.front(),
                   next.empty() ? nullptr : &next.front(), radius, startCapScale, endCapScale, startLength);
}

float BuildRibbonArc(const RibbonProfile& profile, jrx::MeshBase*& out, const CGeoPoint& start, const CGeoPoint& end,
                     const CGeoPoint* previous, const CGeoPoint* next, float radius, float startCapScale,
                     float endCapScale, float startLength)
{
    // Applied before the early return, so a restart counts even when no mesh is made.
    if (startLength != 0.0f) ribbonLength = startLength;
    jrx::MeshManager* meshes = jrx::GetSceneServices().meshes;
    if (!meshes || profile.size() < 2) return ribbonLength;

    const jrx::SVec3 s = start.GetUnitVector(), e = end.GetUnitVector();
    const jrx::SVec3 p = previous ? previous->GetUnitVector() : jrx::SVec3{0.0f, 0.0f, 0.0f};
    const jrx::SVec3 n = next ? next->GetUnitVector() : jrx::SVec3{0.0f, 0.0f, 0.0f};
    // Rounding can push the dot product slightly past 1, for which acos would return NaN.
    const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, s.Dot(e))));
    // An arc of 7.4 degrees gives 3.7, rounded to 4 segments of 1.85 degrees; a tiny arc still
    // gets 1.
    const int segments = std::max(1, int(std::floor(angle * kSegmentsPerRadian + 0.5f)));
    const float step = angle / float(segments);
    // The normal of the arc's plane serves twice, as the rotation axis and as the side direction
    // of the inner rings.
    const jrx::SVec3 axis = Normalised(s.Cross(e));
    const int pointCount = int(profile.size());

    jrx::MeshBase* mesh = meshes->CreateMesh(0, nullptr);
    mesh->SetVertexFormat(kRibbonFormat, 1.0f);
    mesh->AllocVertices((segments + 1) * pointCount);
    mesh->AllocPrimitiveGroups(1);
    std::vector<uint32_t> indices;
    indices.reserve(size_t(segments) * size_t(pointCount - 1) * 6);

    jrx::SVec3 up = s;
    for (int ring = 0; ring <= segments; ++ring) {
        jrx::SVec3 side = axis;
        float capScale = 1.0f;
        if (ring == 0) {
            side = MitredSide(p.Cross(s), axis);
            capScale = startCapScale;
        } else if (ring == segments) {
            side = MitredSide(e.Cross(n), axis);
            capScale = endCapScale;
        }
        AddRing(*mesh, profile, up, side, radius, capScale);
        if (ring > 0) AddRingTriangles(indices, ring, pointCount);
        if (ring == segments) break;
        // The last ring uses `e` itself instead of a rotated vector, so accumulated rounding
        // cannot open a gap to the next arc, which starts at that point.
        jrx::SVec3 nextUp = e;
        if (ring + 1 < segments) up.RotateAroundAxis(axis, step, nextUp);
        // Adds the chord at the ribbon's radius, about 3.49 for 2 degrees at radius 100. Coming
        // after AddRing, it gives the last ring and the next arc's first ring the same length, so
        // the texture runs on.
        ribbonLength += (radius * up).Distance(radius * nextUp);
        up = nextUp;
    }
    jrx::SPrimitiveGroup group =
        jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), static_cast<int>(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    mesh->RecomputeBoundingBox();
    mesh->ReleaseBuffers();
    out = mesh;
    return ribbonLength;
}

float GetRibbonLength() { return ribbonLength; }

// Takes over the caller's reference on `piece`, which either becomes the result or is released, so
// the caller must not release `piece` afterwards.
void AppendRibbonPiece(jrx::MeshBase*& result, jrx::MeshBase* piece)
{
    if (!piece) return;
    if (!result || result->GetVertexCount() == 0) {
        ReleaseRibbonMesh(result);
        result = piece;
        return;
    }
    result->Append(*piece, false);
    result->RecomputeBoundingBox();
    ReleaseRibbonMesh(piece);
}

void ReleaseRibbonMesh(jrx::MeshBase*& mesh)
{
    jrx::MeshManager* meshes = jrx::GetSceneServices().meshes;
    if (mesh && meshes) meshes->ReleaseMesh(&mesh, true);
    mesh = nullptr;
}

jrx::CBasicModel* MakeRibbonModel(const std::vector<std::pair<jrx::MeshBase*, int>>& parts)
{
    const jrx::SSceneServices services = jrx::GetSceneServices();
    if (!services.models) return nullptr;
    jrx::CBasicModel* model = services.models->CreateModel(jrx::CBasicModel::kModel, false, 0);
    if (!model) return nullptr;
    for (const auto& [mesh, material] : parts) {
        if (!mesh) continue;
        // The model gets its own reference, so the caller's stays and is released separately.
        services.models->GetMeshManager()->AddReference(mesh);
        static_cast<jrx::DummyModel*>(model)->AddMesh(mesh, material);
    }
    return model;
}

void ReleaseRibbonModel(jrx::CBasicModel*& model)
{
    jrx::ModelManager* models = jrx::GetSceneServices().models;
    if (model && models) models->ReleaseModel(model, true);
    model = nullptr;
}

// Takes over the caller's reference and adds none, so a mesh is wrapped once per reference held.
// The manager is captured now and must outlive the last copy of the handle.
RibbonMeshRef HoldRibbonMesh(jrx::MeshBase* mesh)
{
    if (!mesh) return nullptr;
    jrx::MeshManager* meshes = jrx::GetSceneServices().meshes;
    return RibbonMeshRef(mesh, [meshes](jrx::MeshBase* held) {
        if (meshes) meshes->ReleaseMesh(&held, true);
    });
}

RibbonModelRef HoldRibbonModel(jrx::CBasicModel* model)
{
    if (!model) return nullptr;
    jrx::ModelManager* models = jrx::GetSceneServices().models;
    return RibbonModelRef(model, [models](jrx::CBasicModel* held) {
        if (models) models->ReleaseModel(held, true);
    });
}
