// The unit's side of combat: which weapon and mode it could use, what a
// forecast attack is worth, whom to heal, how much it needs to close in,
// where to advance to and whom to hold fire on.
#include <algorithm>
#include <cmath>

#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/ai/AIHandOrders.h"
#include "TactGameLib/ai/AIMath.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/units/ShotKinds.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Shared limit over the whole list in ChooseWeapons; the hand's other modes are gathered first and
// then the bags in slot order, so once it is full, later bag items are not considered.
constexpr size_t kMaxWeaponCandidates = 128;
// Each candidate costs one forecast per wounded ally it suits, which keeps EvaluateHealing
// bounded. The hand's modes are gathered first and so are never crowded out by the bags.
constexpr size_t kMaxHealCandidates = 10;
constexpr int32_t kAttackClose = 2;

// The unit's own usability test: an empty weapon still counts when the
// inventory holds ammunition it can be reloaded with.
bool CanUseMode(const TactUnit& unit, const CItem* item, int32_t mode)
{
    // Receives the shot kind that the usability test reports; it is not needed here. A negative
    // mode, which callers use for an empty hand, is rejected before that test runs.
    int32_t shotKind = 0;
    return item && mode >= 0 && unit.IsWeaponUsable(item, mode, 0, shotKind);
}

// The choice of `item` (found in `inventory`) in `mode`.
WeaponChoice ChoiceOf(const Inventory& inventory, const CItem& item, int32_t mode)
{
    // Items are matched by address, so two alike items in one bag stay distinct. The result names
    // a place (slot template and index), not the item itself: ItemOf looks it up again later and
    // returns whatever lies there by then. An item that is not in this inventory gives an empty
    // choice.
    for (int i = 0; i < inventory.GetSlotCount(); ++i) {
        const InventorySlot* slot = inventory.GetSlot(i);
        if (!slot) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n)
            if (slot->GetPlacedItem(n) == &item) return WeaponChoice{slot->GetTemplate(), n, mode, 0};
    }
    return WeaponChoice{};
}

const SubWAM* ModeOf(const CItem* item, int32_t mode, const CVYXUnit* record)
{
    // The result depends on the unit's record as well as on the item, so the record has to be the
    // one of the unit that will use the weapon. Without an item there is no mode, hence the null
    // check in IsPelletMode.
    return item ? item->weapon.GetModeForUnit(record, mode) : nullptr;
}

bool IsCloseMode(const CItem* item, int32_t mode, const CVYXUnit* record)
{
    return item && CItem::IsCloseCombatMode(item, mode, record);
}

// A scatter of pellets hits best up close: its holder does not step back.
bool IsPelletMode(const CItem* item, int32_t mode, const CVYXUnit* record)
{
    const SubWAM* fireMode = ModeOf(item, mode, record);
    return fireMode && fireMode->pellets;
}

bool IsAutoMode(const CItem* item, int32_t mode, const CVYXUnit* record)
{
    return CItem::GetModeShotKind(ModeOf(item, mode, record)) == kShotAutonomous;
}

// Whether `unit` can use the weapon of its first or second hand.
bool IsArmed(const TactUnit& unit)
{
    // Each weapon is tested in the mode it is set to now; a weapon that could only be used after a
    // mode change does not count.
    for (const int hand : {1, TactUnit::kWeaponHand}) {
        const CItem* item = unit.GetHandItem(hand);
        int32_t shotKind = 0;
        if (item && unit.IsWeaponUsable(item, item->weapon.currentMode, 0, shotKind)) return true;
    }
    return false;
}

// The worth of the timed status effect `effectIndex` on `target` when
// `attacker` attacks it. The database's effect record gives its strength as
// the factor and, when it is temporary, its duration as the value.
float TimedEffectOn(int32_t effectIndex, const TactUnit& target, const TactUnit& attacker)
{
    // Any missing link, from the tables to the record to its type, ends in a worth of 0, so an
    // unknown effect neither favours nor spoils an attack in EvaluateAttack.
    const CEffectList* effects = GetEffectList();
    const CEffectTypeList* types = GetEffectTypeList();
    const SubEffect* record = effects ? effects->GetItem(effectIndex) : nullptr;
    const SubEffecttype* type = record && types ? types->GetItem(record->effecttypeIndex) : nullptr;
    if (!type) return 0.0f;
    const CVYXUnit* unitRecord = target.GetVYXUnit();
    aimath::STimedEffect effect;
    effect.kind = type->kind;
    effect.factor = record->strength;
    // hasValue keeps an effect without a temporary record apart from one whose duration is 0; both
    // carry the value 0.
    effect.hasValue = record->temporary != nullptr;
    effect.value = effect.hasValue ? static_cast<float>(record->temporary->duration) : 0.0f;
    effect.organic = unitRecord && unitRecord->IsOrganic();
    effect.petrified = target.petrified;
    // True when either side already controls some unit, since -1 stands for controlling none. It
    // is recorded for both sides because the worth function takes a single flag.
    effect.mindsHeld =
        target.mindControllInfo.mindControllsUnit != -1 || attacker.mindControllInfo.mindControllsUnit != -1;
    // The hands are only inspected for a controlling effect; for other kinds armed stays false
    // whatever the target holds.
    effect.armed = effect.kind == kEffectControlled && IsArmed(target);
    return aimath::TimedEffectWorth(effect);
}

