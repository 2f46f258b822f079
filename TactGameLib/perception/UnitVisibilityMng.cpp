/*
 * Keeps, for the one unit that owns it, which observers, squads and sides see that unit,
 * separately for each visibility type. An update checks the observer, computes a detection value
 * per type, turns it into a seen flag with some delay in losing sight, and then folds that flag
 * into the observer's side and squad. What the observer can detect is read from the observer's own
 * manager, while the results are written to the seen unit's tables. The tables and the visibility
 * data run in parallel by table number, so the data has to be rebuilt before anything can be
 * detected.
 */
#include "TactGameLib/perception/UnitVisibilityMng.h"

#include <cmath>
#include <utility>
#include <vector>

#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSide.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitSkill.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int32_t kSubRaceElements = 17;  // "ElementsSub": its dead are seen by nobody
constexpr int32_t kSpeechTargetSpotted = 17;
constexpr int32_t kSpeechSomethingSpotted = 21;
// A shining below this counts as nothing to see when a unit is revealed; for a unit looking at
// itself the value must lie above it.
constexpr float kLeastShining = 0.01f;

TTick VisibilityNow() { return TactGame::Exists() ? static_cast<TTick>(TactGame::GetTactGame()->gameTick) : 0; }

// Tenths of a second as whole ticks, truncated.
int32_t VisibilityTenthsToTicks(float tenths)
{
    // 5 tenths at a base rate of 25 ticks a second are 12.5 and become 12 ticks. Without a battle
    // the rate, and so every duration, is 0.
    const float rate = TactGame::Exists() ? TactGame::GetTactGame()->baseTickRate : 0.0f;
    const float ticks = tenths * 0.1f * rate;
    // Converting an infinite or NaN float to an integer is undefined, so such a value becomes 0.
    return std::isfinite(ticks) ? static_cast<int32_t>(ticks) : 0;
}

const SubVisibilitytype* TypeAt(int32_t index)
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    return types ? types->GetItem(index) : nullptr;
}

int32_t SideIdOf(const TactUnit& unit)
{
    const CTactGameSide* side = unit.GetSide();
    // -1 falls outside every table, so EntryAt answers null for a unit without a side.
    return side ? side->id : -1;
}

template <typename T>
T* EntryAt(std::vector<T>& entries, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? &entries[static_cast<size_t>(index)] : nullptr;
}

