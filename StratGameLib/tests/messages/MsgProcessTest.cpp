// What processing each kind of message logs and which advisor speech it
// asks for, under which options topic and with which go-to button.
#include <functional>

#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/tests/messages/MessagesFixture.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/units/VYXUnit.h"

namespace strat_test {
namespace {

constexpr int kSpeechSlot = 4;
// Marks a row that no Speech switch governs: its speech plays regardless or there is none. The
// value is no index into the switches, so the second pass must skip such rows.
constexpr int kForced = -1;

// Sets up one of each thing the messages refer to, mostly at index 0: a unit, a dead unit, a
// vehicle, a building, a technology and a station. The tests send messages that hit these records
// and others that miss them on purpose. Process sends one message through the list and sums up its
// effect as a line of text.
class MsgProcessTest : public MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        for (const char* name : kAdvisorItems) AddItem(name, kSpeechSlot, true, "speech.wav");
        media.lengths["speech.wav"] = 1500;
        GSharedData()->itemTemplate.list.emplace_back().name = "Rifle";
        SubFaction& faction = GSharedData()->faction.list.emplace_back();
        faction.side = gsVeskaran;
        // The veskarans are in contact with the player.
        std::vector<SubRelationshipstatus>& statuses = GSharedData()->relationshipstatus.list;
        statuses.emplace_back().name = "Peace";
        game->GetFractions()->veskaran.relationshipStatusIndex = static_cast<int>(statuses.size()) - 1;
        // Person 0, alive; person 0 among the dead as well.
        barracks->AddUnit(new CVYXUnit(0));
        game->GetStratBarracks().units.push_back(std::make_unique<CStratUnit>(0, 0));
        game->GetStratBarracks().deadUnits.push_back(std::make_unique<CStratUnit>(0, 0));
        // The soldiers' craft (row 0) waits at the base; a finished hut; a technology; a station at Dunmoor.
        GSharedData()->vehicle.list.emplace_back().name = "Crawler";
        SubBuilding& hut = GSharedData()->building.list.emplace_back();
        hut.name = "Hut";
        hut.size = 1;
        game->GetBase().GetPlat(0, 0).Build(hut, 0, 0, true);
        GSharedData()->technology.list.emplace_back().name = "Optics";
        // Comes after Optics is added, so that the research message for entry 0 has something to
        // find.
        game->GetResearchManager().NewGame();
        Station("Dunmoor", tsExcavations)->SetState(tsbsBuilt);
    }

    // What the processed message did: "play <item> <go-to>", "offer <item>"
    // or "silent", after the log lines, with "|log first" when the log
    // entry existed as the speech started.
    std::string Process(CMsg* msg)
    {
        // The logger's total count, because eventsAtLoad holds the same kind of number. If 3
        // events existed and the message logs before it speaks, the sound loads at 4, and 4 > 3
        // gives the mark; a speech that starts before its log entry loads at 3 and gets none.
        const size_t before = game->GetLogger().GetEvents().size();
        List().PushBack(msg);
        List().ProcessList();
        CMsgDialog& dialog = List().GetDialog(kSpeechSlot);
        std::string result;
        for (const std::string& line : TakeLog()) result += line + "; ";
        if (dialog.IsPlaying()) {
            result += "play " + std::string(dialog.GetItem().name.CStr()) + " " + std::to_string(dialog.GetButton());
            if (media.eventsAtLoad > before) result += " |log first";
        } else if (dialog.IsSelectActive()) {
            result += "offer " + dialog.GetDelayedPlay().meetingItemName;
        } else {
            result += "silent";
        }
        // Resets the slot and the game for the next message: the speech is ended, the marks are
        // cleared and a pause is lifted. Otherwise an offer or a playing item could show up in the
        // next result.
        EndItems();
        dialog.ClearChanges();
        game->UnPause();
        return result;
    }

    static constexpr const char* kAdvisorItems[] = {
        "AdvisorWaterSuspend",      "AdvisorWaterRenewal",       "AdvisorTerritoryExplored", "AdvisorTerritoryFlooded",
        "AdvisorTerritoryFraction", "AdvisorTerritoryLost",      "AdvisorTerritoryOccupied", "AdvisorTerritoryOpen",
        "AdvisorWardForced",        "AdvisorTeamMemberNew",      "AdvisorTeamMemberRemove",  "AdvisorHealFinished",
        "AdvisorLevelMilitary",     "AdvisorLevelScience",       "AdvisorLevelTechnical",    "AdvisorDiplomacyApproach",
        "AdvisorPossibleRequest",   "AdvisorProductionFinished", "AdvisorMissionAttackNew",  "AdvisorMissionDefendNew",
        "AdvisorMissionSpecialNew", "AdvisorMissionSpecialEnd",  "AdvisorStationFinished",   "AdvisorStationUpgraded",
        "AdvisorVehicleReturn",     "AdvisorBuildingFinished",   "AdvisorTechnologyFinished"};
};

