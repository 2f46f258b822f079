#pragma once
// The test battle of the combat tests: every exponent and normaliser of the
// attack mathematics 1, GunCriticalHit 0.5, no hand length, no range
// penalty, and weapons whose modes read no skill (the skill and dodge
// indices -1 give 1.0) with accuracy 1: the rifle's single shot through
// walls with range 100 m, the pistol's mode a cone (5 m, 60 degrees) and
// the grenade a fragment explosion of 2 m flying a ballistic projectile.
#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace combattest {

class CombatBattle : public battletest::Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        for (float* one : {&GunSkillContestExp,
                           &GunDistanceAndSizeExp,
                           &GunTargetMovingExp,
                           &GunChanceToHitExp,
                           &GunSizeAndDistanceNormalizer,
                           &SwordSizeExp,
                           &SwordChanceToHitExp,
                           &GrenadeAccuracyExp,
                           &GrenadeChanceToHitExp,
                           &GrenadeDistanceAndSizeExp,
                           &GrenadeSizeDowngrader,
                           &GrenadeDodgeExp,
                           &FlamethrowerSizeDowngrader,
                           &FlamethrowerDistanceAndSizeExp,
                           &FlamethrowerDodgeExp,
                           &FlamethrowerChanceToHitExp,
                           &FlamethrowerAccuracyExp,
                           &RangePenaltyTreshold,
                           &grenadeDeviation,
                           &RangeBalisticTreshold,
                           &RangeRocketTreshold})
            *one = 1.0f;
        GunCriticalHit = 0.5f;
        SwordCriticalHit = 0.5f;
        GunmanHandLength = 0.0f;
        FriendlyFireAngle = 10.0f;
        FriendlyFireWeight = 0.0f;
        GaussianCubesNumber = 3.0f;
        GrenadeFinalDeviation = 4.0f;
        GrenadeDeviationTreshold = 0.5f;
        FlamethrowerDeviation = 10.0f;

        SubWAM& rifle = Mode(itemtest::kRifle);
        rifle.ranged->accuracy = 1.0f;
        rifle.ranged->range = 100.0f;
        rifle.ranged->isthroughwall = true;

        SubWAM& cone = Mode(itemtest::kPistol);
        cone.ranged.reset();
        cone.closeCombat = std::make_shared<Closecombatweapon>();
        cone.closeCombat->accuracy = 1.0f;
        cone.radius = std::make_shared<Radiusweapon>();
        cone.radius->radius = 5.0f;
        cone.radius->angle = 60;
        cone.radius->isthroughwall = true;
        cone.attackKind = kAttackArea;

        SubWAM& grenade = Mode(itemtest::kGrenade);
        grenade.ranged->accuracy = 1.0f;
        grenade.ranged->range = 20.0f;
        grenade.ranged->slowProjectile = std::make_shared<Slowprojectileweapon>();
        grenade.ranged->slowProjectile->isbalistic = true;
        grenade.radius = std::make_shared<Radiusweapon>();
        grenade.radius->radius = 2.0f;
        grenade.radius->isfragment = true;
        grenade.radius->isthroughwall = true;
        grenade.attackKind = kAttackRangedArea;
    }

    // The first fire mode of the weapon template's first ammunition.
    SubWAM& Mode(int weaponTemplate)
    {
        SubWAM& mode =
            data->itemTemplate.list[static_cast<size_t>(weaponTemplate)].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
        mode.attackSkillIndex = -1;
        mode.defenseSkillIndex = -1;
        return mode;
    }

    // A new item of the template, loaded with a new magazine of `clip` (-1 none).
    CItem& NewItem(int itemTemplate, int clip = -1)
    {
        CItem* item = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(itemTemplate)]);
        if (clip != -1) {
            CItem* magazine = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(clip)]);
            int previous = -1;
            item->weapon.LoadAmmo(magazine->id, previous);
        }
        return *item;
    }

    CItem& LoadedRifle() { return NewItem(itemtest::kRifle, itemtest::kRifleClip); }

    // A placed enemy of the player standing on (x, y).
    TactUnit& AddEnemy(int x, int y)
    {
        TactUnit& unit = AddUnit();
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        WaitEndlessly(unit);
        return unit;
    }

    static SShotRequest Request(const TactUnit& attacker, const CItem& item, const TactUnit* target,
                                const jrx::SVec3* origin, const jrx::SVec3* aim = nullptr)
    {
        SShotRequest request;
        request.itemId = item.id;
        request.attackerId = attacker.id;
        request.targetUnitId = target ? target->id : -1;
        request.origin = origin;
        request.aimPoint = aim;
        return request;
    }
};

}  // namespace combattest
