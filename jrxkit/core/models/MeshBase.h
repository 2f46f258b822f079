#pragma once
// jrx::MeshBase: the engine's unit of drawable geometry. Float vertices laid
// out by seven component counts, a bounding box, primitive groups of 16- or
// 32-bit indices, and generic vertex attributes that feed shader parameters.
//
// Vertex format: `components`[0..6] are the float counts of position (always
// read as three floats), texture-coordinate set 0, normal (0 or three
// floats), colour (up to four), and texture-coordinate sets 1 to 3, one after
// another inside a vertex; `vertexSize` is their sum. A new mesh has
// {3, 0, 0, 0, 0, 0, 0}.
//
// GPU copies: the vertices, all groups' indices and the per-vertex generic
// values are mirrored into three blocks of the vertex array manager (ids -1
// when absent). Edits that change the shape of the data free the blocks they
// affect and the next draw recreates them; edits that keep it (AddVertex,
// SetPrimitiveGroup, writes through GetGenericAttribData) leave them, and
// their callers refresh with ReleaseBuffers. On the manager's system-memory
// path the blocks point into the mesh's arrays, which must then stay put
// while the blocks exist.
//
// Managers: the vertex array manager and program manager of MeshServices.h.
// The editing operations trust their arguments (slots, counts, storage room)
// as their comments say; the MESH reader checks everything it reads. Main
// thread only.
#include <cstdint>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "jrxkit/core/draw/Drawable.h"
#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class CBasicMaterialManager;
class CLoadStream;
class CSaveStream;
class CVertexArrayManager;
class LinkInfo;
struct SMeshDialect;

// Vertex components by index in `components`.
enum EVertexComponent {
    vcPosition = 0,
    vcTexSet0 = 1,
    vcNormal = 2,
    vcColor = 3,
    vcTexSet1 = 4,
    vcTexSet2 = 5,
    vcTexSet3 = 6,
    kVertexComponents = 7,
};

// Primitive group types; 0 marks a cleared slot.
enum EPrimitiveType { gtNone = 0, gtList = 1, gtStrip = 2, gtFan = 3, gtQuads = 4 };

// Generic attribute semantics.
enum EAttribSemantic { asTangent = 0, asBinormal = 1, asGeneric = 2 };

// One group of indices. `indexSize` 2 keeps them in `indices16`, 4 in
// `indices32`; the other array stays empty. A cleared slot: type 0, count 0,
// no data, index size 2. Move-only: moving hands the index data over.
struct SPrimitiveGroup {
    int32_t type = gtNone;
    int32_t indexCount = 0;
    int32_t indexSize = 2;
    std::vector<uint16_t> indices16;
    std::vector<uint32_t> indices32;

    SPrimitiveGroup() = default;
    SPrimitiveGroup(SPrimitiveGroup&& other) noexcept;
    SPrimitiveGroup& operator=(SPrimitiveGroup&& other) noexcept;
    SPrimitiveGroup(const SPrimitiveGroup&) = delete;
    SPrimitiveGroup& operator=(const SPrimitiveGroup&) = delete;

    // The group's `indexCount` indices at its index size; null when it has none.
    const void* IndexData() const;
    // Index i (0 <= i < indexCount), whatever the index size.
    uint32_t Index(int i) const { return indexSize == 4 ? indices32[size_t(i)] : indices16[size_t(i)]; }
    // A group of `type` holding `count` indices of `size` bytes (2 or 4) from `values`.
    static SPrimitiveGroup Make(int type, int size, const uint32_t* values, int count);
    // Bytes held by the index data.
    size_t DataBytes() const { return indices16.size() * 2 + indices32.size() * 4; }
};

// Triangles of a group: list count / 3, strip and fan count - 2 (0 up to 2
// indices), quads count / 4 * 2, any other type 0.
int GetGroupTriangleCount(const SPrimitiveGroup& group);

