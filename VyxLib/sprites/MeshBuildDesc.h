#pragma once
// A small in-memory mesh format from which engine meshes and models are
// built: a description holds its vertices and triangles, and any list of
// descriptions becomes one jrx::Model with one mesh per description.
#include <cstdint>
#include <memory>
#include <vector>

#include "tvk/strings/String.h"

namespace jrx {
class Model;
class MeshBase;
}  // namespace jrx

struct SMeshBuildVertex {
    float position[3] = {};
    float normal[3] = {};
    float colour[4] = {};
    float texCoords[3][2] = {};  // texture sets 0, 1 and 2
    int32_t index = 0;           // position in the built mesh, written while building
    int32_t useCount = 0;        // triangles that reference the vertex
};

struct SMeshBuildTriangle {
    SMeshBuildVertex* vertices[3] = {};  // of the same description (not owned)
    uint8_t flags = 0;
};

struct SMeshBuildDesc {
    // The counts the engine's vertex format names, in its order: position,
    // texture set 0, normal, colour, texture sets 1 to 3. A component is
    // built when its count is the expected one: position always (3),
    // texture set 0 with 2, normal with 3, colour with 4, texture sets 1 and
    // 2 (texCoords[1], [2]) with 2; texture set 3 never.
    enum EComponent { kPosition, kTexSet0, kNormal, kColour, kTexSet1, kTexSet2, kTexSet3, kComponents };

    int32_t materialId = -1;  // of the full material manager
    tvk::CString meshName;
    int32_t componentCounts[kComponents] = {};
    std::vector<std::unique_ptr<SMeshBuildVertex>> vertices;
    // Built after the vertices they reference, and destroyed before them.
    std::vector<std::unique_ptr<SMeshBuildTriangle>> triangles;
};

// A new mesh of the scene services' mesh manager (one reference, the
// caller's) with the description's vertices in list order, one triangle
// list of 16-bit indices and its name; each description vertex's index is
// its position in the mesh. Null without a mesh manager or with more
// vertices than 16-bit indices reach.
jrx::MeshBase* CreateMeshFromDesc(SMeshBuildDesc& desc);

// A new jrx::Model of the scene services' model manager, named "newModel",
// with one mesh per description in order, each with the description's
// material. Null without a model manager.
jrx::Model* CreateModelFromDescs(const std::vector<SMeshBuildDesc*>& descs);
jrx::Model* CreateModelFromDesc(SMeshBuildDesc& desc);
