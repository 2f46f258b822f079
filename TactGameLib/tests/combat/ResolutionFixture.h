#pragma once
// The test battle of the attack resolution: the combat battle with damage
// type 0 a plain projectile (all temporary, no dispersion, stopping power
// 1), damage type 1 an organic heal, the rifle's single shot of strength
// 100 that reads no damage skill, the side factors and the critical factor
// 1 and 2, units that absorb nothing (their armour's protection 0), a
// temporary effect (`timedEffect`) and a fixed clock for the voice.
#include <cstdint>
#include <memory>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/tests/combat/CombatFixture.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/units/VYXUnit.h"

namespace combattest {

class ResolutionBattle : public CombatBattle {
protected:
    static constexpr int kProjectile = 0;
    static constexpr int kOrganicHeal = 1;

    void SetUp() override
    {
        CombatBattle::SetUp();
        SubDmgtype& projectile = data->dmgtype.list[kProjectile];
        projectile.kind = 1;
        projectile.dmgtemp = 1.0f;
        projectile.stoppingpower = 1.0f;
        projectile.objectdamaging = 1.0f;
        projectile.armourdamaging = 1.0f;
        SubDmgtype& heal = data->dmgtype.list[kOrganicHeal];
        heal.kind = 8;
        heal.dmgtemp = 1.0f;
        for (auto& armour : data->itemTemplate.list)
            if (armour.armour) armour.armour->ListOfProtection.assign(data->dmgtype.list.size(), 0.0f);
        timedEffect = unittest::AddEffect(*data, kEffectConfused, 1.0f, true);
        data->effect.list[static_cast<size_t>(timedEffect)].temporary->duration = 50;
        SubWAM& rifle = Mode(itemtest::kRifle);
        rifle.strength = 100;
        rifle.damageSkillIndex = -1;
        rifle.dmgtypeindex = kProjectile;
        criticalDmgCoef = 2.0f;
        DmgModToEnemy = 1.0f;
        DmgModFromEnemy = 1.0f;
        MinProbForPellets = 0.05f;
        fallingProbabilityOnHit = 1.0f;
    }

    // A unit of the player's squad or an enemy, armoured so that it absorbs nothing.
    TactUnit& Soldier(int x, int y)
    {
        TactUnit& unit = AddPlayerUnit(x, y);
        Unarmoured(unit);
        return unit;
    }
    TactUnit& Foe(int x, int y, int subRace = 0)
    {
        TactUnit& unit = AddUnit(subRace);
        if (!enemies)
            enemies =
                &game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideBeasts), false, "beasts");
        enemies->AddUnit(unit.id, -1);
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        WaitEndlessly(unit);
        Unarmoured(unit);
        return unit;
    }
    static void Unarmoured(TactUnit& unit)
    {
        CVYXUnit& record = *unit.GetVYXUnit();
        record.EquipArmour(unittest::kArmour);
        record.RecomputeDerived();
    }

    // A source of `attacker` with a loaded rifle.
    SAttackSource RifleSource(const TactUnit& attacker)
    {
        SAttackSource source;
        source.attackerId = attacker.id;
        source.itemId = LoadedRifle().id;
        return source;
    }

    // The battle's generator set so that its next value is the first at or
    // above `value` (0..32767) that the state reaches from some seed.
    static void NextDraws(std::initializer_list<uint32_t> values)
    {
        for (uint32_t seed = 0;; ++seed) {
            tvk::CRandomLcg probe(seed);
            bool fits = true;
            for (const uint32_t value : values) {
                const uint32_t drawn = probe.Next();
                fits = fits && drawn >= value && drawn < value + 64;
            }
            if (fits) {
                TactGame::GetRandom().Seed(seed);
                return;
            }
        }
    }
    // The 15-bit value of the uniform draw `u`.
    static uint32_t Draw(float u) { return static_cast<uint32_t>(u * 32768.0f); }

    int timedEffect = -1;
    TactSquad* enemies = nullptr;
};

}  // namespace combattest
