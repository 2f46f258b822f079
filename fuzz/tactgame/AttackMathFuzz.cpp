// The attack mathematics with constants a mod could ship: the exponents,
// normalisers and thresholds of the hit chances and dispersions, the
// weapons' accuracy, range, radius and angle, and the units' places are
// taken from the input; then every shot builder runs for every attacker
// with each weapon, both dispersion draws are made and the attack checks
// asked. Every chance must be finite and within [0, 1], every draw finite
// and not negative.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Builds a whole battle from one input and lets every attacker fire in it, trapping on a result
// out of range. The database comes first, then the constants and weapon modes are overwritten, and
// only then are items, units and the game made on top of them. Shoot sends each attacker, weapon
// and target through the shot builders and both draws, with CheckChances and CheckDraw as judges.
// One provider is passed through all steps, so the order of the draws decides what each input byte
// means. The constants are globals that outlast a run, and FillConstants sets its whole list each
// time.
constexpr int kGridSide = 10;
constexpr int kUnits = 5;

// Edge values, NaN and infinity among them, get a branch of their own because the plain range
// would rarely or never give them. Once the input is used up, ConsumeBool answers false and the
// range its minimum, so every further value is -100.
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
    return in.ConsumeFloatingPointInRange<float>(-100.0f, 100.0f);
}

void FillConstants(FuzzedDataProvider& in)
{
    for (float* constant : {&GunSkillContestExp,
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
                            &RangeRocketTreshold,
                            &GunCriticalHit,
                            &SwordCriticalHit,
                            &GunmanHandLength,
                            &FriendlyFireAngle,
                            &FriendlyFireWeight,
                            &GaussianCubesNumber,
                            &GrenadeFinalDeviation,
                            &GrenadeDeviationTreshold,
                            &FlamethrowerDeviation})
        *constant = Value(in);
}

void FillWeapons(FuzzedDataProvider& in, CSharedData& data)
{
    for (auto& weapon : data.itemTemplate.list) {
        if (!weapon.weapon) continue;
        weapon.equiphandlinggroupIndex = itemtest::kCommonGroup;
        for (SubWeaponAmmo& ammo : weapon.weapon->ListOfWeaponAmmo)
            for (SubWAM& mode : ammo.ListOfWAM) {
                mode.attackSkillIndex = mode.defenseSkillIndex = mode.damageSkillIndex = -1;
                if (mode.ranged) {
                    mode.ranged->accuracy = Value(in);
                    mode.ranged->range = Value(in);
                    mode.ranged->isthroughwall = in.ConsumeBool();
                }
                // When this draw is false the mode keeps whatever radius part it had. A ranged
                // mode can get one too, and the angle reaches beyond 360 both ways.
                if (in.ConsumeBool()) {
                    mode.radius = std::make_shared<Radiusweapon>();
                    mode.radius->radius = Value(in);
                    mode.radius->angle = in.ConsumeIntegralInRange<int>(-400, 400);
                    mode.radius->isfragment = in.ConsumeBool();
                    mode.radius->isepicenterhit = in.ConsumeBool();
                    mode.radius->isthroughwall = in.ConsumeBool();
                }
                if (mode.ranged && in.ConsumeBool()) {
                    mode.ranged->slowProjectile = std::make_shared<Slowprojectileweapon>();
                    mode.ranged->slowProjectile->isbalistic = in.ConsumeBool();
                }
                // Comes after the last field is set, so that anything it works out rests on the
                // drawn values and not on the ones the mode had before.
                mode.OnLoaded(0);
            }
    }
}

void CheckChances(const ShotList& shots)
{
    // The test is a negated "inside the range" so that NaN fails too: NaN >= 0 is false, which
    // makes the whole condition true and traps. The form chance < 0 || chance > 1 would let NaN
    // through.
    for (const SShotChance& shot : shots)
        if (!(shot.chance >= 0.0f && shot.chance <= 1.0f) ||
            !(shot.criticalChance >= 0.0f && shot.criticalChance <= 1.0f))
            __builtin_trap();
}

void CheckDraw(float value)
{
    // Infinity and NaN fail the first test; -0.0 passes, since it does not compare below zero.
    if (!std::isfinite(value) || value < 0.0f) __builtin_trap();
}