// One generic vertex attribute. Per vertex: `offset` is its first float in a
// vertex's `genericStride` floats; state-only: `offset` is -(position in
// `stateData`) - 2.
struct SGenericAttrib {
    int32_t paramIndex = -1;  // shader parameter of the program manager; the sort key
    int32_t semantic = asGeneric;
    int32_t offset = -1;
    bool stateOnly = false;
    int32_t size = 0;  // float components, at most 4
};

// A triangle of the triangle list: three vertex indices.
struct STriangle {
    uint32_t v[3];
};
using TriangleList = std::vector<STriangle>;

// A generic attribute as a MESH block declared it: its size in the file and
// where it went in the mesh's descriptor list (-1 when skipped).
struct SMeshFileAttrib {
    int32_t fileSize = 0;
    bool stateOnly = false;
    int32_t meshIndex = -1;
};

bool VertexFormatsEqual(const int32_t a[kVertexComponents], const int32_t b[kVertexComponents]);

// Leaves the values that resizing adds unset: vertex storage sized for
// filling in one pass is written right away, and zeroing it first would
// double the writes to memory of the largest meshes (long texts).
template <typename T>
struct SUnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = SUnsetAllocator<U>;
    };
    SUnsetAllocator() = default;
    template <typename U>
    SUnsetAllocator(const SUnsetAllocator<U>&) noexcept  // NOLINT: allocators convert implicitly
    {}
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using VertexStorage = std::vector<float, SUnsetAllocator<float>>;

class MeshBase : public CDrawable, public CPickableMesh {
    friend class MeshManager;

public:
    // The empty box: maximum -FLT_MAX, minimum +FLT_MAX on every axis.
    static const SVec3 kEmptyBoxMax;
    static const SVec3 kEmptyBoxMin;

    MeshBase();
    // Deep copy of the data; reference count 0 and no GPU blocks.
    MeshBase(const MeshBase& other);
    MeshBase& operator=(const MeshBase&) = delete;
    // Frees the three GPU blocks, then the arrays.
    ~MeshBase() override;

    // 0 for a plain mesh, 1 for a skinned one.
    virtual int GetMeshType() const { return 0; }
    // The MESH block at the stream's position into this new mesh: 0, or -1
    // for a damaged block (see MeshFormat.cpp); the mesh then holds what was
    // read and is to be deleted. The mesh's keyword table stays installed.
    virtual int Read(CLoadStream& stream);
    // Writes the MESH block; returns 0. Installs the mesh's keyword table.
    virtual int Write(CSaveStream& stream) const;
    // Creates the missing GPU blocks and refreshes the vertex and generic
    // blocks; the indices are sent only into a new index block.
    virtual void Upload();
    virtual void FreeVertexMem();
    // The generic block alone: created when absent, else refreshed; nothing
    // without per-vertex generic data.
    virtual void UploadGenericAttribs();
    virtual void FreeGenericMem();
    // Draws through the material interface: `groupCounts` (null, or one
    // count per filled group) travels as DrawWithMaterial's extra value.
    // `unused` is kept for callers that pass one; it is not read.
    virtual void Render(CBasicMaterialManager& materials, int renderFlags, int materialId, const int32_t* groupCounts,
                        intptr_t unused);
    // renderFlags: 0x1 wireframe overlay, 0x8 normal and tangent vectors,
    // 0x100 bounding box; the solid pass is skipped when 0x2 and 0x80 are set
    // and either the mesh has no colour or 0x20 is set too. `useArrays`
    // false draws positions only in black. `extra` is null or a pointer to
    // `const int32_t` counts, one per filled group, that override how many
    // indices each group draws.
    void Draw(int renderFlags, bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
              AttributeBindingList& requests, intptr_t extra) override;
    // The pieces of a draw with a material, also used by the optimized
    // meshes' range drawing. Binds the vertex buffer with the position array
    // and the arrays of `arrayMask` for the units `texUnitSets` names
    // (units beyond the driver's coordinate units skipped), noting the
    // enabled units.
    void BindMaterialArrays(int arrayMask, const int32_t (&texUnitSets)[16], std::vector<int>& enabledUnits);
    // Generic attribute arrays (or constant values) of the requests the mesh
    // has attributes for, noting the enabled locations.
    void BindGenericRequests(const AttributeBindingList& requests, std::vector<int>& enabledLocations);
    // Disables what the two above enabled for `arrayMask`.
    void UnbindMaterialArrays(int arrayMask, const std::vector<int>& enabledUnits,
                              const std::vector<int>& enabledLocations) const;
    // Computes tangents from texture set 0 when the requests ask for the
    // program manager's tangent parameter and the mesh lacks it.
    void AddTangentsOnDemand(const AttributeBindingList& requests);
    // The bone link of a skinned mesh; null here.
    virtual const LinkInfo* GetLink() const { return nullptr; }

