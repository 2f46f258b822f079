/*
 * Runs the effects held in a unit's CEffectManager: ApplyEffect checks and adds them, StepEffects
 * advances them each tick, and the remove methods take them out. An aura is handled from both
 * sides: the bearer's SpreadAura adds a cast entry to units in range, and each receiver's
 * UpdateCastEffect later drops casters that no longer qualify. In calls to the manager, -1 stands
 * for the unit's own entry and another id for a caster. Removing an entry can invalidate the list
 * position, so the walks restart or stop after it.
 */
#include "TactGameLib/units/UnitEffectDriver.h"

#include <cmath>
#include <vector>

#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/ControlStrengths.h"
#include "TactGameLib/units/HealthChange.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitNick.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib//database/EffectRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/EffectManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

float EffectTicksPerSecond()
{
    // Without a battle the rate is 0, which StepEffects takes as a reason to skip damage and
    // states.
    const TactGame* game = TactGame::GetTactGame();
    return game ? game->baseTickRate : 0.0f;
}

int32_t EffectTick()
{
    const TactGame* game = TactGame::GetTactGame();
    return game ? game->gameTick : 0;
}

// Posts `type` with the nicks of `source` and `target`.
void LogPair(const char* type, const TactUnit& source, const TactUnit& target)
{
    if (TactGame* game = TactGame::GetTactGame())
        game->logger.AddEvent(type, 0, {LogValue(UnitNick(&source)), LogValue(UnitNick(&target))});
}

// The end tick of a timed effect of `duration` tenths x `factor` from now.
int32_t EndTickOf(float duration, float factor)
{
    // The scaled duration is cut to whole tenths of a second: 25 x 0.5 gives 12. At 20 ticks per
    // second a duration of 50 is 100 ticks, so an effect started at tick 300 ends at 400.
    const float scaled = std::trunc(duration * factor);
    // Values that are not finite or too large are caught before the conversion to ticks, and the
    // sum below is 64-bit so that a late start cannot overflow. Both cases end as kNever.
    if (!std::isfinite(scaled) || scaled >= static_cast<float>(CEffect::kNever)) return CEffect::kNever;
    const int64_t end = int64_t{EffectTick()} + TicksFromFloat(EffectTicksPerSecond() * scaled * 0.1f);
    return end >= CEffect::kNever ? CEffect::kNever : static_cast<int32_t>(end);
}

bool IsProtected(const TactUnit& unit)
{
    const TactGame* game = TactGame::GetTactGame();
    return game && game->debugInfo.untouchable && unit.HasActiveUnitSquad();
}

}  // namespace

UnitEffectDriver::~UnitEffectDriver()
{
    // The record is borrowed from the barracks: only while the barracks
    // still hold it is it there to clean.
    const CBarracks* barracks = GBarracks();
    if (barracks && unit.GetVYXUnit() && barracks->Get(unit.vyxUnitId) == unit.GetVYXUnit()) RemoveBattleEffects();
}

void UnitEffectDriver::ApplyEffect(int32_t effectIndex, int32_t sourceId, float strengthFactor)
{
    CVYXUnit* record = unit.GetVYXUnit();
    const CEffectList* table = GetEffectList();
    const SubEffect* entry = table ? table->GetItem(effectIndex) : nullptr;
    if (!record || !entry) return;
    TactUnit* source = sourceId != -1 ? BattleUnit(sourceId) : nullptr;
    CEffect effect(effectIndex);
    effect.sourceTactUnitId = sourceId;
    // strengthFactor changes only how long a timed effect lasts; it does not alter the effect's
    // strength and has no bearing on an untimed one.
    if (entry->temporary) {
        effect.startTick = EffectTick();
        effect.endTick = EndTickOf(static_cast<float>(entry->temporary->duration), strengthFactor);
    }
    const bool organic = record->IsOrganic();
    // Control without a source, or control that StartMindControl refuses, adds no effect at all.
    // Only the wrong kind of target falls through to AddEffect.
    if (effect.effectKind == kEffectControlled) {
        if (!source) return;
        // For control effects the entry's strength selects the kind of target. A value other than
        // these two constants accepts both kinds.
        const bool wrongKind =
            (entry->strength == kControlsOrganic && !organic) || (entry->strength == kControlsInorganic && organic);
        if (wrongKind) {
            // The effect still runs its course on the target, without a controller.
            if (source->IsInPlayerSquad()) {
                LogPair(organic ? "UNIT_MIND_CONTROLL_FAIL_ORGANIC" : "UNIT_MIND_CONTROLL_FAIL_INORGANIC", *source,
                        unit);
                source->SetPendingReaction(TactUnit::EventSwitches(teFailure));
            }
        } else if (!source->StartMindControl(unit.id)) {
            if (source->IsInPlayerSquad()) {
                LogPair("UNIT_MIND_CONTROLL_FAIL", *source, unit);
                source->SetPendingReaction(TactUnit::EventSwitches(teFailure));
            }
            return;
        }
    } else if (effect.effectKind == kEffectPoisoned && !organic) {
        if (source && source->IsInPlayerSquad()) LogPair("UNIT_POISON_IMMUNE", *source, unit);
        return;
    }
    record->GetEffectMng().AddEffect(effect, -1);
}

