/*
 * Derives a unit's working numbers from its record, load and stance: speeds, action times in
 * ticks, size, recovery, and how much of its body others can see. Recompute stores the basic
 * values that the speed, size and regeneration methods read later, so it has to follow a change of
 * load or attributes. Exposure starts from a mask of visible body parts, which is turned into a
 * size only after the lookup. Masks are kept per observer, and per keyed point under each
 * observer, until position, stance or fall state no longer match. While the unit manager holds the
 * view caches, masks are still tested but not stored.
 */
#include "TactGameLib/units/TactUnitParams.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/perception/VisibleBodyParts.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Compared with squared distances, so the eyes or the point may move about 4.47 units.
constexpr float kViewMoveLimit = 20.0f;  // squared distance the eyes or point may move before a new test
// A view tested at tick 100 is used through tick 105 and tested again at 106. The limit applies to
// views from an observer's eyes, not to point views.
constexpr int32_t kViewLifeTicks = 5;

// Without a game the rate falls back to 10 ticks per second, so time conversions still work.
float ParamTicksPerSecond() { return TactGame::Exists() ? TactGame::GetTactGame()->baseTickRate : 10.0f; }

int32_t BattleTick() { return TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0; }

int32_t ViewedFallState(const TactUnit& owner)
{
    const CUnitFallMng* fall = owner.GetFallMng();
    return fall ? fall->fallState : CUnitFallMng::kNormal;
}

// A fall moves the body's parts while its field and stand stance stay: a
// view tested in another phase of the fall, or while the body tumbles or
// gets up, shows a pose the body no longer has. A body lying still keeps
// its views as a standing one does.
bool ViewHoldsForFall(const TactUnit& owner, int32_t testedFallState)
{
    const int32_t now = ViewedFallState(owner);
    return now == testedFallState && now != CUnitFallMng::kFalling && now != CUnitFallMng::kGettingUp;
}

float AttributeValue(const CVYXUnit& record, int namedSkill)
{
    return const_cast<CVYXUnit&>(record).GetAttrSkillList().GetAtomicSkillValue(
        CAtomicSkillList::GetNamedIndex(namedSkill));
}

// Tenths of a second as ticks.
int32_t ParamTenthsToTicks(float tenths) { return TicksFromFloat(tenths * 0.1f * ParamTicksPerSecond()); }

// Null means that no single part is aimed at or the pair is unknown; callers then use the whole
// body.
const SubItem* SniperTargetItem(int32_t sniperTarget, int32_t item)
{
    if (sniperTarget == -1 || item == -1 || !GSharedData()) return nullptr;
    const SubSnipertarget* target = GSharedData()->snipertarget.GetItem(sniperTarget);
    if (!target || item < 0 || static_cast<size_t>(item) >= target->ListOfItem.size()) return nullptr;
    return &target->ListOfItem[static_cast<size_t>(item)];
}

// The angle of a body of `extent` seen from `distance` (twice the half angle).
float AngularExtent(float extent, float distance) { return 2.0f * std::fabs(std::atan(extent / distance)); }

}  // namespace

// Drops the fraction, so 7.9 becomes 7. NaN, infinities and negative values give 0.
int32_t TicksFromFloat(float ticks)
{
    if (!std::isfinite(ticks) || ticks <= 0.0f) return 0;
    // Tested before the cast, because converting a float beyond the integer range is undefined.
    if (ticks >= static_cast<float>(kTickNever)) return kTickNever;
    return static_cast<int32_t>(ticks);
}