    // Format.
    int GetComponentCount(int index) const { return components[index]; }
    const int32_t* GetComponents() const { return components; }
    int GetVertexSize() const { return vertexSize; }
    bool IsFormatEqual(const int32_t counts[kVertexComponents]) const;
    // Converts the vertices to `counts`; added colours get `alphaDefault` as
    // alpha. The same format changes nothing.
    void SetVertexFormat(const int32_t counts[kVertexComponents], float alphaDefault);

    // Vertices and box.
    // Room for n vertices (their old values dropped); vertexCount unchanged.
    void AllocVertexStorage(int n);
    void AllocVertices(int n);
    // Room for exactly `n` vertices whose values stay unset, and vertexCount
    // n: the caller writes every vertex through GetVertices() and sets the
    // box before anything reads them. For meshes built in one pass (text).
    void AllocVerticesUnset(int n);
    // Copies vertexSize floats into the next allocated slot and grows the
    // box; returns the new vertex count. The caller has allocated room.
    int AddVertex(const float* v);
    // AddVertex for `count` vertices of vertexSize floats each, one after
    // the other in `v`.
    int AddVertices(const float* v, int count);
    // Grows the storage by one vertex (generic values zero) and copies v; at
    // 65,535 vertices or more before the append every group gets 4-byte
    // indices. The box is not changed.
    void AppendVertex(const float* v);
    void RecomputeBoundingBox();
    // Sets the box as given (text meshes place theirs by line, not by ink).
    void SetBoundingBox(const SVec3& max, const SVec3& min)
    {
        boxMax = max;
        boxMin = min;
    }
    void SnapPositions();
    void GetBoxExtents(int& width, int& depth) const;
    // Joins the vertices and first group of a mesh of the same format; the
    // first group widens to 4-byte indices when the joined count needs it.
    // Nothing for a mesh of another format. With `rebuildNow` the blocks are
    // uploaded again at once, else at the next draw.
    void Append(const MeshBase& other, bool rebuildNow);

    // Groups.
    void AllocGroupStorage(int n);
    void AllocPrimitiveGroups(int n);
    void AddPrimitiveGroups(int n);
    // Moves `group` into `slot` (< the slot count) and counts one more group.
    void SetPrimitiveGroup(SPrimitiveGroup& group, int slot);
    void CopyPrimitiveGroup(const SPrimitiveGroup& group, int slot);
    // Fills `slot` (< the slot count) with a group of `type` holding `count`
    // 2-byte indices from `values` and counts one more group. A mesh handed
    // out again writes them into the index room it had before its reset.
    void SetPrimitiveGroup16(int slot, int type, const uint16_t* values, int count);
    // SetPrimitiveGroup16 from a `pattern` whose values never change while
    // the program runs (a table made once, such as the indices of text
    // quads): a mesh handed out again whose first group held the start of
    // the same pattern copies only the indices it lacks.
    void SetPatternGroup16(int slot, int type, const uint16_t* pattern, int count)
    {
        // Inline for a text mesh handed out again for as many characters as
        // before, which gets back exactly the indices it kept: text
        // finishes hundreds of meshes a layout.
        SPrimitiveGroup& to = groups[size_t(slot)];
        if (slot == 0 && pattern == sparePattern && spareIndices16.size() == size_t(count) &&
            to.indices16.capacity() == 0 && to.indices32.capacity() == 0) {
            to.type = type;
            to.indexCount = count;
            to.indexSize = 2;
            to.indices16.swap(spareIndices16);
            sparePattern = nullptr;
            groupPattern = pattern;
            ++groupCount;
            return;
        }
        FillPatternGroup16(slot, type, pattern, count);
    }
    // Widens every 2-byte group to 4 bytes; only 4 is valid.
    void SetIndexSize(int size);
    int GetTriangleCount() const;