template <typename T>
const T* EntryAt(const std::vector<T>& entries, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? &entries[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Table k belongs to the type of kind k, so a table number is not an index into the type list.
// Code that needs the type goes through visibilityTypeIndex.
UnitVisibilityMng::UnitVisibilityMng(TactUnit& owner) : unit(owner)
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    const int count = types ? static_cast<int>(types->list.size()) : 0;
    visibilityTables.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        visibilityTables[static_cast<size_t>(k)].visibilityTypeIndex = types->FindIndexByKind(k);
}

void UnitVisibilityMng::RebuildVisibilityData()
{
    // What the race gives is taken again; the shining the unit has shown
    // (a shot's flash lasting a few ticks) is its own state, which a load
    // brought back and the next detections read, so it is kept.
    std::vector<VisibilityData> shown(visibilityTables.size());
    // The old data may be shorter than the tables; entries without a predecessor keep their
    // defaults.
    for (size_t k = 0; k < shown.size() && k < visibilityData.size(); ++k) {
        shown[k].shiningCoef = visibilityData[k].shiningCoef;
        shown[k].gunShining = visibilityData[k].gunShining;
        shown[k].gunShiningStartTick = visibilityData[k].gunShiningStartTick;
        shown[k].gunShiningEndTick = visibilityData[k].gunShiningEndTick;
    }
    // Replaced before the race is looked up, so a unit without a race loses its old detection data
    // but keeps its shining.
    visibilityData = std::move(shown);
    const CVYXUnit* record = unit.GetVYXUnit();
    const Race* race = record ? record->GetRace() : nullptr;
    if (!race) return;
    for (size_t k = 0; k < visibilityTables.size(); ++k) {
        const SubVisibilitytype* type = TypeAt(visibilityTables[k].visibilityTypeIndex);
        VisibilityData& data = visibilityData[k];
        if (!type || type->visibilityKind == 0) continue;
        // The first entry of the race for this type wins; a second one for the same type is
        // ignored because of the break.
        for (const SubDetection& entry : race->ListOfDetection) {
            if (entry.visibilitytypeIndex != type->index) continue;
            data.listed = true;
            data.shiningMod = entry.shiningmod;
            data.deadBodyShiningMod = entry.deadbodyshiningmod;
            data.activeDetection = entry.activeDetection != nullptr;
            data.rangeMod = entry.activeDetection ? entry.activeDetection->rangemod : 1.0f;
            data.angleMod = entry.activeDetection ? entry.activeDetection->anglemod : 1.0f;
            break;
        }
    }
}

// Entries are overwritten in place and the vectors keep their sizes, since unit, squad and side
// ids index them directly.
void UnitVisibilityMng::ResetSeenTables()
{
    for (SVisibilityTypeSeenTable& table : visibilityTables) {
        for (SSeenByUnit& entry : table.seenByUnits) entry = SSeenByUnit{};
        for (SSeenByGroup& entry : table.seenBySquads) entry = SSeenByGroup{};
        for (SSeenByGroup& entry : table.seenBySides) entry = SSeenByGroup{};
    }
}

bool UnitVisibilityMng::CanDetect(int32_t table) const
{
    // Differing sizes mean the data has not been rebuilt for these tables, and nothing is detected
    // until it is.
    if (table < 0 || static_cast<size_t>(table) >= visibilityData.size() ||
        visibilityData.size() != visibilityTables.size())
        return false;
    if (visibilityData[static_cast<size_t>(table)].activeDetection) return true;
    const int32_t typeIndex = visibilityTables[static_cast<size_t>(table)].visibilityTypeIndex;
    const CVYXUnit* record = unit.GetVYXUnit();
    if (!record || typeIndex < 0) return false;
    // An effect can lend a detection the race lacks. The modifiers are indexed by type, not by
    // table number.
    return CUnitModifiers::IsSet(CUnitModifiers::At(record->GetEffectMng().GetModifiers().detection, typeIndex));
}

bool UnitVisibilityMng::IsScannedBy(const TactUnit& observer) const
{
    const CVYXUnit* record = unit.GetVYXUnit();
    if (!record || !record->GetEffectMng().GetModifiers().scanned) return false;
    for (const CEffect& effect : record->GetEffectMng().GetEffects()) {
        if (effect.effectKind != kEffectScanned) continue;
        const TactUnit* scanner = BattleUnit(effect.sourceTactUnitId);
        // One scanner serves its whole squad: the effect counts for any observer in the squad the
        // scanner is in now, not the one it was in when scanning.
        if (scanner && scanner->actSquadId == observer.actSquadId) return true;
    }
    return false;
}

// The owner is among the observers too; DetectionValue has a case of its own for it.
void UnitVisibilityMng::UpdateAllObservers(bool flag)
{
    UnitMng* units = BattleUnits();
    if (!units) return;
    for (const std::unique_ptr<TactUnit>& observer : units->GetUnits())
        if (observer) UpdateObserver(observer.get(), flag);
}

void UnitVisibilityMng::UpdateObserver(const TactUnit* observer, bool /*flag*/)
{
    // While the owner is not placed its tables stay as they are; nobody loses sight of it here.
    if (!observer || !unit.placed) return;
    // An observer that is unplaced or not conscious loses sight at once, without the inertia a
    // normal loss gets.
    if (!observer->placed || !observer->IsConscious()) return SetSeenAllTypes(0.0f, observer, false);
    if (!observer->GetSide() || !observer->GetSquad()) return;
    const int32_t facing = observer->GetDirection();
    if (facing < 0 || facing > 7) return SetSeenAllTypes(0.0f, observer, false);
    const CVYXUnit* record = unit.GetVYXUnit();
    const SubSubrace* subRace = record ? record->GetSubRace() : nullptr;
    if (unit.dead && subRace && subRace->kind == kSubRaceElements) return SetSeenAllTypes(0.0f, observer, false);
    jrx::SVec3 toTarget = unit.GetFieldPosition() - observer->GetFieldPosition();
    // The angle is measured on the ground, so a height difference cannot move the target out of
    // the field of view. The distance below is the full one in space.
    toTarget.z = 0.0f;
    const float angle = AngleBetweenDegrees(DirectionVector(facing), toTarget);
    const float distance = std::sqrt(SquaredLength(unit.GetPosition() - observer->GetPosition()));
    // DetectionValue dereferences both movement types without asking, so this check has to come
    // first.
    if (!observer->GetMovementType() || !unit.GetMovementType()) return;
    const bool scanned = IsScannedBy(*observer);
    for (int32_t k = 0; k < static_cast<int32_t>(visibilityTables.size()); ++k) {
        float value = 0.0f;
        bool inertia = false;
        // False leaves the type's entry as it was, whereas true with a value of 0 marks the unit
        // as not seen.
        if (DetectionValue(*observer, k, scanned, angle, distance, value, inertia))
            SetSeen(value, observer, k, inertia);
    }
}

// Gives the strength with which `o` detects the owner in table k, where 1 is enough to begin
// seeing it. `inertia` tells SetSeen whether a loss may be delayed; it stays false for a type the
// observer cannot detect and for the unit itself.
bool UnitVisibilityMng::DetectionValue(const TactUnit& o, int32_t k, bool scanned, float angle, float distance,
                                       float& value, bool& inertia)
{
    const SubVisibilitytype* type = TypeAt(visibilityTables[static_cast<size_t>(k)].visibilityTypeIndex);
    if (!type) return false;
    value = 0.0f;
    inertia = false;
    if (type->visibilityKind == 0) return true;
    VisibilityData* mine = EntryAt(visibilityData, k);
    const UnitVisibilityMng& seer = *o.GetVisMng();
    const VisibilityData* theirs = EntryAt(seer.visibilityData, k);
    if (!mine || !theirs) return false;
    if (!seer.CanDetect(k)) return true;
    const float base = unit.IsAlive() ? mine->shiningMod : mine->deadBodyShiningMod;
    if (&o == &unit) {
        value = base > kLeastShining ? 1.0f : 0.0f;
        return true;
    }
    inertia = true;
    // A scanned unit skips angle, range and exposure, but the observer must still be able to
    // detect the type.
    if (scanned) {
        value = 1.0f;
        return true;
    }
    const SubMovementtype& seerMove = *o.GetMovementType();
    // The type's angle is the full cone, so 120 with a modifier of 1 reaches 60 degrees to each
    // side. Outside it the value is 0 with inertia on, so a target that steps out of the cone
    // fades instead of vanishing.
    if (angle > static_cast<float>(type->angle) * seerMove.detanglemod * 0.5f) return true;
    const CVYXUnit* record = unit.GetVYXUnit();
    float hide = SkillValue(unit, type->hideatomicskillIndex);
    // For types hidden from by the common stealth skill, a moving unit whose camouflage is lost
    // hides with a fixed 3 in place of its skill.
    if (type->hideatomicskillIndex == CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kStealthCommon) && record &&
        record->GetEffectMng().GetModifiers().lostCamouflageMoving && unit.GetMovementType()->speedmod > 0.0f)
        hide = 3.0f;
    // Hiding divides the shining: base 1 against a skill of 4 leaves 0.25. A skill of 0 gives 1
    // whatever the base is.
    float shine = hide == 0.0f ? 1.0f : base / hide;
    const float modifier = record ? CUnitModifiers::At(record->GetEffectMng().GetModifiers().shining, type->index)
                                  : CUnitModifiers::kUnset;
    // This modifier divides as well, so a larger one makes the unit harder to see.
    if (CUnitModifiers::IsSet(modifier) && modifier != 0.0f) shine /= modifier;
    const TTick now = VisibilityNow();
    // A shot's flash can only raise the shining, and both ends of its time span count.
    if (mine->gunShining > shine && mine->gunShiningStartTick <= now && now <= mine->gunShiningEndTick)
        shine = mine->gunShining;
    // Written again for each observer that gets this far, so it holds the value of the latest
    // detection.
    mine->shiningCoef = shine;
    const bool day = !TactGame::GetTactGame()->mission || TactGame::GetTactGame()->mission->dayTime == 1;
    const float detect = SkillValue(o, type->detectatomicskillIndex);
    // With skill 1, modifiers 1 and a type range of 10 the range is 1000. At shining 1 and
    // distance 500 the value is 2 and the unit is seen; at 1250 it is 0.8, too little to begin. An
    // observer without the skill gets a range of 1.
    const float range =
        detect == 0.0f ? 1.0f : detect * theirs->rangeMod * (day ? type->rangeday : type->rangenight) * 100.0f;
    // Two units on one spot count as 1 unit apart, as a ranged shot's distance does.
    value = range * unit.GetMovementType()->detrangemod * shine / (distance > 0.0f ? distance : 1.0f);
    // Types stopped by walls are scaled by how exposed the owner is to this observer. The lookup
    // is made only for values that would otherwise be enough to begin seeing.
    if (!type->isthroughwall && value >= 1.0f)
        value *= std::pow(unit.GetParams()->GetExposure(o.id, -1, -1), SizeDowngraderInDetection);
    if (!std::isfinite(value)) value = 0.0f;
    return true;
}

