/*
 * Turns the current fire mode of a weapon into an attack animation in two steps. GetAttackFacts
 * reads the item into a plain SAttackFacts, and ChooseAttackAnimation maps those facts to one
 * animation without looking at the item again. The second step needs the first to have returned
 * true, because on false the facts are left as they were.
 */
#include "TactGameLib/animation/AttackChoice.h"

#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/WeaponAmmo.h"

namespace {

// The weapon-mode record kind of modes that are thrown.
constexpr int kThrownModeKind = 7;
// The shot kind of an autonomous weapon, which is placed rather than fired.
constexpr int kPlacedShotKind = 6;

}  // namespace

bool GetAttackFacts(const CItem* weapon, bool aimedAtSelf, SAttackFacts& out)
{
    if (!weapon || !weapon->IsWeapon()) return false;
    const SubWAM* mode = weapon->weapon.GetCurrentMode();
    if (!mode) return false;
    const SubItemTemplate* itemTemplate = weapon->GetTemplate();
    out.modeKind = weapon->weapon.GetCurrentModeKind();
    out.shotKind = CItem::GetModeShotKind(mode);
    out.modeRecordKind = weapon->weapon.GetCurrentWeaponModeKind();
    out.selfAmmo = weapon->IsSelfAmmo();
    out.saw = itemTemplate && itemTemplate->weapon && itemTemplate->weapon->weaponClass == kWeaponClassBuzzSaw;
    out.aimedAtSelf = aimedAtSelf;
    return true;
}

EAttackAnimation ChooseAttackAnimation(const SAttackFacts& facts)
{
    switch (facts.modeKind) {
    case kAttackNotLoaded: return EAttackAnimation::kNone;
    case kAttackRangedArea: return facts.selfAmmo ? EAttackAnimation::kThrow : EAttackAnimation::kShot;
    case kAttackCloseCombat:
        // The tool test comes before the saw: shot kind 3 in close combat gives kUseOnTarget even
        // with saw set.
        if (IsToolShotKind(facts.shotKind)) return EAttackAnimation::kUseOnTarget;
        return facts.saw ? EAttackAnimation::kMeleeSaw : EAttackAnimation::kMelee;
    default:
        if (facts.shotKind == kPlacedShotKind) return EAttackAnimation::kPlace;
        // A tool outside close combat is used by hand on the unit itself, but shot at another.
        if (IsToolShotKind(facts.shotKind))
            return facts.aimedAtSelf ? EAttackAnimation::kUseOnTarget : EAttackAnimation::kShot;
        return facts.modeRecordKind == kThrownModeKind ? EAttackAnimation::kThrow : EAttackAnimation::kShot;
    }
}
