// The save records of the units: the unit manager with its units, each
// unit's parts and who sees it, saved from one test battle and loaded into
// a new one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/KeptUnitsBattle.h"
#include "TactGameLib/tests/units/RecordText.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {
namespace {

using recordtest::Lines;
using recordtest::Loaded;
using recordtest::Saved;

class UnitRecords : public KeptUnitsBattle {
protected:
    static constexpr uint32_t kNow = static_cast<uint32_t>(kClockStart);

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    int32_t TypeIndex(const char* name) const { return GetVisibilityTypeList()->FindIndex(name); }
};

// ---- who sees a unit ----------------------------------------------------------------------

TEST_F(UnitRecords, SeenTablesSaveTheirTypeByName)
{
    struct SCase {
        const char* what;
        const char* entry;  // the type's entry as saved
        int32_t index;      // after loading
    };
    const SCase cases[] = {
        {"no type", "visibilityTypeStringId STR \"\"", -1},
        {"a known type", "visibilityTypeStringId STR \"Hearing\"", TypeIndex("Hearing")},
        {"an unknown type", "visibilityTypeStringId STR \"Smell\"", -1},
        {"no entry", "", -1},
    };
    for (const SCase& c : cases) {
        SVisibilityTypeSeenTable table;
        table.visibilityTypeIndex = TypeIndex("Seeing");
        const std::string text =
            std::string("SVisibilityTypeSeenTable RECORD ") + c.entry + " END_OF_SVisibilityTypeSeenTable";
        ASSERT_EQ(Loaded(table, text), 0) << c.what;
        EXPECT_EQ(table.visibilityTypeIndex, c.index) << c.what;
    }
    SVisibilityTypeSeenTable none;
    EXPECT_TRUE(Has(Lines(Saved(none)), "\nvisibilityTypeStringId STR \"\"\n"));
    SVisibilityTypeSeenTable seeing;
    seeing.visibilityTypeIndex = TypeIndex("Seeing");
    EXPECT_TRUE(Has(Lines(Saved(seeing)), "\nvisibilityTypeStringId STR \"Seeing\"\n"));
}

TEST_F(UnitRecords, SeenEntriesReplaceTheTablesEntriesAndKeepTheirDefaults)
{
    SVisibilityTypeSeenTable three;
    three.seenByUnits.resize(3);
    three.seenByUnits[2].visible = true;
    three.seenByUnits[2].fromTick = 40;
    const std::string text = Saved(three);
    SVisibilityTypeSeenTable ten;
    ten.seenByUnits.resize(10);
    ASSERT_EQ(Loaded(ten, text), 0);
    ASSERT_EQ(ten.seenByUnits.size(), 3u);
    EXPECT_TRUE(ten.seenByUnits[2].visible);
    EXPECT_EQ(ten.seenByUnits[2].fromTick, 40u);

    // Entries saved without "lastSeen.i".
    SVisibilityTypeSeenTable sparse;
    ASSERT_EQ(Loaded(sparse,
                     "SVisibilityTypeSeenTable RECORD "
                     "seenByUnits ARRAY 1 SSeenByUnit RECORD visible BOOL TRUE END_OF_SSeenByUnit "
                     "END_OF_seenByUnits "
                     "seenBySquads ARRAY 1 SSeenByGroup RECORD byUnit INT 2 END_OF_SSeenByGroup "
                     "END_OF_seenBySquads END_OF_SVisibilityTypeSeenTable"),
              0);
    ASSERT_EQ(sparse.seenByUnits.size(), 1u);
    ASSERT_EQ(sparse.seenBySquads.size(), 1u);
    EXPECT_EQ(sparse.seenByUnits[0].lastSeen, kTickNever);
    EXPECT_EQ(sparse.seenBySquads[0].lastSeen, 0u);
    EXPECT_EQ(sparse.seenBySquads[0].byUnit, 2);
}

TEST_F(UnitRecords, ALoadedBattleKeepsItsShiningAndSpreadsTheUpdatePhases)
{
    struct SCase {
        int units;
        std::vector<int32_t> phases;
    };
    const SCase cases[] = {{4, {0, 15, 30, 45}}, {7, {0, 8, 17, 25, 34, 42, 51}}};
    for (const SCase& c : cases) {
        NewBattle();
        for (int i = 0; i < c.units; ++i) {
            TactUnit& unit = AddKeptUnit("unit" + std::to_string(i));
            UnitVisibilityMng& visibility = *unit.GetVisMng();
            visibility.updateTick = 3;
            // More shining entries than tables, none at its default.
            visibility.visibilityData.assign(visibility.visibilityTables.size() + 2, VisibilityData{});
            for (VisibilityData& data : visibility.visibilityData) {
                data.shiningCoef = 2.0f;
                data.gunShining = 0.5f;
                data.gunShiningStartTick = 7;
                data.gunShiningEndTick = 9;
            }
        }
        const std::string text = SaveAndLoadUnits();
        EXPECT_TRUE(Has(text, "gunShiningStartTick INT 7")) << "saved as they stand";
        game->GetVisibilityMng()->SyncSizes();
        std::vector<int32_t> phases;
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) {
            const UnitVisibilityMng& visibility = *unit->GetVisMng();
            phases.push_back(visibility.updateTick);
            ASSERT_EQ(visibility.visibilityData.size(), visibility.visibilityTables.size());
            // The entries beyond the tables are dropped; the shining a
            // unit showed when it was saved lasts on after the load.
            for (const VisibilityData& data : visibility.visibilityData) {
                EXPECT_FLOAT_EQ(data.shiningCoef, 2.0f);
                EXPECT_FLOAT_EQ(data.gunShining, 0.5f);
                EXPECT_EQ(data.gunShiningStartTick, 7u);
                EXPECT_EQ(data.gunShiningEndTick, 9u);
            }
        }
        EXPECT_EQ(phases, c.phases) << c.units << " units";
    }
}