// Whether a unit's plan holds an equipment step that takes the item of
// `tagId` from the ground: that item is spoken for.
bool IsTakenByAPlan(int32_t tagId)
{
    // Without a running game or a unit manager no plan can claim anything, so the item counts as
    // free.
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    if (!units) return false;
    // Plans of all units are searched, whatever their side, including the plan of the unit that is
    // asking. Its own pending pickup therefore also marks the item as taken.
    for (const std::unique_ptr<TactUnit>& each : units->GetUnits()) {
        if (!each || !each->planner) continue;
        for (const CAtomicPlan& step : each->planner->plan.atomicPlans)
            if (const CEquipParam* equip = step.GetEquipParam())
                for (const SSimpleTransaction& move : equip->transaction.transactions)
                    if (move.isSourceGround && move.itemTagId == tagId) return true;
    }
    return false;
}

}  // namespace

// Reverse of ChoiceOf. Null means an empty choice or a place that no longer holds an item, so
// callers test the result each time instead of keeping the pointer between evaluations.
CItem* UnitAI::ItemOf(const WeaponChoice& choice) const
{
    const Inventory* inventory = unit.GetInventory(0);
    if (!inventory || !choice.slot) return nullptr;
    const InventorySlot* slot = inventory->GetSlot(inventory->FindSlotByTemplate(choice.slot));
    return slot ? slot->GetPlacedItem(choice.index) : nullptr;
}

// Sets the pair that the rest of the combat code compares: currentWeapon is the weapon hand in its
// present mode, consideredWeapon is one alternative drawn at random. Because of the draw, repeated
// calls may propose different alternatives, and the better one is settled only by EvaluateCombat.
void UnitAI::ChooseWeapons()
{
    const SquadAI* squadAI = GetSquadAI();
    const Inventory* inventory = unit.GetInventory(0);
    // Leaves both choices as they were; they are rewritten only once the squad AI and the
    // inventory are known.
    if (!squadAI || !inventory) return;
    const CVYXUnit* record = unit.GetVYXUnit();
    CItem* hand = unit.GetHandItem(TactUnit::kWeaponHand);
    const int32_t handMode = hand ? hand->weapon.currentMode : -1;
    // A hand weapon that cannot be used in its present mode gives an empty current choice, though
    // its other modes can still become candidates below.
    currentWeapon = CanUseMode(unit, hand, handMode) ? ChoiceOf(*inventory, *hand, handMode) : WeaponChoice{};
    consideredWeapon = WeaponChoice{};
    if (!squadAI->canChangeWeapons) return;
    std::vector<WeaponChoice> candidates;
    // Adds the usable modes of one item. skipMode leaves out the mode the hand is already in, as
    // that is the current choice and no alternative to itself; -1 matches no mode and so skips
    // nothing.
    const auto addModes = [&](const CItem& item, int32_t skipMode) {
        const int32_t modes = item.weapon.CountModesForUnit(record);
        for (int32_t m = 0; m < modes && candidates.size() < kMaxWeaponCandidates; ++m)
            if (m != skipMode && CanUseMode(unit, &item, m)) candidates.push_back(ChoiceOf(*inventory, item, m));
    };
    if (hand && hand->IsWeapon()) addModes(*hand, handMode);
    for (int i = 0; i < inventory->GetSlotCount(); ++i) {
        const InventorySlot* slot = inventory->GetSlot(i);
        // Only bags are searched. The weapon hand was handled above, and weapons in other kinds of
        // slot are not proposed.
        if (!slot || slot->GetKind() != InventorySlot::kBag) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n)
            if (const CItem* item = slot->GetPlacedItem(n); item && item->IsWeapon()) addModes(*item, -1);
    }
    // ChoiceOf returns an empty choice for an item it cannot find in this inventory. Such entries
    // must go before the draw, or the unit could end up considering nothing while real candidates
    // exist.
    std::erase_if(candidates, [](const WeaponChoice& c) { return c.IsNone(); });
    if (!candidates.empty())
        consideredWeapon = candidates[static_cast<size_t>(aictx::NRand(static_cast<int32_t>(candidates.size())))];
}