// One message and the result Process should return for it. make builds a new message on each call,
// because the list is handed the pointer and rows with a topic run twice.
struct SRow {
    const char* name;
    std::function<CMsg*()> make;
    int topic;             // EStratEvent, or kForced
    const char* expected;  // with every Log switch set and every Speech switch clear
};

// Runs the table with the Speech switches clear, where a speech that has a topic is merely offered
// and a forced one plays. Then the topic's own switch is set for each row that has one, and the
// offer has to become a play, which shows that this switch is enough.
TEST_F(MsgProcessTest, EachKindLogsAndSpeaksUnderItsTopic)
{
    const int dunmoor = static_cast<int>(Territory("Dunmoor").GetOffs());
    const int landing = static_cast<int>(Territory("Landing").GetOffs());
    // In the expected text, the number after a played item is its go-to button, such as 5 for
    // gbEvent. Silent rows find no target or have a subtype that does not speak; water 2 with an
    // amount of 3 still logs. The -01::name of the station rows is what the format %03d::name
    // gives for -1.
    const SRow rows[] = {
        {"water 0", [] { return new CMsgWater(0, 7); }, kForced,
         "E_WATER_SUSPEND 7; play AdvisorWaterSuspend 0 |log first"},
        {"water 1", [] { return new CMsgWater(1, 0); }, kForced,
         "E_WATER_RENEWAL; play AdvisorWaterRenewal 0 |log first"},
        {"water 2", [] { return new CMsgWater(2, 3); }, kForced, "E_WATER_SUSPEND 3; silent"},
        {"explored", [=] { return new CMsgTerritory(landing, mttExplored, gsLast, dunmoor); }, seFriendActivity,
         "E_TERRITORY_EXPLORED 000::name 001::name; offer AdvisorTerritoryExplored"},
        {"flooded", [=] { return new CMsgTerritory(dunmoor, mttFlooded, gsLast, -1); }, kForced,
         "E_TERRITORY_FLOODED 001::name; play AdvisorTerritoryFlooded 5 |log first"},
        {"fraction", [=] { return new CMsgTerritory(dunmoor, mttFraction, gsVeskaran, -1); }, seEnemyActivity,
         "E_TERRITORY_FRACTION 001::name 0; offer AdvisorTerritoryFraction"},
        {"lost", [=] { return new CMsgTerritory(dunmoor, mttLost, gsLast, -1); }, seHumanBaseLost,
         "E_TERRITORY_LOST 001::name; offer AdvisorTerritoryLost"},
        {"occupied", [=] { return new CMsgTerritory(dunmoor, mttOccupied, gsLast, -1); }, seFriendActivity,
         "E_TERRITORY_OCCUPIED 001::name; offer AdvisorTerritoryOccupied"},
        {"open", [=] { return new CMsgTerritory(dunmoor, mttOpen, gsLast, -1); }, seFriendActivity,
         "E_TERRITORY_OPEN 001::name; offer AdvisorTerritoryOpen"},
        {"the ward follows VehicleReturn", [] { return new CMsgPeople(0, 0, 0); }, seVehicleReturn,
         "E_WARD_FORCED 0; offer AdvisorWardForced"},
        {"new member", [] { return new CMsgPeople(1, 0, 0); }, kForced,
         "E_TEAMMEMBER_NEW 0; play AdvisorTeamMemberNew 2"},
        {"removed member, among the dead", [] { return new CMsgPeople(2, 0, 0); }, kForced,
         "E_TEAMMEMBER_REMOVE 0; play AdvisorTeamMemberRemove 2"},
        {"healed", [] { return new CMsgPeople(3, 0, 0); }, seHealingCompleted,
         "E_FINISH_HEAL 0; offer AdvisorHealFinished"},
        {"trained without a training", [] { return new CMsgPeople(4, 0, 0); }, kForced, "silent"},
        {"military level", [] { return new CMsgPeople(5, 0, 3); }, seUnitLevel,
         "E_LEVEL_MILITARY 0 3; offer AdvisorLevelMilitary"},
        {"technical level", [] { return new CMsgPeople(7, 0, 4); }, seUnitLevel,
         "E_LEVEL_TECHNICAL 0 4; offer AdvisorLevelTechnical"},
        {"approach", [] { return new CMsgDiplomacy(0, gsVeskaran); }, kForced,
         "E_DIPLOMACY_APPROACH 0; play AdvisorDiplomacyApproach 1 |log first"},
        {"request", [] { return new CMsgDiplomacy(1, gsVeskaran); }, kForced,
         "E_POSSIBLE_REQUEST; play AdvisorPossibleRequest 1 |log first"},
        {"production", [] { return new CMsgManufacture(1, 0); }, seManufacturingCompleted,
         "E_FINISH_PROD 0; offer AdvisorProductionFinished"},
        {"unknown subtype", [] { return new CMsgDiplomacy(2, gsVeskaran); }, kForced, "silent"},
        {"vehicle", [] { return new CMsgVehicle(0); }, seVehicleReturn,
         "E_VEHICLE_RETURN 0; offer AdvisorVehicleReturn"},
        {"vehicle away", [] { return new CMsgVehicle(1); }, kForced, "silent"},
        {"building",
         [] {
             // Points at the finished hut that SetUp built; the 5 in the next row finds no
             // building.
             return new CMsgBuilding({0, 0, 0});
         },
         seBuildingCompleted, "E_FINISH_BUILDING 0; offer AdvisorBuildingFinished"},
        {"no such building",
         [] {
             return new CMsgBuilding({5, 0, 0});
         },
         kForced, "silent"},
        {"station", [=] { return new CMsgDevice(0, dunmoor, tsExcavations); }, seBuildingCompleted,
         "E_FINISH_STATION 001::name -01::name; offer AdvisorStationFinished"},
        {"station upgraded", [=] { return new CMsgDevice(1, dunmoor, tsExcavations); }, seBuildingCompleted,
         "E_UPGRADE_STATION -01::name; offer AdvisorStationUpgraded"},
        {"no such slot", [=] { return new CMsgDevice(0, dunmoor, 99); }, kForced, "silent"},
        {"technology", [] { return new CMsgResearch(1, 0); }, seResearchCompleted,
         "E_FINISH_TECH 0; offer AdvisorTechnologyFinished"},
        {"no such research entry", [] { return new CMsgResearch(1, 7); }, kForced, "silent"},
    };
    SetAllSwitches(true, false, false);
    for (const SRow& row : rows) EXPECT_EQ(Process(row.make()), row.expected) << row.name;
    // With only its topic's Speech switch set, an offered speech plays.
    for (const SRow& row : rows) {
        if (row.topic == kForced) continue;
        // Cleared on each round, so a switch set for an earlier row cannot make this one play.
        SetAllSwitches(true, false, false);
        options->game->strat->events[row.topic].speech = true;
        EXPECT_NE(Process(row.make()).find("play "), std::string::npos) << row.name;
    }
}