// ---- units --------------------------------------------------------------------------------

TEST_F(UnitRecords, TheUnitManagerReadsBackWhatItWrote)
{
    TactUnit& first = AddKeptUnit("first");
    PlayerSquad().AddUnit(first.id, -1);
    first.Place(SFieldId{1, 1, 0}, 2, false, false);
    WaitEndlessly(first);
    TactUnit& second = AddKeptUnit("second");
    PlayerSquad().AddUnit(second.id, -1);
    second.Place(SFieldId{3, 2, 0}, 4, false, false);
    WaitEndlessly(second);
    UnitTask task;
    task.action = kActionChangeMode;
    task.target.centerFieldId = {3, 2, 0};
    task.equipTransaction.length = 3;
    second.planner->taskList.Add(task);
    AddKeptUnit("unplaced");
    // Times and shining entries as a load leaves them, so that a second
    // save is alike.
    for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) {
        unit->commanderTime = kNow - 2u + static_cast<uint32_t>(unit->id);
        unit->GetVisMng()->RebuildVisibilityData();
    }
    game->GetUnitMng()->selectedEnemyId = 2;

    const std::string text = SaveAndLoadUnits();
    const UnitMng& units = *game->GetUnitMng();
    ASSERT_EQ(units.GetUnitCount(), 3);
    EXPECT_EQ(units.selectedEnemyId, 2);
    EXPECT_EQ(units.FindUnit("second"), units.GetUnit(1));
    EXPECT_TRUE(units.GetUnit(1)->placed);
    EXPECT_EQ(units.GetUnit(1)->GetFieldId(), (SFieldId{3, 2, 0}));
    ASSERT_EQ(units.GetUnit(1)->planner->taskList.Count(), 1);
    EXPECT_EQ(units.GetUnit(1)->planner->taskList.taskList[0].equipTransaction.length, 3);
    EXPECT_FALSE(units.GetUnit(2)->placed);
    EXPECT_EQ(Saved(*game->GetUnitMng(), "UnitMng"), text);

    // An unplaced unit writes no body block: its statistics and the views
    // the others had of it (none) end the record.
    const std::string lines = Lines(text);
    EXPECT_TRUE(Has(lines,
                    "END_OF_TactUnitStats\nobserverViews ARRAY 0\nEND_OF_observerViews\nEND_OF_TactUnit\n"
                    "END_OF_units\n"))
        << lines;
}

// A walker and a turner of the player's squad with their orders, the battle
// advanced by `ticks`.
class GoingOn : public UnitRecords {
protected:
    void Start()
    {
        for (const SFieldId& field : {SFieldId{1, 1, 0}, SFieldId{6, 1, 0}}) {
            TactUnit& unit = AddKeptUnit("unit");
            PlayerSquad().AddUnit(unit.id, -1);
            unit.Place(field, 2, false, false);
            WaitEndlessly(unit);
        }
        Target goal;
        goal.centerFieldId = {6, 6, 0};
        EXPECT_EQ(game->GetUnitMng()->PlanMove(0, goal, 0), UnitMng::kPlanOk);
        EXPECT_EQ(game->GetUnitMng()->PlanTurn(1, 5), UnitMng::kPlanOk);
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            game->GetUnitMng()->Update();
            ++game->gameTick;
        }
    }
    // Where each unit stands and faces, and its plan.
    std::string State() const
    {
        std::string state;
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) {
            const SFieldId field = unit->GetFieldId();
            state += std::to_string(field.x) + "," + std::to_string(field.y) + " facing " +
                     std::to_string(unit->GetDirection()) + " step " +
                     std::to_string(unit->planner->current.planIndex) + ":";
            for (const CAtomicPlan& step : unit->planner->plan.atomicPlans) state += " " + std::to_string(step.action);
            state += "\n";
        }
        return state;
    }
};