// Rebuilds the stored values from the unit's record; without a record they all keep their last
// state.
void TactUnitParams::Recompute(bool refreshAttributes)
{
    CVYXUnit* record = owner.GetVYXUnit();
    if (!record) return;
    // Has to come before the carry capacity is read below, or the load factor would rest on old
    // attributes.
    if (refreshAttributes) record->GetCombatValues().Recompute();
    if (const Inventory* inventory = owner.GetInventory(0)) carriedWeight = inventory->GetTotalWeight();
    const float capacity = record->GetCombatValues().GetCarryCapacity();
    // With a capacity of 40, a load of 30 gives 1, a load of 50 gives 1 - 10/40 = 0.75, and
    // anything above 80 gives 0. A loaded unit with zero capacity is caught by the first branch,
    // so the division never sees zero.
    if (2.0f * capacity < carriedWeight)
        loadFactor = 0.0f;
    else if (capacity < carriedWeight && capacity > 0.0f)
        loadFactor = 1.0f - (carriedWeight - capacity) / capacity;
    else
        loadFactor = 1.0f;
    // Without a subrace the previous speed, resistances, recoveries and size remain. The load
    // slows the walk but does not affect the other values.
    if (const SubSubrace* subRace = record->GetSubRace()) {
        speed = AttributeValue(*record, CAtomicSkillList::kWalkSpeed) * loadFactor * subRace->basespeed;
        fallResistance = AttributeValue(*record, CAtomicSkillList::kFallResistance) * subRace->basefallresistence;
        const float regeneration = AttributeValue(*record, CAtomicSkillList::kRegeneration);
        stunRecovery = regeneration * subRace->stunrecovery;
        tempRecovery = regeneration * subRace->temprecovery;
        size = subRace->size;
    }
    UpdateCurrentSpeed();
}

// Compares the inventory with the weight stored by the last Recompute, so an unchanged load costs
// no recalculation. True tells the caller that the values were rebuilt.
bool TactUnitParams::FollowCarriedWeight()
{
    const Inventory* inventory = owner.GetInventory(0);
    if (!owner.GetVYXUnit() || !inventory || inventory->GetTotalWeight() == carriedWeight) return false;
    Recompute(true);
    return true;
}

// Measures the speed of the step being carried out, from its distance and planned time, not from
// the speed attribute. Two units of distance in 10 ticks at 10 ticks per second give 2 per second.
// Units that stand still, are dead or are not placed have 0.
void TactUnitParams::UpdateCurrentSpeed()
{
    currentSpeed = 0.0f;
    const UnitPredictData* data = owner.GetPredictData(0);
    if (!owner.placed || !owner.IsAlive() || !data || data->field == data->targetField) return;
    const CAtomicPlan* step = owner.planner->GetPlan(data->planIndex);
    const float seconds = step ? static_cast<float>(step->timeLength) / ParamTicksPerSecond() : 0.0f;
    // Covers a missing plan as well as one of zero length, which would otherwise divide by zero.
    if (seconds == 0.0f) return;
    const jrx::SVec3 from = owner.GetFieldPositionForShape(data->field);
    const jrx::SVec3 to = owner.GetFieldPositionForShape(data->targetField);
    currentSpeed = Length(to - from) / seconds;
}

// Answers for a stance the unit need not be in. Values other than 2 and 4 count as walking, and a
// missing movement type leaves the speed unmodified.
float TactUnitParams::GetMoveSpeed(int32_t moveStance) const
{
    const int code = moveStance == 2   ? CMovementTypeList::kRunning
                     : moveStance == 4 ? CMovementTypeList::kCrowling
                                       : CMovementTypeList::kWalking;
    const CMovementTypeList* types = GetMovementTypeList();
    const SubMovementtype* type = types ? types->GetByKind(code) : nullptr;
    return type ? speed * type->speedmod : speed;
}

// Uses the unit's present movement type, and unlike GetMoveSpeed gives 0 when there is none.
float TactUnitParams::GetMovingSpeed() const
{
    const SubMovementtype* type = owner.GetMovementType();
    return type ? speed * type->speedmod : 0.0f;
}

// Stance 1 keeps 70 percent of the standing height, stance 2 keeps 40 percent, and other values
// count as standing.
float TactUnitParams::GetHeight(int32_t standStance)
{
    const float factor = standStance == 1 ? 0.7f : standStance == 2 ? 0.4f : 1.0f;
    return TactUnit::kStandingHeight * factor;
}

