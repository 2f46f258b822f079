#pragma once
// A strategic game on the build's packed "GameData.vfs": the whole database
// loaded, the story entities, a shared barracks and a new campaign's scripts.
// Reports of the script runtime are kept instead of shown, and the program's
// log is kept. Needs VYX_GAME_DATA.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/database/ShippedDatabase.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/KeptLog.h"

namespace strat_test {

// Keeps what the program writes to its log.
using KeptLog = tvk::test::KeptLog;

class StratContent : public dbtest::ShippedDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the database from the global file system and builds the story
    // entities, the shared barracks and the strategic game on it.
    void BuildGame();
    // Runs between the database's load and the first object built on it.
    virtual void OnDatabaseLoaded(CSharedData&) {}
    // Ends the game and what BuildGame made.
    void EndGame();
    // Runs `ticks` strategic ticks.
    void Play(int ticks);
    // The script reports since the last call, and forgets them.
    std::vector<std::string> TakeReports();

    KeptLog log;
    std::unique_ptr<tvk::LogFacility> facility;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CStratGame> game;
    std::vector<std::string> reports;
};

}  // namespace strat_test
