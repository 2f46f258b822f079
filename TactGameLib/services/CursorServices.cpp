/*
 * Answers questions about units and ground items from one shared state that callers fill
 * beforehand, and records display requests as text. The answers are keyed by unit id, so they do
 * not depend on a unit object's lifetime.
 */
#include "TactGameLib/services/CursorServices.h"

#include <algorithm>
#include <map>
#include <set>

#include "TactGameLib/map/Field.h"
#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/TactUnit.h"

namespace cursorstandin {

namespace {

struct SState {
    std::map<int32_t, SUnitAnswers> answers;
    std::set<SFieldId> groundItems;
};

SState& State()
{
    static SState state;
    return state;
}

void Record(const std::string& call) { tactstandin::Record(call); }

}  // namespace

// Indexing the map inserts default answers for a new id, after which FindUnitAnswers no longer
// returns null for that unit. The reference survives later insertions but not Reset.
SUnitAnswers& UnitAnswers(int32_t unitId) { return State().answers[unitId]; }

const SUnitAnswers& UnitAnswers(const TactUnit& unit) { return State().answers[unit.id]; }

const SUnitAnswers* FindUnitAnswers(const TactUnit& unit)
{
    // Uses find, not indexing, so that asking about a unit does not create an entry for it.
    const auto found = State().answers.find(unit.id);
    return found == State().answers.end() ? nullptr : &found->second;
}

void Reset() { State() = SState(); }

// Adding the same field twice leaves one entry, and only Reset takes it out again.
void PutItemOnGround(const SFieldId& field) { State().groundItems.insert(field); }

bool FieldHasGroundItems(const SFieldId& field) { return State().groundItems.count(field) != 0; }

void ClearPlanDisplays() { Record("Units ClearPlanDisplays"); }

void ShowFacing(int32_t facing) { Record("Selection ShowFacing " + std::to_string(facing)); }

void DrawUnitOverlays() { Record("UnitMng DrawOverlays"); }

void UpdateUnitsForFrame() { Record("UnitMng FrameUpdate"); }

void VisibilityFramePass() { Record("VisibilityMng FramePass"); }

void DrawHelperBoxes(const TactUnit& unit) { Record("UnitMng DrawHelperBoxes " + std::to_string(unit.id)); }

void DrawFallInfo(const TactUnit& unit) { Record("UnitMng DrawFallInfo " + std::to_string(unit.id)); }

void SetDebugModel(const TactUnit& unit, bool on)
{
    Record("UnitMng DebugModel " + std::to_string(unit.id) + (on ? " on" : " off"));
}

}  // namespace cursorstandin
