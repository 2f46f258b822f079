#include "jrxkit/core/models/MeshManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/MeshBase.h"

namespace jrx {

namespace {

const char* TextOrEmpty(const tvk::CString& text) { return text.GetText() ? text.GetText() : ""; }

// A deep copy of `mesh` of its own type, or null.
std::unique_ptr<MeshBase> CopyMesh(const MeshBase& mesh)
{
    if (mesh.GetMeshType() == 0) return std::make_unique<MeshBase>(mesh);
    if (const auto* skinned = dynamic_cast<const MeshAnim*>(&mesh)) return std::make_unique<MeshAnim>(*skinned);
    return nullptr;
}

// Asks for the bytes [from, from + size) ahead of writing them. Forced
// inline, like PrefetchSpares: the compiler takes a function that only asks
// for memory as free of effects and drops calls to it.
[[gnu::always_inline]] inline void PrefetchBytes(const void* from, size_t size)
{
    const char* const bytes = static_cast<const char*>(from);
    for (size_t at = 0; at < size; at += 64) __builtin_prefetch(bytes + at, 1);
    __builtin_prefetch(bytes + size - 1, 1);
}

}  // namespace

MeshManager::MeshManager() : descs(kInitialSlots) { freeSlots.FreeRange(0, kInitialSlots); }

MeshManager::~MeshManager()
{
    PurgeUnreferenced();
    while (MeshBase* spare = TakeSpare()) delete spare;
}

inline MeshBase* MeshManager::TakeSpare()
{
    if (spareCount == 0) return nullptr;
    MeshBase* mesh = spareRing[spareHead];
    spareHead = (spareHead + 1) % kMaxSpareMeshes;
    --spareCount;
    spareFloats -= mesh->GetVertexCapacity();
    return mesh;
}

std::unique_ptr<MeshBase> MeshManager::MakeMesh(int type)
{
    if (type == 0) {
        MeshBase* spare = TakeSpare();
        if (!spare) return std::make_unique<MeshBase>();
        spare->ResetForReuse();
        return std::unique_ptr<MeshBase>(spare);
    }
    if (type == 1) return std::make_unique<MeshAnim>();
    return nullptr;
}

MeshBase* MeshManager::CreateNamedMesh(int type, CBasicMaterialManager*, const char* name, int32_t key)
{
    std::unique_ptr<MeshBase> mesh = MakeMesh(type);
    if (!mesh) return nullptr;
    Register(mesh.get(), name, key);
    return mesh.release();
}

MeshBase* MeshManager::CreateMesh(int type, CBasicMaterialManager* materials)
{
    return CreateNamedMesh(type, materials, "", -1);
}

[[gnu::always_inline]] inline void MeshManager::PrefetchSpares() const
{
    // Text takes the spares one by one with a run's drawing in between:
    // the one after next gets its bytes asked for, the next, whose bytes
    // are near by now, its group table.
    if (spareCount > 1) PrefetchBytes(spareRing[(spareHead + 1) % kMaxSpareMeshes], sizeof(MeshBase));
    if (spareCount == 0) return;
    const MeshBase* next = spareRing[spareHead];
    if (next->GetGroupSlots() > 0) __builtin_prefetch(&next->GetGroup(0), 1);
}

CMemoryStats& MeshManager::ReportMemory(CMemoryStats& stats) const
{
    for (uint32_t slot = 0; slot < descs.size(); ++slot) {
        if (!freeSlots.IsFree(slot)) descs[slot].mesh->ReportMemory(stats);
    }
    const size_t spareDescs = mostUsed - GetMeshCount();
    const size_t spares = sizeof(MeshBase) * spareCount + sizeof(float) * spareFloats + sizeof(SMeshDesc) * spareDescs;
    stats.Add(int32_t(sizeof(*this) + sizeof(SMeshDesc) * descs.size() + spares), "MeshManager");
    return stats;
}

void MeshManager::GrowTable()
{
    const size_t before = descs.size();
    descs.resize(before + kGrowSlots);
    freeSlots.FreeRange(uint32_t(before), uint32_t(descs.size()));
}

inline uint32_t MeshManager::TakeSlot()
{
    if (freeSlots.IsEmpty()) GrowTable();
    const uint32_t slot = freeSlots.TakeLowest();
    mostUsed = std::max(mostUsed, size_t(GetMeshCount()));
    return slot;
}

inline void MeshManager::List(MeshBase* mesh, uint32_t slot)
{
    // The first manager to list a mesh, once, needs no index entry: the
    // mesh tells its slot, and a release finds it without a search.
    SMeshDesc& desc = descs[slot];
    desc.byMesh = mesh && mesh->managerSlot == MeshBase::kUnlisted;
    if (desc.byMesh) {
        mesh->managerSlot = slot;
    } else {
        slotsByMesh.Insert(mesh, slot);
    }
}

inline uint32_t MeshManager::FindSlot(const MeshBase& mesh, size_t& place) const
{
    place = CMeshSlotIndex::kNowhere;
    const uint32_t noted = mesh.managerSlot;
    // The note may be another manager's: it counts when this table's slot
    // says so too.
    uint32_t slot =
        noted < descs.size() && descs[noted].byMesh && descs[noted].mesh == &mesh ? noted : CMeshSlotIndex::kNone;
    // Text never lists a mesh twice: its releases read no index.
    if (slotsByMesh.IsEmpty()) return slot;
    const size_t found = slotsByMesh.FindLowest(&mesh);
    if (found != CMeshSlotIndex::kNowhere && slotsByMesh.SlotAt(found) < slot) {
        place = found;
        slot = slotsByMesh.SlotAt(found);
    }
    return slot;
}

inline void MeshManager::Unlist(MeshBase& mesh, uint32_t slot, size_t place)
{
    if (place != CMeshSlotIndex::kNowhere) {
        slotsByMesh.EraseAt(place);
        return;
    }
    mesh.managerSlot = MeshBase::kUnlisted;
    descs[slot].byMesh = false;
}

inline void MeshManager::Enlist(MeshBase* mesh, const char* name, int32_t key)
{
    if (mesh) mesh->refCount = 1;
    const uint32_t slot = TakeSlot();
    SMeshDesc& desc = descs[slot];
    desc.mesh = mesh;
    // Anonymous meshes come by the thousand (text, scene leaves): their
    // empty name stays unallocated.
    if (name && *name)
        desc.name.Assign(name);
    else if (desc.name.GetText())
        desc.name = tvk::CString();
    desc.key = key;
    List(mesh, slot);
}

bool MeshManager::Register(MeshBase* mesh, const char* name, int32_t key)
{
    Enlist(mesh, name, key);
    return true;
}

MeshBase* MeshManager::CreateShapedMesh(const int32_t* format, int vertexCount, int groupSlots)
{
    MeshBase* mesh = TakeSpare();
    PrefetchSpares();
    if (!mesh) mesh = new MeshBase;
    mesh->ResetAndShape(format, vertexCount, groupSlots);
    Enlist(mesh, nullptr, -1);
    return mesh;
}

bool MeshManager::AddReference(MeshBase* mesh)
{
    if (mesh) ++mesh->refCount;
    return true;
}

MeshBase* MeshManager::CloneMesh(MeshBase* mesh, bool copy)
{
    if (!mesh) return nullptr;
    if (!copy) {
        ++mesh->refCount;
        return mesh;
    }
    std::unique_ptr<MeshBase> clone = CopyMesh(*mesh);
    if (!clone) return nullptr;
    Register(clone.get(), "", -1);
    return clone.release();
}

MeshBase* MeshManager::FindMesh(const char* name, int32_t key)
{
    const char* wanted = name ? name : "";
    for (uint32_t slot = 0; slot < descs.size(); ++slot) {
        const SMeshDesc& desc = descs[slot];
        if (!freeSlots.IsFree(slot) && desc.key == key && std::strcmp(TextOrEmpty(desc.name), wanted) == 0) {
            ++desc.mesh->refCount;
            return desc.mesh;
        }
    }
    return nullptr;
}

bool MeshManager::ReleaseMesh(MeshBase** mesh, bool deleteAtZero)
{
    if (!mesh || !*mesh) return true;
    if (!Release(**mesh, deleteAtZero)) return false;
    *mesh = nullptr;
    return true;
}

inline void MeshManager::FreeSlot(uint32_t slot, MeshBase* mesh)
{
    freeSlots.Free(slot);
    // Only plain meshes are kept: a derived type would come back as the
    // wrong kind of mesh.
    const bool plain = mesh && typeid(*mesh) == typeid(MeshBase);
    if (!plain || spareCount >= kMaxSpareMeshes || spareFloats + mesh->GetVertexCapacity() > kMaxSpareFloats) {
        delete mesh;
        return;
    }
    mesh->DropGpuBlocks();
    if (!spareRing) spareRing = std::make_unique<MeshBase*[]>(kMaxSpareMeshes);
    spareRing[(spareHead + spareCount) % kMaxSpareMeshes] = mesh;
    ++spareCount;
    spareFloats += mesh->GetVertexCapacity();
}

// Inline: a model giving its meshes back runs it in one loop.
inline bool MeshManager::Release(MeshBase& mesh, bool deleteAtZero)
{
    size_t place = CMeshSlotIndex::kNowhere;
    const uint32_t slot = FindSlot(mesh, place);
    if (slot == CMeshSlotIndex::kNone) return false;
    const int32_t before = mesh.refCount;
    if (before > 0) --mesh.refCount;
    if (before == 1 && deleteAtZero) {
        Unlist(mesh, slot, place);
        FreeSlot(slot, &mesh);
    }
    return true;
}

size_t MeshManager::ReleaseMeshes(MeshBase** meshes, size_t count)
{
    // A model's meshes were made long before: each one's first bytes are
    // asked for a few meshes ahead.
    constexpr size_t kAhead = 8;
    size_t released = 0;
    for (size_t i = 0; i < count; ++i) {
        if (const MeshBase* ahead = i + kAhead < count ? meshes[i + kAhead] : nullptr) PrefetchBytes(ahead, 64);
        if (meshes[i] && Release(*meshes[i], true)) {
            meshes[i] = nullptr;
            ++released;
        }
    }
    return released;
}

bool MeshManager::ContainsMesh(const MeshBase* mesh) const
{
    if (!mesh) return false;
    if (slotsByMesh.LowestSlot(mesh) != CMeshSlotIndex::kNone) return true;
    return std::any_of(descs.begin(), descs.end(),
                       [mesh](const SMeshDesc& desc) { return desc.byMesh && desc.mesh == mesh; });
}

void MeshManager::FreeAllGpuMemory()
{
    for (uint32_t slot = 0; slot < descs.size(); ++slot) {
        if (freeSlots.IsFree(slot)) continue;
        MeshBase* mesh = descs[slot].mesh;
        mesh->FreeVertexMem();
        mesh->FreeIndexMem();
        mesh->FreeGenericMem();
    }
}

int MeshManager::PurgeUnreferenced()
{
    int purged = 0;
    for (uint32_t slot = 0; slot < descs.size(); ++slot) {
        if (!freeSlots.IsFree(slot) && descs[slot].mesh->refCount == 0) {
            DeleteSlot(slot);
            ++purged;
        }
    }
    return purged;
}

void MeshManager::DeleteSlot(uint32_t slot)
{
    SMeshDesc& desc = descs[slot];
    MeshBase* mesh = desc.mesh;
    if (desc.byMesh)
        Unlist(*mesh, slot, CMeshSlotIndex::kNowhere);
    else
        slotsByMesh.Erase(mesh, slot);
    FreeSlot(slot, mesh);
}

}  // namespace jrx