int UnitEffectDriver::ApplyEffectByName(const char* name, int32_t sourceId, float strengthFactor)
{
    const CEffectList* table = GetEffectList();
    const int index = table ? table->FindIndex(name) : -1;
    if (index == -1) return -1;
    ApplyEffect(index, sourceId, strengthFactor);
    return 0;
}

// The order matters: the list is walked first, follow-ups are added once the walk is over, changed
// modifiers are recomputed, and only then are damage and states taken from the totals.
// Capabilities come last so that they see the new states.
void UnitEffectDriver::StepEffects()
{
    CVYXUnit* record = unit.GetVYXUnit();
    if (!record) return;
    CEffectManager& manager = record->GetEffectMng();
    const CEffectManager::EffectList& list = manager.GetEffects();
    // An effect is removed in the step before its end tick: one ending at 400 goes while the game
    // is at 399.
    const int64_t nextTick = int64_t{EffectTick()} + 1;
    // The totals do not tell sources apart, so the last own entry of each kind met in the walk
    // gives the source for that kind's whole damage.
    int32_t poisonSource = -1, burningSource = -1;
    std::vector<int32_t> followUps;
    int steps = 0;
    for (auto entry = list.begin(); entry != list.end() && steps < kMaxWalkSteps; ++steps) {
        const CEffect& effect = *entry;
        bool removed = false;
        if (effect.isCastedEffect) {
            removed = UpdateCastEffect(effect);
        } else {
            if (effect.effectKind == kEffectPoisoned) poisonSource = effect.sourceTactUnitId;
            if (effect.effectKind == kEffectBurning) burningSource = effect.sourceTactUnitId;
            if (effect.HasAura()) {
                SpreadAura(effect);
            } else if (effect.IsTemporary() && effect.endTick <= nextTick) {
                // The follow-up and the kind are read now because `effect` refers to the entry
                // that the removal takes away.
                const int32_t followUp = effect.GetTemporaryEffect()->drawbackeffectIndex;
                const bool controlled = effect.effectKind == kEffectControlled;
                removed = manager.RemoveEffectByIndex(effect.templateIndex, -1);
                if (followUp >= 0) followUps.push_back(followUp);
                // Control also lives in the controlling unit's state, so when it runs out the
                // controller has to be released as well.
                if (controlled)
                    if (TactUnit* controller = BattleUnit(unit.mindControllInfo.isMindControlledByUnit))
                        controller->EndMindControl();
            }
        }
        // A removal may have taken any entry: the walk starts again.
        entry = removed ? list.begin() : std::next(entry);
    }
    // Follow-ups run for their full database duration and have no source, so damage from a poison
    // follow-up is credited to nobody.
    for (const int32_t followUp : followUps) ApplyEffect(followUp, -1, 1.0f);
    // Checked after the follow-ups, so that their modifiers count in this same tick.
    if (manager.modifiersChanged) {
        unit.GetParams()->Recompute(true);
        manager.modifiersChanged = false;
    }
    const float rate = EffectTicksPerSecond();
    if (rate > 0.0f) {
        // The totals are amounts per tenth of a second. At 20 ticks per second k is 0.5, so a
        // burning total of 2 deals 1 per tick, or 20 per second.
        const float k = 10.0f / rate;
        const bool protect = IsProtected(unit);
        const CUnitModifiers& totals = manager.GetModifiers();
        if (CUnitModifiers::IsSet(totals.burning)) DealOverTime(totals.burning * k, burningSource, true, protect);
        if (CUnitModifiers::IsSet(totals.poisoned)) DealOverTime(totals.poisoned * k, poisonSource, true, protect);
        // Suit damage lowers health but is not booked, so it leaves no statistics and no kill
        // credit.
        if (CUnitModifiers::IsSet(totals.damagedSuit)) DealOverTime(totals.damagedSuit * k, -1, false, protect);
        // A protected unit keeps the confused and paralysed states it already had; they are
        // neither set nor cleared here.
        if (!protect) {
            unit.SetConfused(totals.confused);
            unit.SetParalyzed(totals.paralyzed);
        }
    }
    unit.ComputeCapabilities();
}

