#pragma once
// The parameter record of a plan step's action (the CActionParam family).
// Each object belongs to exactly one step and is deleted with it. Every
// object, copies included, takes a new `id` from the class-wide counter
// `lastId` (kFirstId at the start of every game, so two games of one seed
// number their steps alike; saved and restored with the battle).
//
// Saved as the record "CActionParam" (fields "lastId", "id", "type"); every
// parameter record holds it first, as the field "actionParam"
// (ActionParamField). Loading a record sets `lastId` to the saved counter,
// raised where needed so that it lies above every id read from the same
// archive: a new parameter never repeats an id of the save.
#include <cstddef>
#include <climits>
#include <cstdint>

#include "jrxkit/core/streams/MDSRecord.h"

class CActionParam {
public:
    enum EType : int32_t { kAttack = 1, kEquip = 2, kUseDoor = 3, kFall = 4, kSimple = 5 };

    virtual ~CActionParam() = default;
    // The size of the object's own class.
    virtual size_t GetSize() const = 0;

    // The record "CActionParam"; 0 at once without the group 2 in `objFlags`.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    static constexpr int32_t kFirstId = 100;
    static inline int32_t lastId = kFirstId;

    int32_t id;
    int32_t type;

protected:
    explicit CActionParam(EType paramType) : id(TakeId()), type(paramType) {}
    CActionParam(const CActionParam& other) : id(TakeId()), type(other.type) {}
    CActionParam& operator=(const CActionParam&) = delete;

private:
    // A damaged save may leave the counter at the top of its range (a load
    // raises it above the ids read, up to INT32_MAX): the next id starts
    // the count again instead of overflowing.
    static int32_t TakeId()
    {
        const int32_t taken = lastId;
        lastId = taken == INT32_MAX ? kFirstId : taken + 1;
        return taken;
    }
};

// The base part step of every parameter record: the field "actionParam",
// the record "CActionParam" of `param` itself with the received objFlags
// (a result of 1 answered as 2).
jrx::SMDSEntry ActionParamField(CActionParam& param);
