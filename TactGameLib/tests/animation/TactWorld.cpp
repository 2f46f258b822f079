/*
 * Builds a small battle around one humanoid unit on flat ground and lets tests write its plan by
 * hand. AddPlan and AddMoves append steps end to end; Enter announces a step to the unit's
 * planner, and Run advances the clock, entering steps as they fall due before the subject is given
 * the new time. The other helpers reshape the ground, arm the unit or give it step sounds.
 * TearDown releases things in reverse order of dependence and restores the global volume that the
 * sound helper changes.
 */
#include "TactGameLib/tests/animation/TactWorld.h"

#include <algorithm>
#include <string>

#include "TactGameLib/units/TactUnitSounds.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/database/GameConstants.h"
#include "TactGameLib/animation/PlanTime.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/database/SubraceArmour.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace animtest {

void TactWorld::SetUp()
{
    AnimWorld::SetUp();
    previousMovementVolume = SFXVolumeMovement;
    WriteType("TactMan", TactHumanoidFolders());
    CBasicAnimSystem::Create(false);
    itemtest::BuildItemWorld(*data);
    items = std::make_unique<CItemManager>();
    DEFAULT_GAME_SPEED = kTicksPerSecond;
    game.CreateManagers(0);
    // The ground is written into the field manager, so this has to follow CreateManagers.
    ShapeGround([](float, float) { return 0.0f; });
    record = MakeAnimUnit(kKindMan, "TactMan.txt");
    unit = std::make_unique<TactUnit>(0, record.get(), "unit", -1);
    unit->placed = true;
    unit->planner->plan.Clear();  // the tests write the plan from its first step
    unit->actSquadId = game.GetSquadMng()->CreateSquad(game.GetTactGameSideMng()->GetSide(0), true, "player").id;
    UseTestSubject();
}

// Replaces the unit's subject and planner and refreshes both raw pointers, which the unit owns;
// copies taken earlier must not be used afterwards.
void TactWorld::UseTestSubject()
{
    unit->GetModel()->SetSubject(std::make_unique<HumanoidAnimSubject>(record.get(), nullptr, nullptr));
    unit->CreateAnimPlanner();
    subject = static_cast<HumanoidAnimSubject*>(unit->GetSubject());
    planner = static_cast<TactHumanoidAnimPlanner*>(unit->GetAnimPlanner());
}

void TactWorld::GiveStepSounds(std::initializer_list<int> materials)
{
    CVYXUnit& owner = *unit->GetVYXUnit();
    SubArmour& armour =
        data->subrace.list[static_cast<size_t>(owner.GetSubRace()->ownIndex)].ListOfArmour.emplace_back();
    armour.armourTemplateIndex = unittest::kArmour;
    for (const int material : materials) {
        SubArmourMaterialSound& entry = armour.ListOfMaterialSound.emplace_back();
        entry.materialIndex = material;
        entry.stepSound.SetFile(("step" + std::to_string(material) + ".wav").c_str());
    }
    // The armour is equipped once its sound entries are complete. A failed assertion leaves only
    // this helper, so the test itself goes on, with the volume unchanged.
    ASSERT_TRUE(owner.EquipArmour(unittest::kArmour));
    SFXVolumeMovement = 1.0f;
}

size_t TactWorld::BodySounds(const soundtest::CRecordingSoundEngine& engine) const
{
    const int body = unit->GetSounds()->GetBodySource();
    return static_cast<size_t>(std::count_if(engine.plays.begin(), engine.plays.end(),
                                             [body](const std::pair<int, int>& play) { return play.first == body; }));
}

void TactWorld::TearDown()
{
    SFXVolumeMovement = previousMovementVolume;
    // The unit goes before the inventory because its planner may hold a pointer to it from
    // ArmUnit, and the items go last because the slots refer to them by id.
    unit.reset();
    inventory.reset();
    items.reset();
    game.Suspend();  // the physics controller leaves the animation system
    AnimWorld::TearDown();
}

void TactWorld::ShapeGround(const std::function<float(float x, float y)>& ground)
{
    maptest::BuildGround(*game.GetFieldMng(), kGridSide, kGridSide, ground);
}

void TactWorld::ArmUnit()
{
    CItem* pistol = items->CreateItem(&data->itemTemplate.list[itemtest::kPistol]);
    CItem* clip = items->CreateItem(&data->itemTemplate.list[itemtest::kPistolClip]);
    clip->ammo.roundCount = 10;
    int previous = -1;
    pistol->weapon.LoadAmmo(clip->id, previous);
    pistol->weapon.SetCurrentMode(0);
    inventory = std::make_unique<Inventory>();
    inventory->AddSlotByName("MainHand");
    // The hand slots are resolved after the slot is added and before the main hand is asked for.
    inventory->ResolveHandSlots();
    int displaced = -1;
    inventory->GetMainHandSlot()->PutItem(pistol->id, 0, 0, displaced);
    unit->planner->current.SetLiveObjects(inventory.get(), nullptr, nullptr);
}

// Each step starts at the end of the last one and in its stance: a 20-tick wait and a 20-tick turn
// cover ticks 0 to 20 and 20 to 40. The first step starts at 0, already in its own stance.
CAtomicPlan& TactWorld::AddPlan(int action, TTick ticks, const SFieldId& field, const SFieldId& target, int dir,
                                int moveKind, int stand)
{
    UnitPlan& plan = unit->planner->plan;
    const CAtomicPlan* last = plan.Last();
    const SStance stance{.stand = stand, .move = moveKind, .dir = dir};
    CAtomicPlan step;
    step.Init(action, last ? last->GetTimeEnd() : 0, ticks, nullptr, last ? last->stance : stance, stance, field,
              target, 0, 0, false, false);
    plan.Append(std::move(step));
    return *plan.Last();
}

// `from` is a copy that walks along: three moves of (0, 1) from (0, 0) end on (0, 3).
void TactWorld::AddMoves(SFieldId from, int dx, int dy, int count, int dir, int moveKind, TTick ticks)
{
    for (int i = 0; i < count; ++i) {
        const SFieldId to{from.x + dx, from.y + dy, from.posInList};
        AddPlan(kActionMove, ticks, from, to, dir, moveKind);
        from = to;
    }
}

void TactWorld::Enter(int index) { unit->planner->NotifyStepBegin(index); }

// Includes both ends. With ticks of 50 ms, time 1000 is tick 20, so a step starting at tick 20 is
// entered in that round.
void TactWorld::Run(int32_t from, int32_t to, int32_t stepMs)
{
    for (int32_t t = from; t <= to; t += stepMs) {
        const TTick tick = static_cast<TTick>(t / game.baseTickLength);
        int index = unit->planner->current.planIndex;
        while (const CAtomicPlan* next = unit->planner->GetPlan(index + 1)) {
            // Stopping at the first step not yet due relies on the plan being in time order.
            // Several short steps can be entered in one round, none skipped.
            if (next->timeStart > tick) break;
            Enter(++index);
        }
        unit->planner->current.tick = tick;
        unit->GetSubject()->SetTime(t, false);
    }
}

std::vector<FootStep*> TactWorld::Steps()
{
    std::vector<FootStep*> steps;
    for (int i = 0; i < planner->GetFootSteps().Count(); ++i) steps.push_back(planner->GetFootSteps().At(i));
    return steps;
}

}  // namespace animtest
