#pragma once
// The shipped database with the planet's tables read and a strategic game on
// it, for the tests of the packed content. Script reports are answered
// "ignore". A test that needs a window opens it before StartGame, since the
// game's globe takes the scene services it finds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/tests/database/ShippedDatabase.h"
#include "lua_utils/assertion.h"

namespace strat_test {

class ShippedPlanet : public dbtest::ShippedDatabase {
protected:
    void SetUp() override
    {
        ShippedDatabase::SetUp();
        StartGame();
    }
    void TearDown() override
    {
        game.reset();
        lua_utils::set_assertion_dialog_hook(nullptr);
        ShippedDatabase::TearDown();
    }

    // Reads the planet's territories and slot kinds, then `extra`, and makes the game.
    void StartGame(std::initializer_list<dbtest::STableFile> extra = {})
    {
        LoadTables({{"Game/Configs/Strategic/Maps/Territory.txt", &CSharedData::LoadTerritory},
                    {"Game/Configs/Strategic/TerritorySlotType.txt", &CSharedData::LoadTerritorySlotName}});
        LoadTables(extra);
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        game = std::make_unique<CStratGame>();
    }

    std::unique_ptr<CStratGame> game;
};

}  // namespace strat_test
