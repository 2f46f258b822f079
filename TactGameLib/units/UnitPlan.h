#pragma once
// A unit's plan (save record "UnitPlan"): its steps in order of start tick,
// addressed by absolute indices. The step with index i is held for
// beginIndex <= i < beginIndex + Size(); beginIndex grows by one whenever
// the first step is removed and never goes back, so an index once given to
// a step names no other step of the unit. Held steps keep their field
// reservations under `unit`. Main thread only.
#include <cstdint>
#include <vector>

#include "TactGameLib/units/AtomicPlan.h"

class TactUnit;
class UnitMng;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class UnitPlan {
public:
    // What a battle can hold: a unit takes one step at least per tick and a
    // battle ends before kTickNever, so no index reaches kMaxIndex; a plan
    // holds at most kMaxSteps steps. A save beyond them is refused, which
    // keeps beginIndex + Size() and every loop over the indices in range.
    static constexpr int32_t kMaxIndex = 0x0FFFFFFF;
    static constexpr int32_t kMaxSteps = 0x10000;

    explicit UnitPlan(TactUnit* owner = nullptr) : unit(owner) {}

    // Takes the step (and its parameter) to the end and reserves its fields.
    void Append(CAtomicPlan&& step);
    // Discards every step, first to last; beginIndex stays.
    void Clear();
    // Discards the first step; beginIndex grows by one.
    void PopFront();
    // The index of the last step starting before `tick` (unsigned
    // comparison), the first step's when none does; -1 for an empty plan.
    int32_t FindLastBefore(TTick tick) const;
    // Discards the steps after FindLastBefore(`tick`), last first; nothing
    // for a plan of fewer than two steps.
    void TruncateAfter(TTick tick);
    // Rebinds the attack parameters after loading: the owner becomes the
    // plan's unit, target and hit units are looked up by id in `units`; an
    // id naming no unit becomes -1 (reported once through `reported`).
    void PostLoad(const UnitMng& units, bool& reported);

    // Save record "UnitPlan", read in strict order: beginIndex, size, then
    // `size` steps each under "atomicPlans[i]". The plan changes only when
    // every step was read: a beginIndex outside 0..kMaxIndex or a size
    // outside 0..kMaxSteps fails with -2, fewer steps than the size with the
    // missing step's result (2). The loaded steps hold no reservations until
    // ReserveAll.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    // Null outside the held indices.
    CAtomicPlan* GetAt(int32_t index);
    const CAtomicPlan* GetAt(int32_t index) const;
    int32_t Size() const { return static_cast<int32_t>(atomicPlans.size()); }
    bool IsEmpty() const { return atomicPlans.empty(); }
    // The last held index (beginIndex - 1 for an empty plan).
    int32_t GetLastIndex() const { return beginIndex + Size() - 1; }
    CAtomicPlan* Last() { return atomicPlans.empty() ? nullptr : &atomicPlans.back(); }
    const CAtomicPlan* Last() const { return atomicPlans.empty() ? nullptr : &atomicPlans.back(); }

    int32_t beginIndex = 0;
    std::vector<CAtomicPlan> atomicPlans;
    TactUnit* unit;  // not owned
    // Set by every change of the steps (not saved); the plan list of the
    // unit command panel clears it when it has shown the plan.
    bool changed = true;
};