// Gives the point at body height for a field and stance the unit need not occupy. On failure `out`
// is left as it was.
bool TactUnitParams::GetStandPosition(const SFieldId& field, int32_t standStance, jrx::SVec3& out) const
{
    if (!TactGame::Exists() || !TactGame::GetFieldMng()->GetField(field)) return false;
    out = TactGame::GetShapeMng()->GetShapePosition(field, owner.defaultShapeId);
    out.z += GetHeight(standStance);
    return true;
}

// Converts tenths of a second to ticks: 15 tenths at 20 ticks per second make 30 ticks. A missing
// record, weapon or mode gives 0, as does a time shorter than one tick.
int32_t TactUnitParams::GetAttackTime(const CItem* weapon) const
{
    const CVYXUnit* record = owner.GetVYXUnit();
    if (!record || !weapon || !weapon->IsWeapon()) return 0;
    const SubWAM* mode = weapon->weapon.GetCurrentMode();
    return mode ? ParamTenthsToTicks(record->GetCombatValues().GetAttackTime(mode)) : 0;
}

// Shared body of the three mode times below, which differ only in the combat value they pass as a
// member pointer.
int32_t TactUnitParams::GetModeTime(const CItem* weapon, float (CUnitCombatValues::*time)(const SubWAM*) const) const
{
    const CVYXUnit* record = owner.GetVYXUnit();
    if (!record || !weapon || !weapon->IsWeapon()) return 0;
    const SubWAM* mode = weapon->weapon.GetCurrentMode();
    return mode ? ParamTenthsToTicks((record->GetCombatValues().*time)(mode)) : 0;
}

int32_t TactUnitParams::GetModeTime1(const CItem* weapon) const
{
    return GetModeTime(weapon, &CUnitCombatValues::GetTimeToFire);
}

int32_t TactUnitParams::GetModeTime2(const CItem* weapon) const
{
    return GetModeTime(weapon, &CUnitCombatValues::GetAnimationTime);
}

int32_t TactUnitParams::GetModeTime3(const CItem* weapon) const
{
    return GetModeTime(weapon, &CUnitCombatValues::GetTimeToReady);
}

int32_t TactUnitParams::GetReloadTime(const CItem* weapon, const CItem* ammunition) const
{
    const CVYXUnit* record = owner.GetVYXUnit();
    return record ? ParamTenthsToTicks(record->GetCombatValues().GetReloadTime(weapon, ammunition)) : 0;
}

// Without a record the factor is 1, which leaves a value multiplied by it unchanged.
float TactUnitParams::GetDamageFactor(int32_t damageType) const
{
    const CVYXUnit* record = owner.GetVYXUnit();
    return record ? record->GetCombatValues().GetProtection(damageType) : 1.0f;
}

// A part scales the body's size: size 2 with a relative size of 0.25 gives 0.5.
float TactUnitParams::GetTargetSize(int32_t sniperTarget, int32_t item) const
{
    const SubItem* part = SniperTargetItem(sniperTarget, item);
    return part ? size * part->relativesize : size;
}