void UnitVisibilityMng::SetSeenAllTypes(float value, const TactUnit* observer, bool useInertia)
{
    for (int32_t k = 0; k < static_cast<int32_t>(visibilityTables.size()); ++k) SetSeen(value, observer, k, useInertia);
}

void UnitVisibilityMng::SetSeen(float value, const TactUnit* observer, int32_t table, bool useInertia)
{
    if (!observer || table < 0 || static_cast<size_t>(table) >= visibilityTables.size()) return;
    if (!observer->GetSide() || !observer->GetSquad()) return;
    SVisibilityTypeSeenTable& seen = visibilityTables[static_cast<size_t>(table)];
    SSeenByUnit* entry = EntryAt(seen.seenByUnits, observer->id);
    if (!entry) return;
    const TTick now = VisibilityNow();
    // Beginning to see takes 1, going on takes only LooseDetectionTreshold, so a value wavering
    // around 1 does not flicker. Were the threshold 0.7, a value of 0.8 would keep sight but not
    // start it.
    entry->visible = entry->visible ? value >= LooseDetectionTreshold : value >= 1.0f;
    if (entry->visible && entry->fromTick == kTickNever) {
        entry->fromTick = now;
    } else if (!entry->visible && entry->fromTick != kTickNever) {
        entry->fromTick = kTickNever;
        entry->lastSeen = now;
    }
    // Inertia sets the flag again but leaves fromTick at kTickNever, so the next failing update
    // does not renew lastSeen and the delay runs out. With 10 tenths at 20 ticks a second, a unit
    // lost at tick 100 stays visible through 119.
    if (useInertia && entry->lastSeen != kTickNever &&
        static_cast<int64_t>(now) - static_cast<int64_t>(entry->lastSeen) < VisibilityTenthsToTicks(detectionInertia))
        entry->visible = true;
    if (SSeenByGroup* side = EntryAt(seen.seenBySides, SideIdOf(*observer)))
        UpdateGroup(*side, *entry, *observer, table, false);
    if (SSeenByGroup* squad = EntryAt(seen.seenBySquads, observer->actSquadId)) {
        // Must run before the squad's entry is updated: it asks whether the squad already sees the
        // unit and when it last did, and after the update a new sighting would look like an old
        // one.
        if (entry->visible) SpotEnemy(*observer, table);
        UpdateGroup(*squad, *entry, *observer, table, true);
    }
}

