// Random orders, cancellations, owner changes along the tracks and frames
// of random lengths: no vehicle is left with an order on a missing
// territory, a negative crew or a track point that is not a number.
#include <cmath>
#include <random>

#include "StratGameLib/tests/vehicles/VehicleFixture.h"

namespace strat_test {
namespace {

// False for infinities as well as for NaN, in either coordinate.
bool IsNumber(const CGeoPoint& point) { return std::isfinite(point.longitude) && std::isfinite(point.lattitude); }

using VehicleRobustnessTest = VehicleTest;

// The seed is fixed, so a failing round comes back on the next run with the same standard library;
// the distribution's results may differ between libraries.
TEST_F(VehicleRobustnessTest, RandomOrdersAndOwnersLeaveSoundVehicles)
{
    Crew("Bay-s", 2);
    Crew("Bay-t", 2);
    Squad(2);
    game->GetResourceList().fuel.level = 7;
    for (const char* id : {"Dunmoor", "Ridge", "Kessel"}) AddMission(mtAttack, id);
    std::mt19937 random(92);
    const int territories = static_cast<int>(game->GetTerritoryList().Size());
    auto draw = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 400; ++round) {
        CVehicle* vehicle = Vehicles().All()[static_cast<size_t>(draw(0, 2))];
        // Reaches two below the first territory and two past the last, so about every order call
        // also meets indexes that name no territory.
        const int t = draw(-2, territories + 1);
        switch (draw(0, 9)) {
        case 0: Scientist().AddExploreTask(t); break;
        case 1: Scientist().AddTerraformTask(t); break;
        case 2: vehicle->AddTask({draw(0, 17), t, draw(-1, 16)}); break;
        case 3: Soldier().SendToMission(draw(-1, 3)); break;
        case 4: vehicle->StopCurrent(); break;
        case 5: vehicle->MoveTask(draw(-1, 3), draw(-1, 3)); break;
        case 6: vehicle->RemoveTask(draw(-1, 2)); break;
        case 7:
            // At takes an unsigned index, and a negative t would turn into a huge one; the order
            // calls above get t unchecked.
            if (t >= 0 && t < territories)
                game->GetTerritoryList()
                    .At(static_cast<unsigned>(t))
                    .SetOwner(static_cast<EGameSide>(draw(0, 5)), true);
            break;
        // Draws 8 and 9 both land here, so about a fifth of the rounds drive the vehicles.
        default: Drive(draw(0, 700)); break;
        }
        // With 0 ticks the checks see the state straight after the action.
        Step(draw(0, 3));
        for (CVehicle* each : Vehicles().All()) {
            const STask* current = each->GetCurrent();
            // An order off the planet may still be current until a tick drops it, so the rule is
            // only that it has no steps.
            const bool offPlanet = current && (current->territory < 0 || current->territory >= territories);
            EXPECT_TRUE(!offPlanet || each->GetMiniTasks().empty()) << round;
            for (const SMiniTask& step : each->GetMiniTasks())
                EXPECT_TRUE(step.territory >= 0 && step.territory < territories) << round;
            EXPECT_GE(each->AvailableCrew(), 0);
            EXPECT_TRUE(IsNumber(each->GetController().GetCurrentPos().point)) << round;
            for (const NVehiclePath::SPathPoint& p : each->GetController().track)
                EXPECT_TRUE(IsNumber(p.point)) << round;
        }
    }
    // The random moves of crew between base and vehicles must not push any location's count below
    // zero.
    for (int location = slBase; location <= slTechnicianVehicle; ++location)
        EXPECT_GE(game->GetStratBarracks().CountAtLocation(location), 0);
}

}  // namespace
}  // namespace strat_test