// Adds up what the forecast does to each unit hit: harm to enemies counts for the attack, harm to
// others counts against it at one and a half times. An effect worth 40 at probability 0.5 adds 20
// on an enemy and takes off 30 on a friend. chance is written only if unitId is among the
// outcomes, so callers preset it.
float UnitAI::EvaluateAttack(const CAttackResolution& forecast, int32_t unitId, float& chance) const
{
    const CItem* item = GetGameItem(forecast.source.itemId);
    // With an autonomous shot kind, harm to the attacker itself is not held against the attack;
    // harm to other non-enemies still is.
    const bool selfPenalty = CItem::GetShotKind(item) != kShotAutonomous;
    float total = 0.0f;
    for (const SUnitOutcome& outcome : forecast.outcomes) {
        const TactUnit* target = aictx::Unit(outcome.unitId);
        float sum = 0.0f;
        // Relation 2 is what counts as an enemy here. A unit that cannot be found is no enemy, so
        // damage forecast for it lowers the total.
        const bool enemy = target && unit.GetRelation(target) == 2;
        for (const SAttackEffect& effect : outcome.effects) {
            float a = 0.0f;
            // A negative amount is healing and is taken as it is; otherwise the outcome's damage
            // is used. Healing an enemy thus lowers the total, while healing a friend adds
            // nothing, because the branch for non-enemies takes positive worth only.
            if (effect.type == SAttackEffect::kHealthSummary) a = effect.amount < 0.0f ? effect.amount : outcome.damage;
            if (effect.type == SAttackEffect::kTimedEffect && target)
                a = TimedEffectOn(effect.effectIndex, *target, unit);
            if (enemy) {
                // Below a chance of one in ten the effects on an enemy are worth nothing, so a
                // long shot cannot win on high damage alone. Harm to non-enemies has no such
                // floor.
                if (outcome.chance >= 0.1f) sum += a * effect.probability;
            } else if (a > 0.0f && (selfPenalty || outcome.unitId != unit.id)) {
                sum -= a * effect.probability * 1.5f;
            }
        }
        // For pellets the chance scales the worth directly; for other shots it serves only as the
        // floor above. A sum of 30 at chance 0.4 becomes 12.
        if (forecast.pellets) sum *= outcome.chance;
        total += aimath::Finite(sum);
        if (outcome.unitId == unitId) chance = outcome.chance;
    }
    return aimath::Finite(total);
}

// Fills `out` with the expected result of attacking `target`, either from the unit's own head
// (point left at kUnsetPoint) or from a given point. The weapon's mode is changed during the call
// and put back, so the item is not const although the method is.
void UnitAI::Forecast(CItem& item, int32_t mode, const TactUnit& target, const jrx::SVec3& point,
                      CAttackResolution& out) const
{
    SAttackSource source;
    source.attackerId = unit.id;
    source.hand = TactUnit::kWeaponHand;
    source.itemId = item.id;
    source.standStance = 0;
    source.moveStance = 0;
    // Only x is compared, so a real point must never share its x with kUnsetPoint.
    if (point.x == kUnsetPoint.x) {
        source.sourceKind = SAttackSource::kCurrentHead;
        // The planner is used unchecked: a caller that leaves the point unset must have a unit
        // with a planner. AllocateCombat ensures this before it calls Evaluate.
        source.tick = static_cast<int32_t>(unit.planner->GetData(1).tick);
    } else {
        source.sourceKind = SAttackSource::kPoint;
        source.tick = aictx::Now();
        source.point = point;
    }
    // The forecast reads the weapon's current mode: the asked one for its time.
    const int32_t previous = item.weapon.currentMode;
    // A negative mode means the one already set.
    if (mode >= 0) item.weapon.currentMode = mode;
    SUnitTarget aimed;
    aimed.unitId = target.id;
    PrepareAttackOnUnit(out, source, aimed, false);
    // Has to follow the forecast directly. Returning between the switch and this line would leave
    // the real weapon in the mode that was only being tried.
    item.weapon.currentMode = previous;
}

// Healing comes first and suppresses the combat evaluation. combatAvailable must be cleared in
// that case because AllocateCombat tests it before healingAvailable, and a leftover true would
// send the healer to fight.
void UnitAI::Evaluate()
{
    EvaluateHealing();
    if (combatData.healingAvailable)
        combatData.combatAvailable = false;
    else
        EvaluateCombat();
}

