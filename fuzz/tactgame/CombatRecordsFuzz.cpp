// The combat records a save holds, from arbitrary bytes: registered
// attacks (with or without a private parameter), slow projectiles in flight
// and autonomous weapons are filled as the save reader would set them (ids,
// item ids, fields, positions, ticks, flags, lists), the post-load steps
// run, then 200 ticks of projectiles, threat display and weapons, and the
// battle ends. Each record whose item exists holds that item's one use: no
// item may be left once the battle is gone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "fuzz/tactgame/SavedValues.h"

namespace {

// Each Fill function draws a count of up to kRecords, builds that many records field by field from
// one shared FuzzedDataProvider and pushes them straight into a manager's list. RecordItem ties
// them to the item manager: a record given a real item also takes over that item's use, which the
// battle has to release. The entry point builds database, item manager, units and battle in that
// order, fills the lists, calls OnLoaded and steps three managers by hand. Teardown runs in the
// opposite order, and the item check falls between the end of the battle and the end of the
// manager.
constexpr int kGridSide = 8;
constexpr int kUnits = 5;
constexpr int kRecords = 6;
constexpr int kTicks = 200;

using savedvalues::Point;
using savedvalues::Value;

// Either 268435455, which the run never reaches, or a value around the run's ticks 0 to 199: -50
// has already passed at the start, 150 comes up midway and 300 stays ahead to the end.
int32_t Tick(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? 0x0FFFFFFF : in.ConsumeIntegralInRange<int32_t>(-100, 400);
}

SFieldId Field(FuzzedDataProvider& in) { return savedvalues::Field(in, kGridSide); }

// A new item of the record's own (its one use), or an id that names nothing.
int32_t RecordItem(FuzzedDataProvider& in, CItemManager& items, CSharedData& data)
{
    const int templates[] = {itemtest::kGrenade, itemtest::kRifle, itemtest::kPistol};
    // Far beyond the few items a run makes, or negative: an id that names nothing.
    if (in.ConsumeBool()) return in.ConsumeBool() ? -1 : savedvalues::Number(in, 500, 1000);
    // The range includes both ends, so the last index is the size less one, here 0 to 2.
    const int chosen = templates[in.ConsumeIntegralInRange<size_t>(0, std::size(templates) - 1)];
    // The use is not released here. It passes to the record that stores the id, so a caller that
    // drops the id leaves the item for the abort at the end.
    return items.CreateItem(&data.itemTemplate.list[static_cast<size_t>(chosen)])->id;
}

// The bounds reach past both ends of the five units, so a record can also name a unit that does
// not exist.
int32_t UnitId(FuzzedDataProvider& in) { return savedvalues::Number(in, -2, kUnits + 1); }

void FillAttacks(FuzzedDataProvider& in, TactGame& game, CItemManager& items, CSharedData& data)
{
    // Counting down draws the number once, in the initialiser; a draw in the condition would eat
    // input on each pass.
    for (int i = in.ConsumeIntegralInRange<int>(0, kRecords); i > 0; --i) {
        auto record = std::make_unique<CRegisteredAttack>();
        record->fromAttackParamId = savedvalues::Number(in, -1, 300);
        // Same bounds as the projectile ids in FillProjectiles, so an attack can name a projectile
        // in flight or one that is absent.
        record->fromSlowProjId = savedvalues::Number(in, -1, 10);
        record->fromUnitId = UnitId(in);
        record->fromPos = Point(in);
        record->fromFieldId = Field(in);
        record->fromTick = Tick(in);
        record->hand = in.ConsumeIntegralInRange<int32_t>(-1, 3);
        record->itemId = RecordItem(in, items, data);
        record->moveStance = in.ConsumeIntegralInRange<int32_t>(-1, 6);
        record->standStance = in.ConsumeIntegralInRange<int32_t>(-1, 4);
        if (in.ConsumeBool()) {
            record->privateParam = std::make_unique<CAttackParam>();
            record->privateParam->toDo = in.ConsumeIntegralInRange<int32_t>(-1, 13);
            record->privateParam->targetUnitId = UnitId(in);
            record->privateParam->hitTargetUnitId = UnitId(in);
            record->privateParam->targetPoint = Point(in);
            record->privateParam->sniperTargetId = savedvalues::Number(in, -2, 3);
        }
        game.GetRegisteredAttackMng()->registeredAttacks.push_back(std::move(record));
    }
}

void FillProjectiles(FuzzedDataProvider& in, TactGame& game, CItemManager& items, CSharedData& data)
{
    CSlowProjectileMng& projectiles = *game.GetSlowProjectileMng();
    // Drawn apart from the ids below, so it can equal the id of a listed projectile; two
    // projectiles can share an id as well.
    projectiles.freeSlowProjectileId = savedvalues::Number(in, -5, 20);
    for (int i = in.ConsumeIntegralInRange<int>(0, kRecords); i > 0; --i) {
        auto projectile = std::make_unique<CSlowProjectile>(savedvalues::Number(in, -1, 10));
        projectile->flightType = in.ConsumeIntegralInRange<int32_t>(-1, 3);
        projectile->exploded = in.ConsumeBool();
        projectile->expired = in.ConsumeBool();
        projectile->launchTick = Tick(in);
        projectile->launchElevation = Value(in);
        projectile->launchVelocity = Value(in);
        projectile->fromUnitId = UnitId(in);
        projectile->toUnitId = UnitId(in);
        projectile->itemId = RecordItem(in, items, data);
        projectile->registeredAttack = in.ConsumeBool();
        projectile->testSceneCollision = in.ConsumeBool();
        projectile->actPos = Point(in);
        projectile->lastActPos = Point(in);
        projectile->fromPos = Point(in);
        projectile->targetPos = Point(in);
        projectile->presumedImpactPoint = Point(in);
        projectile->lifeTime = Value(in);
        projectiles.slowProjectileList.push_back(std::move(projectile));
    }
}

void FillWeapons(FuzzedDataProvider& in, TactGame& game, CItemManager& items, CSharedData& data)
{
    CAutonomWeaponMng& weapons = *game.GetAutonomWeaponMng();
    // Independent of the list's length: with 3 entries, 1 falls on an existing entry, 7 lies past
    // the end and -2 before the start.
    weapons.freeOffset = savedvalues::Number(in, -2, kRecords + 2);
    for (int i = in.ConsumeIntegralInRange<int>(0, kRecords); i > 0; --i) {
        if (in.ConsumeBool()) {
            // An empty entry still uses up one of the count, so the list is as long as the number
            // drawn.
            weapons.autonomWeapons.push_back(nullptr);
            continue;
        }
        auto weapon = std::make_unique<CAutonomWeaponInfo>();
        weapon->id = savedvalues::Number(in, -1, kRecords);
        weapon->itemId = RecordItem(in, items, data);
        weapon->ownerUnitId = UnitId(in);
        weapon->ownerUnitSideId = savedvalues::Number(in, -2, 12);
        weapon->detectedByPlayer = in.ConsumeBool();
        weapon->activated = in.ConsumeBool();
        weapon->triggered = in.ConsumeBool();
        weapon->defused = in.ConsumeBool();
        weapon->placedTick = Tick(in);
        weapon->fieldId = Field(in);
        weapon->position = Point(in);
        weapon->isMine = in.ConsumeBool();
        weapon->triggerDistance = Value(in);
        weapon->timeToActivate = in.ConsumeIntegralInRange<int32_t>(-10, 100);
        // Braced lists are evaluated left to right, so the unit id is drawn before the value;
        // plain function arguments would leave that order open.
        for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n)
            weapon->nearEnemies.push_back({UnitId(in), Value(in)});
        for (int n = in.ConsumeIntegralInRange<int>(0, 12); n > 0; --n)
            weapon->visibilityInfoList.push_back(
                {in.ConsumeIntegralInRange<int32_t>(-2, 4), Value(in), in.ConsumeBool()});
        weapons.autonomWeapons.push_back(std::move(weapon));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Once the bytes run out, ranges give their minimum and booleans false. An empty input
    // therefore makes no records and puts all five units in the second squad.
    FuzzedDataProvider in(bytes, size);
    CSharedData* data = battletest::NewBattleDatabase();
    // A reference into the database, so these edits must come before DestroySharedData. Only the
    // grenade is changed; rifle and pistol keep what the database gave them.
    SubWAM& grenade = data->itemTemplate.list[itemtest::kGrenade].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
    grenade.ranged->slowProjectile = std::make_shared<Slowprojectileweapon>();
    grenade.ranged->slowProjectile->isbalistic = in.ConsumeBool();
    grenade.autonom = std::make_shared<Autonomweapon>();
    grenade.autonom->ismine = in.ConsumeBool();
    DEFAULT_GAME_SPEED = 10.0f;
    {
        auto items = std::make_unique<CItemManager>();
        // Declared before the battle because CreateUnit gets a bare pointer to each record, while
        // this vector keeps ownership.
        std::vector<std::unique_ptr<CVYXUnit>> records;
        auto game = std::make_unique<TactGame>();
        game->CreateManagers(0);
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        TactSquad& player = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(0), true, "player");
        TactSquad& beasts = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(1), false, "beasts");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit(in.ConsumeIntegralInRange<int>(0, 2)));
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            (in.ConsumeBool() ? player : beasts).AddUnit(unit.id, -1);
            // Gives (1,1), (2,4), (3,7), (4,3) and (5,6): distinct cells, all within the 8 x 8
            // grid. A change to kUnits or kGridSide needs this rechecked.
            unit.Place(SFieldId{1 + i, 1 + (i * 3) % 7, 0}, 0, false, false);
        }
        game->GetUnitMng()->ComputeDistances();
        FillProjectiles(in, *game, *items, *data);
        FillAttacks(in, *game, *items, *data);
        FillWeapons(in, *game, *items, *data);
        game->OnLoaded();
        for (int tick = 0; tick < kTicks; ++tick) {
            // The managers are stepped directly, so the battle's clock is set by hand before each
            // round.
            game->gameTick = tick;
            game->GetSlowProjectileMng()->Update();
            game->GetRegisteredAttackMng()->Update();
            game->GetAutonomWeaponMng()->Step();
        }
        // The battle goes first, while the item manager and the unit records it refers to still
        // exist; its end is what must release the uses held by leftover records.
        game.reset();
        records.clear();
        for (int id = 0; id < items->Size(); ++id)
            if (items->GetItem(id)) std::abort();
    }
    // Comes after the block, since the item manager's items were created from templates in this
    // database.
    DestroySharedData();
    return 0;
}
