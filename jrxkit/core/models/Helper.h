#pragma once
// Model helpers: named reference frames of a model where something is
// attached (a muzzle, a unit's eyes, a child model of a model node).
// jrx::BasicHelper is fixed in the model; jrx::Helper also carries a bone
// link and follows the first bone of its link on every update. Names are
// compared exactly. Main thread only.
//
// Bodies (after the model's "BASIC_HELPER" or "HELPER"; keyword-id tables,
// so the binary form stores the ids):
//   basic:  name  TYPE t  PIVOT matrix  END_OF_HELPER name
//   linked: name  TYPE t  PIVOT matrix  LINKINFO link-body  END_OF_HELPER name
// The TYPE value read is ignored (the class decides it); the repeated name
// is read and not compared. A linked body rejects "POINT".
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/models/LinkInfo.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class BasicSkeleton;
class CLoadStream;
class CSaveStream;

class BasicHelper {
public:
    enum EType : int32_t { kBasic = 0, kLinked = 1 };

    BasicHelper();
    BasicHelper(const BasicHelper& other);
    BasicHelper& operator=(const BasicHelper&) = delete;
    virtual ~BasicHelper();

    virtual void Update(float time);
    // -1: a basic helper has nothing to bind.
    virtual int BindSkeleton(BasicSkeleton* skeleton);
    virtual void UnbindSkeleton();
    virtual void GetBoneNames(std::vector<tvk::CString>& names) const;
    virtual BasicHelper* Clone() const;
    // The body after the block keyword: 0, or -1 when it does not end with
    // "END_OF_HELPER" (or the input ends early).
    virtual int Load(CLoadStream& stream);
    virtual int Save(CSaveStream& stream) const;
    // One row "Helper".
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    int32_t GetType() const { return type; }
    const tvk::CString& GetName() const { return name; }
    void SetName(const char* text) { name.Assign(text); }
    // The helper's transform in model space.
    const SMat4_4& GetMatrix() const { return matrix; }
    void SetMatrix(const SMat4_4& value) { matrix = value; }

protected:
    explicit BasicHelper(int32_t type);
    // Reads the name token; false at the end of input.
    bool LoadName(CLoadStream& stream);
    // Reads the repeated name after "END_OF_HELPER"; 0, or -1 at the end of input.
    static int LoadEndName(CLoadStream& stream);

    int32_t type;
    SMat4_4 matrix;
    tvk::CString name;
};

class Helper : public BasicHelper {
public:
    Helper();
    // Copies matrix, name, pivot and the link with its bone bindings.
    Helper(const Helper& other);
    ~Helper() override;

    // The link's update at `time`, then matrix = pivot carried by the first
    // bone link's current matrix (pivot alone without a bone link).
    void Update(float time) override;
    // 0 when every bone of the link was found, else -1.
    int BindSkeleton(BasicSkeleton* skeleton) override;
    void UnbindSkeleton() override;
    void GetBoneNames(std::vector<tvk::CString>& names) const override;
    BasicHelper* Clone() const override;
    // -1 also for "POINT" or a link that fails to read.
    int Load(CLoadStream& stream) override;
    int Save(CSaveStream& stream) const override;
    // The basic row plus a second "Helper" row for the link.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    const SMat4_4& GetPivot() const { return pivot; }
    void SetPivot(const SMat4_4& value) { pivot = value; }
    LinkInfo& GetLink() { return link; }
    const LinkInfo& GetLink() const { return link; }

private:
    SMat4_4 pivot;
    LinkInfo link;
};

}  // namespace jrx
