// Plans carried out from damaged saved records: two armed units of opposing
// squads on a flat grid get their plan steps (kinds, ticks, fields, shapes,
// stances and attack, equip, door, fall and simple parameters), tasks and
// present and predicted data from the input, as the save reader's setters
// leave them; the battle's post-load steps run, then 300 ticks of the unit
// manager's update and a re-prediction of the player's units. No item may
// be left once the battle is gone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "fuzz/tactgame/SavedValues.h"

namespace {

// Each input builds one small battle, overwrites its units' planning state with drawn values and
// lets the battle run on the result. Arm gives a unit its loaded rifle, then FillPlan writes its
// plan and tasks, with Param supplying step parameters and FillPredicted the two predicted
// records. The helpers draw from one shared provider, so moving a draw changes what the remaining
// bytes mean. Units are placed and armed before their plans are filled, and OnLoaded follows the
// filling as it would follow a load. The item registry outlives the battle, so that leftovers can
// be counted at the end.
constexpr int kGridSide = 10;
constexpr int kUnits = 2;
constexpr int kMaxSteps = 30;
constexpr int kMaxTasks = 8;
constexpr int kMaxMoves = 3;
constexpr int kTicks = 300;

// A saved id or offset: mostly small, at times anywhere in the 32-bit range.
int32_t Small(FuzzedDataProvider& in) { return savedvalues::Number(in, -3, 12); }

// A saved plan index near the plan's first one, wrapping as the 32-bit
// arithmetic of a damaged save would.
int32_t Near(FuzzedDataProvider& in, int32_t base)
{
    // Adding as unsigned keeps the overflow defined, where a signed sum would be undefined
    // behaviour: base 2147483647 with offset 12 gives -2147483637.
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(Small(in)));
}

TTick Tick(FuzzedDataProvider& in)
{
    // One draw in six is kTickNever, one in six lies in -100..-1, and the rest lie in 0..400. The
    // run covers ticks 0 to 299, so a step or task can also be timed after its end.
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return kTickNever;
    case 1: return -in.ConsumeIntegralInRange<TTick>(1, 100);
    default: return in.ConsumeIntegralInRange<TTick>(0, 400);
    }
}

using savedvalues::Point;
using savedvalues::Value;

SFieldId Field(FuzzedDataProvider& in) { return savedvalues::Field(in, kGridSide); }

SStance Stance(FuzzedDataProvider& in)
{
    SStance stance;
    // The four parts are drawn independently and each range starts below zero, so negative values
    // and unusual combinations reach the plan code.
    stance.stand = in.ConsumeIntegralInRange<int32_t>(-1, 3);
    stance.attack = in.ConsumeIntegralInRange<int32_t>(-1, 3);
    stance.move = in.ConsumeIntegralInRange<int32_t>(-1, 6);
    stance.dir = in.ConsumeIntegralInRange<int32_t>(-2, 9);
    return stance;
}

const SubNormalslot* Slot(FuzzedDataProvider& in, const CSharedData& data)
{
    const size_t count = data.normalslot.list.size();
    // A pick equal to count stands for no slot. An empty list gives pick 0 and count 0, which also
    // yields null, so the list is not indexed out of range. The pointer is borrowed from the
    // database, which is destroyed after the battle.
    const size_t pick = in.ConsumeIntegralInRange<size_t>(0, count);
    return pick < count ? &data.normalslot.list[pick] : nullptr;
}

