#pragma once
// An animation type: an inner node of an animation type tree. It groups its
// children (types or infos, owned, in file order), carries the flags, mask,
// frame-set animation and pack file of its part of the tree, and tells the
// animation pool how to load animations for the tree (translations of the
// root type, normalisation of skeleton exports).
//
// Records (keyword streams, text or binary): STD_ANIM_TYPE framing here;
// ANIM_TYPE and HUMANOID_ANIM_TYPE in AnimType.h. The ANIMS body is shared:
//   NAME n, FLAG f, FRAME_SET n, COPY_FRAME_SET, DATA_FILENAME path,
//   MEASURABLE i, MASK n, NORMALIZE b, USE_TRANSLATIONS b,
//   ANIMS <children> END_OF_ANIMS
#include <memory>
#include <vector>

#include "anim/types/AnimNode.h"
#include "jrxkit/core/math/Matrix4.h"

class CAnimPool;
class CNamedAnimSource;

namespace ZYMO {
class CSkeleton;
struct SMatrixTracks;
}  // namespace ZYMO

class CStdAnimType : public CAnimNode {
public:
    // A type of `owner` below `parentType` (null for a root), whose flags it
    // copies. Both may be null for a type that only guides pool loads.
    CStdAnimType(CSkeletonType* owner, CStdAnimType* parentType);
    // Clears the children (releasing the frame-set animation).
    ~CStdAnimType() override;

    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;
    // With DATA_FILENAME: the pack supplies the tree (true on success, else
    // inactive and false). Otherwise the frame-set animation (false and
    // inactive when it cannot be had), then every child resolves; true.
    bool Resolve() override;
    int ReadPackData(jrx::CLoadStream& stream) override;
    int WritePackData(jrx::CSaveStream& stream) override;
    bool IsType() const override { return true; }
    // `mask`, else the type's own MASK, passed to every child.
    void ApplyMask(const CSkeletonMask* mask) override;
    int CountResolved() override;
    const uint8_t* GetFlags() const override { return flags; }
    tvk::CString GetName() const override { return name; }
    void UpdateActive() override;
    int ReadBody(jrx::CLoadStream& stream) override;
    int WriteBody(jrx::CSaveStream& stream) override;

    // 'S' plain, 'G' general, 'H' humanoid; HasTypeCode answers for the
    // class and its bases.
    virtual char GetTypeCode() const { return 'S'; }
    virtual bool HasTypeCode(char code) const { return code == 'S'; }
    // Opens `path` and reads the tree's pack data. 0 or -1.
    virtual int LoadPackFile(const tvk::CString& path);
    // Writes the tree's pack data to `path` (binary form when `binary`)
    // through a temporary: 0, or -1 with the pack saved before untouched.
    virtual int SavePackFile(const tvk::CString& path, bool binary);
    // Removes (and deletes) the children that resolve to no animation,
    // after pruning the child types.
    virtual void Prune();
    // The matrix applied to every absolute matrix of a skeleton export read
    // for this type (from the identity): a turn by 3.14159 radians about z.
    // Humanoid types also move the measured foot to the origin and may
    // rewrite `tracks`.
    virtual void ComputeNormalization(const char* fileName, const ZYMO::CSkeleton& skeleton, int frameCount,
                                      ZYMO::SMatrixTracks& tracks, jrx::SMat4_4& out) const;
    // Reads one child header; the new child, or null with the keyword pushed
    // back. The plain type knows ANIM_INFO only.
    virtual CAnimNode* CreateChild(jrx::CLoadStream& stream);
    virtual int FinishRead() { return 0; }

    // Deletes every child and releases the frame-set animation.
    void ClearChildren();
    // Deletes `child` when it is one of the children.
    void RemoveChild(CAnimNode* child);
    // The frame-set animation: this type's, or with COPY_FRAME_SET its
    // parent's (repeatedly); looked up in the pool while missing.
    CNamedAnimSource* GetFrameSetAnimation();
    // The pack path of this root type: pool folder + "_AnimPacks/" + NAME
    // with every separator turned into "_" + ".AnimPack".
    tvk::CString GetPackPath() const;
    CAnimPool* GetPool() const;
    CSkeletonType* GetSkeletonType() const { return skeletonType; }
    const CStdAnimType* GetRootType() const;
    bool UsesTranslations() const { return GetRootType()->useTranslations; }
    bool Normalizes() const { return normalize; }

    int GetChildCount() const { return static_cast<int>(children.size()); }
    CAnimNode* GetChild(int index) const { return children[static_cast<size_t>(index)].get(); }

    bool useTranslations = false;
    CSkeletonType* skeletonType;  // not owned
    const CSkeletonMask* mask = nullptr;
    bool measurable = false;
    bool normalize = true;
    tvk::CString name;
    tvk::CString frameSetName;
    bool copyFrameSet = false;
    CNamedAnimSource* animation = nullptr;  // a pool reference
    tvk::CString dataFileName;
    uint8_t flags[kAnimTypeFlagCount] = {};

protected:
    // A nested type starts from its parent's USE_TRANSLATIONS and NORMALIZE.
    void TakeParentSwitches();
    // The type's record: header `head` ... `end`; the body by ReadBody.
    int ReadRecord(jrx::CLoadStream& stream, int end);
    void WriteRecord(jrx::CSaveStream& stream, int head, int end, int& result);
    // The keyword fields of the ANIMS body; 1 when `keyword` was none.
    int ReadAnimsField(jrx::CLoadStream& stream, int keyword);
    int ReadChildren(jrx::CLoadStream& stream);
    void WriteFlags(jrx::CSaveStream& stream) const;
    int WritePackFileLine(jrx::CSaveStream& stream);

    std::vector<std::unique_ptr<CAnimNode>> children;
};

// Reads records in a loop: a keyword of the tree table; `end` stops with 0,
// anything else is pushed back for `node`'s ReadBody, which must consume
// something (else -1).
int ReadNodeRecord(CAnimNode& node, jrx::CLoadStream& stream, int end);
