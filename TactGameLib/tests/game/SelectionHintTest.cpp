// The battle's per-frame hint about selecting several units (tutorial 91).
#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace battletest {
namespace {

constexpr int kHint = 91;

class SelectionHint : public Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        options.game->tutorial = true;
        SubTutorialWindow& row = data->tutorialWindow.list.emplace_back();
        row.name = "t_formation2";
        row.tutorialId = kHint;
        row.layer = tlTactical;
        data->tutorialWindow.OnLoaded(0);
        game->missionCount = 2;
        game->GetSelection()->AddUnit(AddPlayerUnit(1, 1).id);
        game->GetSelection()->AddUnit(AddPlayerUnit(2, 1).id);
        tutorials.referenceTime = 1000;
    }
    // One frame at GUI time `guiTime`; whether the hint is queued after it.
    bool HintAfterFrameAt(int32_t guiTime)
    {
        game->frameGuiTime = guiTime;
        game->FrameUpdate(game->lastFrameTime + 100);
        return !tutorials.GetQueue().empty();
    }

    ConfigFile tree;
    CGameOptions options{nullptr, &tree};
    TutorialManager tutorials;
};

// Shown once more than five seconds passed since the last tutorial window,
// from the second mission on, for two selected units; at most once.
TEST_F(SelectionHint, ShowsOnceFiveSecondsAfterTheLastTutorialForTwoSelectedUnits)
{
    EXPECT_FALSE(HintAfterFrameAt(6000));  // exactly 5 s: not yet
    EXPECT_TRUE(HintAfterFrameAt(6001));
    EXPECT_TRUE(tutorials.IsProcessed(kHint));
    tutorials.Clear(false);
    EXPECT_FALSE(HintAfterFrameAt(20000));
}

TEST_F(SelectionHint, WaitsForTheSecondMissionTwoUnitsAndAnEmptyQueue)
{
    game->missionCount = 1;
    EXPECT_FALSE(HintAfterFrameAt(9000));
    game->missionCount = 2;
    game->GetSelection()->Clear();
    game->GetSelection()->AddUnit(0);
    EXPECT_FALSE(HintAfterFrameAt(9000));
    game->GetSelection()->AddUnit(1);
    EXPECT_TRUE(HintAfterFrameAt(9000));
}

}  // namespace
}  // namespace battletest