// Turns a part mask into a visible size. With three of six parts seen, no cover modifier and a
// neutral stance, a unit of size 1 gives the square root of 0.5, about 0.71.
float TactUnitParams::ExposureOfMask(int32_t visibleParts, int32_t sniperTarget, int32_t item) const
{
    const int32_t mask = visibleParts & kAllParts;
    const int count = std::popcount(static_cast<uint32_t>(mask));
    if (count == 0) return 0.0f;
    float fraction = static_cast<float>(count) * 0.16666667f;
    if (const SubItem* part = SniperTargetItem(sniperTarget, item)) {
        // Hands and legs own two bits each, so seeing either one is enough. An aimed part counts
        // as fully seen or not at all, replacing the share of the whole body.
        const int32_t itemParts = (part->ishelperbody ? 0x01 : 0) | (part->ishelperhead ? 0x02 : 0) |
                                  (part->ishelperhand ? 0x0C : 0) | (part->ishelperleg ? 0x30 : 0);
        fraction = (mask & itemParts) != 0 ? 1.0f : 0.0f;
    }
    const CVYXUnit* record = owner.GetVYXUnit();
    const float exponentValue = record ? record->GetEffectMng().GetModifiers().cover : CUnitModifiers::kUnset;
    // A cover modifier of 1 equals the default square root. At 2 the exponent is 1, so a half-seen
    // body drops from 0.71 to 0.5 of its size.
    const float exponent = CUnitModifiers::IsSet(exponentValue) ? exponentValue * 0.5f : 0.5f;
    const SubMovementtype* type = owner.GetMovementType();
    // A size modifier of zero is treated as neutral, since multiplying by it would make the unit
    // vanish.
    const float stanceFactor = type && type->sizemod != 0.0f ? type->sizemod : 1.0f;
    return GetTargetSize(sniperTarget, item) * std::pow(fraction, exponent) * stanceFactor;
}

// Observer ids double as indexes into observerViews, so -1 and ids beyond the unit count are
// refused here.
bool TactUnitParams::KnowsObserver(int32_t observer) const
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units && observer >= 0 && observer < units->GetUnitCount();
}

// Checked before each resize, insertion or overwrite of a view, so that none of them happens while
// the caches are held.
bool TactUnitParams::CachesWritable() const
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units && !units->ViewCachesHeld();
}

// The pointer leads into a vector that grows with the unit count, so it must not be kept across a
// later call that may resize. It is null for unknown observers, and when the list is too short but
// may not grow; callers then test without storing.
SObserverView* TactUnitParams::ViewOf(int32_t observer)
{
    if (!KnowsObserver(observer)) return nullptr;
    const size_t unitCount = static_cast<size_t>(TactGame::GetUnitMng()->GetUnitCount());
    if (observerViews.size() < unitCount && CachesWritable()) observerViews.resize(unitCount);
    return static_cast<size_t>(observer) < observerViews.size() ? &observerViews[static_cast<size_t>(observer)]
                                                                : nullptr;
}

int32_t TactUnitParams::TestParts(const jrx::SVec3& eyes) const { return VisibleBodyParts(eyes, &owner); }

// Exposure to the observer's present eye position, or 0 if either unit is not placed. The stored
// mask does not depend on the aimed part, so one test serves queries for different parts.
float TactUnitParams::GetExposure(int32_t observer, int32_t sniperTarget, int32_t item)
{
    const TactUnit* seer = TactGame::Exists() ? TactGame::GetUnitMng()->GetUnit(observer) : nullptr;
    if (!owner.placed || !seer || !seer->placed) return 0.0f;
    SObserverView* view = ViewOf(observer);
    const jrx::SVec3 eyes = seer->GetEyesPosition();
    const int32_t tick = BattleTick();
    // The null and never-tested checks come first, because the later terms read the view and
    // subtract its tick.
    const bool stale = !view || view->tick == SObserverView::kNeverTested || tick - view->tick > kViewLifeTicks ||
                       SquaredDistance(eyes, view->eyesPos) > kViewMoveLimit ||
                       !(owner.GetFieldId() == view->unitField) || owner.GetStandStance() != view->unitStance ||
                       !ViewHoldsForFall(owner, view->unitFallState);
    if (!stale) return ExposureOfMask(view->visibleParts, sniperTarget, item);
    const int32_t parts = TestParts(eyes);
    // The position, field, stance and fall state are stored with the mask, since the staleness
    // check judges the mask by them.
    if (view && CachesWritable()) {
        view->visibleParts = parts;
        view->tick = tick;
        view->eyesPos = eyes;
        view->unitField = owner.GetFieldId();
        view->unitStance = owner.GetStandStance();
        view->unitFallState = ViewedFallState(owner);
    }
    return ExposureOfMask(parts, sniperTarget, item);
}