// Tries each support mode on each badly hurt ally and keeps the pair with the largest forecast
// healing for its distance. myBestHealTargetId and healChoice are set together; healChoice is not
// reset at the start, so it has meaning only while healingAvailable is true.
void UnitAI::EvaluateHealing()
{
    combatData.healingAvailable = false;
    combatData.myBestHealTargetId = -1;
    const CVYXUnit* record = unit.GetVYXUnit();
    const Inventory* inventory = unit.GetInventory(0);
    const UnitMng* units = TactGame::GetUnitMng();
    if (!record || !inventory || !units) return;
    std::vector<std::pair<CItem*, int32_t>> candidates;
    const auto addModes = [&](CItem* item) {
        if (!item || !item->IsWeapon()) return;
        const int32_t modes = item->weapon.CountModesForUnit(record);
        for (int32_t m = 0; m < modes && candidates.size() < kMaxHealCandidates; ++m) {
            int32_t shotKind = 0;
            if (unit.IsSupportModeUsable(item, m, 0, shotKind)) candidates.emplace_back(item, m);
        }
    };
    // The weapon hand goes first, which also lets it win ties, since a later candidate must be
    // strictly better.
    addModes(unit.GetHandItem(TactUnit::kWeaponHand));
    for (int i = 0; i < inventory->GetSlotCount(); ++i)
        if (const InventorySlot* slot = inventory->GetSlot(i); slot && slot->GetKind() == InventorySlot::kBag)
            for (int n = 0; n < slot->GetItemCount(); ++n) addModes(slot->GetPlacedItem(n));
    if (candidates.empty()) return;
    float best = 0.0f;
    const jrx::SVec3 own = unit.GetPosition();
    for (const std::unique_ptr<TactUnit>& each : units->GetUnits()) {
        const TactUnit* t = each.get();
        const CVYXUnit* tr = t ? t->GetVYXUnit() : nullptr;
        if (!tr || !t->placed || !t->IsAlive()) continue;
        const CUnitHealth& health = tr->GetHealth();
        // Only units at half health or less are treated: with a maximum of 100, a unit at 50
        // qualifies and one at 51 does not.
        if (health.GetCurrent() > health.GetMaximum() / 2) continue;
        // Squad mates always count; others of the same side or with relation 0 count only if this
        // unit's squad sees them. The unit itself passes as its own squad mate, so it may choose
        // to heal itself.
        const bool ally = t->actSquadId == unit.actSquadId ||
                          ((t->GetSide() == unit.GetSide() || unit.GetRelation(t) == 0) && t->IsSeenBySquadOf(&unit));
        if (!ally) continue;
        // Becomes the point the forecast is made from: 100 units from the patient towards the
        // healer, then 100 up. With the healer at x 0 and the patient at x 400 it lies at x 300.
        // The forecast thus describes treatment given from beside the patient, not from where the
        // healer stands now.
        jrx::SVec3 towards = t->GetPosition();
        const float d = Distance(own, towards);
        // At distance 0, as when the unit treats itself, there is no direction to step in and the
        // division must be avoided; only the raise applies.
        if (d > 0.0f) {
            towards.x += (own.x - towards.x) / d * 100.0f;
            towards.y += (own.y - towards.y) / d * 100.0f;
            towards.z += (own.z - towards.z) / d * 100.0f;
        }
        towards.z += 100.0f;
        for (const auto& [item, mode] : candidates) {
            const int kind = CItem::GetModeShotKind(ModeOf(item, mode, record));
            // Shot kind 2 is used on units that are not robots, and the other support kinds on
            // robots only; a mismatch is skipped before the forecast is made.
            if ((kind == 2) != !t->IsRobot()) continue;
            CAttackResolution forecast;
            Forecast(*item, mode, *t, towards, forecast);
            float value = 0.0f;
            for (const SUnitOutcome& o : forecast.outcomes)
                if (o.unitId == t->id)
                    for (const SAttackEffect& e : o.effects)
                        if (e.type == SAttackEffect::kHealthSummary) {
                            // Healing is stored as a negative amount, so the sign is turned to
                            // make more healing a larger value. The break ends only the effect
                            // loop: the first health summary of an outcome counts.
                            value = -e.amount;
                            break;
                        }
            // Distance lowers the value by its square root, so a far patient needs much more
            // healing to win: 60 points at distance 400 give 3, while 20 points at distance 25
            // give 4.
            if (value > 0.0f) value /= d > 0.0f ? std::sqrt(d) : 1.0f;
            value = aimath::Finite(value);
            // Starting from 0 with a strict comparison, a treatment that heals nothing or does
            // harm is never chosen.
            if (value > best) {
                best = value;
                combatData.myBestHealTargetId = t->id;
                healChoice = ChoiceOf(*inventory, *item, mode);
            }
        }
    }
    combatData.healingAvailable = combatData.myBestHealTargetId != -1;
}

// Rates the current and the considered weapon against each known enemy, then derives whether to
// switch weapons and how strongly the unit needs to advance. The early returns leave
// combatAvailable false, which AllocateCombat reads as having no part in the fight.
void UnitAI::EvaluateCombat()
{
    CombatData& c = combatData;
    c.combatAvailable = false;
    c.weaponChangeRecomended = false;
    c.advanceNeed = 0.0f;
    c.myNearestEnemyId = -1;
    const SquadAI* squadAI = GetSquadAI();
    if (!squadAI || squadAI->Enemies().empty()) return;
    ChooseWeapons();
    CItem* cur = ItemOf(currentWeapon);
    CItem* con = ItemOf(consideredWeapon);
    if (!cur && !con) return;
    // The unit must be on a field or on its way to one.
    if (!aictx::GetField(unit.GetTargetFieldId()) && !aictx::GetField(unit.GetFieldId())) return;
    const CVYXUnit* record = unit.GetVYXUnit();
    c.combatAvailable = true;
    c.bestEnemyForCurWeaponId = c.bestEnemyForConsideredWeaponId = -1;
    int32_t bestCur = 0, bestCon = 0;
    float chanceCur = 0.0f, chanceCon = 0.0f, nearest = 0.0f;
    const jrx::SVec3 own = unit.GetPosition();
    // Rates one weapon against one enemy and updates that weapon's best target, value and hit
    // chance, so both weapons go through the same rules.
    const auto consider = [&](CItem* item, int32_t mode, const TactUnit& enemy, int32_t& bestId, int32_t& bestValue,
                              float& bestChance) {
        CAttackResolution forecast;
        Forecast(*item, mode, enemy, kUnsetPoint, forecast);
        float chance = 0.0f;
        float v = EvaluateAttack(forecast, enemy.id, chance);
        // An attack that does no good, or harms friends as much as the enemy, never makes a
        // target. The best id can therefore stay -1 even with enemies in sight.
        if (v <= 0.0f) return;
        // Unconscious enemies are a last resort: one worth 50 drops to 10 and loses to a conscious
        // one worth 11.
        if (!enemy.IsConscious()) v *= 0.2f;
        if (bestId == -1 || v > static_cast<float>(bestValue)) {
            bestId = enemy.id;
            bestValue = static_cast<int32_t>(v);
            bestChance = chance;
        }
    };
    for (const TactUnit* enemy : squadAI->Enemies()) {
        const float d = Distance(own, enemy->GetPosition());
        // The nearest enemy is kept whether or not a weapon can harm it. Advance and SampleAdvance
        // fall back on it when there is no best target.
        if (c.myNearestEnemyId == -1 || d < nearest) {
            c.myNearestEnemyId = enemy->id;
            nearest = d;
        }
        if (cur) consider(cur, currentWeapon.mode, *enemy, c.bestEnemyForCurWeaponId, bestCur, chanceCur);
        if (con) consider(con, consideredWeapon.mode, *enemy, c.bestEnemyForConsideredWeaponId, bestCon, chanceCon);
    }
    // A switch needs a target for the considered weapon and a strictly higher value than the
    // current one offers. At 12 against 12 the unit keeps what it holds and saves the change.
    c.weaponChangeRecomended =
        c.bestEnemyForConsideredWeaponId != -1 && !(c.bestEnemyForCurWeaponId != -1 && bestCur >= bestCon);
    // Clears the mark left by ReadyWeapon, so a new recommendation can be acted on once.
    c.weaponChanged = false;
    const bool curClose = IsCloseMode(cur, currentWeapon.mode, record);
    const bool conClose = IsCloseMode(con, consideredWeapon.mode, record);
    // Close and autonomous modes are passed as one flag, while the later combination of both needs
    // looks at close combat alone.
    const float nCur = aimath::WeaponNeed(c.bestEnemyForCurWeaponId != -1,
                                          curClose || IsAutoMode(cur, currentWeapon.mode, record), chanceCur);
    const float nCon = aimath::WeaponNeed(c.bestEnemyForConsideredWeaponId != -1,
                                          conClose || IsAutoMode(con, consideredWeapon.mode, record), chanceCon);
    c.advanceNeed =
        aimath::AdvanceNeed(cur != nullptr, con != nullptr, c.weaponChangeRecomended, curClose, conClose, nCur, nCon);
    const int32_t kind = squadTask.type;
    // Adjusts the need by how the last advancing task went. From 0.5, a task still under way gives
    // about 0.71, a finished one 0.25 and a failed one 0.06, so a unit in mid-advance tends to
    // keep its turn. Values of 0 or less and of 1 or more stay as they are.
    if (c.advanceNeed > 0.0f && c.advanceNeed < 1.0f && (kind == kUnitAdvance || kind == 16 || kind == 18)) {
        const float power = squadTask.finished ? 2.0f : squadTask.HasFailed() ? 4.0f : 0.5f;
        c.advanceNeed = std::pow(c.advanceNeed, power);
    }
}

