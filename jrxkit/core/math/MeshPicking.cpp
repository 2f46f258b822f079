/*
 * Finds the triangle that a ray hits among a set of meshes and can mark the vertices around the
 * hit. The ray is carried into each mesh's own space, where PickInMesh updates one SBestHit shared
 * by all meshes; only the winner is confirmed and carried back to world space. Marking repeats the
 * trip inwards with the world hit and normal and writes into the vertex channel unitMarkChannel.
 * AddUnitMarkChannel gives meshes that channel and belongs before marking.
 */
#include "jrxkit/core/math/MeshPicking.h"

#include <cfloat>
#include <cstddef>

#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace jrx {

// -1 switches marking off: PickAndMarkUnitMesh then only picks, and AddUnitMarkChannel does
// nothing.
int unitMarkChannel = -1;

namespace {

constexpr int kTriangleList = 1;

// Every bit of kPickEntryFlags must be set, not just one of them.
bool TakesPart(const SPickEntry& e) { return e.mesh && (e.flags & kPickEntryFlags) == kPickEntryFlags; }

SVec3 VertexVec(const SPickMeshData& m, int vertex, int offset)
{
    // stride and offset count floats, not bytes; the cast makes the product size_t arithmetic, so
    // a large mesh does not overflow int.
    const float* v = m.vertices + static_cast<size_t>(vertex) * m.stride + offset;
    return {v[0], v[1], v[2]};
}

// Index i of a group at the group's index size.
uint32_t GroupIndex(const SPickGroup& group, int i)
{
    if (group.indexSize == 4) return static_cast<const uint32_t*>(group.indices)[i];
    return static_cast<const uint16_t*>(group.indices)[i];
}

// Vertex data that cannot hold a position and a normal is not read at all.
bool Readable(const SPickMeshData& m)
{
    // The position sits at offset 0. With a stride of 6, a normal offset of 3 just fits (3 + 3 <=
    // 6) and 4 does not.
    return m.vertices && m.stride >= 3 && m.normalOffset >= 0 && m.normalOffset + 3 <= m.stride;
}

// Best candidate so far, in the space of its own mesh. bone is a pointer, not a copy, so that
// matrix must stay alive until the hit has been carried back.
struct SBestHit {
    float meanDistSq = FLT_MAX;
    bool found = false;
    SVec3 o, d, P[3];
    float t = 0.0f;
    const SMat4_4* bone = nullptr;
};

void PickInMesh(const SPickMeshData& m, const SVec3& o, const SVec3& d, SVec3& normal, SBestHit& best)
{
    for (int g = 0; g < m.groupCount; ++g) {
        const SPickGroup& group = m.groups[g];
        if (group.type != kTriangleList || !group.indices) continue;
        // One or two leftover indices at the end are ignored.
        const int triangles = group.indexCount / 3;
        for (int i = 0; i < triangles; ++i) {
            const uint32_t idx[3] = {GroupIndex(group, 3 * i), GroupIndex(group, 3 * i + 1),
                                     GroupIndex(group, 3 * i + 2)};
            // Indices come from mesh files: one beyond the vertices skips its triangle.
            const uint32_t count = static_cast<uint32_t>(m.vertexCount);
            if (idx[0] >= count || idx[1] >= count || idx[2] >= count) continue;
            const SVec3 P[3] = {VertexVec(m, idx[0], 0), VertexVec(m, idx[1], 0), VertexVec(m, idx[2], 0)};
            SVec3 nt = VertexVec(m, idx[0], m.normalOffset) + VertexVec(m, idx[1], m.normalOffset) +
                       VertexVec(m, idx[2], m.normalOffset);
            NormalizeVec3(&nt);
            // Candidates are ranked by the mean squared distance of their corners from o, not by
            // t: squared distances of 100, 100 and 130 give 110. On a tie the later triangle wins.
            const float mean = (o.DistanceSq(P[2]) + o.DistanceSq(P[1]) + o.DistanceSq(P[0])) * 0.33333334f;
            float t;
            // The cheap tests run before the ray test. nt . d < 0 keeps only triangles whose
            // summed vertex normals face the ray's origin.
            if (mean <= best.meanDistSq && nt.Dot(d) < 0.0f && RayHitsTriangleAt(o, d, P[0], P[1], P[2], t)) {
                best.meanDistSq = mean;
                best.found = true;
                best.o = o;
                best.d = d;
                best.t = t;
                for (int k = 0; k < 3; ++k) best.P[k] = P[k];
                best.bone = m.boneMatrix;
                // Written for each new best candidate, still in mesh space, so the caller's normal
                // can change even when the pick finally answers false.
                normal = nt;
            }
        }
    }
}

}  // namespace