void UnitEffectDriver::DealOverTime(float amount, int32_t sourceId, bool book, bool protect)
{
    // The bounded amount is used for both the health and the statistics, so the two agree. Under
    // protection the health is spared, yet the amount is still booked.
    amount = BoundedHealthChange(amount, unit.GetVYXUnit()->GetHealth());
    // The states before the damage are kept so that the change can be seen below. A kill is
    // credited only in the tick in which the unit stops being alive, not again while the effect
    // runs on.
    const bool wasAlive = unit.IsAlive();
    const bool wasConscious = unit.IsConscious();
    if (!protect) unit.GetVYXUnit()->GetHealth().AddFractionalDamage(0.0f, amount, 0.0f);
    if (!book) return;
    // Damage over time is no hit: it adds to the sums without counting.
    TactUnit* source = sourceId != -1 ? BattleUnit(sourceId) : nullptr;
    // If the source unit can no longer be found, the damage is still counted as taken, but with no
    // source.
    unit.GetStats()->AddDamageTaken(amount, source ? sourceId : -1, true);
    if (!source) return;
    source->GetStats()->AddDamageDone(amount, unit.id, true);
    if (wasAlive && !unit.IsAlive()) {
        TactGame::GetUnitMng()->OnKill(source, &unit);
        source->GetStats()->AddKill(unit.id);
    }
    if (wasConscious && !unit.IsConscious()) unit.GetStats()->SetMadeUnconsciousBy(sourceId);
}

float UnitEffectDriver::AuraRange(TactUnit& bearer, const CEffect& effect)
{
    const Aura* aura = effect.GetAura();
    CVYXUnit* record = bearer.GetVYXUnit();
    if (!aura || !record) return 0.0f;
    const float skill = record->GetAttrSkillList().GetAtomicSkillValue(aura->atomicSkillIndex);
    // A radius of 3.5 becomes 350 world units, and a skill value of 1.5 makes that 525. Both steps
    // drop fractions.
    const float range = std::trunc(std::trunc(aura->radius * 100.0f) * skill);
    return std::isfinite(range) ? range : 0.0f;
}

bool UnitEffectDriver::AuraReaches(const TactUnit& bearer, const TactUnit& other, const CEffect& effect)
{
    const Aura* aura = effect.GetAura();
    if (!aura) return false;
    const int32_t relation = bearer.GetRelation(&other);
    if (relation == kRelationFriend) return aura->arefriendseffected;
    if (relation == kRelationEnemy) return aura->areenemieseffected;
    // Only friends and enemies have a switch in the aura's record; a unit in any other relation is
    // reached.
    return true;
}

void UnitEffectDriver::SpreadAura(const CEffect& effect)
{
    if (!unit.placed || !unit.IsAlive() || !unit.IsConscious() || !effect.HasAura()) return;
    const float range = AuraRange(unit, effect);
    const bool artificials = effect.GetAura()->areartificalseffected;
    for (const std::unique_ptr<TactUnit>& other : TactGame::GetUnitMng()->GetUnits()) {
        CVYXUnit* record = other->GetVYXUnit();
        if (other.get() == &unit || !record || !other->placed || !other->IsAlive()) continue;
        // The range limit itself counts as inside, as it does in UpdateCastEffect, so a unit
        // standing exactly on it does not gain and lose the aura by turns.
        if (unit.GetDistanceTo(other->id) > range) continue;
        CEffectManager& manager = record->GetEffectMng();
        // The check includes the caster's id: this bearer is entered once, while another bearer of
        // the same effect can still be added.
        if (manager.HasEffect(effect.templateIndex, unit.id)) continue;
        if ((record->IsOrganic() || artificials) && AuraReaches(unit, *other, effect))
            manager.AddEffect(CEffect(effect.templateIndex), unit.id);
    }
}