TEST_F(GoingOn, ALoadedBattleGoesOnAsIfNeverSaved)
{
    constexpr int kBefore = 12;
    constexpr int kAfter = 200;
    Start();
    Run(kBefore + kAfter);
    const std::string never = State();

    NewBattle();
    Start();
    Run(kBefore);
    const std::string halfway = State();
    const std::string text = Saved(*game->GetUnitMng(), "UnitMng");
    NewBattle();
    // What the battle's other records restore: the clock and the squad.
    game->gameTick = kBefore;
    TactSquad& squad = PlayerSquad();
    ASSERT_EQ(Loaded(*game->GetUnitMng(), text, "UnitMng"), 0);
    for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) squad.AddUnit(unit->id, unit->slot);
    game->GetUnitMng()->PostLoad(&barracks);
    game->GetUnitMng()->ReplanUnits();
    EXPECT_EQ(State(), halfway);
    Run(kAfter);
    EXPECT_EQ(State(), never);
    EXPECT_NE(State(), halfway) << "the battle went on";
}

TEST_F(UnitRecords, ALoadedUnitPlansOnTheLiveInventoryStoreAndGround)
{
    // A unit made in the battle and the same unit after a load carry their
    // reloads, pick-ups and drops out on the same live objects.
    TactUnit& made = AddKeptUnit("made");
    PlayerSquad().AddUnit(made.id, -1);
    made.Place(SFieldId{1, 1, 0}, 2, false, false);
    WaitEndlessly(made);
    const Ground* ground = made.planner->current.GetGround();
    const Inventory* store = made.planner->current.GetStore();
    ASSERT_EQ(ground, &game->GetGroundMng()->GetGround());
    SaveAndLoadUnits();
    const TactUnit& loaded = *game->GetUnitMng()->GetUnit(0);
    EXPECT_EQ(loaded.planner->current.GetInventory(), loaded.GetVYXUnit()->GetActiveInventory());
    EXPECT_EQ(loaded.planner->current.GetGround(), &game->GetGroundMng()->GetGround()) << "the ground";
    EXPECT_EQ(loaded.planner->current.GetStore(), store) << "the squad's store";
    EXPECT_FALSE(loaded.planner->current.OwnsItsObjects());
}

TEST_F(UnitRecords, SelectionTimesAreRebasedOntoTheClockInTheirOrder)
{
    struct SCase {
        std::vector<uint32_t> saved;
        std::vector<uint32_t> loaded;
    };
    const SCase cases[] = {
        {{500, 200, 300}, {kNow, kNow - 2, kNow - 1}},
        {{100, 100, 50}, {kNow, kNow, kNow - 1}},  // units selected in one frame stay tied
        // never selected, or petrified since: still tied with a unit
        // that falls after the load
        {{0, 7, 0, 7}, {0, kNow, 0, kNow}},
        {{0, 0, 300, 200}, {0, 0, kNow, kNow - 1}},
    };
    for (const SCase& c : cases) {
        NewBattle();
        for (const uint32_t time : c.saved) AddKeptUnit("unit").commanderTime = time;
        SaveAndLoadUnits();
        std::vector<uint32_t> times;
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
            times.push_back(unit->commanderTime);
        EXPECT_EQ(times, c.loaded);
    }
}

// Units selected in one frame share their time; the selection's main unit
// (the leader of a formation, the one whose hand item decides what a right
// click does) is the first of them, before the load and after it.
TEST_F(UnitRecords, ASelectionLedByOneOfUnitsSelectedTogetherKeepsItsLeaderThroughALoad)
{
    const auto mainUnit = [] {
        // The selection is saved with the battle as its unit ids.
        CSelection& selection = *TactGame::GetSelection();
        for (const int32_t id : {0, 1, 2, 3}) selection.AddUnit(id);
        const TactUnit* main = selection.GetMainUnit();
        return main ? main->id : -1;
    };
    for (const uint32_t time : {50u, 19400u, 19400u, 19400u}) AddKeptUnit("unit").commanderTime = time;
    EXPECT_EQ(mainUnit(), 1);
    SaveAndLoadUnits();
    EXPECT_EQ(mainUnit(), 1) << "the main unit of the selection after the load";
}

