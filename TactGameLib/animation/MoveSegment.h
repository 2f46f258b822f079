#pragma once
// A move segment: the longest run of consecutive move steps of a unit's
// plan that share direction, move kind, move style and stair state, with
// one part per field crossed and a closing part at the last step's target
// field. Positions are world units, times game milliseconds.
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class TactUnit;

struct SegPart {
    SFieldId field;
    jrx::SVec3 pos{0.0f, 0.0f, 0.0f};  // the unit's shape standing on field
    int32_t time = 0;                  // when the unit is here
    int32_t dir = -1;                  // the segment's direction
    int32_t mS = 1;                    // move kind of the step ending here
    int32_t pN = -1;                   // index of the plan step ending here
    int32_t sId = 0;                   // its footprint shape
    // Not saved: from the previous part, and from the segment's start.
    float distance = 0.0f;
    float cumDistance = 0.0f;
    int32_t cumTime = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

class MoveSegment {
public:
    static constexpr int kMaxSteps = 100000;

    MoveSegment();

    // Empties the parts (room for 32), direction -1, the rest 0 / false.
    void Clear();
    // Builds the segment from plan step `index` of `unit`; the last plan
    // index covered, or -1 (empty) without a unit, plan or such step.
    int Build(TactUnit* unit, int index);
    // The speed at part k: distance x 10 / ms to the part before (or, at a
    // part 0, to the one after); a single part takes its move kind's
    // default (2: 3.2, 4: 0.6, else 1.3); anything else 1.3.
    float SpeedAt(int k) const;
    // Below startPlan: emptied; below endPlan: the parts after the first
    // whose pN is n are dropped and endPlan = n.
    void TrimTo(int n);
    // Appends `part`, computing its distances and cumulative time.
    void Append(SegPart part);
    // The unsaved values of every part and of the segment again.
    void Recompute();

    int Count() const { return static_cast<int>(segmentParts.size()); }
    const SegPart& Part(int k) const { return segmentParts[static_cast<size_t>(k)]; }

    // The record "MoveSegment": startPlan, endPlan, direction, moveStyle,
    // bodyRot, isStairs, segmentParts (emptied before loading). A load that
    // ends normally recomputes the unsaved values of the parts, the length
    // and the duration (bodyRot stays as loaded).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    void OnAfterLoad(int objFlags);

    std::vector<SegPart> segmentParts;
    int32_t startPlan = 0;
    int32_t endPlan = 0;
    int32_t direction = -1;
    int32_t moveStyle = 0;
    float bodyRot = 0.0f;
    bool isStairs = false;
    float length = 0.0f;
    int32_t duration = 0;
};

// The plan-change check of a moving unit whose plan is `lastPN` + 1 steps
// long at the last check: kPlanUnchanged when the plan still ends where it
// did, kPlanMatches when every step from the current one through endPlan
// still matches the segment (a move in its direction, ending at its part's
// time, starting on its part's field), else the plan index to cut at. At
// most kMaxPlanWalk steps are walked.
constexpr int kPlanUnchanged = -2;
constexpr int kPlanMatches = -1;
constexpr int kMaxPlanWalk = 1000000;
int FindPlanCut(TactUnit& unit, const MoveSegment& segment, int lastPN);

// What the planners remember of the plan steps they handled. The humanoid
// form saves lastPA, movePTP, lastPN, movePTS, movePFS, lastDir, lastMS,
// lastFT, lastFTE and the idle fields (idling, idleSide, idleState,
// idleStart, idleDelay: a standing unit loaded from a save looks around
// when the saved one would; a save without them starts idling afresh); the
// non-humanoid form lastPA, movePTP, lastPN, lastDir, lastFT, lastFTE.
struct AnimPlanInfo {
    int32_t lastPA = 0;    // action of the last plan step handled
    int32_t movePTP = -1;  // last plan index planned as a move
    int32_t lastPN = -1;   // plan size - 1 at the last check
    bool movePTS = false;  // the planned move ends in a stop
    bool movePFS = false;  // ... starts from a stop
    int32_t lastDir = 0;
    int32_t lastMS = 0;
    jrx::SVec3 lastFT{0.0f, 0.0f, 0.0f};  // last fire target
    bool lastFTE = false;                 // lastFT is a real target
    bool idling = false;
    int32_t idleSide = 3;
    int32_t idleState = 0;
    int32_t idleStart = 0;
    int32_t idleDelay = 0;

    // Back to the start.
    void Reset() { *this = AnimPlanInfo(); }
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    int SerializeNonHumanoid(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

// AnimPlanInfo in its non-humanoid save form.
struct NonHumanoidPlanInfo {
    AnimPlanInfo* info;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
    {
        return info->SerializeNonHumanoid(flags, archive, fieldName, groupMask);
    }
};
