// The geosphere window's panels that follow the globe selection, on the
// seeded game: the territory panel's records and actions, the mission
// panel's faction, reach and sending, the vehicle panel's plan and status,
// the base, global information and solar activity panels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/tests/gui/GeospherePanelFixture.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

using geo_test::GeospherePanelTest;

// Puts a territory, mission or vehicle of the seeded game into a chosen state, selects it, runs
// frames so that the geosphere window's panels refresh, and reads their controls. The window, game
// and harness come from GeospherePanelTest; the fixtures for the territory, mission and vehicle
// panels add shorthand for their own panel. A change to the game must come before Frames, and the
// controls are read after it. Where a message box is expected, its answer key is queued before the
// step that opens it, and an empty queue afterwards proves that the box appeared. The helper below
// marks all five resources as found, so that no mine is missing from a territory's records for
// want of discovery.
void MakeEveryResourceFound(CStratGame& game)
{
    CResourceList& list = game.GetResourceList();
    // The loop runs over addresses, so SetAvailability changes the game's own resources and not
    // copies of them.
    for (CResource* resource : {&list.fuel, &list.metal, &list.rare, &list.crystal, &list.chemical})
        resource->SetAvailability(true);
}

// ---- Territory panel ----

class TerritoryPanelTest : public GeospherePanelTest {
protected:
    // The panel is asked anew on each call, so the record shows the state of the last refresh, not
    // that of an earlier one.
    const CTerritoryPanel::SAction& Record(int i) { return window->GetTerritoryPanel().GetAction(i); }
    // The slot types of the records in use.
    std::vector<int> Types()
    {
        // Records holding kNone are skipped. An index into the result is also a record index only
        // as long as the used records come before the unused ones, and the tests that pass such an
        // index back to Record rely on this.
        std::vector<int> types;
        for (int i = 0; i < CTerritoryPanel::kActions; ++i)
            if (Record(i).slotType != CTerritoryPanel::kNone) types.push_back(Record(i).slotType);
        return types;
    }
    // The changed flag is raised after the selection and before the frames. Tests write owner,
    // slots and flooding straight into the territory, so they must finish that before calling
    // this; a later change needs frames of its own to reach the controls.
    void Show(int territory)
    {
        SelectTerritory(territory);
        game->GetTerritoryList().At(unsigned(territory)).changed = true;
        Frames();
    }
    // Every mine position the territory lacks gets its slot.
    void AddEveryMine(CTerritory& territory)
    {
        // The slots are indexed by position, so the vector must reach tsMilitary before positions
        // are written. It is only ever grown: a longer vector keeps its size and its stations.
        if (territory.slots.size() <= size_t(tsMilitary)) territory.slots.resize(size_t(tsMilitary) + 1);
        // Relies on the mine positions from tsFuel to tsCrystal being consecutive. Taken positions
        // are left alone, so a station that is already there keeps its state.
        for (int position = tsFuel; position <= tsCrystal; ++position)
            if (!territory.slots[size_t(position)])
                territory.slots[size_t(position)] = CreateTerritorySlot(&territory, position);
    }
};

TEST_F(TerritoryPanelTest, AFreeTerritoryBesideThePlayersOffersTheGeoSonde)
{
    MakeEveryResourceFound(*game);
    const int free = PrepareFreeNeighbour();
    // A negative index means that no neighbour was found. It must stop the test here, since the
    // cast to unsigned in Show would turn it into a huge index.
    ASSERT_GE(free, 0);
    Show(free);
    ASSERT_FALSE(window->GetTerritoryPanel().GetTool()->IsMinimized());
    EXPECT_EQ(Shown("LabelTerritoryName"), wndtest::ShownText(game->GetTerritoryList().At(unsigned(free)).GetName()));
    const std::vector<int> types = Types();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types[0], tstGeoSonde);
    EXPECT_FALSE(Record(0).button->IsHidden());
    EXPECT_FALSE(Record(0).button->IsDisabled());
    EXPECT_EQ(wndtest::ShownText(Record(0).button), "Send a geo-sonde");
    // Record 0 holds the sonde, so the mines start at 1. On a free territory a mine is announced
    // by its label alone: the button stays hidden until the player owns the land.
    for (size_t i = 1; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(types[i], tstFuel) << "only the discovered mines";
        EXPECT_LE(types[i], tstCrystal);
        EXPECT_TRUE(Record(int(i)).button->IsHidden()) << "building needs the player's ownership";
        EXPECT_FALSE(Record(int(i)).label->IsHidden());
    }
    // The records past the used ones must not keep a button from an earlier territory. With three
    // types found and five records, records 3 and 4 are checked.
    for (int i = int(types.size()); i < CTerritoryPanel::kActions; ++i) EXPECT_TRUE(Record(i).button->IsHidden());
}

