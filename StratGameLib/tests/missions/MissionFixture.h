#pragma once
// The small planet (PlanetTest) with what missions need of the game
// database: ground types "Sand" and "Rock"; scene templates "Dunes" (Sand,
// for "Plain") and "Crags" (Rock, for "Plain") and "Ruin" (no ground);
// objective types "kill_all", "capture", "save_captured",
// "save_captured_alien"; place purposes "Plain", "HumanAquaduct",
// "VeskaranMainBase", "VeskaranBase"; relationship statuses "None", a war,
// "Peace", "Alliance" (rows 0 to 3, each row's index its type) and
// "WildWar" (row 4, a war); the mission graphics; the story
// triggers the missions fire, each noted as "trigger <name>" in the call
// log when its entity activates. Constants are plain numbers (SetUp), and
// the mission list's countdown counter starts from 0 in each test.
#include <string>
#include <vector>

#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"

namespace strat_test {

class MissionTest : public PlanetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a map with the scene template (by index) and objective types;
    // returns its index.
    int AddMap(const char* name, int sceneTemplate, std::vector<int> objectives, float terraformLevel = 0.0f);
    // The fraction of `side` takes the status row whose type is `type`.
    void SetRelationshipType(int side, int type);
    // A mission of `type` on territory `id` at slot `slot`.
    CMission MissionOn(int type, const char* id, int slot = 0);
    CMissionList& Missions() { return game->GetMissionList(); }
    CMissionListItem& Item(unsigned index) { return Missions().At(index); }
    // The queued messages that begin with `kind` ("mission ", "water " ...), and forgets them all.
    std::vector<std::string> Messages(const std::string& kind);
    // The noted calls that begin with `kind` ("trigger ", "fraction." ...), and forgets them all.
    std::vector<std::string> Noted(const std::string& kind);

    // Builds the game's globe scene, the mission graphics' models in the files.
    void InstallScene();
    // The marks on the globe: the nodes under the parents of each kind of mark.
    int CountGlobeNodes() const;

    CSharedData* data = nullptr;
    int killAll = -1;
    int capture = -1;
    int saveCaptured = -1;
    int plain = -1;
};

}  // namespace strat_test
