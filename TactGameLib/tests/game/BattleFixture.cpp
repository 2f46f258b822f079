/*
 * Builds and tears down a small tactical battle for each test. SetUp fills a memory file system
 * and the shared database, then hands over to NewBattle, which makes the game, its flat grid and
 * its clock; everything a battle reads is therefore in place before the game exists. The helpers
 * then change units through their records, planners and visibility tables directly instead of
 * playing orders out. The fixture owns the unit records and inventories while the game works with
 * raw pointers to them, so the game has to go first in TearDown.
 */
#include "TactGameLib/tests/game/BattleFixture.h"

#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SubraceArmour.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace battletest {

namespace {

// Index into a unit's visibilityTables; SetSeenBySquad writes this table and leaves the unit's
// others as they are.
constexpr size_t kBattleSeeingTable = 1;
// Serves both as the armour's sounddir and as the folder BuildVoices fills, so the two can't drift
// apart. It has no trailing slash because BuildVoices adds one.
constexpr const char* kVoiceFolder = "voice";

// Text of the event type file. "Root" comes first and is the parent of all other types. The ##n
// marks in a MESSAGE match its PARAM entries in number: UNIT_HIT has three marks for two strings
// and an INT, while UNIT_HIT_BASIC has two marks for two strings. A comment written between the
// raw string's delimiters would become part of the file.
constexpr const char* kBattleTypes = R"(LOG_EVENT_TYPES
  EVENT_TYPE NAME "Root" PARENT "NULL" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ATTACK_CANNOT_ATTACK" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ATTACK_NO_AMMO" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_NO_PLAN" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_OBSTACLE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_PLAN_CHANGED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "ENEMY_SPOTTED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_DEATH" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_FRIEND_DEATH" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ENEMY_KILLED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_FRIEND_KILLED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_SUIT_DAMAGED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_MINE_DETECTED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HIT" PARENT "Root" MESSAGE "##1 ##2 ##3" PARAM "STRING" PARAM "STRING" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HIT_CRITICAL" PARENT "Root" MESSAGE "##1 ##2 ##3" PARAM "STRING" PARAM "STRING" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_MISS" PARENT "Root" MESSAGE "##1 ##2 ##3" PARAM "STRING" PARAM "STRING" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HEALED" PARENT "Root" MESSAGE "##1 ##2 ##3" PARAM "STRING" PARAM "STRING" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HEALED_CRITICAL" PARENT "Root" MESSAGE "##1 ##2 ##3" PARAM "STRING" PARAM "STRING" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HEALED_FAIL" PARENT "Root" MESSAGE "##1 ##2 ##3" PARAM "STRING" PARAM "STRING" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HIT_BASIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HIT_CRITICAL_BASIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_MISS_BASIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HEALED_BASIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HEALED_CRITICAL_BASIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_HEALED_FAIL_BASIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_POISON_IMMUNE" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_MIND_CONTROLL_FAIL" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_MIND_CONTROLL_FAIL_INORGANIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_MIND_CONTROLL_FAIL_ORGANIC" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_NOT_PLANABLE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_CANT_STAND_THERE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_CANNOT_CHANGE_STANCE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_CANT_MOVE_THERE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_OUT_OF_RANGE" PARENT "Root" MESSAGE "##1 ##2" PARAM "STRING" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_OUT_OF_RANGE_ALONE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_NO_AMMO" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_NOT_PLANABLE_CAPTURED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_CANT_DO_THAT" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_NONSENSE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ATTACK_NO_CHANCE" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ATTACK_NOT_ENOUGH_ROUNDS" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_PARALYZED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_CONFUSED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_CONTROLLED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ATTACK_NO_TOOL" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
END_OF_LOG_EVENT_TYPES
)";

}  // namespace

void Battle::SetUp()
{
    // Copies the characters without the terminating zero, which would otherwise end up as a byte
    // of the file.
    files.files[TactGame::kEventTypesFile].assign(kBattleTypes,
                                                  kBattleTypes + std::char_traits<char>::length(kBattleTypes));
    previousFiles = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&files);
    // Taken before DEFAULT_GAME_SPEED is set below, so the copy holds the values from before this
    // test and not the fixture's own tuning.
    for (int i = 0; i < db::kNamedConstants; ++i) previousConstants[i] = *db::kNamedConstantGlobals[i].global;
    DEFAULT_GAME_SPEED = kTicksPerSecond;
    data = NewBattleDatabase();
    // Ids run from 0 in list order, and SetSpeechVariants relies on this when it uses a kind as a
    // list index.
    for (int32_t kind = 0; kind < UnitMng::kSpeechKinds; ++kind) {
        SubSituation& situation = data->situation.list.emplace_back();
        situation.id = kind;
        situation.name = ("Say" + std::to_string(kind)).c_str();
        situation.soundalternatives = 1;
    }
    data->subrace.list[unittest::kMan].ListOfArmour[0].sounddir = kVoiceFolder;
    BuildVoices();
    items = std::make_unique<CItemManager>();
    NewBattle();
}

