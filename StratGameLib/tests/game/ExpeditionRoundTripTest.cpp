// The records of the sides, research, vehicles and manufacture saved from
// a game in play, loaded into a fresh strategic game and saved again give
// the same text, and the loaded game plays on.
#include <string>

#include "StratGameLib/tests/game/ExpeditionFixture.h"

namespace strat_test {
namespace {

using ExpeditionRoundTripTest = ExpeditionTest;

// Puts values into all four records so that the round trip has something to lose: flags, times,
// fractions, lists and strings. It works on the live game, so it has to run before the first save.
void PlayState(CStratGame& game)
{
    CFractions& sides = *game.GetFractions();
    sides.veskaran.state = 1;
    sides.veskaran.cs = 2;
    sides.veskaran.rescue1 = true;
    sides.veskaran.rescue1Time = 8640;
    sides.ferals.mainBaseAttackers = {ESideNumber(gsHuman), ESideNumber(gsVeskaran)};
    sides.ferals.gateTheoryResearched = true;
    sides.retExpedition.state = 1;
    sides.retRebel.cs = 3;
    sides.human.AddSource(gsRobots, 2, 5);
    sides.human.terraformPowerCommon = 4;
    sides.human.secondMoonAvail = true;
    sides.robots.SetRetrieved("LightningThrower", true);
    sides.robots.afterFirstAttack = true;
    sides.skarnians.state = 3;
    sides.natureForces.suggestPeace = {true, 1234};
    // The quotes inside the item check that the text form can carry its own delimiters.
    sides.servants.tradedTerritory = {true, "Kessel", "a \"quoted\" item"};
    sides.none.wildWarEnd = 99;

    CResearchManager& research = game.GetResearchManager();
    // Runs before the assignments below so that it cannot overwrite them.
    research.NewGame();
    research.researches[1].progress = 0.25f;
    research.researches[2].progress = 1.0f;
    research.researches[2].completedTime = 777;
    research.researches[3].availMessageSent = true;
    research.groups.emplace_back(SBasePlatBuildingId{2, 2, 0}).queue = {1, 3};

    CManufactureGroup& workshop = game.GetManufactureManager().groups.emplace_back(SBasePlatBuildingId{1, 3, 2});
    CManufacture order;
    // 2 equals kManufacturedItem, the one item row that the tables give manufacturing times.
    order.Init(2);
    order.AddUnit();
    workshop.AddOrder(order);
    workshop.AddOrder(order);
    // Three adds and this one removal are expected to leave three queue entries, not two; the test
    // below checks that count.
    workshop.RemoveOrder(0);
    workshop.AddOrder(order);

    CVehicleList& vehicles = game.GetVehicleList();
    vehicles.soldier.SetVisibility(true);
    vehicles.soldier.addCharacterOnArrive = true;
    vehicles.soldier.characterName = "Ada Quell";
    vehicles.technician.GetController().SetTrack({{{1.5f, 2.5f}}, {{3.0f, -4.0f}}});
    vehicles.technician.GetController().Start(400);
    vehicles.scientist.AddTask({1, 1, 2});
}

TEST_F(ExpeditionRoundTripTest, EveryRecordComesBackTheSameInAFreshGameThatPlaysOn)
{
    PlayState(*game);
    // Taken before Rebuild replaces the game, so whatever matches later must have come through the
    // text.
    const std::string saved = SaveFields();
    Rebuild();
    ASSERT_EQ(LoadFields(saved), 0);
    AfterLoad();
    // Saving after AfterLoad also shows that its checks change nothing in the saved text.
    EXPECT_EQ(SaveFields(), saved);

    // Equal texts would not reveal a value dropped from both saves, so two values from PlayState
    // are checked directly.
    EXPECT_EQ(Fractions().skarnians.GetState(), 3);
    EXPECT_EQ(game->GetManufactureManager().groups[0].queue.size(), 3u);
    LoadGlobeScene();
    game->UnSuspend();
    // One full day of ticks runs on the loaded state.
    for (unsigned tick = 0; tick < CStratGame::kTicksPerDay; ++tick) game->Tick();
    EXPECT_EQ(Fractions().veskaran.state, 1);
}

}  // namespace
}  // namespace strat_test