// Follows a lost territory with Pause set and Speech clear, then a level-up with Speech set and
// Log clear, which shows that the switches act separately.
TEST_F(MsgProcessTest, SwitchesDecidePauseAndSpeech)
{
    const int dunmoor = static_cast<int>(Territory("Dunmoor").GetOffs());
    const auto lost = [&] { return new CMsgTerritory(dunmoor, mttLost, gsLast, -1); };
    // Pause only: the game pauses and the Show button offers the speech.
    SetAllSwitches(false, true, false);
    List().PushBack(lost());
    List().ProcessList();
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(game->GetMeetingManager().pausedByItem);
    CMsgDialog& dialog = List().GetDialog(kSpeechSlot);
    EXPECT_TRUE(dialog.IsSelectActive());
    EXPECT_FALSE(dialog.IsPlaying());
    // The player presses Show: the speech plays with its go-to point.
    dialog.PlayDelayed();
    EXPECT_TRUE(dialog.IsPlaying());
    EXPECT_EQ(dialog.GetButton(), gbEvent);
    // The offer kept its go-to button and point, so PlayDelayed needs no arguments and still leads
    // to Dunmoor's slot 0.
    EXPECT_EQ(dialog.GetGoTherePoint(), Slot("Dunmoor", 0)->GetPosition());
    EndItems();

    // A level-up without its Log switch still speaks but logs nothing.
    SetAllSwitches(false, false, true);
    // Discards leftovers from the first half, since Process puts unread log lines at the head of
    // its result.
    TakeLog();
    EXPECT_EQ(Process(new CMsgPeople(6, 0, 2)), "play AdvisorLevelScience 2");
}

// Subtype 2 with an amount of 0 sets outOfWater but neither logs, speaks nor pauses, even with
// every switch set; with an amount of 3 the same subtype logs E_WATER_SUSPEND in the table above.
TEST_F(MsgProcessTest, WaterRunningDryOnlyMarksTheHumanSide)
{
    SetAllSwitches(true, true, true);
    EXPECT_EQ(Process(new CMsgWater(2, 0)), "silent");
    EXPECT_TRUE(game->GetFractions()->human.outOfWater);
    EXPECT_FALSE(game->IsPaused());
}

