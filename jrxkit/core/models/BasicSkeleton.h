#pragma once
// Skeletons: a named set of bones read from a SKELETON file. Bone links of
// skinned meshes and linked helpers find bones by name and ask them for
// their model-space matrices at a time. jrx::BasicSkeleton is the interface
// (its operations keep their order: derived skeletons replace them by
// place); jrx::Skeleton holds up to 128 jrx::Bone objects. Main thread only.
//
// The SKELETON file (text keyword tables, also in the binary form):
//   SKELETON name
//     SOURCE_FILE token      (optional; "EXPORT_VERSION" number also read)
//     BONE ... END_OF_BONE name   (see Bone.h), at most 128 of them
//   END_OF_SKELETON
// Parents are resolved by name after the last bone, so a child may come
// before its parent. The writer stores "#JRX Save" as the name.
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class BasicBone;
class Bone;
class CLoadStream;
class CSaveStream;
class SkeletonManager;

class BasicSkeleton {
public:
    BasicSkeleton(int kind, SkeletonManager* manager);
    // Fatal report "SkeletonManager: %s cannot be deleted, it's in use!"
    // (the file name) while the reference count is not 0.
    virtual ~BasicSkeleton();
    BasicSkeleton(const BasicSkeleton&) = delete;
    BasicSkeleton& operator=(const BasicSkeleton&) = delete;

    // Reads the skeleton from `text` held in memory; -1 when no stream can be
    // made, else the result of Load.
    virtual int LoadFromText(const tvk::CString& text);
    // -1 on a basic skeleton.
    virtual int Load(CLoadStream& stream);
    // Writes the skeleton to `fileName` of the global file system, with a
    // header; the result of Save (open and write failures are the save
    // stream's fatal reports).
    virtual int SaveFile(const char* fileName, bool binary);
    // -1 on a basic skeleton.
    virtual int Save(CSaveStream& stream) const;
    virtual int ReservedA();
    virtual int ReservedB(int value);
    virtual int GetBoneCount() const;
    // The bone named exactly `name`, or null.
    virtual BasicBone* FindBone(const char* name) const;
    // The bone at `index`, 0 to GetBoneCount() - 1 (null outside on a
    // jrx::Skeleton; always null on a basic skeleton).
    virtual BasicBone* GetBone(int index) const;
    // Index of the first bone named exactly `name`, or -1.
    virtual int FindBoneIndex(const char* name) const;
    virtual void ClearBones();
    // Appends a new bone named `name`; the new bone count, or -1 when there
    // is no room (a basic skeleton has none).
    virtual int AddBone(const tvk::CString& name);
    // "BasicSkeleton": the object's size plus the heap of both names.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
    // Stores `fileName`, then reads the file of the global file system; -1
    // when it cannot be opened, else the result of Load.
    virtual int LoadFile(const char* fileName);
    // Resolves every bone's parent by its parent name (null when no bone has
    // that name, or for a root).
    virtual void LinkBones();

    int GetKind() const { return kind; }
    int GetRefCount() const { return refCount; }
    void AddRef() { ++refCount; }
    // Lowers the count and returns the new value (never below 0).
    int DropRef() { return refCount > 0 ? --refCount : 0; }
    const char* GetName() const { return name.GetText() ? name.GetText() : ""; }
    // "" while the skeleton has no file name.
    const char* GetFileName() const { return fileName.GetText() ? fileName.GetText() : ""; }
    void SetFileName(const char* value) { fileName.Assign(value); }
    SkeletonManager* GetManager() const { return manager; }

protected:
    int refCount = 0;
    tvk::CString name;
    tvk::CString fileName;
    int kind;
    int boneCount = 0;
    SkeletonManager* manager;
};

class Skeleton : public BasicSkeleton {
public:
    static constexpr int kMaxBones = 128;

    explicit Skeleton(SkeletonManager* manager = nullptr);
    ~Skeleton() override;

    // The SKELETON reader (see the file comment). -1 when the first keyword
    // is not "SKELETON", the name is missing, a bone body fails or a 129th
    // bone is met; bones read before a failure stay. The end of input after
    // a whole bone ends the skeleton like "END_OF_SKELETON".
    int Load(CLoadStream& stream) override;
    // The SKELETON writer, with the header "SKELETON" when the stream has
    // written none yet. 0.
    int Save(CSaveStream& stream) const override;
    BasicBone* FindBone(const char* name) const override;
    BasicBone* GetBone(int index) const override;
    int FindBoneIndex(const char* name) const override;
    void ClearBones() override;
    int AddBone(const tvk::CString& name) override;
    // The base report, a row "Skeleton" for the bone array, and each bone's.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

private:
    Bone* bones[kMaxBones] = {};  // the first boneCount owned
};

}  // namespace jrx
