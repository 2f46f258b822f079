#pragma once
// Stand-ins for what the material interface takes from the scene graph and
// the models until those exist: the attribute binding record of shader
// parameters, the draw operation of drawables and the drawing of an
// optimized mesh record. Replace this file with the real headers; the
// material interface keeps including this path.
#include <cstdint>
#include <vector>

#include "jrxkit/core/render/programs/ProgramManager.h"

namespace jrx {

// The generic vertex attributes a shader program feeds from its parameters
// (SAttributeBinding of the program manager).
using AttributeBindingList = std::vector<SAttributeBinding>;

// What DrawWithMaterial draws: the object's geometry, with the client arrays
// of `mask` (2, 0x10, 0x20, 0x40 texture-coordinate sets 0-3, 4 normals,
// 8 vertex colours; positions always) and the texture-coordinate set of each
// unit in `unitSets` (-1 for none).
class CDrawable {
public:
    virtual ~CDrawable() = default;
    virtual void Draw(int drawFlags, bool materialApplied, int mask, const int32_t (&unitSets)[16],
                      AttributeBindingList& attributes, intptr_t extra) = 0;
};

// A mesh record of the scene's optimized meshes, as the material interface
// sees it: its material (0 none) and the drawing of its primitives.
struct SOptimizedMeshRecord {
    int32_t materialId = 0;
    // Draws the record's primitives (the scene graph fills this in).
    void (*draw)(const SOptimizedMeshRecord& record, int row, int mask, const int32_t (&unitSets)[16],
                 intptr_t extra, AttributeBindingList& attributes) = nullptr;
    void* owner = nullptr;
};

// Enables the client arrays of `mask`, draws the record's primitives and
// disables the arrays again; drawing is complete on return.
void DrawOptimizedMesh(const SOptimizedMeshRecord& record, int row, int mask, const int32_t (&unitSets)[16],
                       intptr_t extra, AttributeBindingList& attributes);

}  // namespace jrx