// Hands out the squad's combat tasks. Units that can fight are ranked by need and told to advance
// or hold; the others heal, fetch a weapon or reposition. Evaluation has to finish for all units
// before the ranking starts, since the threshold depends on how many can fight.
void SquadAI::AllocateCombat()
{
    std::vector<std::pair<float, UnitAI*>> ranking;
    for (TactUnit* unit : activeUnits) {
        UnitAI* ai = unit->GetAI();
        // Evaluate reaches Forecast, which reads the planner without a check.
        if (!ai || !unit->planner) continue;
        const CAtomicPlan* step = unit->GetCurrentPlan();
        const CAtomicPlan* next = step ? unit->planner->GetPlan(unit->planner->current.planIndex + 1) : nullptr;
        // A unit that is changing equipment now or in its next step keeps its task: its weapons
        // are about to differ from what an evaluation would see.
        if ((step && step->action == kActionEquip) || (next && next->action == kActionEquip)) continue;
        ai->Evaluate();
        SquadUnitTask& t = ai->squadTask;
        // The order number is saved before the task is set and written back afterwards, here and
        // in the loops below, so it survives the change of task.
        const int32_t order = t.squadOrder;
        if (ai->combatData.combatAvailable) {
            ranking.emplace_back(ai->combatData.advanceNeed, ai);
            continue;
        }
        // A unit already carrying out a pickup is not given a new task unless it can heal.
        if (ai->combatData.healingAvailable) {
            t.Set(kUnitHeal);
        } else if (ai->task.type != kTaskPickUp) {
            SFieldId field;
            if (ai->FindGroundWeapon(field)) {
                t.Set(kUnitPickUp);
                // A reposition still under way is left alone, so it is not started afresh at each
                // allocation.
                t.targetField = field;
            } else if (t.type != kUnitReposition || ai->task.finished) {
                t.Set(kUnitReposition);
            }
        }
        t.squadOrder = order;
    }
    // A squad whose rounds are all spent and that found no weapon to pick up
    // has nothing left to fight with: it breaks off, and its alert cools as
    // after any fight.
    if (IsSpent()) {
        // Returns before the ranking is used, so tasks set in the loop above are cleared again and
        // no unit is told to advance or hold.
        SetAlertLevel(kOrange);
        task.SetNone(30);
        for (TactUnit* unit : activeUnits)
            if (UnitAI* ai = unit->GetAI()) {
                const int32_t order = ai->squadTask.squadOrder;
                ai->squadTask.SetNone();
                ai->squadTask.squadOrder = order;
            }
        return;
    }
    // Largest need first, negative needs after all others, ties in squad order.
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) {
        // Two negative needs compare as equal, so the stable sort keeps them in squad order: 0.2,
        // -1, 0.9, -0.5 becomes 0.9, 0.2, -1, -0.5.
        const bool an = a.first < 0.0f, bn = b.first < 0.0f;
        if (an != bn) return bn;
        return !an && a.first > b.first;
    });
    const int32_t n = static_cast<int32_t>(ranking.size());
    for (int32_t j = 0; j < n; ++j) {
        UnitAI& ai = *ranking[static_cast<size_t>(j)].second;
        const float need = ai.combatData.advanceNeed;
        // The need is held against a threshold for the unit's rank j among n fighters. A negative
        // need never allows a move, whatever the threshold.
        ai.combatData.allowedCombatMove = need >= 0.0f && aimath::AdvanceThreshold(j, n) <= need;
        const int32_t order = ai.squadTask.squadOrder;
        ai.squadTask.Set(ai.combatData.allowedCombatMove ? kUnitAdvance : kUnitHold);
        ai.squadTask.squadOrder = order;
    }
}

