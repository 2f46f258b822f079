#pragma once
// The mesh manager: creates the meshes of models and scene leaves, keeps one
// descriptor per mesh in a slot table, counts references so that owners can
// share a mesh, finds meshes again by name and key, and deletes a mesh when
// its last reference goes with deletion asked for (or at the next purge).
// A model registers each mesh it reads under its file name and the mesh's
// position in the file; anonymous meshes have an empty name and key -1.
// Register and ReleaseMesh take near constant time: the free slots are kept
// as a bit set, and a mesh remembers the slot of the first manager that
// lists it; a hash index holds the slots of the rest (a mesh registered
// twice, or by two managers).
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/models/MeshFreeSlots.h"
#include "jrxkit/core/models/MeshSlotIndex.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class CBasicMaterialManager;
class MeshBase;

// One registered mesh; the manager's table holds one per slot, used or not.
struct SMeshDesc {
    MeshBase* mesh = nullptr;  // owned
    tvk::CString name;         // empty for anonymous meshes
    int32_t key = -1;
    // Listed through the mesh's own record of its slot rather than in the
    // slot index (see Register).
    bool byMesh = false;
};

class MeshManager {
public:
    static constexpr uint32_t kInitialSlots = 1000;
    static constexpr uint32_t kGrowSlots = 100;
    static constexpr size_t kMaxSpareMeshes = 4096;
    static constexpr size_t kMaxSpareFloats = size_t(4) << 20;  // 16 MiB

    MeshManager();
    // Purges the unreferenced meshes, then deletes every descriptor; meshes
    // still referenced are their holders'.
    virtual ~MeshManager();
    MeshManager(const MeshManager&) = delete;
    MeshManager& operator=(const MeshManager&) = delete;

    // Type 0 a plain mesh (MeshBase), 1 a skinned one (MeshAnim); any
    // other type null and nothing registered. The new mesh is registered
    // under `name` and `key` with one reference. `materials` is not used.
    virtual MeshBase* CreateNamedMesh(int type, CBasicMaterialManager* materials, const char* name, int32_t key);
    // CreateNamedMesh with an empty name and key -1.
    virtual MeshBase* CreateMesh(int type, CBasicMaterialManager* materials);
    // CreateMesh(0) followed by SetVertexFormat(format, 1) (`format` holds
    // one count per vertex component),
    // AllocVerticesUnset(vertexCount) and AllocPrimitiveGroups(groupSlots):
    // text asks for hundreds of meshes of one shape, which a spare takes on
    // in one step.
    MeshBase* CreateShapedMesh(const int32_t* format, int vertexCount, int groupSlots);
    // Every registered mesh's report, then a row "MeshManager": the object,
    // one descriptor per slot, used or not, and the spare meshes kept.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Puts `mesh` into the first free slot (growing the table by 100 slots
    // when all are used) with a copy of `name`; its count becomes 1. True.
    // A mesh listed nowhere notes the slot itself; any other goes into the
    // slot index.
    bool Register(MeshBase* mesh, const char* name, int32_t key);
    // One more reference (null is ignored). True.
    bool AddReference(MeshBase* mesh);
    // Without `copy`: `mesh` with one more reference. With `copy`: a deep
    // copy of the same type, registered anonymously with one reference (null
    // for a type that cannot be copied).
    MeshBase* CloneMesh(MeshBase* mesh, bool copy);
    // The mesh of the lowest slot with this key and exactly this name (null
    // counts as ""), with one more reference; null when none.
    MeshBase* FindMesh(const char* name, int32_t key);
    // Null `*mesh`: true. An unregistered mesh: false, nothing changed.
    // Otherwise one reference fewer; going from 1 to 0 with `deleteAtZero`
    // deletes the mesh and its descriptor (without it the mesh stays
    // registered until PurgeUnreferenced); `*mesh` becomes null; true.
    bool ReleaseMesh(MeshBase** mesh, bool deleteAtZero);
    // ReleaseMesh(&meshes[i], true) for each of the `count` meshes in order,
    // for a model giving all of its meshes back: the meshes the manager
    // released become null, the others stay for the caller. Answers how
    // many it released.
    size_t ReleaseMeshes(MeshBase** meshes, size_t count);
    // Compares addresses only, so `mesh` may be gone; searches the whole
    // table for a mesh missing from the slot index.
    bool ContainsMesh(const MeshBase* mesh) const;
    // Gives back every mesh's vertex, index and generic blocks; each mesh
    // makes them again at its next draw.
    void FreeAllGpuMemory();
    // Deletes every registered mesh whose count is 0; answers how many.
    int PurgeUnreferenced();