// byUnit names one member that sees the unit and stands for the group, or -1 for none. Side and
// squad share this code and differ only in how an observer's group is found.
void UnitVisibilityMng::UpdateGroup(SSeenByGroup& group, const SSeenByUnit& entry, const TactUnit& observer,
                                    int32_t table, bool bySquad)
{
    const TTick now = VisibilityNow();
    const auto groupOf = [bySquad](const TactUnit& u) { return bySquad ? u.actSquadId : SideIdOf(u); };
    const int32_t mine = groupOf(observer);
    if (group.byUnit != -1) {
        const TactUnit* recorded = BattleUnit(group.byUnit);
        // The recorded member is gone or has changed groups, so the group starts afresh as just
        // lost. Another member that still sees the unit brings it back at its own update.
        if (!recorded || groupOf(*recorded) != mine) group = SSeenByGroup{false, -1, kTickNever, now};
    }
    if (entry.visible) {
        group.visible = true;
        group.byUnit = observer.id;
        // Set only when the group's sight begins; passing from one member to another keeps the
        // first tick.
        if (group.fromTick == kTickNever) group.fromTick = now;
        return;
    }
    // A member other than the recorded one losing sight changes nothing for the group.
    if (!group.visible || group.byUnit != observer.id) return;
    group.visible = false;
    group.byUnit = -1;
    const std::vector<SSeenByUnit>& units = visibilityTables[static_cast<size_t>(table)].seenByUnits;
    // Looks for a replacement. The observer's own entry is already not visible, so it cannot be
    // picked again; among several the last in the unit list is taken.
    for (const std::unique_ptr<TactUnit>& other : BattleUnits()->GetUnits()) {
        const SSeenByUnit* seen = other ? EntryAt(units, other->id) : nullptr;
        if (seen && seen->visible && groupOf(*other) == mine) {
            group.visible = true;
            group.byUnit = other->id;
        }
    }
    if (!group.visible) {
        group.fromTick = kTickNever;
        group.lastSeen = now;
    }
}