    // Generic attributes.
    static SGenericAttrib MakeGenericAttrib(int paramIndex, bool stateOnly);
    // Adds the attribute of shader parameter `paramIndex` unless the mesh has
    // one. State-only: `initial` (required) gives its `size` values.
    // Per vertex: every vertex gets `initial`'s values, or zeros when null.
    void AddGenericAttrib(int paramIndex, int stateOnly, const float* initial) override;
    bool HasGenericAttrib(int paramIndex) const override;
    // The attribute's first value for `vertex`; null for no such attribute or
    // a state-only one.
    float* GetGenericAttribData(int vertex, int paramIndex) override;
    const SGenericAttrib* FindGenericAttrib(int paramIndex) const;
    const std::vector<SGenericAttrib>& GetGenericAttribs() const { return genericAttribs; }
    const float* GetStateData() const { return stateData.empty() ? nullptr : stateData.data(); }
    int GetStateCount() const { return stateCount; }
    int GetGenericStride() const { return genericStride; }
    const float* GetGenericData() const { return genericData.empty() ? nullptr : genericData.data(); }

    // Buffers (MeshDraw.cpp).
    void UploadVertices();
    void FreeIndexMem();
    // Frees the three blocks and uploads them again from the arrays.
    void ReleaseBuffers();

    // Geometry queries (MeshGeometry.cpp). Triangle lists read every group at
    // its own index size.
    void BuildTriangleList(TriangleList& out) const;
    bool IntersectTriangle(const STriangle& triangle, const SVec3& origin, const SVec3& dir, SVec3& point, float& t,
                           float tMin, float tMax) const;
    // The nearest hit with t in [tMin, tMax]; of equal distances the first in
    // list order. With `facing`, triangles whose unit normal . facing is
    // below `facingMin` are skipped. Outputs are written only on a hit.
    bool RayIntersect(const SVec3& origin, const SVec3& dir, SVec3& point, float& t, float tMin, float tMax,
                      SVec3* normal = nullptr, const SVec3* facing = nullptr, float facingMin = 0.0f) const;
    void GetFaceNormal(const STriangle& triangle, SVec3& out) const;
    // Area of the list groups; strips, fans and quads add nothing; -1 when a
    // group of another type is filled.
    float GetSurfaceArea() const;
    bool HitTestVertical(int x, int y) const;
    // Per-vertex tangents (x, y, z, handedness w) into attribute `paramIndex`,
    // oriented by the texture set of component index `texComponent` (1, 4, 5
    // or 6; another value only adds the attribute). Needs a normal and a set
    // of at least two floats; without them the attribute stays zero.
    void ComputeTangents(int paramIndex, int texComponent);

    // Picking and marking.
    void GetPickData(SPickMeshData& out) const override;
    void VertexDataChanged() override { FreeVertexMem(); }