    uint32_t GetSlotCount() const { return uint32_t(descs.size()); }
    uint32_t GetMeshCount() const { return uint32_t(descs.size() - freeSlots.GetFreeCount()); }

private:
    // The lowest free slot, the table grown by kGrowSlots when it is full.
    uint32_t TakeSlot();
    void GrowTable();
    // Notes that `slot` lists `mesh` (null: no note).
    void List(MeshBase* mesh, uint32_t slot);
    // The lowest slot listing `mesh`, or CMeshSlotIndex::kNone; `place`
    // becomes its place in the slot index, or kNowhere when the mesh notes
    // the slot itself.
    uint32_t FindSlot(const MeshBase& mesh, size_t& place) const;
    // Removes the note List made of `slot`, found at `place`.
    void Unlist(MeshBase& mesh, uint32_t slot, size_t place);
    // Register, inline for CreateShapedMesh: text registers thousands of
    // anonymous meshes, with no name to copy.
    void Enlist(MeshBase* mesh, const char* name, int32_t key);
    // ReleaseMesh of a non-null mesh, which stays as it is when the manager
    // does not list it (false).
    bool Release(MeshBase& mesh, bool deleteAtZero);
    // Deletes a slot's mesh and descriptor.
    void DeleteSlot(uint32_t slot);
    // Frees the slot holding `mesh` and deletes the mesh or keeps it as a
    // spare.
    void FreeSlot(uint32_t slot, MeshBase* mesh);
    // A new mesh of `type` (a spare one when there is), or null.
    std::unique_ptr<MeshBase> MakeMesh(int type);
    // The oldest spare mesh, not yet reset, or null.
    MeshBase* TakeSpare();
    // Asks for the memory the next two CreateShapedMesh calls will touch.
    void PrefetchSpares() const;

    // By slot, in one block: a descriptor lives as long as the table, and a
    // freed slot's keeps its old contents until Register fills it.
    std::vector<SMeshDesc> descs;
    // The empty slots of `descs`.
    CMeshFreeSlots freeSlots;
    // The slots of every non-null registered mesh (a mesh registered twice
    // has two entries).
    CMeshSlotIndex slotsByMesh;
    // Deleted plain meshes, whose vertex storage serves the next
    // CreateMesh: rich text makes and deletes a mesh per run, hundreds per
    // layout, and fresh storage for each cost more than filling it. Bounded
    // by kMaxSpareMeshes and kMaxSpareFloats (all spares' vertex room).
    // Handed out oldest first: a text built again asks for its meshes in the
    // order it gave them back, so each gets storage of its own size. A ring
    // of kMaxSpareMeshes places, made at the first spare. Spares keep what
    // they held but their GPU blocks until they are handed out: a mesh is
    // then touched once per use rather than again when it goes.
    std::unique_ptr<MeshBase*[]> spareRing;
    size_t spareHead = 0;  // the oldest spare
    size_t spareCount = 0;
    size_t spareFloats = 0;
    // The most slots ever used at once: the memory report counts the
    // descriptors beyond the used ones as spares, as many as a table that
    // made each on demand and kept the freed ones would hold.
    size_t mostUsed = 0;
};

}  // namespace jrx