void UnitAI::AttackBest(bool change)
{
    // The flag picks whose best target is used, not the weapon itself; the switch is left to
    // ReadyWeapon. The wait type is left for the caller to set.
    const int32_t target = change ? combatData.bestEnemyForConsideredWeaponId : combatData.bestEnemyForCurWeaponId;
    if (aictx::Unit(target))
        task.SetAttack(target);
    else
        task.SetNone();
}

// Forecasts both weapons from each sampled field and reports the best pairing: bestField is an
// index into `samples`, usedCur tells which weapon won. Both keep the caller's values when false
// is returned.
bool UnitAI::SampleAdvance(const std::vector<const Field*>& samples, CItem* cur, CItem* con, int32_t& bestField,
                           bool& usedCur, bool& closeOrFlag)
{
    const CVYXUnit* record = unit.GetVYXUnit();
    const TactUnitParams* params = unit.GetParams();
    float bestValue = 0.0f;
    bool found = false;
    for (size_t s = 0; s < samples.size(); ++s) {
        // The present position stands in when the unit has no parameters to work out a stand
        // position from.
        jrx::SVec3 from = unit.GetPosition();
        if (params) params->GetStandPosition(aictx::IdOf(*samples[s]), unit.GetStandStance(), from);
        for (int w = 0; w < 2; ++w) {
            // The considered weapon is tried first and only a strictly better value replaces it,
            // so on a tie it wins over the current one. Likewise an earlier sample wins over a
            // later one.
            CItem* item = w == 0 ? con : cur;
            const WeaponChoice& choice = w == 0 ? consideredWeapon : currentWeapon;
            int32_t targetId = w == 0 ? combatData.bestEnemyForConsideredWeaponId : combatData.bestEnemyForCurWeaponId;
            // A weapon without a best target from where the unit stands may have one from another
            // field, so it is tried against the nearest enemy.
            if (!aictx::Unit(targetId)) targetId = combatData.myNearestEnemyId;
            const TactUnit* target = aictx::Unit(targetId);
            if (!item || !target || !item->IsWeapon()) continue;
            // Gathered before the forecast, so it describes the weapons and does not depend on
            // whether a field turned out useful. Advance reads it to decide against stepping back.
            closeOrFlag =
                closeOrFlag || IsCloseMode(item, choice.mode, record) || IsPelletMode(item, choice.mode, record);
            CAttackResolution forecast;
            Forecast(*item, choice.mode, *target, from, forecast);
            if (forecast.outcomes.empty()) continue;
            // Stays -1 when the forecast has no outcome for the target itself. The test below then
            // rejects the field, even if the shot would harm some other enemy.
            float chance = -1.0f;
            const float value = EvaluateAttack(forecast, target->id, chance);
            if (value > 0.0f && chance >= 0.0f && (!found || value > bestValue)) {
                found = true;
                bestValue = value;
                bestField = static_cast<int32_t>(s);
                usedCur = w == 1;
            }
        }
    }
    return found;
}

