#pragma once
// A skeleton type: one kind of animated body, shared by every subject of
// that kind. It owns its skeleton (and a working copy of it), its animation
// pool, its animation type trees and its named masks, and holds one
// reference on the engine skeleton that the rendered model follows (bone i
// follows skeleton bone i's world matrix).
//
// Files live under the system folder: the type's animation folder is
// system folder + NAME + "/", its masks "_Masks/<name>.txt" inside it. The
// SKELETON_TYPE record:
//   SKELETON_TYPE
//     NAME n  JRXFILENAME file  [FILENAME f]  [PHYSBODY_FILENAME file]
//     MASKS MASK n ... END_OF_MASKS
//     ANIM_TYPES <ANIM_TYPE records> END_OF_ANIM_TYPES
//   END_OF_SKELETON_TYPE
// Names that open files must be relative paths inside their folder.
#include <memory>
#include <vector>

#include "anim/skeleton/Skeleton.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/sources/AnimPool.h"
#include "anim/types/StdAnimType.h"

class CRagdollBody;

namespace jrx {
class BasicSkeleton;
}

class CSkeletonType {
public:
    CSkeletonType();
    // Deletes the animation types, masks and skeletons, releases the engine
    // skeleton, then deletes the pool.
    virtual ~CSkeletonType();
    CSkeletonType(const CSkeletonType&) = delete;
    CSkeletonType& operator=(const CSkeletonType&) = delete;

    // Reads the skeleton (`second`: joint-tree file, else `file` in export
    // form), copies it and takes a private engine skeleton of `file`. 0/-1.
    virtual int Init(const tvk::CString& file, const tvk::CString* second);
    // "ANIM_TYPE" gives a new type (header consumed); else null, pushed back.
    virtual CStdAnimType* CreateAnimType(jrx::CLoadStream& stream);
    // The record after its keyword, then PostLoad. 0 or -1.
    virtual int Load(jrx::CLoadStream& stream);
    virtual int Save(jrx::CSaveStream& stream);
    // Once: every root type resolves and updates its activity, derives its
    // parameters; then the pool's memory report.
    virtual void Prepare();
    virtual int LoadBody(jrx::CLoadStream& stream);
    virtual int SaveBody(jrx::CSaveStream& stream);
    // With a PHYSBODY_FILENAME: the body template read from that file in
    // the type's folder (any previous one deleted). 0, or -1 when it cannot
    // be read (no template then).
    virtual int PostLoad();

    CStdAnimType* FindAnimType(const char* typeName) const;
    const CSkeletonMask* FindMask(const char* maskName) const;
    void ClearAnimTypes();

    // The folder the type's own folder lies in (the registry's).
    void SetSystemFolder(const tvk::CString& folder) { systemFolder = folder; }
    tvk::CString GetAnimFolder() const;
    ZYMO::CSkeleton* GetSkeleton() { return &skeleton; }
    ZYMO::CSkeleton* GetWorkingSkeleton() { return skeletonCopy.get(); }
    CAnimPool* GetPool() { return pool.get(); }
    jrx::BasicSkeleton* GetEngineSkeleton() const { return engineSkeleton; }
    const tvk::CString& GetRegistryKey() const { return registryKey; }
    int GetAnimTypeCount() const { return static_cast<int>(animTypes.size()); }
    CStdAnimType* GetAnimType(int index) const { return animTypes[static_cast<size_t>(index)].get(); }
    int GetMaskCount() const { return static_cast<int>(masks.size()); }
    bool IsPrepared() const { return prepared; }
    // The ragdoll body subjects of this type copy; null without one.
    CRagdollBody* GetBodyTemplate() const { return bodyTemplate.get(); }

    int32_t refCount = 0;  // holders through the registry
    tvk::CString registryKey;
    tvk::CString name;
    tvk::CString fileName;
    tvk::CString jrxFileName;
    tvk::CString physBodyFileName;

protected:
    virtual int EndKeyword() const;
    virtual int HeadKeyword() const;
    int LoadSkeleton();
    int ReadAnimTypes(jrx::CLoadStream& stream);
    int ReadMasks(jrx::CLoadStream& stream);

private:
    int ReadField(jrx::CLoadStream& stream, int keyword);

    std::unique_ptr<CAnimPool> pool;
    ZYMO::CSkeleton skeleton;
    std::unique_ptr<ZYMO::CSkeleton> skeletonCopy;
    jrx::BasicSkeleton* engineSkeleton = nullptr;  // one reference
    std::vector<std::unique_ptr<CStdAnimType>> animTypes;
    std::vector<std::unique_ptr<CSkeletonMask>> masks;
    tvk::CString systemFolder;
    bool prepared = false;
    bool skeletonLoaded = false;
    bool masksRead = false;
    std::unique_ptr<CRagdollBody> bodyTemplate;
};
