// The player's squad looking for an autonomous weapon: the visibility rule
// of the units (their sight types, ranges, angles and the day) applied to
// the weapon's shining per visibility kind.
#include <cmath>

#include "TactGameLib/combat/AutonomWeapon.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitSkill.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib//database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr float kDistanceReduced = 71.0f, kDistanceCut = 70.0f;
constexpr float kSightLift = 5.0f;

// What one detection pass has found so far: its one line-of-sight test is
// shared by every later unit and entry.
struct SDetectionPass {
    const jrx::SVec3 target;
    const bool day;
    bool sightTested = false;
    bool sightClear = false;
    bool stop = false;
    TactUnit* finder = nullptr;

    bool Sight(const jrx::SVec3& eyes)
    {
        // The answer is for the eyes of the first unit that asks. A blocked line is remembered
        // like a clear one, so the order of the squad decides whose eyes are tested.
        if (!sightTested) sightClear = LineOfSight(eyes, target + jrx::SVec3{0.0f, 0.0f, kSightLift});
        sightTested = true;
        return sightClear;
    }
};

// The unit's new detection for the type, unset without one.
float DetectionModifier(const TactUnit& unit, int32_t typeIndex)
{
    const CVYXUnit* record = unit.GetVYXUnit();
    return record ? CUnitModifiers::At(record->GetEffectMng().GetModifiers().detection, typeIndex)
                  : CUnitModifiers::kUnset;
}

// Whether `unit` detects the weapon in kind `k` (type `type`).
bool Detects(TactUnit& unit, size_t k, const SubVisibilitytype& type, float shining, SDetectionPass& pass)
{
    std::vector<VisibilityData>& data = unit.GetVisMng()->visibilityData;
    if (k >= data.size()) return false;
    VisibilityData& mine = data[k];
    const SubMovementtype* move = unit.GetMovementType();
    if (!move) {
        // Ends the search for the whole squad, not just for this unit; what was found earlier in
        // the pass still counts.
        pass.stop = true;
        return false;
    }
    // A kind that is not active in the unit works only through a detection modifier, which is
    // written to the unit's own data and stays there after this pass.
    if (!mine.activeDetection) {
        const float modifier = DetectionModifier(unit, type.index);
        if (!CUnitModifiers::IsSet(modifier)) return false;
        mine.rangeMod = modifier;
    }
    const jrx::SVec3 facing = DirectionVector(unit.GetDirection());
    if (SquaredLength(facing) == 0.0f) {
        pass.stop = true;
        return false;
    }
    const jrx::SVec3 eyes = unit.GetEyesPosition();
    const jrx::SVec3 v = pass.target - eyes;
    // The angle is that of the full cone, so half of it counts to each side: 120 with a
    // detanglemod of 0.5 gives 120 * 0.5 * 0.5 = 30 degrees.
    if (AngleBetweenDegrees(v, facing) > move->detanglemod * static_cast<float>(type.angle) * 0.5f) return false;
    float distance = std::sqrt(SquaredLength(v));
    // A distance of 170 counts as 100, while one of 71 or less counts in full.
    if (distance > kDistanceReduced) distance -= kDistanceCut;
    const float detect = SkillValue(unit, type.detectatomicskillIndex);
    // A skill of 0 leaves a range of 1, not 0: with a shining of 1 the weapon is then found only
    // at a counted distance of 1 or less.
    const float range =
        detect == 0.0f ? 1.0f : detect * (pass.day ? type.rangeday : type.rangenight) * mine.rangeMod * 100.0f;
    // With range 600, shining 0.5 and a counted distance of 300 the value is 600 * 0.5 / 300 = 1,
    // just enough. A distance of 0 skips the division and passes.
    const float value = distance == 0.0f ? 1.0f : range * shining / distance;
    if (!(value >= 1.0f)) return false;
    // Sight comes last because the pass has a single test to spend: a kind that goes through
    // walls, or a unit that failed above, does not use it up.
    return type.isthroughwall || pass.Sight(eyes);
}

}  // namespace

void CAutonomWeaponInfo::DetectByPlayer()
{
    TactGame* game = TactGame::GetTactGame();
    const SquadMng* squads = game ? TactGame::GetSquadMng() : nullptr;
    const TactSquad* squad = squads ? squads->GetPlayerSquad() : nullptr;
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    if (detectedByPlayer || !squad || !types) return;
    SDetectionPass pass{position, !game->mission || game->mission->dayTime == 1};
    for (const int32_t unitId : squad->unitIds) {
        TactUnit* unit = TactGame::GetUnitMng()->GetUnit(unitId);
        if (!unit || !unit->placed || !unit->IsAlive()) continue;
        for (size_t k = 0; k < visibilityInfoList.size() && !pass.stop; ++k) {
            SVisibilityInfo& entry = visibilityInfoList[k];
            const SubVisibilitytype* type = types->GetItem(entry.visibilityTypeId);
            if (!type) continue;
            if (type->visibilityKind != 0 && k >= unit->GetVisMng()->visibilityData.size()) continue;
            // This flag is rewritten for each unit, so it ends as the last unit tested left it,
            // while the weapon's own flag and the finder are only ever set. Kind 0 never detects.
            entry.detectedByPlayer = type->visibilityKind != 0 && Detects(*unit, k, *type, entry.shiningCoef, pass);
            if (!entry.detectedByPlayer) continue;
            // The model is not touched here; Update calls ShowModel right after this method.
            detectedByPlayer = true;
            if (!pass.finder) pass.finder = unit;
        }
        if (pass.stop) break;
    }
    if (!detectedByPlayer || !pass.finder) return;
    game->LogUnitEvent("UNIT_MINE_DETECTED", *pass.finder);
    pass.finder->SetPendingReaction(TactUnit::EventSwitches(teDangerDetected));
}