TEST_F(TerritoryPanelTest, TheRecordsFollowTheTerritory)
{
    // Each case prepares the territory before it is shown and checks the records afterwards. An
    // ASSERT inside one of these lambdas leaves only that lambda, so the case still goes on to
    // Show and its check.
    const struct {
        const char* what;
        std::function<void(CTerritory&)> setUp;
        std::function<void()> check;
    } cases[] = {
        {"flooded", [](CTerritory& territory) { territory.SetFlooded(true); },
         [&] {
             EXPECT_EQ(Shown("LabelTerritoryType"), "Flooded");
             // Only the sonde is ruled out by flooding here; what other records a flooded
             // territory keeps is left open.
             for (const int type : Types()) EXPECT_NE(type, tstGeoSonde);
         }},
        {"built excavations",
         [](CTerritory& territory) {
             territory.SetOwner(gsHuman, false);
             ASSERT_GT(territory.Size(), unsigned(tsExcavations));
             ASSERT_NE(territory.At(tsExcavations), nullptr) << "the territory has excavations";
             // The state is set directly, with no construction time to wait for. A finished
             // station keeps its record and label but loses its button, as there is nothing left
             // to order.
             territory.At(tsExcavations)->AsBuildable()->SetState(tsbsBuilt);
         },
         [&] {
             ASSERT_FALSE(Types().empty());
             EXPECT_EQ(Types()[0], tstExcavations);
             EXPECT_TRUE(Record(0).button->IsHidden());
             EXPECT_FALSE(Record(0).label->IsHidden());
         }},
        {"eight candidates",
         [&](CTerritory& territory) {
             territory.SetOwner(gsHuman, false);
             AddEveryMine(territory);
         },
         [&] {
             // There are more candidates than records, so the order decides who is shown:
             // excavations first, then the mines by position. The list is full at crystal, and
             // whatever follows gets no record.
             EXPECT_EQ(Types(), (std::vector<int>{tstExcavations, tstFuel, tstMetal, tstRare, tstCrystal}));
             for (int i = 0; i < CTerritoryPanel::kActions; ++i) EXPECT_FALSE(Record(i).button->IsHidden()) << i;
         }},
        {"planned excavations",
         [&](CTerritory& territory) {
             territory.SetOwner(gsHuman, false);
             // An order that is only planned differs from a built station: the button stays
             // visible but is disabled, so the same excavations cannot be ordered twice.
             game->GetVehicleList().scientist.AddExcavationsTask(int(territory.GetOffs()));
         },
         [&] {
             ASSERT_FALSE(Types().empty());
             EXPECT_EQ(Types()[0], tstExcavations);
             EXPECT_TRUE(Record(0).button->IsDisabled());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Owner, flooding, slots and planned tasks would carry over into the next case, so each
        // one gets a new game. The resources must then be marked as found again, because the new
        // game has its own list.
        EndGame();
        BuildGame();
        MakeEveryResourceFound(*game);
        const int t = PrepareFreeNeighbour();
        ASSERT_GE(t, 0);
        c.setUp(game->GetTerritoryList().At(unsigned(t)));
        Show(t);
        c.check();
    }
}

TEST_F(TerritoryPanelTest, TheFloodLevelChoosesTheTerrainPicture)
{
    const CTerritory& territory = game->GetTerritoryList().At(0);
    // The levels sit at the edges of the stages: 0.32 still gives picture 0 while 0.33 gives 1,
    // and 0.66 already belongs to stage 2.
    const struct {
        float level;
        char stage;
    } cases[] = {{0.32f, '0'}, {0.33f, '1'}, {0.66f, '2'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const char* file = GetTerrainPicture(territory, c.level);
        ASSERT_NE(file, nullptr);
        const std::string picture = file;
        // Guards the index below: size() is unsigned, so with a shorter name the subtraction would
        // wrap around.
        ASSERT_GE(picture.size(), 5u);
        // The stage digit stands just before a four-character ending. In a name such as "a1.tga",
        // of size 6, index 1 is the digit.
        EXPECT_EQ(picture[picture.size() - 5], c.stage) << picture;
    }
    for (const CTerritory& each : game->GetTerritoryList().GetList()) {
        for (unsigned slot = 0; slot < each.Size(); ++slot) {
            const CTerritorySlot* present = each.At(int(slot));
            // Positions may be empty and a slot may have no template; both are passed over, since
            // only a slot with a template must have a picture.
            if (present && present->GetSlotTemplate()) {
                EXPECT_NE(GetStationPicture(*present), nullptr) << each.GetStringId() << " " << slot;
            }
        }
    }
}

TEST_F(TerritoryPanelTest, TheStationKeyPlansEveryMine)
{
    MakeEveryResourceFound(*game);
    const int t = PrepareFreeNeighbour();
    ASSERT_GE(t, 0);
    CTerritory& territory = game->GetTerritoryList().At(unsigned(t));
    territory.SetOwner(gsHuman, false);
    AddEveryMine(territory);
    CVehicleTechnician& technicians = game->GetVehicleList().technician;
    technicians.SetVisibility(true);  // under way: its crew is aboard
    Show(t);
    // One press orders every mine the records show. Record 0 holds the excavations, which are no
    // task for the technicians, so five records give four tasks, in record order. The second
    // argument is true for the press and false for the release.
    window->GetTerritoryPanel().OnActionKey(178, true);
    std::vector<int> planned;
    // Tasks carry slot positions (ts...), whereas the records carry slot types (tst...), so the
    // two lists cannot be compared with each other directly.
    for (const STask& task : technicians.GetTasks()) planned.push_back(task.slot);
    EXPECT_EQ(planned, (std::vector<int>{tsFuel, tsMetal, tsRare, tsCrystal})) << "the mines among the five records";
    window->GetTerritoryPanel().OnActionKey(178, false);
    EXPECT_EQ(technicians.GetTasks().size(), 4u) << "a release plans nothing";
    Frames();
    // Starts at 1 because the excavations in record 0 were not planned by the key. The frames
    // before it are needed for the buttons to take up the new tasks.
    for (int i = 1; i < CTerritoryPanel::kActions; ++i) EXPECT_TRUE(Record(i).button->IsDisabled()) << i;
}

// A station ordered where a battle waits would be dropped unbuilt when the
// crawler's turn came: the panel refuses it at once and says why; once the
// battle is gone the same press plans it.
TEST_F(TerritoryPanelTest, AStationOrderedWhereABattleWaitsIsRefusedWithItsReason)
{
    MakeEveryResourceFound(*game);
    const int t = PrepareFreeNeighbour();
    ASSERT_GE(t, 0);
    CTerritory& territory = game->GetTerritoryList().At(unsigned(t));
    territory.SetOwner(gsHuman, false);
    AddEveryMine(territory);
    CVehicleTechnician& technicians = game->GetVehicleList().technician;
    technicians.SetVisibility(true);
    CMission battle;
    battle.type = 1;
    battle.SetTerritoryOffs(t);
    battle.SetPlacePurposeTypeIndex(0);
    CMissionList& missions = game->GetMissionList();
    // The battle goes in before Show and lies on the very territory that is shown, so the panel
    // meets it at the first press.
    missions.PushBackQuiet(battle);
    Show(t);
    // Finds the fuel record by its type instead of assuming its place. The loop ends at the first
    // visible button, and -1 is left when there is none.
    int offered = -1;
    for (int i = 0; i < CTerritoryPanel::kActions && offered < 0; ++i)
        if (Record(i).slotType == tstFuel && Record(i).button && !Record(i).button->IsHidden()) offered = i;
    ASSERT_GE(offered, 0) << "the fuel well's button";
    harness.AnswerWithKey(plat::VK_RETURN);
    window->GetTerritoryPanel().OnActionButton(offered);
    // The queued key is gone only if a box took it. Together with the empty task list this shows
    // that the order was refused aloud and not silently dropped.
    EXPECT_FALSE(harness.HasPendingAnswers()) << "the refusal's box";
    EXPECT_TRUE(technicians.GetTasks().empty());
    // The battle was pushed last, so it is the last entry whatever missions the seeded game
    // already holds. It is marked as won, not removed, which is enough for the same button to plan
    // the station.
    missions.At(missions.Size() - 1).state = msWin;
    window->GetTerritoryPanel().OnActionButton(offered);
    EXPECT_EQ(technicians.GetTasks().size(), 1u);
}

TEST_F(TerritoryPanelTest, AVehicleWithoutFreeCrewIsRefused)
{
    const char* text = nullptr;
    CVehicleList& vehicles = game->GetVehicleList();
    ASSERT_EQ(vehicles.scientist.AvailableCrew(), 0) << "the seeded base has no scientist in its bay";
    // A refusal comes back as the caption's key, with the key of the box's text written to the
    // second argument; a null result means that the crew allows the order.
    EXPECT_STREQ(CrewRefusal(vehicles.scientist, text), "ID_NO_SCIENTIST_CAPTION");
    EXPECT_STREQ(text, "ID_NO_SCIENTIST_IN_VEHICLE");
    // Nobody is added to the bay: making the vehicle visible, that is under way, is what lifts the
    // refusal.
    vehicles.scientist.SetVisibility(true);
    EXPECT_EQ(CrewRefusal(vehicles.scientist, text), nullptr) << "under way with its crew";
}

// ---- Mission panel ----

class MissionPanelTest : public GeospherePanelTest {
protected:
    // A mission on territory `t` of objective kind `kind`, its place purpose
    // the first of the table; its index.
    int AddMission(int t, int kind)
    {
        CMission mission;
        mission.type = kind;
        mission.SetTerritoryOffs(t);
        // Gives the mission a place purpose to look up. Tests read its factionIndex or change it,
        // so it must not be missing.
        mission.SetPlacePurposeTypeIndex(0);
        game->GetMissionList().PushBackQuiet(mission);
        return int(game->GetMissionList().Size()) - 1;
    }
};

TEST_F(MissionPanelTest, TheFactionFollowsTheObjectiveKind)
{
    const int t = PrepareFreeNeighbour();
    const int index = AddMission(t, 1);
    CMissionListItem& mission = game->GetMissionList().At(unsigned(index));
    // Attacker and defender are different sides, so a lookup that takes the wrong one of the two
    // cannot pass.
    mission.attacker = 4;
    mission.defender = 2;
    const SubPlacepurposestype* place = mission.GetPlacePurposeType();
    ASSERT_NE(place, nullptr);
    const CFactionList* factions = GetFactionList();
    // Kind 1 takes the attacker's faction, kind 0 the defender's, kinds 5 and 13 that of the
    // place. Kind 3 depends on the story type as well: 0 leads to side 7, 2 back to the place's
    // faction.
    const struct {
        int kind, storyType;
        const SubFaction* expected;
    } cases[] = {
        {1, 0, factions->FindBySide(4)},
        {0, 0, factions->FindBySide(2)},
        {5, 0, factions->GetItem(place->factionIndex)},
        {13, 0, factions->GetItem(place->factionIndex)},
        {3, 0, factions->FindBySide(7)},
        {3, 2, factions->GetItem(place->factionIndex)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        mission.type = c.kind;
        mission.storyType = c.storyType;
        // Starts with the opposite of the expected value, so the check proves that the function
        // writes the flag. The last case below starts from false for the same reason.
        bool finalNotOpened = true;
        EXPECT_EQ(GetMissionFaction(mission, finalNotOpened), c.expected);
        EXPECT_FALSE(finalNotOpened);
    }
    mission.type = 3;
    mission.storyType = 4;
    bool finalNotOpened = false;
    GetMissionFaction(mission, finalNotOpened);
    EXPECT_TRUE(finalNotOpened) << "the story has not opened the final terraformation";
}

TEST_F(MissionPanelTest, AnUnknownFactionIsSaidSo)
{
    const int index = AddMission(PrepareFreeNeighbour(), 5);
    // The row belongs to the place purpose table and not to the mission, so every mission with
    // this place purpose sees the change. The index -1 names no faction, which is the case the
    // panel has to put into words.
    const_cast<SubPlacepurposestype*>(game->GetMissionList().At(unsigned(index)).GetPlacePurposeType())->factionIndex =
        -1;
    SelectMission(index);
    Frames();
    EXPECT_EQ(Shown("LabelMissioninfo"), "UNKNOWN FACTION!");
    const_cast<SubPlacepurposestype*>(game->GetMissionList().At(unsigned(index)).GetPlacePurposeType())->factionIndex =
        0;
}

TEST_F(MissionPanelTest, TheDescriptionChangesOnceTheFuelAllowsTheTrip)
{
    const int index = AddMission(PrepareFreeNeighbour(), 1);
    CMissionListItem& mission = game->GetMissionList().At(unsigned(index));
    mission.SetTerritoryOffs(-1);  // no territory: out of reach whatever the fuel
    SelectMission(index);
    Frames();
    CMissionPanel& panel = window->GetMissionPanel();
    ASSERT_FALSE(panel.GetTool()->IsMinimized());
    EXPECT_TRUE(panel.IsOutOfReach());
    EXPECT_EQ(FirstRow(panel.GetList()), "The transport has not fuel enough to reach this place.");
    // The mission is not selected again: the open panel must notice the new territory by itself
    // during the next frames and replace its description.
    mission.SetTerritoryOffs(PrepareFreeNeighbour());
    Frames();
    EXPECT_FALSE(panel.IsOutOfReach()) << "a neighbour of the base is in reach";
    EXPECT_NE(FirstRow(panel.GetList()), "The transport has not fuel enough to reach this place.");
}

TEST_F(MissionPanelTest, AMissionLeavingItsFightableStateClosesThePanel)
{
    const int index = AddMission(PrepareFreeNeighbour(), 1);
    SelectMission(index);
    Frames();
    CMissionPanel& panel = window->GetMissionPanel();
    ASSERT_FALSE(panel.GetTool()->IsMinimized());
    EXPECT_TRUE(FindControl(panel.GetTool(), "bWin")->IsHidden()) << "the developers' buttons stay hidden";
    // The mission changes while its panel is open. The frames that follow must do two things:
    // slide the panel in and clear the globe selection, so that a finished mission does not stay
    // selected.
    game->GetMissionList().At(unsigned(index)).SetState(msWin);
    Frames();
    EXPECT_TRUE(panel.GetTool()->IsMinimized());
    EXPECT_EQ(game->GetGeoSelection().GetSelected().kind, CGeoSelection::kNothing);
}

// "ButtonSend" asks the transport to fly; an empty squad is not ready, so
// the transport answers with its box and queues nothing.
TEST_F(MissionPanelTest, SendAsksTheTransportWhichRefusesAnEmptySquad)
{
    const int index = AddMission(PrepareFreeNeighbour(), 1);
    SelectMission(index);
    Frames();
    CUnitSquadMng* squads = GSquads();
    ASSERT_NE(squads, nullptr);
    squads->CreateNewSquad(tvk::CMLString("Alpha"));
    // The new squad is the last one in the list. It is made active so that the transport judges an
    // empty squad, whichever one was active before.
    squads->SetActiveSquadIndex(squads->GetSize() - 1, true);
    ASSERT_EQ(squads->GetActiveSquad()->GetSize(), 0);
    CVehicleSoldier& transport = game->GetVehicleList().soldier;
    CGUIButton* send = GetButton(window->GetMissionPanel().GetTool(), "ButtonSend");
    ASSERT_FALSE(send->IsHidden());
    harness.AnswerWithKey(plat::VK_RETURN);
    // The notification goes straight to the window, with no simulated click. That is why the
    // button is first checked to be visible: a player could not press a hidden one.
    window->OnNotify(send->GetName(), 5, send);
    EXPECT_FALSE(harness.HasPendingAnswers()) << "the refusal box was shown";
    EXPECT_TRUE(transport.GetTasks().empty());
}

// ---- Vehicle panel ----

class VehiclePanelTest : public GeospherePanelTest {
protected:
    CVehicleTechnician& Technicians() { return game->GetVehicleList().technician; }
    // The technicians' plan: metal, fuel, military, chemicals, crystal on
    // territories 0 to 4 (slots need not exist for the panel).
    void PlanFive()
    {
        // Clears first, so each call ends with the same five steps whatever an earlier case left
        // behind.
        Technicians().ClearAll();
        // Step i lies on territory i, so a territory number also tells where its step stood at
        // first, and an order can be checked by territories alone.
        for (int i = 0; i < 5; ++i) Technicians().AddTask({4 + 2 * i, i, 2});
    }
    std::vector<int> Territories()
    {
        // Lists the plan as the vehicle holds it, not as the rows show it, so a move is checked in
        // the game's data.
        std::vector<int> order;
        for (const STask& task : Technicians().GetTasks()) order.push_back(task.territory);
        return order;
    }
    void Open()
    {
        SelectVehicle(vtTechnician);
        Frames();
    }
};

TEST_F(VehiclePanelTest, MovingARowFollowsTheDropTarget)
{
    const struct {
        int from, to;
        std::vector<int> order;
    } cases[] = {
        {2, 4, {0, 1, 3, 4, 2}},
        {4, 2, {0, 1, 4, 2, 3}},
        {3, 3, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        PlanFive();
        Open();
        CVehiclePanel& panel = window->GetVehiclePanel();
        ASSERT_EQ(panel.GetPlanList()->GetItemCount(), 5);
        // As the drop does: a row dropped after its place moves past the target.
        const int to = c.to > c.from ? c.to + 1 : c.to;
        // The target counts rows before the moved one is taken out. Moving 2 to 4 passes 5:
        // without row 2 the rest is 0, 1, 3, 4, and the step lands after 4. Moving 4 to 2 passes 2
        // unchanged and gives 0, 1, 4, 2, 3. Equal rows make no call, so the plan stays as it was.
        if (c.from != c.to) panel.MoveStep(c.from, to);
        EXPECT_EQ(Territories(), c.order);
    }
}

TEST_F(VehiclePanelTest, DeletingRowZeroCancelsTheTaskInHandOrDropsTheFirstStep)
{
    PlanFive();
    Open();
    CVehiclePanel& panel = window->GetVehiclePanel();
    // With no task in hand, row 0 is the first planned step, so deleting it shortens the plan from
    // five steps to four.
    panel.GetPlanList()->SelectItem(0, false);
    panel.OnDelete();
    EXPECT_EQ(Territories(), (std::vector<int>{1, 2, 3, 4})) << "no task in hand";
    Technicians().SetVisibility(true);
    // The order cannot be carried out there: the crawler takes it and
    // says, with its box, that it gives it up.
    harness.AnswerWithKey(plat::VK_RETURN);
    Technicians().TakeNextTask();
    ASSERT_NE(Technicians().GetCurrent(), nullptr);
    // Counted after TakeNextTask, which moves a step out of the plan into the hand. A count taken
    // earlier would be one too high for the last check.
    const size_t planned = Technicians().GetTasks().size();
    Frames();
    EXPECT_FALSE(harness.HasPendingAnswers()) << "the dropped order's box";
    // The frames before this let the list show the task in hand as row 0. Deleting that row must
    // now cancel the task and leave the planned steps alone.
    panel.GetPlanList()->SelectItem(0, false);
    panel.OnDelete();
    EXPECT_EQ(Technicians().GetCurrent(), nullptr) << "the task in hand is cancelled";
    EXPECT_EQ(Technicians().GetTasks().size(), planned) << "the plan stays";
}

TEST_F(VehiclePanelTest, TheStatusFollowsTheFirstStep)
{
    // The same step reads differently for each kind of vehicle: step 9 is work for the technicians
    // but idleness for the scientist. Step -1 stands for no step at all and gives the idle text.
    const struct {
        int kind, step;
        const char* key;
    } cases[] = {
        {vtTechnician, 9, "ID_VA_WORKING"}, {vtScientist, 9, "ID_VA_IDLE"}, {vtScientist, 3, "ID_VA_WORKING"},
        {vtSoldier, 18, "ID_VA_FLYING"},    {vtSoldier, 0, "ID_VA_FLYING"}, {vtTechnician, 1, "ID_VA_MOVING"},
        {vtTechnician, -1, "ID_VA_IDLE"},
    };
    for (const auto& c : cases) EXPECT_STREQ(VehicleStatusKey(c.kind, c.step), c.key) << c.kind << " " << c.step;
    // A null key means that the step has no row text for this vehicle, so a caller must check for
    // it before looking the text up.
    EXPECT_EQ(VehicleTaskKey(vtSoldier, 4), nullptr) << "the transport's rows show only missions";
    EXPECT_STREQ(VehicleTaskKey(vtSoldier, 16), "ID_VEHICLE_MISSION1");
}

TEST_F(VehiclePanelTest, AVehicleWithoutPlanShowsAnEmptyList)
{
    Technicians().ClearAll();
    Open();
    const CGUIListBox* list = window->GetVehiclePanel().GetPlanList();
    // Rows may remain in the list without a plan; they must then be hidden, so the check goes over
    // each item instead of expecting a count of zero.
    for (int i = 0; i < list->GetItemCount(); ++i) EXPECT_TRUE(list->GetItem(i)->IsHidden()) << i;
    EXPECT_EQ(Shown("LabelVehicleInfo"), "Idle");
}

// ---- Base, global information and solar panels ----

TEST_F(GeospherePanelTest, OneSelectionPanelIsOpenAtATime)
{
    const int t = PrepareFreeNeighbour();
    SelectBase();
    Frames();
    CGUIToolControl* base = window->GetBasePanel().GetTool();
    EXPECT_FALSE(base->IsMinimized());
    // No frames run between the two calls, so the panel sees only the result, the base selected as
    // before, and must stay open.
    SelectBase();  // selecting it again clears the selection
    SelectBase();
    Frames();
    EXPECT_FALSE(base->IsMinimized()) << "the base again changes nothing";
    // Selecting something of another kind has to close the open panel as well as open the new one,
    // so both are checked after each change.
    SelectTerritory(t);
    Frames();
    EXPECT_TRUE(base->IsMinimized());
    EXPECT_FALSE(window->GetTerritoryPanel().GetTool()->IsMinimized());
    SelectVehicle(vtScientist);
    Frames();
    EXPECT_TRUE(window->GetTerritoryPanel().GetTool()->IsMinimized());
    EXPECT_FALSE(window->GetVehiclePanel().GetTool()->IsMinimized());
}

TEST_F(GeospherePanelTest, TheGlobalPanelShowsFoundResourcesOnlyWhileOpen)
{
    CGlobalInfoPanel& global = window->GetGlobalPanel();
    CResourceList& resources = game->GetResourceList();
    resources.fuel.SetAvailability(false);
    resources.metal.SetAvailability(true);
    Frames();
    // The panel lowers this flag when it reads the list. A flag still raised after the frames
    // therefore proves that the closed panel did no work.
    EXPECT_TRUE(resources.changed) << "slid in: nothing read";
    global.GetTool()->Restore(true, true);
    Frames();
    EXPECT_FALSE(resources.changed);
    EXPECT_TRUE(global.GetContainer(0)->IsHidden()) << "fuel not found";
    EXPECT_FALSE(global.GetContainer(1)->IsHidden()) << "metal found";
    // The panel stays open here, so a resource found meanwhile has to appear without closing and
    // opening it again.
    resources.fuel.SetAvailability(true);
    Frames();
    EXPECT_FALSE(global.GetContainer(0)->IsHidden()) << "refreshed on the first changed frame";
}

TEST_F(GeospherePanelTest, TheSolarPanelTellsTheHostilityAndTheCycle)
{
    CHostility& hostility = game->GetHostility();
    const struct {
        bool low;
        const char* state;
    } cases[] = {{true, "Solar activity: low"}, {false, "Solar activity: high"}};
    for (const auto& c : cases) {
        // The fields are written directly, so the changed flag must be raised by hand for the
        // panel to read them; it lowers the flag again once it has. Day and night get different
        // numbers, so that swapped values would show in the text.
        hostility.low = c.low;
        hostility.dayHostility = 3;
        hostility.nightHostility = 5;
        hostility.changed = true;
        Frames();
        EXPECT_FALSE(hostility.changed);
        EXPECT_EQ(Shown("LabelSolarActivityState"), c.state);
        EXPECT_EQ(Shown("LabelEnviromentHostilityNumber"), "Hostility: day 3, night 5");
    }
}

}  // namespace