// Only the game is replaced. Records, inventories, items, the database and the clock carry over,
// so speech variants or armour sounds set earlier in a test still hold in the new battle.
void Battle::NewBattle()
{
    // Destroys the old battle before the new one is constructed; assigning alone would build the
    // second while the first still existed.
    game.reset();
    game = std::make_unique<TactGame>();
    game->mission = &mission;
    game->UnSuspend();    // a new battle without a map: its managers made at time 0
    game->StartScript();  // the squads a map's battle starts with
    maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
    // Has to follow BuildFlat, since the pass words are those of the grid's cells.
    game->GetShapeMng()->ComputePassWords();
    game->GetUnitMng()->SetClock(&clock);
}

void Battle::TearDown()
{
    // Units point into records and planners into inventories, so the game goes before both. Items
    // were created from templates in the shared data, so they go before DestroySharedData.
    game.reset();
    records.clear();
    inventories.clear();
    items.reset();
    DestroySharedData();
    for (int i = 0; i < db::kNamedConstants; ++i) *db::kNamedConstantGlobals[i].global = previousConstants[i];
    // The global pointer must not keep pointing at `files`, a member that dies with the fixture.
    tvk::SetGlobalFileSystem(previousFiles);
}

// Naming a file in the map is enough to create it, empty. Situation "Say3" with two variants gives
// "voice/Say31.wav" and "voice/Say32.wav"; zero variants give none. Files from an earlier, higher
// count stay in the map.
void Battle::BuildVoices()
{
    for (const SubSituation& situation : data->situation.list)
        for (int variant = 1; variant <= situation.soundalternatives; ++variant)
            files.files[std::string(kVoiceFolder) + "/" + situation.name.CStr() + std::to_string(variant) + ".wav"];
    data->situationSounds.Build(data->character, data->situation, data->subrace, files);
}

void Battle::SetSpeechVariants(int32_t kind, int variants)
{
    data->situation.list[static_cast<size_t>(kind)].soundalternatives = variants;
    // The sound table was built from the old count, so it is built again.
    BuildVoices();
}

void Battle::AddArmourSound(int material)
{
    SubArmour& armour = data->subrace.list[unittest::kMan].ListOfArmour[0];
    SubArmourMaterialSound& entry = armour.ListOfMaterialSound.emplace_back();
    entry.materialIndex = material;
    entry.stepSound.SetFile("Sounds/step.wav");
    entry.bodyFallSound.SetFile("Sounds/bodyfall.wav");
}

// A failed ASSERT_TRUE leaves only this function; the calling test runs on with the failure
// recorded.
void Battle::GiveVoice(TactUnit& unit) { ASSERT_TRUE(unit.GetVYXUnit()->EquipArmour(unittest::kArmour)); }

TactUnit& Battle::AddUnit(int subRace, const std::string& name)
{
    // Each record is allocated on its own, so the pointer given to the unit stays valid when the
    // vector grows.
    records.push_back(unittest::MakeBareUnit(subRace));
    return *game->GetUnitMng()->CreateUnit(records.back().get(), name, -1);
}

TactSquad& Battle::PlayerSquad()
{
    SquadMng& squads = *game->GetSquadMng();
    if (TactSquad* player = squads.GetPlayerSquad()) return *player;
    CTactGameSide* side = game->GetTactGameSideMng()->GetSide(0);
    return squads.CreateSquad(side, true, "player");
}

TactUnit& Battle::AddPlayerUnit(int x, int y)
{
    TactUnit& unit = AddUnit();
    PlayerSquad().AddUnit(unit.id, -1);
    unit.Place(SFieldId{x, y, 0}, 0, false, false);
    // Comes after Place because the wait takes its field from the planner's current state.
    WaitEndlessly(unit);
    return unit;
}