void Shoot(const TactUnit& attacker, const TactUnit* target, const CItem& weapon, FuzzedDataProvider& in)
{
    using Builder = void (*)(const SShotRequest&, ShotList&);
    static constexpr Builder kBuilders[] = {BuildRangedShots, BuildRangedAreaShotsAtImpact,
                                            BuildRangedAreaShotsExpected, BuildCloseAreaShotsAtAim,
                                            BuildCloseAreaShotsExpected};
    const jrx::SVec3 origin = attacker.GetEyesPosition();
    // With no target the aim point comes from Value and may be infinite or NaN. The braces fix the
    // order of the two draws, x before y.
    const jrx::SVec3 aim = target ? target->GetPosition() : jrx::SVec3{Value(in), Value(in), 0.0f};
    SShotRequest request;
    request.itemId = weapon.id;
    request.attackerId = attacker.id;
    request.targetUnitId = target ? target->id : -1;
    // The request holds only addresses, so origin and aim must live until the last builder has
    // run.
    request.origin = &origin;
    request.aimPoint = &aim;
    request.movementType = attacker.GetMovementType();
    ShotList shots;
    // One list serves all builders and is not emptied here, so each check covers everything the
    // builder left in it.
    for (const Builder build : kBuilders) {
        build(request, shots);
        CheckChances(shots);
    }
    for (const bool actual : {false, true}) {
        BuildCloseShots(request, shots, actual);
        CheckChances(shots);
        BuildShotList(request, shots, actual);
        CheckChances(shots);
    }
    CheckDraw(RangedAreaDeviation(&attacker, origin, aim, weapon.id));
    CheckDraw(CloseAreaDispersion(&attacker, weapon.id));
    std::vector<jrx::SVec3> path;
    // The answer is ignored; the call only has to return, whatever the aim and the flags.
    attacker.CheckAttack(target, aim, 0, path, in.ConsumeBool(), in.ConsumeBool(), in.ConsumeBool(), -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider in(bytes, size);
    CSharedData* data = battletest::NewBattleDatabase();
    FillConstants(in);
    FillWeapons(in, *data);
    DEFAULT_GAME_SPEED = 10.0f;
    {
        // The inner scope ends before DestroySharedData, because the items are created from
        // templates that live in the database.
        auto items = std::make_unique<CItemManager>();
        std::vector<std::unique_ptr<CVYXUnit>> records;
        auto game = std::make_unique<TactGame>();
        game->CreateManagers(0);
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        TactSquad& player = game->GetSquadMng()->CreateSquad(sides.GetSide(kSidePlayer), true, "player");
        TactSquad& beasts = game->GetSquadMng()->CreateSquad(sides.GetSide(kSideBeasts), false, "beasts");
        for (int i = 0; i < kUnits; ++i) {
            // records owns the unit records while the game gets bare pointers to them; growing the
            // vector moves the unique_ptrs, not the records.
            records.push_back(unittest::MakeBareUnit(in.ConsumeIntegralInRange<int>(0, 2)));
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            (in.ConsumeBool() ? player : beasts).AddUnit(unit.id, -1);
            // Two units may share a field: the builders take them as 1 unit apart.
            const int x = in.ConsumeIntegralInRange<int>(0, kGridSide - 1);
            const int y = in.ConsumeIntegralInRange<int>(0, kGridSide - 1);
            unit.Place(SFieldId{x, y, 0}, in.ConsumeIntegralInRange<int>(0, 7), false, false);
        }
        // Runs after the last unit is placed, as distances depend on where the units stand.
        game->GetUnitMng()->ComputeDistances();
        const int templates[] = {itemtest::kRifle, itemtest::kPistol, itemtest::kGrenade};
        for (const std::unique_ptr<TactUnit>& attacker : game->GetUnitMng()->GetUnits())
            for (const int weaponTemplate : templates) {
                const CItem* weapon = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(weaponTemplate)]);
                // Five attackers with three weapons give 15 calls. The target may be none (-1) or
                // the attacker itself; with the input used up it is -1 and the aim is (-100, -100,
                // 0).
                const int32_t targetId = in.ConsumeIntegralInRange<int32_t>(-1, kUnits - 1);
                Shoot(*attacker, game->GetUnitMng()->GetUnit(targetId), *weapon, in);
            }
        // The game goes before the records its units point to.
        game.reset();
        records.clear();
    }
    DestroySharedData();
    return 0;
}