TEST_F(UnitRecords, EmptyEntriesAndMissingBodiesLoad)
{
    AddKeptUnit("placed").Place(SFieldId{2, 2, 0}, 0, false, false);
    AddKeptUnit("after");
    std::string text = Saved(*game->GetUnitMng(), "UnitMng");
    // An empty entry between the two units.
    const size_t second = text.find("PTR 1", text.find("END_OF_TactUnit\r"));
    text.insert(second, "PTR 0\r\n");
    text.replace(text.find("units PARRAY 2"), 14, "units PARRAY 3");
    NewBattle();
    ASSERT_EQ(Loaded(*game->GetUnitMng(), text, "UnitMng"), 0);
    const UnitMng& units = *game->GetUnitMng();
    ASSERT_EQ(units.GetUnitCount(), 3);
    EXPECT_TRUE(units.GetUnit(0)->placed) << "a placed unit without a body block";
    EXPECT_FALSE(units.GetUnit(1)->placed);
    EXPECT_EQ(units.GetUnit(1)->GetVYXUnit(), nullptr) << "the empty entry holds a unit without a record";
    EXPECT_EQ(units.GetUnit(1)->id, 1);
    EXPECT_EQ(units.GetUnit(2)->stringId, "after");

    // The array failing after its empty entry ends the record before the
    // rebuild; the battle's later steps still find a unit in every entry.
    text.replace(second + std::strlen("PTR 0\r\n"), 3, "BAD");
    NewBattle();
    ASSERT_EQ(Loaded(*game->GetUnitMng(), text, "UnitMng"), -6);
    game->GetUnitMng()->PostLoad(&barracks);
    game->GetUnitMng()->ReplanUnits();
    ASSERT_EQ(game->GetUnitMng()->GetUnitCount(), 2);
    EXPECT_NE(game->GetUnitMng()->GetUnit(1), nullptr);
    EXPECT_EQ(game->GetUnitMng()->GetUnit(1)->id, 1);
}

TEST_F(UnitRecords, AUnitWithoutAPlannerIsRefusedAndOneWithoutVisibilityKeepsItsOwn)
{
    TactUnit& unit = AddKeptUnit("lonely");
    std::string text = Saved(unit);
    const size_t planner = text.find("PTR 1", text.find("PTR", text.find("END_OF_SMindControllInfo")) + 1);
    const size_t end = text.find("END_OF_TactUnitPlanner") + std::string("END_OF_TactUnitPlanner\r\n").size();
    text.replace(planner, end - planner, "PTR 0\r\n");
    TactUnit loaded;
    EXPECT_EQ(Loaded(loaded, text), -2);
    EXPECT_NE(loaded.planner, nullptr);

    std::string noVisibility = Saved(unit);
    const size_t visibility = noVisibility.find("PTR 1", noVisibility.find("END_OF_CUnitFallMng"));
    const size_t last =
        noVisibility.find("END_OF_UnitVisibilityMng") + std::string("END_OF_UnitVisibilityMng\r\n").size();
    noVisibility.replace(visibility, last - visibility, "PTR 0\r\n");
    TactUnit kept;
    EXPECT_EQ(Loaded(kept, noVisibility), 0);
    EXPECT_NE(kept.GetVisMng(), nullptr) << "the unit keeps its own";
}

// A save never writes these parts empty; one that says "PTR 0" for them
// (damaged or made by hand) leaves the unit its own, which the battle
// reaches without a test, and the record still loads whole.
TEST_F(UnitRecords, APartSavedEmptyLeavesTheUnitItsOwn)
{
    TactUnit& unit = AddKeptUnit("whole");
    const struct {
        const char* tag;
        bool (*has)(const TactUnit&);
    } parts[] = {
        {"CUnitFallMng", [](const TactUnit& u) { return u.GetFallMng() != nullptr; }},
        {"UnitVisibilityMng", [](const TactUnit& u) { return u.GetVisMng() != nullptr; }},
        {"SquadAI", [](const TactUnit& u) { return u.GetAI() != nullptr; }},
        {"TactUnitStats", [](const TactUnit& u) { return u.GetStats() != nullptr; }},
    };
    for (const auto& part : parts) {
        std::string text = Saved(unit);
        const size_t head = text.find(std::string(" ") + part.tag + " RECORD");
        ASSERT_NE(head, std::string::npos) << part.tag;
        const size_t pointer = text.rfind("PTR 1", head);
        // The record's end line at the indentation of its head line.
        const size_t lineStart = text.rfind('\n', head) + 1;
        const std::string indent = text.substr(lineStart, text.find_first_not_of(' ', lineStart) - lineStart);
        const size_t close = text.find("\n" + indent + "END_OF_" + part.tag, head);
        ASSERT_NE(close, std::string::npos) << part.tag;
        const size_t end = text.find('\n', close + 1) + 1;
        ASSERT_LT(pointer, head) << part.tag;
        text.replace(pointer, end - pointer, "PTR 0\r\n");
        TactUnit loaded;
        EXPECT_EQ(Loaded(loaded, text), 0) << part.tag;
        EXPECT_TRUE(part.has(loaded)) << part.tag;
        EXPECT_EQ(loaded.stringId, "whole") << part.tag;
    }
}

}  // namespace
}  // namespace battletest