    // Makes the mesh what a new one is (format, vertices, groups, attributes,
    // name, box, count; GPU blocks freed) while the vertex array, the group
    // table and the first group's 2-byte index array keep their storage: the
    // mesh manager hands deleted meshes out again, text building hundreds of
    // them at a time.
    void ResetForReuse();
    // Frees the three GPU blocks when the mesh holds any: all a mesh going
    // to the mesh manager's spares must give back at once, the rest of its
    // reset waiting for the mesh to be handed out again.
    void DropGpuBlocks()
    {
        // Meshes built without a vertex array manager have no blocks to free.
        if (vertexMemId != -1 || indexMemId != -1 || genericMemId != -1) FreeAllMem();
    }
    // What ResetForReuse followed by SetVertexFormat(counts, any alpha),
    // AllocVerticesUnset(n) and AllocPrimitiveGroups(groupSlots) make of the
    // mesh, in one pass and without their conversions: the mesh manager
    // shapes a text mesh in one step, writing the mesh once.
    void ResetAndShape(const int32_t counts[kVertexComponents], int n, int groupSlots)
    {
        DropGpuBlocks();
        Reshape(counts, std::accumulate(counts, counts + kVertexComponents, 0), n, groupSlots);
    }
    // Floats the vertex array has room for.
    size_t GetVertexCapacity() const { return vertices.capacity(); }

    // "MeshBase" (object size) and "MeshAlloc" (the arrays).
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Plain data access.
    const tvk::CString& GetName() const { return name; }
    void SetName(const char* text)
    {
        extrasHeld = true;
        name = text ? text : "";
    }
    int GetVertexCount() const { return vertexCount; }
    const float* GetVertices() const { return vertices.empty() ? nullptr : vertices.data(); }
    float* GetVertices() { return vertices.empty() ? nullptr : vertices.data(); }
    const float* GetVertex(int i) const { return vertices.data() + size_t(i) * size_t(vertexSize); }
    SVec3 GetPosition(int i) const
    {
        const float* v = GetVertex(i);
        return {v[0], v[1], v[2]};
    }
    int GetGroupCount() const { return groupCount; }
    int GetGroupSlots() const { return static_cast<int>(groups.size()); }
    const SPrimitiveGroup& GetGroup(int slot) const { return groups[size_t(slot)]; }
    const SVec3& GetBoxMax() const { return boxMax; }
    const SVec3& GetBoxMin() const { return boxMin; }
    int GetVertexMemId() const { return vertexMemId; }
    int GetIndexMemId() const { return indexMemId; }
    int GetGenericMemId() const { return genericMemId; }
    int32_t refCount = -1;

protected:
    // Where a MESH block's reading stands between keywords.
    struct SMeshReadState {
        int announcedGroups = -1;  // until PRIMITIVE_GEOMETRY_GROUPS
        std::vector<bool> filled;  // per announced slot
        bool haveVertices = false;
    };
    // The keyword numbering of this kind of mesh's block.
    virtual const SMeshDialect& Dialect() const;
    // Reads what follows body keyword `word` (an EMeshWord): 1 to go on, 0
    // at the block's end, -1 for damage.
    virtual int ReadBodyWord(CLoadStream& stream, int word, SMeshReadState& state);
    // The name line (installing the keyword table), the vertex format line,
    // and everything after the vertices.
    void WriteHead(CSaveStream& stream) const;
    void WriteFormat(CSaveStream& stream) const;
    // `genericValues`: the per-vertex generic values to write (null: the mesh's).
    void WriteTail(CSaveStream& stream, const float* genericValues) const;
    // Draw's passes after the blocks are in place. `materialCounts` limits
    // the groups of the material path, `untexturedCounts` those of the
    // untextured one (null: full counts). With `rigidBone` the solid pass
    // and the vector overlay are drawn under that matrix. Overlays other than
    // the vectors switch the shader program off only with `programOff`.
    struct SDrawPasses {
        const int32_t* materialCounts = nullptr;
        const int32_t* untexturedCounts = nullptr;
        const float* rigidBone = nullptr;  // 16 floats, column by column
        bool programOff = true;
    };
    void DrawPasses(int renderFlags, bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
                    const AttributeBindingList& requests, const SDrawPasses& passes);
    // Float offset of component `index` inside a vertex.
    int ComponentOffset(int index) const;
    // Position of the first descriptor with key >= paramIndex.
    size_t LowerBound(int paramIndex) const;
    // Inserts `attribute` after any equal keys.
    void InsertSorted(const SGenericAttrib& attribute);
    // Adds `size` floats to every vertex's generic values: `initial`'s, or zeros.
    void WidenGenericData(int size, const float* initial);
    void GrowBox(const float* position);
    // SetPatternGroup16 when the indices kept are not exactly the ones wanted.
    void FillPatternGroup16(int slot, int type, const uint16_t* pattern, int count);
    // The reset of ResetForReuse to format `counts` (of `size` floats), `n`
    // vertices of unset values and `groupSlots` empty group slots, GPU
    // blocks aside.
    void Reshape(const int32_t counts[kVertexComponents], int size, int n, int groupSlots);
    // Empties the name and the arrays `extrasHeld` covers.
    void DropExtras();
    void UploadIndices(CVertexArrayManager& arrays, int total);
    void FreeAllMem();
    void DrawSolid(bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
                   const AttributeBindingList& requests, const SDrawPasses& passes);
    // Every drawable group, `counts[g]` indices of group g when given.
    void DrawGroupsPositions(const int32_t* counts) const;
    void DrawDebugVectors() const;
    void DrawBoxOverlay(bool programOff) const;
    bool ReadFormat(CLoadStream& stream);
    bool ReadVertices(CLoadStream& stream);
    bool ReadGroup(CLoadStream& stream, int announcedGroups, std::vector<bool>& filled);
    bool ReadGenericAttribs(CLoadStream& stream);
    bool ReadGenericAttrib(CLoadStream& stream, std::vector<SMeshFileAttrib>& file);
    bool ReadStateData(CLoadStream& stream, const std::vector<SMeshFileAttrib>& file);
    bool ReadVertexData(CLoadStream& stream, const std::vector<SMeshFileAttrib>& file);
    void WriteGenericAttribs(CSaveStream& stream, const float* genericValues) const;

