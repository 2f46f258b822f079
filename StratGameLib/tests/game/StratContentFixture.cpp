/*
 * Builds the campaign's objects on the loaded database and takes them down in reverse order, while
 * a hook gathers script reports into `reports` until TakeReports() empties it.
 */
#include "StratGameLib/tests/game/StratContentFixture.h"

#include "lua_utils/assertion.h"

namespace strat_test {

void StratContent::SetUp()
{
    ShippedDatabase::SetUp();
    facility = std::make_unique<tvk::LogFacility>(&log, nullptr, "test", nullptr);
    lua_utils::set_assertion_dialog_hook([this](const std::string& title, const std::string& text) {
        reports.push_back(title + ": " + text);
        return 2;
    });
}

void StratContent::TearDown()
{
    // The game ends while the hook and the log still stand, so reports made on its way out are
    // kept. The hook captures `this` and has to be cleared before the fixture goes.
    EndGame();
    lua_utils::set_assertion_dialog_hook(nullptr);
    facility.reset();
    ShippedDatabase::TearDown();
}

void StratContent::BuildGame()
{
    data = CreateSharedData(nullptr);
    data->LoadAll();
    OnDatabaseLoaded(*data);
    entities = std::make_unique<CEntityManager>();
    barracks = std::make_unique<CBarracks>();
    game = std::make_unique<CStratGame>();
}

void StratContent::EndGame()
{
    game.reset();
    barracks.reset();
    entities.reset();
}

void StratContent::Play(int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) game->Tick();
}

std::vector<std::string> StratContent::TakeReports() { return std::exchange(reports, {}); }

}  // namespace strat_test
