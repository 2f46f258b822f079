#pragma once
// Animation parameters: the named values with which the game asks for an
// animation. The parameter file declares them once; a parameter's index is
// its position in that file, and every AnimParams holds one 32-bit slot (a
// float or an int32 by the definition's type) and one set-mark per
// definition. Mark 0 means not set; readers store 1, derived values 2,
// ranges 4, the step code 8.
#include <cstdint>
#include <memory>
#include <vector>

#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}

struct SAnimParamDef {
    enum EType { kFloat = 1, kInt = 2 };
    enum EInterpretation { kMatch = 1, kNearest = 2, kInterpolation = 3 };

    tvk::CString name;  // compared exactly
    int32_t type = kFloat;
    int32_t interpretation = kMatch;
    bool prevNextSeparated = false;  // the next value lives in the slot that follows
    bool scalable = false;
};

// The definitions in file order; only the parameter file reader appends.
extern std::vector<SAnimParamDef> g_animParamDefs;

// Index of the first definition named exactly `name`, or -1.
int FindAnimParam(const char* name);
int GetAnimParamCount();

class AnimParams {
public:
    // One slot per definition existing now, every value and mark 0.
    AnimParams();
    AnimParams(const AnimParams& other);
    AnimParams& operator=(const AnimParams& other);
    virtual ~AnimParams() = default;

    void Reset();
    // Slots outside the object read as 0 and are not written.
    float GetFloat(int index) const { return GetFloat(index, false); }
    int32_t GetInt(int index) const { return GetInt(index, false); }
    // With `next` on a PREVNEXT_SEPARATED definition: slot index + 1.
    float GetFloat(int index, bool next) const;
    int32_t GetInt(int index, bool next) const;
    int32_t GetMark(int index, bool next = false) const;
    // Store value and mark in the slot chosen as by GetFloat; the slot used,
    // or -1 outside the object.
    int SetFloat(int index, float value, int32_t mark, bool next);
    int SetInt(int index, int32_t value, int32_t mark, bool next);
    // Multiplies every marked slot of a SCALABLE definition by `factor`:
    // floats as floats, integers as integers rounded to the nearest. A
    // factor of exactly 1 changes nothing.
    void Scale(float factor);
    int GetCount() const { return count; }
    // The saved record "AnimParams": no named fields, one line of the
    // slots' 32 bits as signed integers in definition order:
    //   params AnimParams RECORD
    //     2 0 1065353216 -1
    //   END_OF_AnimParams
    // Loading reads one word per slot and marks each slot read 1; a line
    // shorter than the slots stops at the end line (the slots after keep
    // their values and marks), words beyond the slots are skipped. A word
    // that is no 32-bit number fails with -1. Nothing happens (0) when
    // groupMask lacks the save group.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

private:
    static constexpr const char* kRecordTag = "AnimParams";
    int Save(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName) const;
    int Load(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName);
    int Slot(int index, bool next) const;

    int count = 0;
    std::unique_ptr<uint32_t[]> values;
    std::unique_ptr<int32_t[]> marks;
};

// A parameter set with one integer, both cleared at construction.
struct SAnimParamHolder {
    int32_t value = 0;
    AnimParams params;
};