// Moves to a sampled field that promises a better attack, or else attacks from here, or else
// closes in or falls back. Relies on the weapon choices and combatData of a preceding
// EvaluateCombat.
void UnitAI::Advance()
{
    const SquadAI* squadAI = GetSquadAI();
    if (!squadAI) return;
    const CVYXUnit* record = unit.GetVYXUnit();
    CItem* cur = ItemOf(currentWeapon);
    CItem* con = ItemOf(consideredWeapon);
    // Only ranged weapons take part in the search for a firing position. If neither is left, the
    // task stays untouched.
    if (!CanUseMode(unit, cur, currentWeapon.mode) || IsCloseMode(cur, currentWeapon.mode, record)) cur = nullptr;
    if (!CanUseMode(unit, con, consideredWeapon.mode) || IsCloseMode(con, consideredWeapon.mode, record)) con = nullptr;
    if (!cur && !con) return;
    task.fromSquad = true;
    const Field* own = aictx::GetField(unit.GetFieldId());
    if (!aictx::GetField(unit.GetTargetFieldId()) && !own) return;
    std::vector<Field*> candidates;
    ReachableFields(candidates);
    const bool free = squadAI->canMoveFreelyWhenRedAlert || squadAI->IsUnrestricted();
    const bool change = combatData.weaponChangeRecomended;
    // With four fields or fewer there is too little choice to search, so the unit fights from
    // where it is.
    if (candidates.size() <= 4) {
        AttackBest(change);
        task.waitType = kWaitAlways;
        task.waitTime = 0;
        return;
    }
    // One sample for every ten reachable fields, at most five: 30 fields give 3, and 50 or more
    // give 5. From 5 to 9 fields there are none, and the code falls through to the attack below.
    const int32_t count = std::min(5, static_cast<int32_t>(candidates.size()) / 10);
    std::vector<const Field*> samples;
    for (int32_t k = 0; k < count; ++k) {
        // The first sample is the unit's own field, so staying put competes on equal terms and
        // wins ties. The later numbers serve PickField as a direction.
        if (k == 0) {
            if (own) samples.push_back(own);
        } else if (const Field* f = PickField(k, free, candidates)) {
            samples.push_back(f);
        }
    }
    int32_t best = -1;
    bool usedCur = false, closeOrFlag = false;
    // If the own field is best there is nothing to walk to, and the attack below takes over.
    if (SampleAdvance(samples, cur, con, best, usedCur, closeOrFlag) && samples[static_cast<size_t>(best)] != own) {
        Go(*samples[static_cast<size_t>(best)], 2);
        task.waitType = kWaitBusy;
        task.waitTime = 0;
        // The field was rated for one particular weapon, so the recommendation must now name that
        // one; clearing weaponChanged lets ReadyWeapon act on it.
        combatData.weaponChangeRecomended = !usedCur;
        combatData.weaponChanged = false;
        return;
    }
    const TactUnit* nearest = aictx::Unit(combatData.myNearestEnemyId);
    // The attack goes with the recommended weapon only. If that weapon was dropped above or has no
    // target, the unit moves instead, provided the squad lets it roam.
    if (change && con && aictx::Unit(combatData.bestEnemyForConsideredWeaponId)) {
        task.SetAttack(combatData.bestEnemyForConsideredWeaponId);
    } else if (!change && cur && aictx::Unit(combatData.bestEnemyForCurWeaponId)) {
        task.SetAttack(combatData.bestEnemyForCurWeaponId);
    } else if (nearest && free) {
        SFieldId flee;
        const float d = Distance(unit.GetPosition(), nearest->GetPosition());
        // An enemy nearer than 300 makes the unit look for a field to fall back to, unless it
        // carries a pellet weapon. If none is found it heads for the enemy after all.
        if (d < 300.0f && !closeOrFlag && FindFleeField(flee))
            task.SetGoToField(flee, 2, -1);
        else
            task.SetGoToField(nearest->GetFieldId(), 2, -1);
    } else {
        task.SetNone();
    }
    task.waitType = kWaitAlways;
    task.waitTime = 0;
}

// Attacks without looking for a better field. A close-combat choice is used only if the squad may
// move freely; otherwise the unit waits.
void UnitAI::Hold()
{
    const SquadAI* squadAI = GetSquadAI();
    if (!squadAI) return;
    const bool free = squadAI->canMoveFreelyWhenRedAlert || squadAI->IsUnrestricted();
    const bool change = combatData.weaponChangeRecomended;
    const int32_t target = change ? combatData.bestEnemyForConsideredWeaponId : combatData.bestEnemyForCurWeaponId;
    const WeaponChoice& choice = change ? consideredWeapon : currentWeapon;
    const bool close = IsCloseMode(ItemOf(choice), choice.mode, unit.GetVYXUnit());
    if (aictx::Unit(target) && (free || !close)) {
        task.SetAttack(target);
        task.waitType = kWaitBusy;
    } else {
        task.SetNone();
        task.waitType = kWaitAlways;
    }
    task.waitTime = 0;
    task.fromSquad = true;
}

void UnitAI::Heal()
{
    if (aictx::Unit(combatData.myBestHealTargetId)) {
        task.SetUseItem(combatData.myBestHealTargetId);
        task.waitType = kWaitBusy;
        task.waitTime = 0;
        task.fromSquad = true;
        // Only the weapon hand uses the item: a slot that is no hand, or the
        // off hand, needs the item moved first.
        const SubNormalslot* slot = healChoice.slot;
        // Shares the flag with combat: ReadyWeapon called with forUse set then reads healChoice in
        // place of the considered weapon.
        combatData.weaponChangeRecomended = !slot || !slot->arehands || slot->isOffHand;
        combatData.weaponChanged = false;
    } else {
        task.SetNone();
        task.waitType = kWaitAlways;
    }
}

// Issues at most one plan, an equip or a mode change, and returns true only if it was accepted.
bool UnitAI::ReadyWeapon(bool forUse)
{
    if (!combatData.weaponChangeRecomended || combatData.weaponChanged) return false;
    // Set before the attempt, so a failed change is not tried again on each call; EvaluateCombat,
    // Advance and Heal clear it.
    combatData.weaponChanged = true;
    const WeaponChoice& choice = forUse ? healChoice : consideredWeapon;
    CItem* item = ItemOf(choice);
    UnitMng* units = TactGame::GetUnitMng();
    if (!item || !item->IsWeapon() || !units) return false;
    const Inventory* inventory = unit.GetInventory(0);
    // An item outside the weapon hand is brought there. One already in the hand only needs its
    // mode changed, which is the case for a considered mode of the held weapon.
    if (item != unit.GetHandItem(TactUnit::kWeaponHand))
        return aiorders::EquipFromSlot(unit, inventory ? inventory->FindSlotByTemplate(choice.slot) : -1,
                                       choice.index) == UnitMng::kPlanOk;
    return item->weapon.GetCurrentMode() && units->PlanChangeWeaponMode(unit.id, choice.mode, 0) == UnitMng::kPlanOk;
}