std::unique_ptr<CActionParam> Param(FuzzedDataProvider& in, const CSharedData& data)
{
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: {
        auto attack = std::make_unique<CAttackParam>();
        attack->toDo = in.ConsumeIntegralInRange<int32_t>(-1, 6);
        attack->targetUnitId = Small(in);
        attack->targetField = Field(in);
        attack->targetPoint = Point(in);
        attack->dirPoint = Point(in);
        attack->registered = in.ConsumeBool();
        attack->hit = in.ConsumeBool();
        attack->hitTargetUnitId = Small(in);
        attack->pelletCount = Small(in);
        attack->round = Small(in);
        attack->twoWeaponsUsed = in.ConsumeBool();
        attack->isDelayedAttack = in.ConsumeBool();
        attack->sniperTargetId = Small(in);
        attack->sniperTargetItemId = Small(in);
        return attack;
    }
    case 1: {
        auto equip = std::make_unique<CEquipParam>();
        CEquipTransaction& moves = equip->transaction;
        // The count is drawn once, in the initialiser. An exhausted provider returns the low end
        // of a range, so the loop then adds no moves.
        for (int m = in.ConsumeIntegralInRange(0, kMaxMoves); m > 0; --m) {
            SSimpleTransaction move;
            move.itemTagId = Small(in);
            move.sourceSlot = Slot(in, data);
            move.isSourceGround = in.ConsumeBool();
            move.targetSlot = Slot(in, data);
            move.isTargetVYX = in.ConsumeBool();
            move.x = Small(in);
            move.y = Small(in);
            move.posInList = Small(in);
            move.isReload = in.ConsumeBool();
            move.reloadLength = Small(in);
            moves.Add(move);
        }
        // Set after the moves are added so that the drawn values stand whatever Add leaves here;
        // the length need not fit the moves.
        moves.length = Small(in);
        moves.type = in.ConsumeIntegralInRange<int>(-1, 3);
        moves.animType = in.ConsumeIntegralInRange<int>(-1, 5);
        return equip;
    }
    case 2: {
        auto door = std::make_unique<CUseDoorParam>();
        door->state = Small(in);
        door->doorId = Small(in);
        door->unlocking = in.ConsumeBool();
        return door;
    }
    case 3: {
        auto fall = std::make_unique<CFallParam>();
        fall->hitBoneId = Small(in);
        fall->sourceOfImpulse = Point(in);
        fall->strengthOfImpulse = Value(in);
        return fall;
    }
    case 4: return std::make_unique<CSimpleActionParam>(Small(in));
    // One step in six carries no parameter at all, whatever its action.
    default: return nullptr;
    }
}

// The plan index is drawn around beginIndex, so the plan's first index must be settled before this
// is called.
void FillPredicted(FuzzedDataProvider& in, UnitPredictData& data, int32_t beginIndex)
{
    data.field = Field(in);
    data.targetField = Field(in);
    data.stance = Stance(in);
    data.planTick = Tick(in);
    data.tick = Tick(in);
    data.planIndex = Near(in, beginIndex);
    data.action = in.ConsumeIntegralInRange<int32_t>(-1, 30);
    data.shapeId = Small(in);
}

void FillPlan(FuzzedDataProvider& in, TactUnit& unit, const CSharedData& data)
{
    TactUnitPlanner& planner = *unit.planner;
    planner.ClearPlan();
    UnitPlan& plan = planner.plan;
    plan.Clear();
    // The first index as a load lets it through: up to the bound it checks.
    plan.beginIndex = savedvalues::Bounded(in, 0, UnitPlan::kMaxIndex);
    // At most 30 steps, and possibly none, so tasks and predicted data may refer to an empty plan.
    for (int s = in.ConsumeIntegralInRange(0, kMaxSteps); s > 0; --s) {
        CAtomicPlan step;
        // Action and parameter are drawn apart, so a step can carry the parameter of another kind
        // of action. The parameter's ownership passes to the step, which is then moved into the
        // plan.
        step.Init(in.ConsumeIntegralInRange<int32_t>(-1, 30), Tick(in), Tick(in), Param(in, data), Stance(in),
                  Stance(in), Field(in), Field(in), Small(in), Small(in), in.ConsumeBool(), in.ConsumeBool());
        plan.Append(std::move(step));
    }
    TaskList& tasks = planner.taskList;
    tasks.Clear();
    for (int t = in.ConsumeIntegralInRange(0, kMaxTasks); t > 0; --t) {
        UnitTask task;
        task.action = in.ConsumeIntegralInRange<int32_t>(-2, 40);
        task.fieldId = Field(in);
        task.target.centerFieldId = Field(in);
        task.moveStance = Small(in);
        // With a first plan index of 100 the usual offsets of -3 to 12 give 97 to 112, so a task
        // may start before the plan or end past it. The two ends are drawn separately, so the last
        // can precede the first.
        task.firstPlanIndex = Near(in, plan.beginIndex);
        task.lastPlanIndex = Near(in, plan.beginIndex);
        task.timeStart = Tick(in);
        task.timeEnd = Tick(in);
        task.doorId = Small(in);
        task.dir = Small(in);
        task.unitId = Small(in);
        task.point = Point(in);
        task.auxValue = Small(in);
        task.isDelayedAttack = in.ConsumeBool();
        tasks.Add(task);
    }
    FillPredicted(in, planner.current, plan.beginIndex);
    FillPredicted(in, planner.planned, plan.beginIndex);
}