// Looks up a mask by key in a list kept sorted with one entry per key. An entry is reused only if
// its point is still near and the owner's field, stance and fall state match; its age is not
// considered.
int32_t TactUnitParams::PointViewParts(SObserverView* view, int32_t key, const jrx::SVec3& point)
{
    if (!view) return TestParts(point);
    std::vector<SPointView>& views = view->pointViews;
    const auto byKey = [](const SPointView& entry, int32_t value) { return entry.key < value; };
    auto found = std::lower_bound(views.begin(), views.end(), key, byKey);
    const bool usable = found != views.end() && found->key == key &&
                        SquaredDistance(found->point, point) <= kViewMoveLimit &&
                        found->unitField == owner.GetFieldId() && found->unitStance == owner.GetStandStance() &&
                        ViewHoldsForFall(owner, found->unitFallState);
    if (usable) return found->visibleParts;
    const int32_t parts = TestParts(point);
    if (!CachesWritable()) return parts;
    // Replacing the entry of the same key frees its own place, so a full list loses another entry
    // only for a new key. That entry is the one with the lowest key, not the oldest.
    if (found != views.end() && found->key == key) {
        views.erase(found);
    } else if (views.size() >= SObserverView::kMaxPointViews) {
        views.erase(views.begin());
    }
    SPointView fresh;
    fresh.visibleParts = parts;
    fresh.key = key;
    fresh.point = point;
    fresh.unitField = owner.GetFieldId();
    fresh.unitStance = owner.GetStandStance();
    fresh.unitFallState = ViewedFallState(owner);
    // Searched afresh because the erase above may have invalidated `found`. Inserting at this
    // position keeps the order that the binary search needs.
    const auto after = std::upper_bound(views.begin(), views.end(), key,
                                        [](int32_t value, const SPointView& entry) { return value < entry.key; });
    views.insert(after, fresh);
    return parts;
}

// Exposure from a point the observer need not occupy. If the observer is missing or not placed,
// the full size is returned, whereas GetExposure gives 0.
float TactUnitParams::GetExposureFromPoint(int32_t observer, int32_t key, const jrx::SVec3& point, int32_t sniperTarget,
                                           int32_t item)
{
    if (!owner.placed) return 0.0f;
    const TactUnit* seer = TactGame::Exists() ? TactGame::GetUnitMng()->GetUnit(observer) : nullptr;
    if (!seer || !seer->placed) return size;
    return ExposureOfMask(PointViewParts(ViewOf(observer), key, point), sniperTarget, item);
}

// Returns the bare mask, without size, stance or cover. The observer must be a known unit but need
// not be placed.
int32_t TactUnitParams::GetVisiblePartsFromPoint(int32_t observer, int32_t key, const jrx::SVec3& point)
{
    if (!owner.placed || !KnowsObserver(observer)) return 0;
    return PointViewParts(ViewOf(observer), key, point);
}

