#pragma once
// The optimized meshes of a scene: the static scenery of a map stored once
// more as large meshes grouped by material. Each frame the spatial trees fill
// per record lists of index ranges visible in each render pass; the scene
// draws those ranges material group by material group (UScene::
// DrawOptimized), and the material manager draws one record's ranges for a
// transparent queue entry (CBasicMaterialManager::DrawMeshRecord).
//
// A draw list is addressed by list index = render mode index * 32 + pass. A
// range {first, count} counts indices into the mesh's index data at the
// index size of its first primitive group (2: GL_UNSIGNED_SHORT, else
// GL_UNSIGNED_INT) and is drawn as that group's primitive type. Main thread
// only, with a GL context current for the drawing.
#include <cstdint>
#include <vector>

#include "jrxkit/core/draw/Drawable.h"
#include "jrxkit/core/math/AABox.h"

namespace jrx {

class MeshBase;
class SceneNode;

struct SDrawRange {
    int first;  // first index
    int count;  // index count
};

// An optimized mesh record. Plain records draw their ranges; octree records
// name the mesh's visible primitive groups in `visibleGroups`.
struct SOptimizedMesh {
    enum EFlag { kFresh = 0x1, kHasRanges = 0x2 };
    MeshBase* mesh = nullptr;  // owned by the scene
    // Render modes (at least one) times 32 passes of index ranges.
    std::vector<std::vector<SDrawRange>> drawLists;
    SceneNode* owner = nullptr;  // octree records: the node the tree names
    int flags = 0;
    int renderLayer = 100;  // 100 opaque material, 220 transparent
    int materialId = -1;    // of the full material manager; -1 none
    // The mesh's bound box, for the distance of transparent records.
    SAABox3 box = SAABox3::Empty();
    // Octree render batches: the primitive groups found visible this frame
    // (kHasRanges set with them), a set hidden byte keeps the mesh out of
    // them, and the per-mesh batch value that orders volume query results.
    std::vector<int> visibleGroups;
    uint8_t hidden = 0;
    int batchValue = 0;

    // The ranges of list `listIndex`; an empty list for an index outside.
    const std::vector<SDrawRange>& Ranges(int listIndex) const;
};

// Draws index ranges of the record's mesh with the client arrays of `mask`
// (positions always; 4 normals, 8 colours, 2/0x10/0x20/0x40 texture sets
// 0-3 on the units `unitSets` names; units at or above the vertex array
// manager's texture-coordinate units are skipped) and the generic attributes
// of `bindings` (the mesh computes its tangents first when they are asked
// for and missing). With `groups` (primitive-group indices of the mesh) each
// listed group is drawn whole; otherwise every range of list `listIndex`.
// Ranges outside the index block are skipped. Uploads the mesh when its GPU
// blocks are missing; nothing without a mesh, vertices or vertex array
// manager. Every array enabled here is disabled
// again.
void DrawMeshRanges(const SOptimizedMesh& record, int listIndex, int mask, const int32_t (&unitSets)[16],
                    const std::vector<int>* groups, AttributeBindingList& bindings);

// The index data of `mesh` as the ranges read it: the primitive mode and
// index type of its first group, the size of one index and how many indices
// of that size the index block holds (mode 0 when the first group is no
// drawable type).
struct SRangeFormat {
    unsigned mode;
    unsigned indexType;
    int indexSize;
    int64_t indexCount;
};
SRangeFormat RangeFormatOf(const MeshBase& mesh);
// Whether `range` is non-empty and lies inside the index block; ranges come
// from files, and one outside would make the driver read past the block.
bool RangeInside(const SDrawRange& range, const SRangeFormat& format);

// Uploads the GPU blocks of `mesh` that are missing.
void EnsureMeshUploaded(MeshBase& mesh);

}  // namespace jrx
