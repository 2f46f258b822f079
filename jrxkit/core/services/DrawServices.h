#pragma once
// Stand-in for what the material interface takes from the scene graph until
// it exists: the drawing of an optimized mesh record. The scene graph's
// optimized meshes replace this file.
#include <cstdint>
#include <vector>

#include "jrxkit/core/draw/Drawable.h"

namespace jrx {

// A mesh record of the scene's optimized meshes, as the material interface
// sees it: its material (0 none) and the drawing of its primitives.
struct SOptimizedMeshRecord {
    int32_t materialId = 0;
    // Draws the record's primitives (the scene graph fills this in).
    void (*draw)(const SOptimizedMeshRecord& record, int row, int mask, const int32_t (&unitSets)[16], intptr_t extra,
                 AttributeBindingList& attributes) = nullptr;
    void* owner = nullptr;
};

// Enables the client arrays of `mask`, draws the record's primitives and
// disables the arrays again; drawing is complete on return.
void DrawOptimizedMesh(const SOptimizedMeshRecord& record, int row, int mask, const int32_t (&unitSets)[16],
                       intptr_t extra, AttributeBindingList& attributes);

}  // namespace jrx