    // What a release reads (the GPU blocks and the vertex room) lies next to
    // the count in the first bytes, what a text mesh uses right after, and
    // the arrays text never has last: the mesh manager hands out and takes
    // back thousands of text meshes at a time, each far out of cache by then.
    int32_t vertexMemId = -1;
    int32_t indexMemId = -1;
    int32_t genericMemId = -1;
    int32_t vertexSize = 3;
    // The slot of the one mesh manager that finds this mesh by it rather
    // than by its slot index (see MeshManager::Register), or kUnlisted.
    static constexpr uint32_t kUnlisted = UINT32_MAX;
    uint32_t managerSlot = kUnlisted;
    VertexStorage vertices;  // room for vertices.size() / vertexSize vertices
    int32_t vertexCount = 0;
    int32_t components[kVertexComponents] = {3, 0, 0, 0, 0, 0, 0};
    std::vector<SPrimitiveGroup> groups;  // slots; the first groupCount are filled
    int32_t groupCount = 0;
    SVec3 boxMax = kEmptyBoxMax;
    SVec3 boxMin = kEmptyBoxMin;
    // Whether the mesh may hold a name or any of the arrays below: set by
    // whatever may fill them, so that a reset of a mesh that never had any
    // (every text mesh) leaves their memory alone.
    mutable bool extrasHeld = false;
    // The first group's room kept by ResetForReuse: empty, or the start of
    // `sparePattern` when that is not null.
    std::vector<uint16_t> spareIndices16;
    const uint16_t* sparePattern = nullptr;
    // The pattern (SetPatternGroup16) the first group's 2-byte indices are
    // the start of; null when they are anything else.
    const uint16_t* groupPattern = nullptr;
    std::vector<SGenericAttrib> genericAttribs;
    tvk::CString name;
    int32_t genericStride = 0;
    int32_t stateCount = 0;
    std::vector<float> genericData;  // vertexCount x genericStride
    std::vector<float> stateData;
    mutable std::vector<SPickGroup> pickGroups;  // filled by GetPickData
    std::vector<uint8_t> indexMirror;            // system-memory path: what the index block points into
};

}  // namespace jrx
