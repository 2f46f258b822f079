// A generated campaign of 200 Veskar days on the small planet: random
// relationship changes, offers, answers and territory flips between the
// fractions' own ticks, the arrivals through the scripts, then the game
// goes and the story goes on without it. Under the sanitizers this must
// end without a report; a handler left connected would run on a freed
// fraction.
#include <random>

#include "StratGameLib/tests/fractions/FractionFixture.h"

namespace strat_test {
namespace {

constexpr uint32_t kVeskarDaySeconds = 88740;
constexpr uint32_t kDays = 200;
constexpr uint32_t kEventEvery = 97;  // ticks between two random events

TEST_F(FractionTest, TwoHundredVeskarDaysOfRandomDiplomacy)
{
    for (const char* name : {"VeskaransArrive", "ExpeditionArrives", "Unrelated"})
        data->entity.list.emplace_back().name = name;
    for (int side = gsVeskaran; side <= gsFerals; ++side)
        for (int status = kNone; status <= kCordialAlliance; ++status) {
            SubDiplomacycontract& contract = data->diplomacycontract.list.emplace_back();
            contract.factionid = ("Side" + std::to_string(side)).c_str();
            contract.relationshipstatusIndex = status;
        }
    game.reset();
    entities.reset();
    entities = std::make_unique<CEntityManager>();
    Rebuild();
    Run("function VeskaranArrive() return true end function RetExpeditionArrive() return false end");
    std::mt19937 random(89);
    const auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Own(gsHuman, {"Landing", "The Base"});
    Own(gsFerals, {"Highland"});
    Own(gsVeskaran, {"Ridge"});
    Own(gsRetRebel, {"Isle"});
    const uint32_t ticks = kDays * kVeskarDaySeconds / CStratGame::kTickSeconds;
    unsigned offers = 0;
    for (uint32_t tick = 0; tick < ticks; ++tick) {
        game->GetTime().SetTime(static_cast<int32_t>(tick * CStratGame::kTickSeconds));
        game->Tick();
        if (tick == ticks / 4) entities->Activate("VeskaransArrive");
        if (tick == ticks / 3) entities->Activate("ExpeditionArrives");
        if (tick % kEventEvery != 0) continue;
        CFraction& fraction = Fractions().GetFraction(gsVeskaran + draw(gsLast - gsVeskaran));
        switch (draw(6)) {
        case 0: fraction.SetRelationshipStatus(draw(kCordialAlliance + 2) - 1, draw(2) == 0, draw(2) == 0); break;
        case 1: offers += fraction.MakeOffer(draw(2) == 0, draw(9)) ? 1 : 0; break;
        case 2: draw(2) == 0 ? fraction.AcceptOffer() : fraction.RefuseOffer(); break;
        case 3: fraction.DeclareWar(); break;
        case 4: fraction.AttackHuman(); break;
        default: {
            CTerritoryList& list = game->GetTerritoryList();
            list.At(static_cast<unsigned>(draw(static_cast<int>(list.Size()))))
                .SetOwner(static_cast<EGameSide>(draw(gsLast)), true);
        }
        }
    }
    EXPECT_GT(offers, 0u);
    EXPECT_GT(game->GetMissionList().Size(), 0u);
    EXPECT_EQ(Fractions().veskaran.state, 1);
    EXPECT_EQ(Fractions().retExpedition.state, 1);
    game.reset();
    entities->Activate("Unrelated");  // no fraction listens any more
}

}  // namespace
}  // namespace strat_test
