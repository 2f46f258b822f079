// Attacks with tables a mod could ship: damage types, effects (groups whose
// members name any effect, cycles included; timed effects with follow-ups;
// auras), sniper targets and the constants of the attack resolution and the
// effect driver are filled from the input; then attacks of every kind are
// prepared on units and points and executed, and the units' effect drivers
// step for 200 ticks. Every unit's health must stay within its maximum.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Fights a short battle with tables drawn from one input and traps when a unit's health leaves the
// range from 0 to its maximum. FillTables rewrites damage types, effects, sniper parts and weapon
// modes in a new database before any item or unit exists. Up to eight attacks follow, each on a
// unit or a point, and effects may be put directly on units after each, so later attacks meet
// units that earlier ones have changed. Check runs after each attack and once more after the
// ticks, which run even when no attack was made.
constexpr int kGridSide = 10;
constexpr int kUnits = 6;
constexpr int kMaxEffects = 12;
constexpr int kAttacks = 8;
constexpr int kSteps = 200;

// Gives either an edge value or a number up to 1000 either way; an exhausted input gives -1000.
float Value(FuzzedDataProvider& in)
{
    constexpr float kSpecial[] = {0.0f,
                                  -0.0f,
                                  1.0f,
                                  -1.0f,
                                  0.5f,
                                  1e30f,
                                  -1e30f,
                                  std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
    if (in.ConsumeBool()) return kSpecial[in.ConsumeIntegralInRange<size_t>(0, std::size(kSpecial) - 1)];
    return in.ConsumeFloatingPointInRange<float>(-1000.0f, 1000.0f);
}

// Reaches two places outside a table on each side: for count 3 it gives -2 to 4, of which 0 to 2
// are records. Whatever looks these indices up has to cope with the rest. After the input ends it
// gives -2.
int Index(FuzzedDataProvider& in, int count) { return in.ConsumeIntegralInRange<int>(-2, count + 1); }

void FillTables(FuzzedDataProvider& in, CSharedData& data)
{
    for (SubDmgtype& type : data.dmgtype.list) {
        type.kind = in.ConsumeIntegralInRange<int>(0, 10);
        for (float* value : {&type.dmgtemp, &type.dmgperm, &type.dmgstun, &type.strengthdispersion, &type.stoppingpower,
                             &type.armourdamaging, &type.objectdamaging, &type.spotting})
            *value = Value(in);
    }
    // Follow-ups and children are drawn against first + count, the size the table will have at the
    // end, so an effect can name itself or one not added yet. With first 5 and count 3, effect 5
    // may name 7, and 7 may name 5 again.
    const int first = static_cast<int>(data.effect.list.size());
    const int count = in.ConsumeIntegralInRange<int>(0, kMaxEffects);
    for (int i = 0; i < count; ++i) {
        const bool timed = in.ConsumeBool();
        const int index = unittest::AddEffect(data, in.ConsumeIntegralInRange<int>(0, 43), Value(in), timed);
        // Fetched again for each new effect, as adding one can move the others.
        SubEffect& effect = data.effect.list[static_cast<size_t>(index)];
        // The flag given to AddEffect decides which part may be used: temporary only when it is
        // true, permanent only when it is false.
        if (timed) {
            // Covers zero and negative lengths as well as ones far longer than the kSteps ticks
            // run below.
            effect.temporary->duration = in.ConsumeIntegralInRange<int>(-10, 100000000);
            effect.temporary->drawbackeffectIndex = Index(in, first + count);
        } else if (in.ConsumeBool()) {
            effect.permanent->aura = std::make_shared<Aura>();
            effect.permanent->aura->radius = Value(in);
            effect.permanent->aura->arefriendseffected = in.ConsumeBool();
            effect.permanent->aura->areenemieseffected = in.ConsumeBool();
            effect.permanent->aura->areartificalseffected = in.ConsumeBool();
            effect.permanent->aura->isbearereffected = in.ConsumeBool();
        }
        for (int c = in.ConsumeIntegralInRange<int>(0, 4); c > 0; --c)
            effect.ListOfChildEffect.push_back(Index(in, first + count));
    }
    SubSnipertarget& target = unittest::AddRecord(data.snipertarget.list, "parts");
    for (int i = in.ConsumeIntegralInRange<int>(0, 3); i > 0; --i) {
        SubItem& part = target.ListOfItem.emplace_back();
        part.kind = in.ConsumeIntegralInRange<int>(-1, 4);
        part.relativesize = Value(in);
        part.temporaryEffectIndex = Index(in, first + count);
    }
    // These are globals that outlive the run, so each input sets all eight again.
    for (float* constant :
         {&criticalDmgCoef, &DmgModToEnemy, &DmgModFromEnemy, &MinProbForPellets, &fallingProbabilityOnHit,
          &HostilitySuitBase, &AverageStrength, &StrDowngraderForHostilityhost})
        *constant = Value(in);
    for (auto& weapon : data.itemTemplate.list) {
        if (!weapon.weapon) continue;
        for (SubWeaponAmmo& ammo : weapon.weapon->ListOfWeaponAmmo)
            for (SubWAM& mode : ammo.ListOfWAM) {
                mode.strength = in.ConsumeIntegralInRange<int>(-1000, 1000);
                mode.pellets = in.ConsumeBool();
                mode.timeeffectIndex = Index(in, first + count);
                mode.effectprobability = Value(in);
                // Drawn against the damage table's present size, because no damage types are added
                // here, unlike effects.
                mode.dmgtypeindex = Index(in, static_cast<int>(data.dmgtype.list.size()));
                mode.attackSkillIndex = mode.defenseSkillIndex = mode.damageSkillIndex = -1;
            }
    }
}

void Check(const TactGame& game)
{
    for (const std::unique_ptr<TactUnit>& unit : game.GetUnitMng()->GetUnits()) {
        const CUnitHealth& health = unit->GetVYXUnit()->GetHealth();
        // Exactly 0 and exactly the maximum both pass, so a unit with no health left is no
        // failure.
        if (health.GetCurrent() > health.GetMaximum() || health.GetCurrent() < 0) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider in(bytes, size);
    CSharedData* data = battletest::NewBattleDatabase();
    FillTables(in, *data);
    DEFAULT_GAME_SPEED = 10.0f;
    {
        auto items = std::make_unique<CItemManager>();
        std::vector<std::unique_ptr<CVYXUnit>> records;
        auto game = std::make_unique<TactGame>();
        game->CreateManagers(0);
        game->baseTickRate = in.ConsumeBool() ? 0.0f : in.ConsumeFloatingPointInRange<float>(0.0f, 100.0f);
        game->debugInfo.untouchable = in.ConsumeBool();
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        TactSquad& player = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(0), true, "player");
        TactSquad& beasts = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(1), false, "beasts");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit(in.ConsumeIntegralInRange<int>(0, 2)));
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            (in.ConsumeBool() ? player : beasts).AddUnit(unit.id, -1);
            // Columns 1 to 6 with rows 1, 4, 7, 3, 6, 2: no two units share a starting field, and
            // all lie inside the 10 x 10 grid.
            unit.Place(SFieldId{1 + i, 1 + (i * 3) % 7, 0}, 0, false, false);
            if (in.ConsumeBool()) records.back()->activeUnitSquadId = 0;
        }
        game->GetUnitMng()->ComputeDistances();
        const int templates[] = {itemtest::kRifle, itemtest::kPistol, itemtest::kGrenade};
        // Without the test for remaining bytes, an exhausted input would go on preparing the same
        // attack up to eight times.
        for (int a = 0; a < kAttacks && in.remaining_bytes() > 0; ++a) {
            CItem* weapon = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(
                templates[in.ConsumeIntegralInRange<size_t>(0, std::size(templates) - 1)])]);
            SAttackSource source;
            // Draws from one below to one above the range 0 to 5, so an attack may name an
            // attacker that does not exist.
            source.attackerId = in.ConsumeIntegralInRange<int32_t>(-1, kUnits);
            source.itemId = weapon->id;
            CAttackResolution attack;
            if (in.ConsumeBool()) {
                PrepareAttackOnUnit(
                    attack, source,
                    SUnitTarget{in.ConsumeIntegralInRange<int32_t>(-1, kUnits), Index(in, 1), Index(in, 3)}, true);
            } else {
                SImpactPoint impact;
                impact.point = {Value(in), Value(in), 0.0f};
                PrepareAttackAtPoint(attack, source, impact, true);
            }
            ExecuteAttack(attack, true, true);
            for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
                if (in.ConsumeBool())
                    unit->GetEffectDriver()->ApplyEffect(Index(in, static_cast<int>(data->effect.list.size())),
                                                         in.ConsumeIntegralInRange<int32_t>(-1, kUnits), Value(in));
            Check(*game);
        }
        for (int tick = 0; tick < kSteps; ++tick) {
            // No game loop runs here, so the tick is moved by hand before the drivers step.
            game->gameTick = tick;
            for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
                unit->GetEffectDriver()->StepEffects();
        }
        Check(*game);
        // Units point to the records, so the game is destroyed first; the items follow at the end
        // of the scope, still before the database.
        game.reset();
        records.clear();
    }
    DestroySharedData();
    return 0;
}
