/*
 * Decides whether an attack can be made now by looking at the held weapon first and the preset
 * answer second. For a lobbed weapon that may fire, it also gives a two-point path.
 */
#include "TactGameLib/services/QuickAttackCheck.h"

#include <string>

#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"

namespace {

constexpr int32_t kNoWeapon = 5, kNoShotKind = 7;

}  // namespace

namespace quickcheck {

int32_t CheckAttackNow(const TactUnit& unit, const TactUnit* /*target*/, const jrx::SVec3& point, int32_t mode,
                       std::vector<jrx::SVec3>& trajectory, bool /*rounds*/, int32_t& currentMode)
{
    RecordUnitCall(("TactUnit CheckAttackNow " + std::to_string(mode)).c_str(), unit.id);
    // Cleared before any return, so a refused attack never leaves an earlier path behind.
    trajectory.clear();
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, mode);
    if (!weapon || !weapon->IsWeapon()) return kNoWeapon;
    currentMode = weapon->weapon.currentMode;
    const SubWAM* fireMode = weapon->weapon.GetCurrentMode();
    if (!fireMode) return kNoShotKind;
    // The preset answer comes after the weapon checks: with 3 preset, an empty hand still gives 5.
    if (CheckNowAnswer() != 0) return CheckNowAnswer();
    // Only a lobbed weapon has a flight path worth showing.
    if (fireMode->attackKind == kAttackRangedArea) trajectory = {unit.GetHeadPosition(mode, 3), point};
    return 0;
}

int32_t& CheckNowAnswer()
{
    static int32_t answer = 0;
    return answer;
}

void ResetAnswer() { CheckNowAnswer() = 0; }

}  // namespace quickcheck
