#pragma once
// The registry check of the combat tests: every use of every item has
// exactly one holder among the ids the test holds and the battle's
// projectiles, registered attacks and autonomous weapons.
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/units/ItemHolders.h"

namespace combattest {

inline void ExpectOneHolderPerUseInCombat(std::vector<int> held)
{
    if (TactGame::Exists() && TactGame::GetSlowProjectileMng()) {
        for (const auto& projectile : TactGame::GetSlowProjectileMng()->slowProjectileList)
            if (projectile->itemId != -1) held.push_back(projectile->itemId);
        for (const auto& record : TactGame::GetRegisteredAttackMng()->registeredAttacks)
            if (record->itemId != -1) held.push_back(record->itemId);
        for (const auto& weapon : TactGame::GetAutonomWeaponMng()->autonomWeapons)
            if (weapon && weapon->itemId != -1) held.push_back(weapon->itemId);
    }
    battletest::ExpectOneHolderPerUse({}, {}, held);
}

}  // namespace combattest
