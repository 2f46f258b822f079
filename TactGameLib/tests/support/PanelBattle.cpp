/*
 * Sets up a small battle in memory and offers short ways to add units, arm them, select them, plan
 * for them and set what is seen. The constructor fills the shared tables before it makes the item
 * manager and the game. A unit is created from a record that this object owns, joins a squad and
 * is then placed on a field with a waiting plan. The default game speed is a global, changed for
 * as long as the object lives.
 */
#include "TactGameLib/tests/support/PanelBattle.h"

#include <vector>

#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace paneltest {

namespace {

constexpr size_t kSeeingTable = 1;
constexpr int kCharacter = 0;
constexpr const char* kHandSlots[] = {"MainHand", "OffHand", "DoubleHand"};

// Replaces the unit's plan by one step of length kTickNever, so there is no end to reach. Step
// indices are absolute and Clear does not set them back to 0, so the index of the new step is
// asked from the plan.
void WaitEndlessly(TactUnit& unit)
{
    UnitPlan& plan = unit.planner->plan;
    plan.Clear();
    CAtomicPlan wait;
    const SFieldId field = unit.planner->current.field;
    wait.Init(kActionWait, 0, kTickNever, nullptr, SStance{}, SStance{}, field, field, 0, 0, false, true);
    plan.Append(std::move(wait));
    unit.planner->current.planIndex = plan.GetLastIndex();
}

void AddSniperTargets(CSharedData& data)
{
    const struct {
        const char* name;
        const char* container;
        std::vector<const char*> parts;
    } targets[] = {{"None", "", {}},
                   {"Humanoid", "HumanoidTarget", {"HeadButton", "BodyButton", "HandsButton", "LegsButton"}},
                   {"Ghost", "GhostTarget", {"HeadButton", "WispButton"}}};
    for (const auto& target : targets) {
        SubSnipertarget& record = data.snipertarget.list.emplace_back();
        // The id is the record's position in the list: the size after emplace_back minus one,
        // which gives 0, 1 and 2 for the three targets if the list was empty.
        record.id = int(data.snipertarget.list.size()) - 1;
        record.index = record.id;
        record.name = target.name;
        record.ifacecontainer = target.container;
        for (const char* part : target.parts) {
            SubItem& item = record.ListOfItem.emplace_back();
            item.name = part;
            item.ifacebutton = part;
        }
    }
}

}  // namespace

CPanelBattle::CPanelBattle()
{
    // Saved before it is overwritten, so the destructor can restore it. A second battle made
    // meanwhile would save the changed value instead.
    previousGameSpeed = DEFAULT_GAME_SPEED;
    DEFAULT_GAME_SPEED = kTicksPerSecond;
    data = CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(*data);
    itemtest::BuildItemWorld(*data);
    battletest::AddBattleRows(*data);
    SubCharacter& soldier = data->character.list.emplace_back();
    soldier.id = 1;
    soldier.index = kCharacter;
    soldier.name = "Soldier";
    soldier.nick = "Soldier";
    // Localised as the table's texts are when it loads.
    soldier.texts[kCharacterNickText] = tvk::CMLString("Hawk");
    soldier.texts[kCharacterNickText].WidenPlain();
    AddSniperTargets(*data);
    items = std::make_unique<CItemManager>();
    game = std::make_unique<TactGame>();
    game->mission = &mission;
    game->UnSuspend();
    game->StartScript();
    maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
    game->GetShapeMng()->ComputePassWords();
    game->GetUnitMng()->SetClock(&clock);
}

// Users go before what they use: the game's units point to the records and inventories, the
// inventories hold items of the item manager, and the shared data comes last because the others
// were built from its tables.
CPanelBattle::~CPanelBattle()
{
    game.reset();
    records.clear();
    inventories.clear();
    items.reset();
    DestroySharedData();
    DEFAULT_GAME_SPEED = previousGameSpeed;
}

// Every other inner field of every other row (the border fields take no
// footprint), so that no two of the first nine units touch.
TactUnit& CPanelBattle::Place(TactUnit& unit)
{
    const int field = nextField++;
    // With a side of 8 this is 3. Units 0, 1 and 2 stand at x 1, 3 and 5 with y 1, unit 3 at (1,
    // 3) and unit 8 at (5, 5); the tenth unit wraps round to (1, 1).
    const int perRow = (kGridSide - 2) / 2;
    unit.Place(SFieldId{1 + field % perRow * 2, 1 + field / perRow % perRow * 2, 0}, 0, false, false);
    WaitEndlessly(unit);
    return unit;
}

