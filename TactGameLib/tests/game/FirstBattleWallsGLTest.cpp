// The first battle's house as the content builds it, set up as a new battle
// from the packed archive: its drawn walls stop a soldier's sight, a shot's
// straight flight and a step across them, where the open ground beside
// them stops none.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/combat/ProjectileFlight.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Directions.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "TactGameLib/tests/support/ShippedBattleWorld.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"

namespace {

constexpr const char* kHouseMap = "Game/Maps/humans_excavation_01.cfg";

// The house stands on x 500 to 900 and y 600 to 900, its walls 50 thick
// and a storey high, its door in the south wall; eyes and rifles are held
// this high above the ground.
constexpr float kHouseWest = 500.0f, kHouseSouth = 600.0f, kHeld = 150.0f;
// The fields of the ground along the outer face of the west wall.
constexpr int kOutsideWestColumn = 9, kWallRowFirst = 13, kWallRowLast = 17;

class FirstBattleWalls : public scene_test::ShippedBattleWorld {
protected:
    void SetUp() override
    {
        ShippedBattleWorld::SetUp();
        SetUpBattleOnMap(kHouseMap);
    }
    static bool ShotGetsThrough(const jrx::SVec3& from, jrx::SVec3 to)
    {
        bool hit = false;
        return flight::TestStraightPath(TactGame::GetTactScene(), from, to, 5000.0f, false, true, hit) ==
               flight::kPathFound;
    }
};

TEST_F(FirstBattleWalls, TheHousesWallsStopSightShotsAndSteps)
{
    struct Case {
        const char* name;
        jrx::SVec3 from, to;
        bool clear;
    };
    const Case cases[] = {
        {"through the west wall", {kHouseWest - 50, 750, kHeld}, {kHouseWest + 150, 750, kHeld}, false},
        {"through the north wall", {700, 950, kHeld}, {700, 800, kHeld}, false},
        {"along the west wall outside", {kHouseWest - 50, 650, kHeld}, {kHouseWest - 50, 850, kHeld}, true},
        {"through the closed door", {700, kHouseSouth - 100, kHeld}, {700, kHouseSouth + 100, kHeld}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineOfSight(c.from, c.to), c.clear) << "sight";
        EXPECT_EQ(ShotGetsThrough(c.from, c.to), c.clear) << "a shot";
    }
    // No step leads from the ground outside the west wall east into it; the
    // ground outside runs on along the wall.
    const FieldMng& fields = *TactGame::GetFieldMng();
    for (int y = kWallRowFirst; y <= kWallRowLast; ++y) {
        SCOPED_TRACE(y);
        const Field* outside = fields.GetField(SFieldId{kOutsideWestColumn, y, 0});
        ASSERT_NE(outside, nullptr);
        const Field* east = outside->GetNeighbour(kEast);
        EXPECT_TRUE(east == nullptr || east->height > kHeld) << "a step into the wall";
        if (y < kWallRowLast) {
            EXPECT_NE(outside->GetNeighbour(kNorth), nullptr);
        }
    }
}

}  // namespace