// Mission 0 lies on Dunmoor and mission 1 has no territory, which separates the log entry from the
// speech: both speak, but the log needs a territory. The go-to button depends on the mission's
// mark instead.
TEST_F(MsgProcessTest, MissionsSpeakAtTheirMarkAndLogWithATerritory)
{
    SetAllSwitches(true, false, true);
    CMission onDunmoor;
    onDunmoor.SetTerritoryOffs(static_cast<int>(Territory("Dunmoor").GetOffs()));
    game->GetMissionList().PushBackQuiet(onDunmoor);
    game->GetMissionList().At(0).mark.SetPosition(CGeoPoint(10.0f, 20.0f));
    game->GetMissionList().PushBackQuiet(CMission());
    game->GetMissionList().At(1).mark.SetPosition(CGeoPoint(11.0f, 21.0f));
    EXPECT_EQ(Process(new CMsgMission(1, 0)), "E_MISSION_DEFEND_NEW 001::name; play AdvisorMissionDefendNew 5");
    EXPECT_EQ(Process(new CMsgMission(0, 1)), "play AdvisorMissionAttackNew 5") << "no territory, no log";
    // A mark at the default point (0, 0) counts as no place to go to, so the button falls from 5
    // to 0.
    game->GetMissionList().At(1).mark.SetPosition(CGeoPoint());
    EXPECT_EQ(Process(new CMsgMission(2, 1)), "play AdvisorMissionSpecialNew 0") << "at (0, 0) without go-to";
    EXPECT_EQ(Process(new CMsgMission(3, 2)), "silent") << "no such mission";
}

// A supply's change names the level it reaches; one that falls to nothing
// says that it stopped, and the water's stop is left to its own line.
TEST_F(MsgProcessTest, ASupplyThatFallsToNothingSaysItStopped)
{
    SetAllSwitches(true, false, true);
    // Earlier records are dropped so that the names in the log come from the ones built here.
    GSharedData()->source.list.clear();
    GSharedData()->sourcelevel.list.clear();
    for (const int kind : {int(skWater), int(skFuel)}) {
        SubSource& source = GSharedData()->source.list.emplace_back();
        source.id = kind;
        source.sourceKind = kind;
        // The kind is printed with three digits, so fuel reads 002::name and water 001::name; the
        // levels below follow the same pattern from 000 to 002.
        db::FillRecordText(source.nameText, "%03d::name", kind, "Source");
    }
    for (int kind = 0; kind < 3; ++kind) {
        SubSourcelevel& level = GSharedData()->sourcelevel.list.emplace_back();
        level.id = kind;
        level.levelKind = kind;
        db::FillRecordText(level.nameText, "%03d::name", kind, "SourceLevel");
    }
    const struct {
        int source, level, subtype;
        const char* logged;
    } rows[] = {{skFuel, 2, 0, "E_MATERIAL_INCREASE 002::name 002::name"},
                {skFuel, 1, 1, "E_MATERIAL_DECREASE 002::name 001::name"},
                {skFuel, 0, 1, "E_MATERIAL_STOPPED 002::name"},
                {skWater, 1, 1, "E_MATERIAL_DECREASE 001::name 001::name"},
                {skWater, 0, 1, ""}};
    // What the set-up queued is processed first.
    List().ProcessList();
    TakeLog();
    EndItems();
    for (const auto& row : rows) {
        // The message carries just the subtype and the source, so the level has to be set before
        // it is processed. Fuel at level 1 with subtype 1 logs a decrease to 001::name; at level 0
        // the same message becomes E_MATERIAL_STOPPED without a level.
        game->GetResourceList().GetByType(row.source)->level = row.level;
        List().PushBack(new CMsgResource(row.subtype, row.source));
        List().ProcessList();
        const std::vector<std::string> lines = TakeLog();
        EXPECT_EQ(lines.empty() ? std::string() : lines.front(), row.logged) << row.source << " at " << row.level;
        EndItems();
    }
}

TEST_F(MsgProcessTest, MessagesQueuedWhileProcessingRunInTheSameDrain)
{
    // The flooding's speech script reports the territory lost.
    const int dunmoor = static_cast<int>(Territory("Dunmoor").GetOffs());
    // Replaces the item's script. The flooding is forced, so it plays with the Speech switches
    // clear, and its script queues the loss during ProcessList. The loss itself is then merely
    // offered, so the script does not run again and the drain comes to an end.
    Run("function PlayCharacterMeetingItem(slot) Strat.SendMsgTerritory(" + std::to_string(dunmoor) + ", 3) end");
    SetAllSwitches(true, false, false);
    SendMsgTerritory(dunmoor, mttFlooded);
    List().ProcessList();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"E_TERRITORY_FLOODED 001::name", "E_TERRITORY_LOST 001::name"}));
    EXPECT_TRUE(List().IsEmpty());
    EXPECT_EQ(List().GetCurrent(), nullptr);
    EXPECT_EQ(List().PopFront(), nullptr) << "an empty queue answers null";
}

}  // namespace
}  // namespace strat_test