void UnitVisibilityMng::SpotEnemy(const TactUnit& seer, int32_t table)
{
    // The observers come in as the seen unit's view of them; the reaction
    // and the speech change the observer itself.
    TactUnit* found = TactGame::Exists() ? TactGame::GetUnitMng()->GetUnit(seer.id) : nullptr;
    if (!found) return;
    TactUnit& observer = *found;
    if (observer.GetRelation(&unit) != kEnemy || !unit.IsAlive() || !unit.placed) return;
    if (IsSeenBySquad(observer.actSquadId)) return;
    const TTick last = GetLastSeenBySquad(observer.actSquadId);
    const TTick now = VisibilityNow();
    // A first sighting always passes. After that the pause must be exceeded: 50 tenths at 20 ticks
    // a second after tick 400 keeps silent through 500 and reports from 501.
    if (last != kTickNever && !(static_cast<int64_t>(now) - static_cast<int64_t>(last) >
                                VisibilityTenthsToTicks(pauseBetweenTwoEnemySpottingMessages)))
        return;
    TactGame* game = TactGame::GetTactGame();
    // The event, the reaction and the mission's mark are for the player's squad only; the speech
    // below is played by observers of other squads too.
    if (observer.IsInPlayerSquad()) {
        game->LogUnitEvent("ENEMY_SPOTTED", observer);
        observer.SetPendingReaction(TactUnit::EventSwitches(teHostilesSpotted));
        const CVYXUnit* record = unit.GetVYXUnit();
        const SubSubrace* subRace = record ? record->GetSubRace() : nullptr;
        if (subRace && subRace->kind == kSubRaceElements && game->mission) game->mission->windVortexObserved = true;
    }
    const VisibilityData* data = EntryAt(observer.GetVisMng()->visibilityData, table);
    const SubVisibilitytype* type = TypeAt(visibilityTables[static_cast<size_t>(table)].visibilityTypeIndex);
    // activeDetection comes from the race alone, so an observer that detects this type only
    // through an effect uses the other speech.
    const bool target = data && data->activeDetection && type && type->ispossibletarget;
    observer.PlaySpeech(target ? kSpeechTargetSpotted : kSpeechSomethingSpotted, 1.0f, false, false);
}

// Makes a conscious observer see the owner without regard to angle, range, exposure or hiding. The
// next normal update judges again, and inertia then softens the loss.
void UnitVisibilityMng::RevealTo(const TactUnit* observer)
{
    if (!observer || !observer->IsConscious()) return;
    const UnitVisibilityMng& seer = *observer->GetVisMng();
    for (int32_t k = 0; k < static_cast<int32_t>(visibilityTables.size()); ++k) {
        const SubVisibilitytype* type = TypeAt(visibilityTables[static_cast<size_t>(k)].visibilityTypeIndex);
        if (!type || type->id == 0 || type->visibilityKind == 0) continue;
        const VisibilityData* mine = EntryAt(visibilityData, k);
        // Data missing at k is missing for all later tables as well, so the loop can end here.
        if (!mine || !EntryAt(seer.visibilityData, k)) return;
        const float base = unit.IsAlive() ? mine->shiningMod : mine->deadBodyShiningMod;
        if (seer.CanDetect(k) && base >= kLeastShining) SetSeen(1.0f, observer, k, true);
    }
}

// Records the flash of a shot for each type whose detection groups include that of the weapon's
// current mode; DetectionValue reads it while it lasts. A new shot replaces the flash before it.
void UnitVisibilityMng::StartGunShining(const CItem* weapon)
{
    const CVYXUnit* record = unit.GetVYXUnit();
    if (!record || !weapon || !weapon->IsWeapon() || visibilityTables.size() != visibilityData.size()) return;
    const SubWAM* mode = weapon->weapon.GetCurrentMode();
    if (!mode || mode->detectionGroupIndex == -1) return;
    const float hack = record->GetEffectMng().GetModifiers().hackDetectionType;
    const TTick now = VisibilityNow();
    for (size_t k = 0; k < visibilityTables.size(); ++k) {
        const SubVisibilitytype* type = TypeAt(visibilityTables[k].visibilityTypeIndex);
        if (!type) continue;
        for (const SubDetectionGroup& group : type->ListOfDetectionGroup) {
            if (group.detectiongroupIndex != mode->detectionGroupIndex) continue;
            VisibilityData& data = visibilityData[k];
            data.gunShining = CUnitModifiers::IsSet(hack) ? group.shining * hack : group.shining;
            data.gunShiningStartTick = now;
            // 3 tenths at 20 ticks a second are 6 ticks, so a shot at tick 200 shines from 200
            // through 206. A negative duration counts as 0, which still covers the tick of the
            // shot.
            data.gunShiningEndTick = AddTime(
                now,
                static_cast<TTick>(std::max(0, VisibilityTenthsToTicks(static_cast<float>(group.shiningduration)))));
            break;
        }
    }
}
