#pragma once
// jrx::CBasicModel: the base of every drawable resource a manager hands out
// for scenes to hold, draw, box and release alike: models made of meshes and
// the particle systems and groups. It carries the resource's name and file
// name, its axis-aligned bounding box, the reference count its manager keeps
// and a kind word, and fixes the virtual operations all of them share; the
// base answers each with a neutral value (0, -1, false or null, as noted).
//
// The box is kept maximum corner first; a new object has the empty box
// (maximum -FLT_MAX, minimum +FLT_MAX), which the first box grown into it
// replaces. The reference count is -1 until a manager lists the object.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class BasicHelper;
class BasicSkeleton;
class CBasicMaterialManager;
class CLoadStream;
class CSaveStream;
class MeshBase;
class ModelManager;
struct SMat4_4;

// A bounding box, maximum corner first.
struct SModelBox {
    SVec3 max;
    SVec3 min;
};

class CBasicModel {
public:
    // Kind words: 256 dummy model, 257 model, 82 particle system, 146
    // particle group; bits 0x12 mark an effect, 0x100 a model.
    enum EKind : int32_t { kBase = 0, kDummyModel = 256, kModel = 257, kParticleSystem = 82, kParticleGroup = 146 };

    // `manager` (may be null) is the manager that duplicates this object.
    CBasicModel(ModelManager* manager, int32_t kind);
    // Copies manager, kind, box and count, and duplicates both strings.
    CBasicModel(const CBasicModel& other);
    CBasicModel& operator=(const CBasicModel&) = delete;

    // The virtual operations, in their fixed order.
    virtual ~CBasicModel();
    // The manager's duplicate of this model (ModelManager::Duplicate); null
    // without a manager.
    virtual CBasicModel* Duplicate(bool newInstance, bool copyMeshes);
    virtual void MoveBoundBox(float dx, float dy, float dz);
    // Reads the body (see Model.h); 0 or -1.
    virtual int Load(CLoadStream& stream);
    virtual void Update(float time);
    virtual void UpdateHelpers(float time);
    virtual void ReservedA(int value);
    virtual void Advance(int milliseconds);
    virtual int SetBindPose(BasicSkeleton* skeleton, float time);
    virtual int Draw(int flags, int b, int c, int d);
    virtual int ReservedB(int a, int b);
    virtual int DrawAt(int flags, const SVec3& position, int b);
    virtual int CountPrimitives() const;
    virtual int CountVertices() const;
    virtual float GetSurfaceArea() const;
    // Writes the body to the file of the global file system (binary or
    // text), after storing `fileName`; -1 when the file cannot be created,
    // else what Save answers.
    virtual int SaveFile(const char* fileName, bool binary);
    // Writes the body; 0 or -1.
    virtual int Save(CSaveStream& stream);
    virtual int ReservedC();
    // The line through `origin` along `direction` against the model: the
    // nearest hit with its distance in [tMin, tMax] goes to `hitPoint` (and
    // `hitNormal` when not null); `facing` and `minFacing` skip triangles
    // turned away (see MeshBase::RayIntersect). False without a hit.
    virtual bool RayIntersect(const SVec3& origin, const SVec3& direction, SVec3& hitPoint, float tMin, float tMax,
                              SVec3* hitNormal, const SVec3* facing, float minFacing) const;
    virtual void SetColor(float r, float g, float b, float a);
    virtual int GetMeshCount() const;
    // Null for an index outside the meshes.
    virtual MeshBase* GetMesh(int index) const;
    virtual MeshBase* GetMeshAt(int index) const;
    // Sets `out` to the identity and returns it.
    virtual SMat4_4* GetMatrix(int index, SMat4_4* out) const;
    virtual int GetHelperCount() const;
    // Null for an index outside the helpers.
    virtual BasicHelper* GetHelper(int index) const;
    virtual int FindHelperIndex(const char* name) const;
    virtual int AttachSkeleton(BasicSkeleton* skeleton);
    virtual int ReleaseSkeleton();
    virtual int DetachSkeleton();
    virtual BasicSkeleton* GetSkeleton() const;
    virtual void GetBoneNames(std::vector<tvk::CString>& names) const;
    virtual void FreeVertexMem();
    virtual void Upload();
    virtual void RecomputeBoundBox(bool recomputeMeshBoxes);
    virtual CBasicMaterialManager* GetMaterialManager() const;
    virtual int GetMaterialId(int index) const;
    virtual bool SetMaterialId(int index, int id);
    virtual int GetMeshTransparencyClass(int index) const;
    virtual int GetMeshBlendMode(int index) const;
    // The material manager's record of the mesh's material, or null.
    virtual const void* GetMeshMaterial(int index) const;
    // Adds "BasicModelBase": the object plus the heap of both names.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
    // Stores `fileName` and reads the body from that file of the global file
    // system; -1 when it cannot be opened, else what Load answers.
    virtual int LoadFile(const char* fileName);
    // A copy of this model (deep copies of its meshes with `copyMeshes`),
    // listed nowhere: the caller registers it.
    virtual CBasicModel* Clone(bool copyMeshes) = 0;

    void SetName(const char* text);
    // Nothing when `text` is the stored text itself. A listed model is found
    // under its new name from then on.
    void SetFileName(const char* text);
    // "" when none.
    const char* GetName() const { return name.CStr(); }
    const char* GetFileName() const { return fileName.CStr(); }
    bool HasFileName() const { return fileName.GetLength() > 0; }
    void GetBoundBox(SModelBox& box) const { box = {boxMax, boxMin}; }
    const SVec3& GetBoxMax() const { return boxMax; }
    const SVec3& GetBoxMin() const { return boxMin; }
    // Each minimum becomes the smaller, each maximum the larger of the two.
    // Inline: text grows a model's box once per mesh, hundreds a layout.
    void GrowBoundBox(const SModelBox& box)
    {
        boxMax.Set(std::max(boxMax.x, box.max.x), std::max(boxMax.y, box.max.y), std::max(boxMax.z, box.max.z));
        boxMin.Set(std::min(boxMin.x, box.min.x), std::min(boxMin.y, box.min.y), std::min(boxMin.z, box.min.z));
    }
    void ResetBoundBox();

    int32_t GetKind() const { return kind; }
    ModelManager* GetManager() const { return manager; }
    int32_t GetRefCount() const { return refCount; }
    void SetRefCount(int32_t count) { refCount = count; }
    void AddRef() { ++refCount; }
    // Lowers the count (never below 0) and returns the new value.
    int32_t DropRef() { return refCount > 0 ? --refCount : 0; }

protected:
    ModelManager* manager;
    tvk::CString name;
    tvk::CString fileName;
    SVec3 boxMax{};
    SVec3 boxMin{};
    int32_t refCount = -1;
    int32_t kind;
};

}  // namespace jrx
