/*
 * Keeps the squad's planned shots and turns them into the chances shown on the threatened units. A
 * shot enters with its own weapon copy, is followed first through the plan step's parameter and
 * later through the projectile that carries it, and leaves when either is unregistered. Adding or
 * removing a record rebuilds the display at once: the slots are cleared, then the records are
 * walked in list order, so earlier shots of a player slot take precedence. After a load, PostLoad
 * has to restore the pointers from the saved ids before the rebuild can use them.
 */
#include "TactGameLib/combat/RegisteredAttackMng.h"

#include <algorithm>
#include <array>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/ChancePercent.h"
#include "TactGameLib/combat/SlowProjectile.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/ViewCachesKept.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/ItemManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

using Slots = std::array<bool, TactUnit::kPlayerSlots>;

// The forecast of one record in expected mode; false when its weapon copy
// is not a weapon.
bool Forecast(const CRegisteredAttack& record, const TactUnit& attacker, const CAttackParam& param,
              const TactUnit* target, CAttackResolution& attack)
{
    const CItemManager* items = GetItemManager();
    const CItem* item = items ? items->GetItem(record.itemId) : nullptr;
    // Without a weapon there is no mode; the caller then skips the record and leaves its slot's
    // flags unset, so a later record can still fill them.
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    if (!mode) return false;
    SAttackSource source;
    source.attackerId = attacker.id;
    source.itemId = record.itemId;
    source.hand = TactUnit::kWeaponHand;
    source.sourceKind = SAttackSource::kPoint;
    // The shot is forecast from the place, tick and stances stored at registration, not from where
    // the attacker stands now.
    source.point = record.fromPos;
    source.tick = record.fromTick;
    source.moveStance = record.moveStance;
    source.standStance = record.standStance;
    SImpactPoint impact;
    if (!target) {
        impact.point = param.targetPoint;
        PrepareAttackAtPoint(attack, source, impact, false);
        return true;
    }
    if (mode->attackKind == kAttackRangedArea || mode->attackKind == kAttackArea) {
        impact.point = attacker.GetAreaLauncherAimPoint(target, item, record.fromPos, record.fromTick,
                                                        param.sniperTargetId, param.sniperTargetItemId);
        PrepareAttackAtPoint(attack, source, impact, false);
    } else {
        PrepareAttackOnUnit(attack, source, {target->id, param.sniperTargetId, param.sniperTargetItemId}, false);
    }
    return true;
}

// The outcomes of one forecast into the threat slots `k` of the units.
void ShowForecast(const CAttackResolution& attack, int32_t k, const TactUnit* target, Slots& collateralDone,
                  const Slots& targetDone)
{
    for (const SUnitOutcome& outcome : attack.outcomes) {
        TactUnit* unit = BattleUnit(outcome.unitId);
        if (!unit) continue;
        SThreatSlot& slot = unit->threatSlots[static_cast<size_t>(k)];
        if (unit == target) {
            slot.directChance = Percent(outcome.chance);
            slot.directCriticalChance = Percent(outcome.criticalChance);
            slot.hasDirect = true;
            // Rises from 0 to 1 here, which makes later shots of the slot at this unit count
            // without a forecast. When the target is not among the outcomes it stays 0 and the
            // next such shot is forecast again.
            ++slot.count;
            // If slot 2 shoots at A and then at B, A is marked as first target and B is not,
            // because the caller sets the flag after the first forecast.
            slot.firstTarget = !targetDone[static_cast<size_t>(k)];
        } else if (!collateralDone[static_cast<size_t>(k)]) {
            // Side damage comes from the slot's first forecast alone; the flag is set by the
            // caller after this loop, so that one forecast can mark several units.
            slot.collateralChance = Percent(outcome.chance);
            slot.collateralCriticalChance = Percent(outcome.criticalChance);
            slot.hasCollateral = true;
        }
    }
}

}  // namespace

CRegisteredAttack::~CRegisteredAttack()
{
    // One use was taken by Register's clone and is given back here once; the class is not
    // copyable, so no second record can release it.
    if (CItemManager* items = GetItemManager(); items && itemId != -1) items->ReleaseItem(itemId);
    // The private copy is never the registered parameter; a loaded one
    // marked so must not look for this record while it goes.
    if (privateParam) privateParam->registered = false;
}

