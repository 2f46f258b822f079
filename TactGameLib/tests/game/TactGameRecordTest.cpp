// The battle's save root: what it writes, how it reads back into the set-up
// battle, the entries it refuses and the order of the rebuild after it.
#include <algorithm>
#include <cstring>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "TactGameLib/units/GroundMng.h"

namespace battletest {
namespace {

// Both helpers work on the fixture's one `game`, so a test saves, alters and reloads the same
// battle object.
class Root : public Battle {
protected:
    std::string Saved() { return recordtest::SaveText(*game); }
    int Load(const std::string& text) { return recordtest::LoadText(*game, text); }
    // `text` with its first `from` (found from `after`) replaced by `to`.
    static std::string Changed(std::string text, const char* from, const std::string& to, const char* after = "")
    {
        // With the default empty `after` the inner find gives 0 and the search starts at the top.
        // An `after` that is absent gives npos, the outer find then gives npos as well, and the
        // check below fails.
        const size_t at = text.find(from, text.find(after));
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, std::strlen(from), to);
        return text;
    }
};

TEST(TactGameRecord, TheRebuildRunsItsStepsInTheirOrder)
{
    std::vector<std::string> names;
    for (const TactGame::SLoadStep& step : TactGame::LoadSteps()) names.push_back(step.name);
    // The whole list is compared, so a step that is added, dropped, renamed or moved fails here.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "SquadMng AfterLoad", "progress 80", "UnitMng AttachUnits", "progress 90",
                         "NodesInfoMng RelinkUnits", "CRegisteredAttackMng AfterLoad", "CSlowProjectileMng AfterLoad",
                         "UnitMng AfterLoad", "UnitMng ReplanUnits", "the predictions' copies remade", "AutoCamera AfterLoad",
                         "AreasManager AfterLoad",
                         "show mode", "show modes changed", "step length"}));
}

TEST_F(Root, APausedSaveComesBackPausedAndResumesAtItsSpeed)
{
    game->gameTick = 40;
    game->scriptTick = 4;
    game->tickRatio = 0.25f;
    game->missionCount = 2;
    game->vyxAreaStringId = "north";
    RunAt(3);
    game->Pause();
    const std::string text = Saved();
    for (const char* entry : {"TactGame RECORD", "gameTick INT 40", "gameSpeedBeforePause INT 3",
                              "availableShowModes ARRAY", "logger Logger RECORD", "GroundMng GroundMng RECORD",
                              "AreasMng AreasManager RECORD", "missionAquaductDefenseCount INT 0"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
    // Every field changed from here on differs from the save, so the values checked after the load
    // can only come from the load.
    game->gameTick = game->scriptTick = 0;
    game->gameSpeedBeforePause = 1;
    game->vyxAreaStringId.clear();
    game->tickLength = 7;
    ASSERT_EQ(Load(text), 0);
    EXPECT_EQ(game->gameTick, 40);
    EXPECT_EQ(game->scriptTick, 4);
    EXPECT_FLOAT_EQ(game->tickRatio, 0.25f);
    EXPECT_EQ(game->missionCount, 2);
    EXPECT_EQ(game->vyxAreaStringId, "north");
    EXPECT_EQ(game->tickLength, 100) << "the step length at normal speed";
    EXPECT_TRUE(game->showModesChanged);
    EXPECT_EQ(game->gameSpeed, 0) << "still paused";
    game->Unpause();
    EXPECT_EQ(game->gameSpeed, 3);
    game->Pause();
    // Pausing again at speed 3 restores the state of the first save, so the two texts must match
    // exactly. A saved field that the load left different would show up here.
    EXPECT_EQ(Saved(), text);
}

TEST_F(Root, TheClockFieldsLoadInAnyOrderAndMayBeMissing)
{
    game->gameTick = 12;
    game->missionCount = 5;
    std::string text = Saved();
    // This leaves two "missionCount INT 5" entries for a moment. The next replacement searches
    // from "defeatRequest", so it turns the original entry into gameTick and not the one just
    // written.
    text = Changed(text, "gameTick INT 12", "missionCount INT 5");
    text = Changed(text, "missionCount INT 5", "gameTick INT 12", "defeatRequest");
    text = Changed(text, "scriptTick INT 0", "");
    game->gameTick = game->missionCount = 0;
    ASSERT_EQ(Load(text), 0);
    EXPECT_EQ(game->gameTick, 12);
    EXPECT_EQ(game->missionCount, 5);
}

TEST_F(Root, RefusedEntriesFailTheLoad)
{
    game->availableShowModes = {0, 3};
    const std::string text = Saved();
    GroundMng* ground = TactGame::GetGroundMng();
    // Each row spoils one place of a good save: an element type is changed, a pointer's 1 becomes
    // 0, or an unknown entry is slipped in before the pointer.
    const struct {
        const char* from;
        const char* to;
        const char* after;
        int result;
    } cases[] = {
        {"ERROR_SIMPLE_TYPE", "INT", "availableShowModes", -6},
        {"PTR 1", "PTR 0", "vyxAreaStringId", -2},
        {"PTR 1", "bogus INT 1\n  PTR 1", "vyxAreaStringId", -2},
    };
    // Each round spoils a fresh copy of `text` but loads into the same battle, so a refused load
    // must leave it fit for the next one.
    for (const auto& change : cases) {
        EXPECT_EQ(Load(Changed(text, change.from, change.to, change.after)), change.result) << change.to;
        EXPECT_EQ(TactGame::GetGroundMng(), ground) << "the manager stays";
    }
    // The result 0 means no error here, not that something was loaded.
    EXPECT_EQ(recordtest::LoadText(*game, "garbage", 1), 0) << "nothing is read without the save's objFlags";
}

TEST_F(Root, AnEmptyListOfShowModesLeavesTheModeTheUpdateChose)
{
    game->availableShowModes.clear();
    game->currentShowMode = 5;
    const std::string text = Saved();
    ASSERT_EQ(Load(text), 0);
    // Mode 5 must be missing from the rebuilt list, or the mode check below would say nothing
    // about a saved mode that is no longer offered.
    EXPECT_EQ(std::count(game->availableShowModes.begin(), game->availableShowModes.end(), 5), 0);
    EXPECT_EQ(game->currentShowMode, 0) << "the show-mode update's choice";
}

}  // namespace
}  // namespace battletest
