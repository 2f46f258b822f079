// The hover preview of an attack order: which selected units have a line of
// fire at the cursor's target, their flight paths, and the chances their
// attacks would have, shown in the threat slots of the units they touch.
#include <vector>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/ChancePercent.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/ThrowArcPreview.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "TactGameLib/units/ViewCachesKept.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"

namespace {

constexpr int32_t kKindField = 1, kKindPoint = 2, kKindUnit = 3, kKindAimedUnit = 4, kKindUseOnUnit = 11,
                  kKindSpecialOnUnit = 12, kKindPlaceOnField = 13;
constexpr int32_t kShotArea = 5;

bool AimsAtUnit(int32_t kind)
{
    return kind == kKindUnit || kind == kKindAimedUnit || kind == kKindUseOnUnit || kind == kKindSpecialOnUnit;
}

bool AimsAtField(int32_t kind) { return kind == kKindField || kind == kKindPlaceOnField; }

// The world position of the field, false when it names no cell.
bool FindFieldPosition(const SFieldId& field, jrx::SVec3& out)
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const Field* cell = grid ? grid->GetField(field) : nullptr;
    if (!cell) return false;
    out = grid->GetFieldPosition(*cell);
    return true;
}

// The point `unit` aims at for the cursor kind; false when it has none.
bool LineTarget(const TactUnit& unit, int32_t kind, const jrx::SVec3& point, const SFieldId& field,
                const TactUnit* target, int32_t mode, jrx::SVec3& out)
{
    if (AimsAtField(kind)) return FindFieldPosition(field, out);
    if (kind == kKindPoint) {
        out = point;
        return true;
    }
    if (!AimsAtUnit(kind) || !target) return false;
    out = unit.GetAimPoint(target, mode, -1, -1);
    return true;
}

}  // namespace

bool CSelection::ComputeLinesOfFire(int32_t cursorKind, const jrx::SVec3& point, const SFieldId& field,
                                    int32_t targetUnitId, bool shot, bool store)
{
    // Asked with every frame the pointer rests on a target: the sight tests
    // keep no view, or where the pointer rests would change the battle.
    const ViewCachesKept viewsKept;
    const TactUnit* target = UnitOf(targetUnitId);
    const int32_t queueMode = QueueMode();
    bool anyCanFire = false;
    std::vector<jrx::SVec3> path;
    for (const int32_t id : unitsIds) {
        TactUnit* unit = UnitOf(id);
        if (!unit) continue;
        const int32_t mode = AppendFlag(*unit, queueMode);
        jrx::SVec3 aim;
        if (!LineTarget(*unit, cursorKind, point, field, AimsAtUnit(cursorKind) ? target : nullptr, mode, aim))
            continue;
        const SubWAM* weaponMode = nullptr;
        const TactUnit* checked = AimsAtUnit(cursorKind) ? target : nullptr;
        const bool canFire = unit->CheckAttackNow(checked, aim, mode, path, shot, weaponMode) == 0;
        CThrowArcPreview* arc = unit->GetThrowArc();
        if (!canFire) {
            unit->canFire = false;
            if (store && arc) arc->Hide();
            continue;
        }
        anyCanFire = true;
        if (!store) break;
        if (arc) arc->Show(path);
        unit->canFire = true;
    }
    return anyCanFire;
}

void CSelection::ComputeAttackForecast(int32_t cursorKind, const jrx::SVec3& point, const SFieldId& field,
                                       int32_t targetUnitId, int32_t sniperTargetId, int32_t sniperItemId) const
{
    UnitMng* units = Units();
    if (!units) return;
    // The forecast is drawn with the frame: its outcomes draw from the
    // battle's generator, which gets its state back, and its sight tests
    // keep no view, or the battle would go on differently with every frame
    // the pointer rests on an enemy.
    const BattleDrawsKept kept;
    const ViewCachesKept viewsKept;
    units->ClearForecastFlags();
    const TactUnit* target = units->GetUnit(targetUnitId);
    const bool known = cursorKind == kKindPoint || cursorKind == kKindPlaceOnField || AimsAtUnit(cursorKind);
    if (!known || (AimsAtUnit(cursorKind) && !target)) return;
    const int32_t mainKind = GetMainWeaponShotKind();
    if (mainKind == kShotArea) return;
    jrx::SVec3 fieldPoint = kUnsetPoint;
    if (cursorKind == kKindPlaceOnField && !FindFieldPosition(field, fieldPoint)) return;
    const int32_t queueMode = QueueMode();
    for (const int32_t id : unitsIds) {
        const TactUnit* unit = units->GetUnit(id);
        if (!unit || unit->slot < 0 || unit->slot >= TactUnit::kPlayerSlots || !unit->canFire) continue;
        const int32_t append = AppendFlag(*unit, queueMode);
        const CItem* weapon = unit->GetHandItem(TactUnit::kWeaponHand, append);
        const SubWAM* mode = weapon && weapon->IsWeapon() ? weapon->weapon.GetCurrentMode() : nullptr;
        const UnitPredictData* data = unit->GetPredictData(append);
        if (!mode || !data || CItem::GetShotKind(weapon) != mainKind) continue;
        SAttackSource source;
        source.attackerId = unit->id;
        source.itemId = weapon->id;
        source.hand = TactUnit::kWeaponHand;
        source.tick = static_cast<int32_t>(data->tick);
        source.standStance = unit->planingStandStanceMode;
        source.sourceKind = append != 0 ? SAttackSource::kPlannedHead : SAttackSource::kCurrentHead;
        if (cursorKind == kKindPlaceOnField) {
            source.sourceKind = SAttackSource::kPoint;
            source.point = fieldPoint;
        }
        CAttackResolution attack;
        if (target && mode->attackKind != kAttackRangedArea) {
            PrepareAttackOnUnit(attack, source, {target->id, sniperTargetId, sniperItemId}, false);
        } else {
            SImpactPoint impact;
            impact.point = point;
            if (target) impact.point = unit->GetAimPoint(target, append, sniperTargetId, sniperItemId);
            if (cursorKind == kKindPlaceOnField) impact.point = fieldPoint + jrx::SVec3{0.0f, 0.0f, 1.0f};
            PrepareAttackAtPoint(attack, source, impact, false);
        }
        for (const SUnitOutcome& outcome : attack.outcomes) {
            TactUnit* touched = units->GetUnit(outcome.unitId);
            if (!touched || !touched->threatSlots) continue;
            SThreatSlot& slot = touched->threatSlots[static_cast<size_t>(unit->slot)];
            slot.directChance = Percent(outcome.chance);
            slot.directCriticalChance = Percent(outcome.criticalChance);
            slot.firstTarget = touched == target;
            slot.hasDirect = true;
        }
    }
}