int CRegisteredAttack::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    using jrx::MDSField;
    return jrx::MDSRecordOf(this, flags, archive, "CRegisteredAttack", name, objFlags,
                            MDSField("fromAttackParamId", fromAttackParamId),
                            MDSField("fromSlowProjId", fromSlowProjId), MDSField("fromUnitId", fromUnitId),
                            jrx::MDSVec3Field("fromPos", &fromPos.x), jrx::MDSRecordField("fromFieldId", fromFieldId),
                            MDSField("fromTick", fromTick), MDSField("hand", hand), MDSField("itemId", itemId),
                            AttackParamPointerField("privateParam", privateParam),
                            MDSField("(int &)moveStance", moveStance), MDSField("(int &)standStance", standStance));
}

int CRegisteredAttackMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    const int result = jrx::MDSRecordOf(this, flags, archive, "CRegisteredAttackMng", name, objFlags,
                                        jrx::MDSField("registeredAttacks", registeredAttacks, true));
    // A "PTR 0" element names no attack: the list keeps only records, also
    // after a load that failed part way.
    if (flags & jrx::kMDSLoad) std::erase(registeredAttacks, nullptr);
    return result;
}

void CRegisteredAttackMng::Register(int32_t fromAttackParamId, CAttackParam* param, int32_t fromUnitId,
                                    const jrx::SVec3& fromPos, const SFieldId& fromFieldId, int32_t fromTick,
                                    int32_t hand, int32_t itemId, int32_t moveStance, int32_t standStance)
{
    auto record = std::make_unique<CRegisteredAttack>();
    record->fromAttackParamId = fromAttackParamId;
    record->attackParam = param;
    record->fromUnitId = fromUnitId;
    record->fromPos = fromPos;
    record->fromFieldId = fromFieldId;
    record->fromTick = fromTick;
    record->hand = hand;
    record->moveStance = moveStance;
    record->standStance = standStance;
    if (param) param->registered = true;
    CItemManager* items = GetItemManager();
    // The record keeps the id of the copy, not of the original; if cloning fails itemId stays -1
    // and the destructor releases nothing.
    if (const CItem* copy = items ? items->CloneItem(itemId) : nullptr) record->itemId = copy->id;
    registeredAttacks.push_back(std::move(record));
    UpdateThreatDisplay();
}

void CRegisteredAttackMng::Remove(std::vector<std::unique_ptr<CRegisteredAttack>>::iterator record)
{
    // Erasing destroys the record and so releases its weapon copy; the linked parameter is not
    // touched. The rebuild must follow, or the removed shot would stay in the slots.
    registeredAttacks.erase(record);
    UpdateThreatDisplay();
}

void CRegisteredAttackMng::UnregisterByAttackParam(int32_t id)
{
    // The id must not be 0: a record handed to a projectile holds 0 here and would match.
    const auto found = std::find_if(registeredAttacks.begin(), registeredAttacks.end(),
                                    [id](const auto& record) { return record->fromAttackParamId == id; });
    if (found != registeredAttacks.end()) Remove(found);
}

void CRegisteredAttackMng::UnregisterBySlowProjectile(int32_t id)
{
    // Here too 0 is no id to search for, as records still following a parameter hold it.
    const auto found = std::find_if(registeredAttacks.begin(), registeredAttacks.end(),
                                    [id](const auto& record) { return record->fromSlowProjId == id; });
    if (found != registeredAttacks.end()) Remove(found);
}

CRegisteredAttack* CRegisteredAttackMng::FindByAttackParam(int32_t id) const
{
    // The pointer stays good while the list grows, since the records are held by pointer, but ends
    // with the record's removal.
    for (const std::unique_ptr<CRegisteredAttack>& record : registeredAttacks)
        if (record->fromAttackParamId == id) return record.get();
    return nullptr;
}

void CRegisteredAttackMng::HandOver(CAttackParam& param, CSlowProjectile& projectile)
{
    if (!param.registered) return;
    CRegisteredAttack* record = FindByAttackParam(param.id);
    if (!record) return;
    record->fromAttackParamId = 0;
    record->attackParam = nullptr;
    record->fromSlowProjId = projectile.id;
    record->slowProjectile = &projectile;
    // From here GetParam falls back to this copy, as the link was cleared above, and the record no
    // longer depends on the plan step's parameter.
    record->privateParam = std::make_unique<CAttackParam>(param);
    projectile.registeredAttack = true;
    // A second call for the same parameter now returns at the first test. The display is not
    // rebuilt here; that waits for the next update.
    param.registered = false;
}