// Returns the first useful item lying on the field, or -1. Useful means a weapon with at least one
// mode for this unit, or ammunition for a weapon it carries; a ground weapon is not checked for
// being loaded.
int32_t UnitAI::FindGroundItem(const SFieldId& field, bool untakenOnly) const
{
    const GroundMng* ground = TactGame::GetGroundMng();
    const GroundSlot* slot = ground ? ground->GetGround().GetSlot(field) : nullptr;
    if (!slot) return -1;
    for (int id : slot->items) {
        const CItem* item = GetGameItem(id);
        if (!item || (untakenOnly && IsTakenByAPlan(item->tagId))) continue;
        if (item->IsWeapon() ? item->weapon.CountModesForUnit(unit.GetVYXUnit()) > 0 : LoadsACarriedWeapon(*item))
            return id;
    }
    return -1;
}

namespace {

// Whether `test` holds for the item in `unit`'s weapon hand or, where its
// squad lets it change weapons, for an item in its bags.
template <typename Test>
bool AnyCarried(const TactUnit& unit, const SquadAI* squadAI, const Test& test)
{
    // The test is also called for an empty hand, so it has to accept null. The search stops at the
    // first success, and a unit without a squad AI may use its bags.
    if (test(unit.GetHandItem(TactUnit::kWeaponHand))) return true;
    const Inventory* inventory = unit.GetInventory(0);
    if (!inventory || (squadAI && !squadAI->canChangeWeapons)) return false;
    for (int i = 0; i < inventory->GetSlotCount(); ++i)
        if (const InventorySlot* slot = inventory->GetSlot(i); slot && slot->GetKind() == InventorySlot::kBag)
            for (int n = 0; n < slot->GetItemCount(); ++n)
                if (test(slot->GetPlacedItem(n))) return true;
    return false;
}

}  // namespace

bool UnitAI::LoadsACarriedWeapon(const CItem& ammo) const
{
    // Empty ammunition is not worth a walk. Weapons that are their own ammunition are left out
    // below, as nothing can be loaded into them.
    if (!ammo.IsAmmo() || ammo.ammo.roundCount <= 0) return false;
    return AnyCarried(unit, GetSquadAI(), [&ammo](const CItem* weapon) {
        return weapon && weapon->IsWeapon() && !weapon->IsSelfAmmo() && weapon->weapon.AcceptsAmmo(ammo.id);
    });
}

// Tells apart having no weapon, having only weapons that cannot be used now, and having one ready.
// Support modes count as ready, so a unit that can still heal is not spent.
UnitAI::EArmament UnitAI::Armament() const
{
    const CVYXUnit* record = unit.GetVYXUnit();
    bool carries = false;
    const auto ready = [&](const CItem* item) {
        if (!item || !item->IsWeapon()) return false;
        // Noted on the way through the search. It is only read when no item was ready, and by then
        // each item that counts has been looked at.
        carries = true;
        const int32_t modes = item->weapon.CountModesForUnit(record);
        for (int32_t m = 0; m < modes; ++m) {
            int32_t shotKind = 0;
            if (CanUseMode(unit, item, m) || unit.IsSupportModeUsable(item, m, 0, shotKind)) return true;
        }
        return false;
    };
    // Without leave to change weapons only the hand's counts.
    if (AnyCarried(unit, GetSquadAI(), ready)) return EArmament::kReady;
    return carries ? EArmament::kSpent : EArmament::kNone;
}

// Looks for the nearest field with something useful on it, for a unit that has nothing to fight
// with. `out` is written only when a field is found. Calling it also renews the current and
// considered weapon choices.
bool UnitAI::FindGroundWeapon(SFieldId& out)
{
    if (!unit.CanManipulate()) return false;
    ChooseWeapons();
    // A single usable weapon, in the hand or among the bags the unit may draw on, is enough to
    // call off the search.
    if (ItemOf(currentWeapon) || ItemOf(consideredWeapon)) return false;
    const GroundMng* ground = TactGame::GetGroundMng();
    if (!ground) return false;
    const jrx::SVec3 own = unit.GetPosition();
    std::vector<Field*> reachable;
    ReachableFields(reachable);
    float best = 0.0f;
    bool found = false;
    for (int i = 0; i < ground->GetGround().GetSlotCount(); ++i) {
        const GroundSlot* slot = ground->GetGround().GetSlotAt(i);
        const Field* field = slot ? aictx::GetField(slot->fieldId) : nullptr;
        // Items that another plan already claims are passed over, so two units do not set out for
        // the same one.
        if (!field || FindGroundItem(slot->fieldId, true) < 0) continue;
        if (std::find(reachable.begin(), reachable.end(), field) == reachable.end()) continue;
        const jrx::SVec3 at = aictx::FieldPosition(*field);
        // The squared distance ranks fields in the same order as the distance and spares the root;
        // it is compared only with other squared values.
        const float d =
            (at.x - own.x) * (at.x - own.x) + (at.y - own.y) * (at.y - own.y) + (at.z - own.z) * (at.z - own.z);
        if (!found || d < best) {
            found = true;
            best = d;
            out = slot->fieldId;
        }
    }
    return found;
}