bool UnitEffectDriver::UpdateCastEffect(const CEffect& effect)
{
    if (!effect.HasAura()) return false;
    CEffectManager& manager = unit.GetVYXUnit()->GetEffectMng();
    const int index = effect.templateIndex;
    const std::vector<int> casters = effect.casterTactUnitIds;  // the removals change the entry
    bool removed = false;
    for (const int casterId : casters) {
        TactUnit* caster = BattleUnit(casterId);
        const CVYXUnit* casterRecord = caster ? caster->GetVYXUnit() : nullptr;
        // The caster must still carry its own entry of the effect. Once that is removed, each
        // receiver drops the caster at its own next step.
        const bool holds = caster && casterRecord && caster->placed && caster->IsConscious() &&
                           AuraReaches(*caster, unit, effect) &&
                           caster->GetDistanceTo(unit.id) <= AuraRange(*caster, effect) &&
                           casterRecord->GetEffectMng().HasEffect(index, -1);
        // The removal stands to the left of || so that it runs for each failing caster even when
        // `removed` is already true.
        if (!holds) removed = manager.RemoveEffectByIndex(index, casterId) || removed;
    }
    return removed;
}

void UnitEffectDriver::RemoveControlledEffect()
{
    CVYXUnit* record = unit.GetVYXUnit();
    // The combined modifiers answer quickly whether there is any control to look for, which saves
    // the walk.
    if (!record || !record->GetEffectMng().GetModifiers().controlled) return;
    int steps = 0;
    for (const CEffect& effect : record->GetEffectMng().GetEffects()) {
        if (++steps > kMaxWalkSteps) return;
        if (effect.effectKind == kEffectControlled && !effect.isCastedEffect) {
            record->GetEffectMng().RemoveEffectByIndex(effect.templateIndex, -1);
            // The loop must end here, since the removal may have invalidated its position in the
            // list.
            return;
        }
    }
}

void UnitEffectDriver::RemoveEffects(int32_t effectIndex)
{
    CVYXUnit* record = unit.GetVYXUnit();
    if (!record) return;
    CEffectManager& manager = record->GetEffectMng();
    // Own entries go first, then cast ones, one caster per pass. An effect cast by units 3 and 7
    // takes two passes, and the list is searched afresh each time because a removal may take the
    // entry `cast` points to.
    for (int steps = 0; steps < kMaxWalkSteps; ++steps) {
        if (manager.HasEffectEntry(effectIndex, false)) {
            if (!manager.RemoveEffectByIndex(effectIndex, -1) && !manager.HasEffectEntry(effectIndex, false)) break;
            continue;
        }
        const CEffect* cast = nullptr;
        for (const CEffect& effect : manager.GetEffects())
            if (effect.isCastedEffect && effect.templateIndex == effectIndex) cast = &effect;
        if (!cast || cast->casterTactUnitIds.empty()) break;
        manager.RemoveEffectByIndex(effectIndex, cast->casterTactUnitIds.front());
    }
}

void UnitEffectDriver::RemoveBattleEffects()
{
    CVYXUnit* record = unit.GetVYXUnit();
    if (!record) return;
    CEffectManager& manager = record->GetEffectMng();
    const CEffectManager::EffectList& list = manager.GetEffects();
    int steps = 0;
    for (auto entry = list.begin(); entry != list.end() && steps < kMaxWalkSteps; ++steps) {
        bool removed = false;
        if (entry->isCastedEffect) {
            const int index = entry->templateIndex;
            const std::vector<int> casters = entry->casterTactUnitIds;  // the removals change the entry
            for (const int casterId : casters) removed = manager.RemoveEffectByIndex(index, casterId) || removed;
        } else if (entry->IsTemporary()) {
            removed = manager.RemoveEffectByIndex(entry->templateIndex, -1);
        }
        // When nothing was removed the walk moves on, so an entry that stays cannot hold it at the
        // start.
        entry = removed ? list.begin() : std::next(entry);
    }
}

bool UnitEffectDriver::HasEffect(const char* name) const
{
    const CVYXUnit* record = unit.GetVYXUnit();
    const CEffectList* table = GetEffectList();
    const int index = table ? table->FindIndex(name) : -1;
    // A name missing from the effect table gives index -1 and therefore false, as does a unit
    // without a record.
    return record && index != -1 &&
           (record->GetEffectMng().HasEffectEntry(index, false) || record->GetEffectMng().HasEffectEntry(index, true));
}