void CRegisteredAttackMng::UpdateThreatDisplay()
{
    UnitMng* units = BattleUnits();
    if (!units) return;
    // What the display shows is worked out with the attack's draws, which
    // the battle's generator gets back, and its sight tests, which keep no
    // view: it is refreshed more often in one game than in the same game
    // loaded from a save.
    const BattleDrawsKept kept;
    const ViewCachesKept viewsKept;
    for (const std::unique_ptr<TactUnit>& unit : units->GetUnits())
        for (int32_t k = 0; k < TactUnit::kPlayerSlots; ++k) {
            SThreatSlot& slot = unit->threatSlots[static_cast<size_t>(k)];
            // Only the count and the two has-flags are cleared; the chances keep their old numbers
            // and mean something only while their flag is set.
            slot.count = 0;
            slot.hasDirect = slot.hasCollateral = false;
        }
    Slots collateralDone{}, targetDone{};
    CAttackResolution attack;
    for (const std::unique_ptr<CRegisteredAttack>& record : registeredAttacks) {
        const TactUnit* attacker = units->GetUnit(record->fromUnitId);
        const CAttackParam* param = record->GetParam();
        // The slot indexes the arrays below, so an attacker outside the player slots must be
        // turned away before.
        if (!attacker || attacker->slot < 0 || attacker->slot >= TactUnit::kPlayerSlots || !param) continue;
        const int32_t k = attacker->slot;
        const size_t at = static_cast<size_t>(k);
        TactUnit* target = units->GetUnit(param->targetUnitId);
        if (target && !target->placed) continue;
        // Three shots of one slot at the same unit give a count of 3 with the chances of the
        // first; the other two cost no forecast.
        if (target && target->threatSlots[at].count > 0) {
            ++target->threatSlots[at].count;
            continue;
        }
        // A shot without a target unit can add only side damage, so it has nothing to show once
        // the slot's is taken.
        if (!target && collateralDone[at]) continue;
        if (!Forecast(*record, *attacker, *param, target, attack)) continue;
        ShowForecast(attack, k, target, collateralDone, targetDone);
        collateralDone[at] = true;
        if (target) targetDone[at] = true;
    }
}

namespace {

// The attack parameter with `id` among the unit's steps from the current
// one to the last; null for none.
CAttackParam* FindPlannedParam(TactUnit& unit, int32_t id)
{
    TactUnitPlanner* planner = unit.planner.get();
    if (!planner) return nullptr;
    // Over the held steps by their place in the plan: an index loop that
    // ends at the last index would not end at the top of the index range.
    const UnitPlan& plan = planner->plan;
    // With the current step at index 12 and the held plan beginning at 10 the search starts at
    // element 2; a current index before the plan starts it at 0.
    const int64_t first = std::max<int64_t>(int64_t{planner->current.planIndex} - plan.beginIndex, 0);
    for (int64_t k = first; k < plan.Size(); ++k) {
        CAttackParam* param = plan.atomicPlans[static_cast<size_t>(k)].GetAttackParam();
        if (param && param->id == id) return param;
    }
    return nullptr;
}

// A unit pointer from its id; the id becomes -1 when it names no unit.
TactUnit* Relink(int32_t& unitId)
{
    TactUnit* unit = BattleUnit(unitId);
    if (!unit) unitId = -1;
    return unit;
}

}  // namespace

void CRegisteredAttackMng::PostLoad()
{
    CSlowProjectileMng* projectiles = TactGame::Exists() ? TactGame::GetSlowProjectileMng() : nullptr;
    for (const std::unique_ptr<CRegisteredAttack>& record : registeredAttacks) {
        CRegisteredAttack& entry = *record;
        TactUnit* attacker = BattleUnit(entry.fromUnitId);
        entry.attackParam =
            entry.fromAttackParamId && attacker ? FindPlannedParam(*attacker, entry.fromAttackParamId) : nullptr;
        entry.slowProjectile = !entry.fromAttackParamId && entry.fromSlowProjId && projectiles
                                   ? projectiles->Find(entry.fromSlowProjId)
                                   : nullptr;
        if (CAttackParam* own = entry.privateParam.get()) {
            // The copy's pointers are set again from ids: the owner from the record's attacker,
            // the targets from the copy's own.
            own->owner = attacker;
            own->targetUnit = Relink(own->targetUnitId);
            own->hitTargetUnit = Relink(own->hitTargetUnitId);
        }
    }
    UpdateThreatDisplay();
}
