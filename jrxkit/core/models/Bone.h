#pragma once
// Bones of a skeleton. jrx::BasicBone holds a name, the name of its parent
// (null for a root), the resolved parent and its own matrix in model space;
// jrx::Bone adds an optional keyframe animation and an optional matrix kept
// up to date elsewhere. Main thread only.
//
// The bone body of a SKELETON file (text keyword tables), after "BONE":
// the bone's name, then "PARENT" name, "PIVOT" matrix (sixteen numbers, row
// by row in text) and an ANIMATION block in any order, closed by
// "END_OF_BONE" and the bone's name again.
#include <memory>

#include "jrxkit/core/math/Matrix4.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class Animation;
class CLoadStream;
class CSaveStream;

class BasicBone {
public:
    BasicBone();
    virtual ~BasicBone();
    BasicBone(const BasicBone&) = delete;
    BasicBone& operator=(const BasicBone&) = delete;

    // -1: a basic bone has no file form.
    virtual int Load(CLoadStream& stream);
    // The bone's matrix in model space at normalised time `time` (0 to 1).
    virtual const SMat4_4& GetMatrix(float time);
    // GetMatrix(time) relative to the parent's GetMatrix(time) (this times
    // the inverse of the parent's); GetMatrix(time) itself for a root. The
    // result lives in the bone until the next call.
    virtual const SMat4_4& GetRelativeMatrix(float time);
    // Does nothing on a basic bone.
    virtual void SetMatrixSource(const SMat4_4* source);
    // Copies `value` into the bone's own matrix; `flags` is not used.
    virtual void SetMatrix(const SMat4_4& value, int flags);
    // "BasicBone": the object's size plus the heap of both names.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // "" while the bone has no name; the parent's name is null for a root.
    const char* GetName() const;
    const char* GetParentName() const { return parentName.GetText(); }
    void SetName(const char* value) { name.Assign(value); }
    void SetParentName(const char* value) { parentName.Assign(value); }
    BasicBone* GetParent() const { return parent; }
    void SetParent(BasicBone* value) { parent = value; }

protected:
    SMat4_4 matrix;
    SMat4_4 relative;
    tvk::CString name;
    tvk::CString parentName;
    BasicBone* parent = nullptr;
};

class Bone : public BasicBone {
public:
    Bone();
    ~Bone() override;

    // Reads the bone body after "BONE" (see the file comment). -1 when the
    // input ends first, a keyword is out of place, the animation fails or the
    // closing name differs from the bone's own name (exact comparison).
    int Load(CLoadStream& stream) override;
    // The animation's key at `time` when the bone has an animation with keys;
    // else the matrix source when one is set; else the bone's own matrix.
    const SMat4_4& GetMatrix(float time) override;
    // `source` (owned elsewhere, may be null) must outlive its use here.
    void SetMatrixSource(const SMat4_4* source) override;
    // The base report, the animation's report and a row "Bone".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // Writes "BONE" and the body at the stream's present indentation. 0.
    virtual int Save(CSaveStream& stream) const;

    const Animation* GetAnimation() const { return animation.get(); }
    // Takes ownership of `value` (may be null), deleting the former animation.
    void SetAnimation(std::unique_ptr<Animation> value);

private:
    std::unique_ptr<Animation> animation;
    const SMat4_4* matrixSource = nullptr;
};

}  // namespace jrx
