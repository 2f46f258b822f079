#pragma once
// The collected geometry of a graphics root (a top-level window or a
// drawable marked as a root) and the per-drawable bookkeeping that says
// where a drawable's vertices and parts sit in it.
//
// A root holds a few meshes, one per material, depth key, clip rectangle and
// vertex format. Each mesh keeps two parallel vertex arrays: the source
// vertices in the collecting drawable's model coordinates, and the display
// vertices, the same vertices transformed into root coordinates, which are
// what is drawn. Index data refers to both alike. A mesh never holds more
// than 65,535 vertices unless one model or caption group alone is larger;
// such a group gets a mesh of its own with 4-byte indices.
//
// Vertex layout: the jrx::MeshBase component counts; the position is always
// the first three floats, texture set 0 (when present) follows.
// Main thread only.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"

class CGUIDrawable;

namespace jrx {
class CBasicMaterialManager;
}

// Where a drawable's vertices sit: mesh index, first vertex, vertex count.
struct SGUIVertexRange {
    int32_t mesh = 0;
    int32_t first = 0;
    int32_t count = 0;
};

// One collected model part (or a whole caption pass): the indices
// [firstIndex, firstIndex + indexCount) of mesh `mesh`.
struct SGUIPartRecord {
    bool alwaysShown = false;  // caption geometry: shown in every state
    std::string name;          // the model part's name, with its state letters
    int32_t indexCount = 0;
    int32_t firstIndex = 0;
    int32_t mesh = 0;
};

// The clip rectangle and depth key collected geometry shares.
struct SGUIClipKey {
    bool clipped = false;
    int32_t x = 0, y = 0, width = 0, height = 0;  // absolute GUI units
    int32_t depthKey = INT_MIN;

    bool SameClip(const SGUIClipKey& other) const
    {
        if (clipped != other.clipped) return false;
        return !clipped || (x == other.x && y == other.y && width == other.width && height == other.height);
    }
};

// Mesh record flags.
enum EGUIMeshFlags : uint32_t {
    mfReselect = 1,  // visible indices must be re-selected and uploaded
    mfUpload = 4,    // vertices must be uploaded
};

struct SGUIMesh {
    jrx::CBasicMaterialManager* materials = nullptr;  // borrowed; null: drawn without a material
    int32_t materialId = -1;
    int32_t format[jrx::kVertexComponents] = {3, 0, 0, 0, 0, 0, 0};
    int32_t vertexSize = 3;
    int32_t vertexCount = 0;
    std::vector<float> source;   // vertexCount x vertexSize, model coordinates
    std::vector<float> display;  // the same, transformed into root coordinates
    std::vector<uint32_t> indices;
    int32_t indexSize = 2;  // 4 only for a mesh made for one oversized group
    SGUIClipKey clip;
    // The record of what is drawn.
    std::vector<uint32_t> visible;
    int32_t visibleCount = 0;
    int32_t indexMemId = -1;  // no index memory is kept: visible indices draw from system memory
    uint32_t flags = mfReselect | mfUpload;
};

// The data of a graphics root. Created with collectAll set, so the first
// frame collects everything.
struct CGUIGraphicsRoot {
    CGUIGraphicsRoot() = default;
    CGUIGraphicsRoot(const CGUIGraphicsRoot&) = delete;
    CGUIGraphicsRoot& operator=(const CGUIGraphicsRoot&) = delete;
    // Releases the created materials.
    ~CGUIGraphicsRoot();

    // Drops every mesh and the created materials (the flags stay).
    void Clear();
    // Index of a mesh that takes `vertexCount` more vertices of `format`
    // with this material and clip key, appended when none has room; the root
    // keeps a reference on the material of each mesh it appends. A group
    // of more than 65,535 vertices gets a mesh of its own with 4-byte
    // indices.
    int FindOrAddMesh(jrx::CBasicMaterialManager* materials, int materialId, const int32_t* format,
                      const SGUIClipKey& clip, int vertexCount);
    // The draw order: mesh indices sorted by ascending depth key, equal keys
    // in collection order.
    void SortDrawOrder();
    // Remembers a material the root holds one reference on (a recoloured
    // copy, or a material its meshes draw with), given back by Clear.
    void AddCreatedMaterial(jrx::CBasicMaterialManager* materials, int id);

    std::vector<SGUIMesh> meshes;
    std::vector<int32_t> drawOrder;
    struct SCreated {
        jrx::CBasicMaterialManager* materials;
        int32_t id;
    };
    std::vector<SCreated> createdMaterials;
    std::vector<CGUIDrawable*> deferredRoots;
    bool collectAll = true;
    bool collectPending = false;
    bool childTransformDirty = false;
    // The root's absolute place when its captions were last put on the
    // pixel grid: a root moved (a list's row scrolled) puts them again.
    int snappedX = 0, snappedY = 0;
    bool partsDirty = false;
    bool clipDirty = false;  // clip rectangles of collected geometry may have moved
};

// The collection bookkeeping every drawable carries.
struct SGUICollected {
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // relative to the root, column-major
    std::vector<SGUIVertexRange> ranges[4];                                  // 0..2 models 0..2, 3 the caption
    std::vector<SGUIPartRecord> parts;
    bool transformDirty = true;
    bool recollectAll = false;
    bool recollectCaption = false;
    bool recollectOwnOnly = false;
    // The subtree's geometry is taken out at the root's next collection,
    // with that of every other subtree waiting for it.
    bool releasePending = false;
};