TactUnit& CPanelBattle::AddSoldier(int32_t slot, bool character)
{
    auto record = std::make_unique<CVYXUnit>(int(records.size()));
    if (character)
        record->CreateFromCharacterTemplate(kCharacter);
    else
        record->SetSubRace(unittest::kMan);
    // The lookups and derived values are computed from the template or sub race chosen above, so
    // they are refreshed only after it is set and before the battle unit is made.
    record->GetAttrSkillList().Rebuild();
    record->GetEffectMng().RebuildLookups();
    record->RecomputeDerived();
    records.push_back(std::move(record));
    // The unit is given the record's raw pointer. It stays valid when the vector grows, since only
    // the unique_ptrs move and not the records.
    TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
    SquadMng& squads = *game->GetSquadMng();
    TactSquad* player = squads.GetPlayerSquad();
    // The first soldier creates the player's squad; later ones find and join it.
    if (!player) player = &squads.CreateSquad(game->GetTactGameSideMng()->GetSide(0), true, "player");
    player->AddUnit(unit.id, -1);
    // Set after AddUnit, so the requested slot is the one that stands, even if it is out of range.
    unit.slot = slot;
    return Place(unit);
}

TactUnit& CPanelBattle::AddEnemy()
{
    records.push_back(unittest::MakeBareUnit(unittest::kMan));
    TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
    if (!rebels)
        rebels = &game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideRebels), false, "rebels");
    rebels->AddUnit(unit.id, -1);
    return Place(unit);
}

CItem& CPanelBattle::Hold(TactUnit& unit, int itemTemplate, int hand, int magazine, int rounds)
{
    Inventory* inventory = unit.planner->current.GetInventory();
    // A unit whose inventory already has slots keeps it, so a second Hold for the other hand adds
    // to the first instead of replacing it.
    if (!inventory || inventory->GetSlotCount() == 0) {
        inventory = inventories.emplace_back(std::make_unique<Inventory>()).get();
        for (const char* name : kHandSlots) inventory->AddSlotByName(name);
        // The slots are added by name first, so that this call can find them and the hand getters
        // below have something to return.
        inventory->ResolveHandSlots();
        unit.planner->current.SetLiveObjects(inventory, nullptr, nullptr);
        unit.planner->planned.SetLiveObjects(inventory, nullptr, nullptr);
    }
    CItem* item = items->CreateItem(&data->itemTemplate.list[size_t(itemTemplate)]);
    if (magazine >= 0) {
        CItem* clip = items->CreateItem(&data->itemTemplate.list[size_t(magazine)]);
        clip->ammo.roundCount = rounds;
        int previous = -1;
        item->weapon.LoadAmmo(clip->id, previous);
        // Runs after LoadAmmo, so the modes are built with the magazine in the weapon.
        item->weapon.RebuildModes();
    }
    InventorySlot* slots[] = {inventory->GetMainHandSlot(), inventory->GetOffHandSlot(),
                              inventory->GetDoubleHandSlot()};
    int displaced = -1;
    // EHand values index the array above, so its order must stay main, off, double.
    slots[hand]->PutItem(item->id, 0, 0, displaced);
    return *item;
}

void CPanelBattle::Select(std::initializer_list<TactUnit*> units)
{
    CSelection& selection = *game->GetSelection();
    selection.Clear();
    // The first unit listed leads: the main unit has the latest command time.
    uint32_t time = static_cast<uint32_t>(units.size());
    for (TactUnit* unit : units) {
        selection.AddUnit(unit->id);
        // With three units the times are 3, 2 and 1, so the first one listed has the latest.
        unit->commanderTime = time--;
    }
}

void CPanelBattle::SetPlan(TactUnit& unit, std::initializer_list<int32_t> actions)
{
    UnitPlan& plan = unit.planner->plan;
    plan.Clear();
    const SFieldId field = unit.planner->current.field;
    TTick start = 0;
    for (int32_t action : actions) {
        CAtomicPlan step;
        step.Init(action, start, 10, nullptr, SStance{}, SStance{}, field, field, 0, 0, false, false);
        plan.Append(std::move(step));
        // Steps follow each other without a gap: three actions start at ticks 0, 10 and 20.
        start += 10;
    }
    // Not 0, because a cleared plan keeps its begin index. With an empty list this index names no
    // step yet.
    unit.planner->current.planIndex = plan.beginIndex;
}

void CPanelBattle::SetSees(const TactUnit& observer, TactUnit& seen)
{
    // The table is indexed by the observer's id below, so its size has to be brought up to date
    // with the units first.
    game->GetVisibilityMng()->SyncSizes();
    seen.GetVisMng()->visibilityTables[kSeeingTable].seenByUnits[size_t(observer.id)].visible = true;
}

void CPanelBattle::SetSeenByPlayer(TactUnit& seen, int32_t type, bool visible)
{
    game->GetVisibilityMng()->SyncSizes();
    // The player's squad comes into being with the first AddSoldier, so one must have been added
    // before.
    const int32_t squad = game->GetSquadMng()->playerSquadIndex;
    seen.GetVisMng()->visibilityTables[size_t(type)].seenBySquads[size_t(squad)].visible = visible;
}

}  // namespace paneltest
