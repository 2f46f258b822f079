// The bindings of the globe, territories, slots, database lists, vehicles,
// missions, fractions and messages, each group driven by its Lua script in
// "bindings/" on the game as the start-up builds it.
#include <luabind/luabind.hpp>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/globe/Geosphere.h"
#include "StratGameLib/script/StratScripts.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/tests/script/BindingScriptFixture.h"
#include "VyxLib/database/SharedData.h"
#include "lua_utils/lua_utils.h"

namespace strat_test {
namespace {

TEST_F(BindingScriptTest, GlobePointsAndController)
{
    Start("Globe");
    Call("TestPoints");
    Take();
    Call("TestController");
    // The last turn, made at once, leaves the game's controller where a
    // controller turned the same way stands.
    CGeosphereController expected;
    expected.ForceRotate(7, 8);
    const CGeosphereController& controller = GGeosphere()->GetController();
    EXPECT_FLOAT_EQ(controller.GetXRot(), expected.GetXRot());
    EXPECT_FLOAT_EQ(controller.GetZRot(), expected.GetZRot());
}

TEST_F(BindingScriptTest, DatabaseLists)
{
    // A reference into the shared data, used again after Start, so the rebuild must leave the
    // territory list in place. Five different values make swapped fields show up: the note must
    // end in "1 2 3 4 5".
    SubTerritory& kessel = GSharedData()->territory.list[2];
    kessel.humanspreading = 1;
    kessel.vorekanrebelspreading = 2;
    kessel.vorekanrevengespreading = 3;
    kessel.veskaranspreading = 4;
    kessel.beastspreading = 5;
    Start("Lists");
    Call("TestTemplates");
    const std::vector<std::string> notes = TakeNotes();
    // ASSERT, because the lines below index into the notes and would read past the end of a
    // shorter list.
    ASSERT_EQ(notes.size(), 15u);
    EXPECT_EQ(notes[2], "Kessel " + std::to_string(kessel.id) + " 1 2 3 4 5");
    EXPECT_EQ(notes[3], "Ashfield " + std::to_string(GSharedData()->territory.list[3].id) + " 0 0 0 0 0");
    Call("TestTemplatesAreReadOnly");
    // Read from the C++ record itself, so a write that got through from the script would show here
    // even if the script did not notice it.
    EXPECT_EQ(kessel.humanspreading, 1);
    EXPECT_STREQ(kessel.name.CStr(), "Kessel");
    Call("TestPurposesAndObjectives");
}

TEST_F(BindingScriptTest, TerritoriesAndBorders)
{
    Start("Territories");
    Call("TestList");
    Call("TestBorders");
    Call("TestOwnersAndNeighbours");
    EXPECT_EQ(Territory("Marsh").owner, gsVeskaran);
    Call("TestRefusals");
    EXPECT_TRUE(TicksOn());
    // Bypasses Call, which would turn the expected error report into a test failure. The range in
    // the message, 0 to 14, means the map has fifteen territories. The tick afterwards shows that
    // the error does not stop the game.
    CallStratScript("UncaughtRefusal");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("CTerritoryList.At: index 99 is outside 0 to 14"), std::string::npos) << reports[0];
    EXPECT_TRUE(TicksOn());
}

TEST_F(BindingScriptTest, SlotsAndTheirKinds)
{
    Start("Slots");
    Call("TestCasts");
    Call("TestSlotMembers");
    // Set to zero so that changes made by the earlier scripts don't count towards the 1 expected
    // below.
    game->GetResourceList().changed = 0;
    Call("SetMineStates");
    EXPECT_EQ(Station("Landing", tsFuel)->state, tsbsBuilt);
    EXPECT_EQ(Station("Landing", tsMetal)->state, tsbsBuilding);
    EXPECT_EQ(game->GetResourceList().changed, 1) << "the mines' own setter updates their resource";
    Call("TestGeoSonde");
    EXPECT_EQ(Slot("Dunmoor", tsMain)->AsGeoSonde()->state, CTSGeoSonde::sDeploying);
}

TEST_F(BindingScriptTest, Vehicles)
{
    Start("Vehicles");
    Call("TestVehicles");
    Call("TestTrack");
    Call("TestControllerKeepsVehicle");
    // Bound to the game's own vehicle before the script assigns to it. Afterwards this same object
    // must hold a track of two points and still be of type vtScientist.
    CVehicleScientist& scientist = game->GetVehicleList().scientist;
    Call("AssignScientist");
    EXPECT_EQ(&game->GetVehicleList().scientist, &scientist);
    EXPECT_EQ(scientist.GetController().track.size(), 2u);
    EXPECT_EQ(scientist.GetType(), vtScientist);
    entities->Activate("Unrelated");  // the collected list and vehicles listen no more
    EXPECT_TRUE(TicksOn());
}

TEST_F(BindingScriptTest, Missions)
{
    Start("Missions");
    Call("TestList");
    Call("TestItemMembers");
    Call("TestRefusals");
    EXPECT_TRUE(TicksOn());
}

TEST_F(BindingScriptTest, Fractions)
{
    // One record for each side from gsNobody up to but not including gsLast, with the index equal
    // to the side. That is what lets gsHuman serve as a factionIndex below. The records are added
    // before Start so that the rebuilt game finds them.
    for (int side = gsNobody; side < gsLast; ++side) {
        SubFaction& faction = data->faction.list.emplace_back();
        faction.name = ("Side" + std::to_string(side)).c_str();
        faction.side = side;
        faction.index = side;
    }
    data->placepurposestype.list[static_cast<size_t>(plain)].isdefensive = true;
    data->placepurposestype.list[static_cast<size_t>(plain)].factionIndex = gsHuman;
    for (SubObjectivetype& objective : data->objectivetype.list) objective.defense = 0.25f;
    Start("Fractions");
    // Done after Start, which rebuilds the game. With the other owners cleared, the human and the
    // Veskaran side hold exactly one territory each, both visible.
    for (CTerritory& territory : game->GetTerritoryList().territories) territory.owner = gsNobody;
    Territory("Landing").owner = gsHuman;
    Territory("Marsh").owner = gsVeskaran;
    Territory("Landing").visibility = tvVisible;
    Territory("Marsh").visibility = tvVisible;
    Call("TestFractions");
    Call("TestScriptFractions");
    CFractionVeskaran& veskaran = game->GetFractions()->veskaran;
    // Both values differ from the 0 and false expected after the assignment; otherwise the checks
    // would pass even if nothing had been copied. The side is not to change with the data.
    veskaran.state = 1;
    veskaran.betrayed = true;
    Call("AssignVeskaran");
    EXPECT_EQ(&game->GetFractions()->veskaran, &veskaran);
    EXPECT_EQ(veskaran.state, 0) << "the script's fraction's data";
    EXPECT_FALSE(veskaran.betrayed);
    EXPECT_EQ(veskaran.GetSide(), gsVeskaran);
    entities->Activate("Unrelated");  // the collected fractions listen no more
    EXPECT_TRUE(TicksOn());
}

TEST_F(BindingScriptTest, MessagesAndTheirOwners)
{
    Start("Messages");
    SendMsgWater(2, 0);
    Call("ProcessWater");
    EXPECT_TRUE(game->GetFractions()->human.outOfWater) << "the water message's own processing ran";
    // Reset by hand so that the flag doesn't carry over into the message scripts that follow.
    game->GetFractions()->human.outOfWater = false;

    // The message lives on the C++ stack. Lua gets a plain pointer, which luabind doesn't own, so
    // collecting the script's handle must not delete the message.
    CMsgVehicle owned(1);
    luabind::globals(lua_utils::get_state())["gameMessage"] = static_cast<CMsg*>(&owned);
    Call("TestScriptMessages");
    EXPECT_TRUE(game->GetMsgList().IsEmpty());
    Call("TestTerritoryMessages");
    Call("TestListAndDialogs");
    EXPECT_TRUE(game->GetMsgList().IsGoToActive());
    EXPECT_EQ(game->GetMsgList().GetGoToDest(), 3);
    // Drops the script's handle while the message still exists, so that Lua holds no pointer to it
    // after the test body ends.
    lua_utils::eval("gameMessage = nil collectgarbage()");
    EXPECT_TRUE(TicksOn());
}

}  // namespace
}  // namespace strat_test