// q only gives the direction, so a hit beyond q counts too. normal comes before hit here but after
// it in PickAndMarkUnitMesh; both are SVec3, so the compiler does not notice a swap.
bool PickUnitMesh(const SMat4_4* world, const SPickEntry* entries, int count, const SVec3& p, const SVec3& q,
                  SVec3& normal, SVec3& hit)
{
    if (!world) return false;
    SMat4_4 worldInv;
    world->Inverse(worldInv);
    SBestHit best;
    for (int i = 0; i < count; ++i) {
        if (!TakesPart(entries[i])) continue;
        SPickMeshData m;
        entries[i].mesh->GetPickData(m);
        if (!Readable(m)) continue;
        SVec3 o = worldInv.TransformPoint(p), e = worldInv.TransformPoint(q);
        // Vertices go through the bone and then the world matrix, so the inverses apply in the
        // opposite order, and the way back below starts with the bone.
        if (m.boneMatrix) {
            SMat4_4 boneInv;
            m.boneMatrix->Inverse(boneInv);
            boneInv.TransformPointInPlace(o);
            boneInv.TransformPointInPlace(e);
        }
        SVec3 d = e - o;
        // Unit length makes t a distance in mesh space, which the confirming segment relies on: t
        // = 5 gives a segment of length 6.
        NormalizeVec3(&d);
        PickInMesh(m, o, d, normal, best);
    }
    if (!best.found) return false;
    // Confirm on a segment that reaches past the hit: a unit-length segment
    // from o would drop every triangle farther than one unit although the ray
    // test hit it.
    if (!SegmentTriangleHit(best.o, (best.t + 1.0f) * best.d, best.P[0], best.P[1], best.P[2], hit)) return false;
    if (best.bone) {
        best.bone->TransformPointInPlace(hit);
        best.bone->RotateVector(normal);
    }
    world->TransformPointInPlace(hit);
    // The normal is not rescaled: under a uniform world scale of 2 it comes back with length 2.
    world->RotateVector(normal);
    return true;
}

bool PickAndMarkUnitMesh(const SMat4_4* world, const SPickEntry* entries, int count, const SVec3& p, const SVec3& q,
                         float radius, int value, SVec3& hit, SVec3& normal)
{
    if (!PickUnitMesh(world, entries, count, p, q, normal, hit)) return false;
    const int channel = unitMarkChannel;
    // The pick has already succeeded, so a disabled channel or an empty radius still reports the
    // hit.
    if (!world || channel == -1 || radius <= 0.0f) return true;
    const float r2 = radius * radius;
    SMat4_4 worldInv;
    world->Inverse(worldInv);
    for (int i = 0; i < count; ++i) {
        if (!TakesPart(entries[i])) continue;
        CPickableMesh& mesh = *entries[i].mesh;
        SPickMeshData m;
        mesh.GetPickData(m);
        SVec3 h = worldInv.TransformPoint(hit), nn;
        worldInv.RotateVectorTo(normal, nn);
        if (m.boneCount == 1 && m.boneMatrix) {
            SMat4_4 boneInv;
            m.boneMatrix->Inverse(boneInv);
            boneInv.TransformPointInPlace(h);
            boneInv.RotateVector(nn);
        }
        if (!m.hasNormals || !Readable(m)) continue;
        for (int j = 0; j < m.vertexCount; ++j) {
            const float dsq = h.DistanceSq(VertexVec(m, j, 0));
            // Strictly inside the radius, measured in mesh space, and on the side the hit faces.
            // Only the sign of the dot product counts, so nn need not have unit length. Skipped
            // vertices keep their earlier marks.
            if (!(r2 > dsq) || !(nn.Dot(VertexVec(m, j, m.normalOffset)) > 0.0f)) continue;
            float* mark = mesh.GetGenericAttribData(j, channel);
            if (!mark) continue;
            const float k = dsq / r2;
            // Falls from the rim to the centre as (distance / radius)^4: with radius 2 and
            // distance 1, k = 0.25 and the mark is 0.0625. The rim tends to 1, the default value
            // from AddUnitMarkChannel, so marks blend into untouched vertices.
            mark[0] = k * k;
            mark[1] = static_cast<float>(value);
        }
        // Called once per mesh after all its writes, even when no vertex was in reach.
        mesh.VertexDataChanged();
    }
    return true;
}

// Meshes that already have the channel are passed over, so repeated calls keep existing marks.
void AddUnitMarkChannel(const SPickEntry* entries, int count)
{
    const int channel = unitMarkChannel;
    if (channel == -1) return;
    static const float kDefault[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i)
        if (TakesPart(entries[i]) && !entries[i].mesh->HasGenericAttrib(channel))
            entries[i].mesh->AddGenericAttrib(channel, 0, kDefault);
}

}  // namespace jrx