// A rifle with a clip of fuzzed rounds in the unit's double hand.
void Arm(FuzzedDataProvider& in, TactUnit& unit, Inventory& inventory, CItemManager& items, CSharedData& data)
{
    // The slot has to exist before the hand slots are resolved, because GetDoubleHandSlot is
    // dereferenced below without a null test.
    inventory.AddSlotByName("DoubleHand");
    inventory.ResolveHandSlots();
    CItem* rifle = items.CreateItem(&data.itemTemplate.list[itemtest::kRifle]);
    CItem* clip = items.CreateItem(&data.itemTemplate.list[itemtest::kRifleClip]);
    // Written before the clip is loaded; the range includes negative and zero counts.
    clip->ammo.roundCount = in.ConsumeIntegralInRange<int32_t>(-2, 40);
    int displaced = -1, previous = -1;
    rifle->weapon.LoadAmmo(clip->id, previous);
    rifle->weapon.SetCurrentMode(in.ConsumeIntegralInRange<int32_t>(-1, 3));
    inventory.GetDoubleHandSlot()->PutItem(rifle->id, 0, 0, displaced);
    // The rifle holds the clip's use and the hand the rifle's.
    items.ReleaseItem(clip->id);
    // Releasing comes after LoadAmmo and PutItem, since dropping the creator's hold earlier could
    // leave the item with no holder.
    items.ReleaseItem(rifle->id);
    // The planner gets a plain pointer, so the inventory has to stay at its address while the unit
    // uses it.
    unit.planner->current.SetLiveObjects(&inventory, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider in(bytes, size);
    CSharedData* data = battletest::NewBattleDatabase();
    data->itemTemplate.list[itemtest::kRifle].equiphandlinggroupIndex = itemtest::kCommonGroup;
    DEFAULT_GAME_SPEED = 10.0f;
    {
        // Declared first because the inventories and the battle work with its items; it must be
        // the last of them to go.
        auto items = std::make_unique<CItemManager>();
        std::vector<std::unique_ptr<CVYXUnit>> records;
        std::vector<std::unique_ptr<Inventory>> inventories;
        auto game = std::make_unique<TactGame>();
        game->CreateManagers(0);
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        TactSquad& player = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(0), true, "player");
        TactSquad& enemies = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(1), false, "enemy");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            (i == 0 ? player : enemies).AddUnit(unit.id, -1);
            // The units stand at (2, 4) and (6, 4), both inside the 10 x 10 grid and four cells
            // apart.
            unit.Place(SFieldId{2 + i * 4, 4, 0}, 0, false, false);
            // The vector holds pointers, so its growth does not move an inventory that a planner
            // already refers to.
            Arm(in, unit, *inventories.emplace_back(std::make_unique<Inventory>()), *items, *data);
        }
        game->GetUnitMng()->ComputeDistances();
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) FillPlan(in, *unit, *data);
        game->OnLoaded();
        UnitMng& units = *game->GetUnitMng();
        for (int tick = 0; tick < kTicks; ++tick) {
            // The clock is set before the update so that the plans are carried out against the
            // current tick.
            game->gameTick = tick;
            units.Update();
        }
        units.RepredictPlayerUnits();
        // The battle goes first because its units refer to the records and inventories. Clearing
        // the inventories must then give up the last holds on the rifles and, through them, on the
        // clips.
        game.reset();
        records.clear();
        inventories.clear();
        // Any item still registered means a hold was not given back, and the run aborts.
        for (int id = 0; id < items->Size(); ++id)
            if (items->GetItem(id)) std::abort();
    }
    // Runs outside the block, once the items and plans that refer to database entries are gone.
    DestroySharedData();
    return 0;
}