// Lowers the exposure for units standing between the point and the owner. Each unit is compared by
// angle as seen from the point, and the strongest single cover counts; covers do not add up.
float TactUnitParams::GetExposureWithCover(int32_t observer, int32_t key, const jrx::SVec3& point, bool includeObserver,
                                           int32_t sniperTarget, int32_t item)
{
    const float exposure = GetExposureFromPoint(observer, key, point, sniperTarget, item);
    if (exposure == 0.0f) return 0.0f;
    const jrx::SVec3 toOwner = owner.GetPosition() - point;
    const float d = Length(toOwner);
    // From the owner's own position there is no direction to compare, and the divisions by `d`
    // would fail.
    if (d == 0.0f) return exposure;
    const float elevation = std::asin(toOwner.z / d);
    const float width = AngularExtent(size, d * 0.02f);
    const float height = AngularExtent(owner.GetHeight(), 2.0f * d);
    if (width == 0.0f || height == 0.0f) return exposure;
    const float ownerHeading = std::atan2(toOwner.y, toOwner.x);
    float best = exposure;
    for (const std::unique_ptr<TactUnit>& other : TactGame::GetUnitMng()->GetUnits()) {
        if (other.get() == &owner || !other->placed || !other->IsAlive()) continue;
        if (other->id == observer && !includeObserver) continue;
        const jrx::SVec3 toOther = other->GetPosition() - point;
        const float b = Length(toOther);
        // Only units nearer to the point than the owner can cover it.
        if (b == 0.0f || b >= d) continue;
        float apart = std::fabs(std::atan2(toOther.y, toOther.x) - ownerHeading);
        // Headings jump from pi to -pi: 3.1 and -3.1 differ by 6.2, but the real gap is about
        // 0.08.
        if (apart > std::numbers::pi_v<float>) apart = 2.0f * std::numbers::pi_v<float> - apart;
        // Doubled because the extents are full angles: two bodies overlap when twice the gap
        // between their centres is less than the sum of their extents.
        const float angle = 2.0f * apart;
        const float rise = 2.0f * std::fabs(elevation - std::asin(toOther.z / b));
        const float coverWidth = width + AngularExtent(other->GetParams()->size, b * 0.02f);
        const float coverHeight = height + AngularExtent(other->GetHeight(), 2.0f * b);
        if (angle >= coverWidth || rise >= coverHeight) continue;
        // A unit of equal angular size exactly in line gives 1 and hides the owner. Shifted
        // sideways by half that width it gives 0.5, leaving about 0.71 of the exposure. Nearer or
        // larger units can exceed 1, and the cap keeps the square root below from a negative
        // argument.
        const float cover =
            std::min(1.0f, ((coverWidth - angle) / (2.0f * width)) * ((coverHeight - rise) / (2.0f * height)));
        best = std::min(best, exposure * std::sqrt(1.0f - cover));
    }
    return best;
}

// Tests the owner again for all units at once, whatever the age of their views. Stored point views
// keep their points and keys and get new masks, so this costs one test per unit and one per stored
// point.
void TactUnitParams::RefreshViews()
{
    if (!CachesWritable()) return;
    for (const std::unique_ptr<TactUnit>& observer : TactGame::GetUnitMng()->GetUnits()) {
        SObserverView* view = ViewOf(observer->id);
        if (!view) continue;
        const jrx::SVec3 eyes = observer->GetEyesPosition();
        view->visibleParts = TestParts(eyes);
        view->tick = BattleTick();
        view->eyesPos = eyes;
        view->unitField = owner.GetFieldId();
        view->unitStance = owner.GetStandStance();
        view->unitFallState = ViewedFallState(owner);
        for (SPointView& pointView : view->pointViews) {
            pointView.visibleParts = TestParts(pointView.point);
            pointView.unitField = owner.GetFieldId();
            pointView.unitStance = owner.GetStandStance();
            pointView.unitFallState = view->unitFallState;
        }
    }
}

// Applies one tick of recovery to a living unit.
void TactUnitParams::Regenerate()
{
    CVYXUnit* record = owner.GetVYXUnit();
    if (!record || !owner.IsAlive()) return;
    CUnitHealth& health = record->GetHealth();
    const float maximum = static_cast<float>(health.GetMaximum());
    const float permanent = static_cast<float>(health.GetEffectiveDamage(CUnitHealth::kPermanent));
    // Scales the recovery so that its pace per second does not depend on the tick rate: the factor
    // is 1 at 10 ticks per second and 0.5 at 20.
    const float perTick = 10.0f / ParamTicksPerSecond();
    // Heavy permanent damage stops the temporary recovery, while stun recovery goes on. With a
    // limit of 0.3 and a maximum of 100, it would stop above 70 points.
    const float temporary = (1.0f - RegenerationLimit) * maximum < permanent ? 0.0f : tempRecovery * perTick;
    health.HealFractional(0.0f, temporary, stunRecovery * perTick);
}