void Battle::WaitEndlessly(TactUnit& unit)
{
    UnitPlan& plan = unit.planner->plan;
    plan.Clear();
    CAtomicPlan wait;
    const SFieldId field = unit.planner->current.field;
    wait.Init(kActionWait, 0, kTickNever, nullptr, SStance{}, SStance{}, field, field, 0, 0, false, true);
    plan.Append(std::move(wait));
    // The old index may refer to a step that Clear removed, for instance step 3 of a longer plan,
    // so it is moved to the one step left.
    unit.planner->current.planIndex = plan.GetLastIndex();
}

void Battle::Kill(TactUnit& unit) { unit.GetVYXUnit()->GetHealth().Kill(); }

void Battle::Stun(TactUnit& unit)
{
    CUnitHealth& health = unit.GetVYXUnit()->GetHealth();
    // One point above the maximum, so a unit with a maximum of 40 gets 41; the other two amounts
    // stay zero.
    health.AddDamage(0, 0, health.GetMaximum() + 1);
}

CItem& Battle::ArmWithRifle(TactUnit& unit)
{
    Inventory& inventory = *inventories.emplace_back(std::make_unique<Inventory>());
    inventory.AddSlotByName("DoubleHand");
    // The slot must exist before this call, and GetDoubleHandSlot is used only after it.
    inventory.ResolveHandSlots();
    CItem* rifle = items->CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
    int displaced = -1;
    inventory.GetDoubleHandSlot()->PutItem(rifle->id, 0, 0, displaced);
    // Only the planner's current state gets the inventory; the planned state is not touched here.
    unit.planner->current.SetLiveObjects(&inventory, nullptr, nullptr);
    return *rifle;
}

void Battle::LoadFull(CItem& weapon, int clip)
{
    CItem* magazine = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(clip)]);
    magazine->ammo.Refill();
    int previous = -1;
    weapon.weapon.LoadAmmo(magazine->id, previous);
    // The modes are rebuilt once the magazine is in, and only then is mode 0 chosen from them.
    weapon.weapon.RebuildModes();
    weapon.weapon.SetCurrentMode(0);
}

CItem& Battle::ArmLoaded(TactUnit& unit)
{
    CItem& rifle = ArmWithRifle(unit);
    LoadFull(rifle, itemtest::kRifleClip);
    return rifle;
}

void Battle::SetSeenBySquad(TactUnit& unit, int32_t squadId, bool seen)
{
    // Without this a recently created squad might have no entry yet, and the loop would pass over
    // it.
    game->GetVisibilityMng()->SyncSizes();
    std::vector<SSeenByGroup>& squads = unit.GetVisMng()->visibilityTables[kBattleSeeingTable].seenBySquads;
    // The position in the list is the squad id. With three squads, id 1 changes the second entry,
    // -1 changes all three and 5 changes nothing.
    for (size_t s = 0; s < squads.size(); ++s)
        if (squadId == -1 || static_cast<int32_t>(s) == squadId) squads[s].visible = seen;
}

void Battle::SetCachedViews(TactUnit& target, int32_t parts)
{
    // Writes each view and its points alike, so both levels agree. Only views already held are
    // changed; an empty list stays empty.
    for (SObserverView& view : target.GetParams()->observerViews) {
        view.visibleParts = parts;
        for (SPointView& point : view.pointViews) point.visibleParts = parts;
    }
}

// Sets both states, as changing one alone would leave the unit planned to face another way than it
// does. The direction is stored unchecked.
void Battle::Face(TactUnit& unit, int32_t direction)
{
    unit.planner->current.stance.dir = direction;
    unit.planner->planned.stance.dir = direction;
}

void Battle::LeavePlayerSquad(TactUnit& unit) { PlayerSquad().RemoveUnit(unit.id); }

void Battle::RunAt(int32_t speed, int32_t time)
{
    // The frame at `time` runs first, still at the old speed, so the new speed counts from there.
    game->FrameUpdate(time);
    game->SetSpeed(speed);
}

std::vector<std::string> Battle::LoggedTypes() const
{
    std::vector<std::string> types;
    // An event without a type yields "?" instead of being skipped, so positions in the result
    // match those in the log.
    for (const std::unique_ptr<LogEvent>& event : game->logger.GetEvents())
        types.push_back(event->type ? event->type->GetName().CStr() : "?");
    return types;
}

}  // namespace battletest
