#pragma once
// Stand-ins for what the cursor, selection and render services of the battle
// ask of parts not built yet:
// - the unit helpers (the active hands and
//   their shot kinds, the sub-race's aim targets, the units' plan displays,
//   overlays and per-frame updates, the facing preview), replaced by the
//   other unit issues.
// Answers about a unit come from a side table keyed by the unit's id that
// tests fill (UnitAnswers); a unit with none answers its hand item itself
// (its weapon hand); the displays are recorded in
// StandInCalls ("Selection ShowFacing 2" ...). Main thread only.
#include <cstdint>
#include <string>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class TactUnit;

namespace cursorstandin {

// What the unit code would answer about one unit beyond what the tactical
// unit itself knows.
struct SUnitAnswers {
    // The item of the active hands (for every plan modifier): present, its
    // shot kind (0 none, 1 ordinary, 2-4 special, 5 area, 6 autonomous),
    // whether it is a weapon with a fire mode the unit may use, and whether
    // the hands report queued planning.
    bool hasItem = false;
    int32_t shotKind = 0;
    bool usableFireMode = false;
    bool queuedPlanning = false;
    // As a target: the sub-race's aim-target index, -1 without aim targets.
    int32_t aimTarget = -1;
};

// The answers of the unit with that id (made on first use); all cleared by Reset.
SUnitAnswers& UnitAnswers(int32_t unitId);
const SUnitAnswers& UnitAnswers(const TactUnit& unit);
// The answers set for `unit`, null when none were: the battle then asks
// the unit itself (its hand item, its pick tests).
const SUnitAnswers* FindUnitAnswers(const TactUnit& unit);
// Clears the answers and the ground items.
void Reset();

// Fields whose ground slot holds at least one item.
void PutItemOnGround(const SFieldId& field);
bool FieldHasGroundItems(const SFieldId& field);

// --- displays: recorded -----------------------------------------------------------------------
void ClearPlanDisplays();
void ShowFacing(int32_t facing);
// The units' 3D overlays and per-frame updates and the visibility
// manager's per-frame pass.
void DrawUnitOverlays();
void UpdateUnitsForFrame();
void VisibilityFramePass();
// The main unit's helper boxes and fall information.
void DrawHelperBoxes(const TactUnit& unit);
void DrawFallInfo(const TactUnit& unit);
// The unit model's debug-model switch, and the model updated.
void SetDebugModel(const TactUnit& unit, bool on);

}  // namespace cursorstandin
