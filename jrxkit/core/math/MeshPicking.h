#pragma once

#include <cstdint>

#include "jrxkit/core/math/Matrix4.h"

// Picking of a unit model under a ray and damage marks around the hit. A unit
// node hands its child entries (flags and mesh) and its world matrix to these
// functions; the triangles are tested in mesh space and the results returned
// in world space. Main thread only: marking writes vertex attributes.

namespace jrx {

// Index of the generic vertex attribute "udmgCoef" (two floats per vertex)
// that receives marks; -1 (the initial value) means no channel. Set by the
// unit node code when it registers the attribute.
extern int unitMarkChannel;

// Entry flags both required for an entry to take part in picking and marking.
constexpr uint32_t kPickEntryFlags = 0x2 | 0x8;

// A primitive group: picking tests type 1 (triangle lists) only. `indices`
// holds `indexCount` unsigned integers of `indexSize` bytes (2 or 4).
struct SPickGroup {
    int type;
    int indexCount;
    const void* indices;
    int indexSize = 2;
};

// The mesh data picking reads: vertices of `stride` floats, the position
// first, the normal at `normalOffset`; the primitive groups; the skin binding
// (its bone count and the current matrix of its first bone, null when the
// mesh has no binding).
struct SPickMeshData {
    const float* vertices = nullptr;
    int stride = 0;
    int normalOffset = 0;
    int vertexCount = 0;
    bool hasNormals = false;
    const SPickGroup* groups = nullptr;
    int groupCount = 0;
    int boneCount = 0;
    const SMat4_4* boneMatrix = nullptr;
};

// What picking and marking need of a mesh; implemented by the meshes of unit
// models. The caller keeps ownership.
class CPickableMesh {
public:
    virtual void GetPickData(SPickMeshData& out) const = 0;
    // That vertex's floats of generic attribute `attribute`, or null.
    virtual float* GetGenericAttribData(int vertex, int attribute) = 0;
    virtual bool HasGenericAttrib(int attribute) const = 0;
    // Appends the attribute with every vertex set to `value`; nothing when it exists.
    virtual void AddGenericAttrib(int attribute, int flags, const float value[4]) = 0;
    // The vertex data changed: the next draw uploads it again.
    virtual void VertexDataChanged() = 0;

protected:
    ~CPickableMesh() = default;
};

// One child entry of a unit node; `mesh` null when the entry has none.
struct SPickEntry {
    uint32_t flags;
    CPickableMesh* mesh;
};

// Casts the ray from p through q at the entries' meshes. Of the front-facing
// triangles hit (averaged vertex normal against the ray), the one whose
// corners are nearest on average to p wins, not the one at the smallest ray
// parameter. True with the hit point and that normal (not renormalised) in
// world space; false without a world matrix (null) or a hit, outputs then
// unspecified.
bool PickUnitMesh(const SMat4_4* world, const SPickEntry* entries, int count, const SVec3& p, const SVec3& q,
                  SVec3& normal, SVec3& hit);

// PickUnitMesh, then marks the vertices within `radius` of the hit that face
// the hit normal: attribute unitMarkChannel gets ((dsq / r^2)^2, value). With
// no world matrix, no channel or radius <= 0 nothing is marked. True on a hit.
bool PickAndMarkUnitMesh(const SMat4_4* world, const SPickEntry* entries, int count, const SVec3& p, const SVec3& q,
                         float radius, int value, SVec3& hit, SVec3& normal);

// Gives every taking-part mesh the mark attribute (default (1, 0, 0, 0)) when
// a channel is set.
void AddUnitMarkChannel(const SPickEntry* entries, int count);

}  // namespace jrx
