// The strategic save root: its hooks around the record in their order, a
// save without "scriptValues", and the entries that make the root fail
// before any hook runs.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/tests/StratGameFixture.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "lua_utils/lua_utils.h"

namespace strat_test {
namespace {

using Calls = std::vector<std::string>;

class StratRootTest : public StratGameTest {
protected:
    void SetUp() override
    {
        StratGameTest::SetUp();
        Write("Record/Restored.lua", "");
    }

    // The root's text of a game whose scripts keep `values`.
    std::string SavedGame(const std::string& values)
    {
        CStratGame game;
        game.SetScriptValues(values);
        std::string text;
        EXPECT_EQ(db::SaveRecordText(game, text, jrx::kMDSGroup), 0);
        return text;
    }
    // Loads `text` into a fresh game; the calls it made.
    int LoadFresh(const std::string& text, Calls& made)
    {
        // One strategic game at a time: the old one closes its script state
        // before the new one opens its own.
        fresh.reset();
        fresh = std::make_unique<CStratGame>();
        Take();
        const int result = db::LoadRecordText(*fresh, text, jrx::kMDSGroup);
        made = Take();
        return result;
    }

    std::unique_ptr<CStratGame> fresh;
};

std::string ReplacedStratRoot(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The line of `text` that begins (after its indent) with `name`, with its newline.
std::string LineOf(const std::string& text, const std::string& name)
{
    const size_t at = text.find(name + " ");
    if (at == std::string::npos) return std::string();
    const size_t begin = text.rfind('\n', at) + 1;
    return text.substr(begin, text.find('\n', at) + 1 - begin);
}

TEST_F(StratRootTest, TheScriptsSaveFirstAndRestartAfterTheWholeRecord)
{
    {
        CStratGame game;
        Take();
        std::string text;
        ASSERT_EQ(db::SaveRecordText(game, text, jrx::kMDSGroup), 0);
        EXPECT_EQ(Take(), (Calls{"script.SaveStratGameState"}));
        EXPECT_EQ(text.rfind("CStratGame RECORD", 0), 0u) << text.substr(0, 40);
    }
    const std::string text = SavedGame("restored = 42; Strat.ScriptLoad('Record/Restored.lua')");
    Calls made;
    ASSERT_EQ(LoadFresh(text, made), 0);
    EXPECT_EQ(made, (Calls{"script.Shutdown", "script.Include", "script.Autorun", "script.Restored"}));
    lua_State* L = lua_utils::get_state();
    lua_getglobal(L, "restored");
    EXPECT_EQ(lua_tonumber(L, -1), 42);
    lua_pop(L, 1);
    std::string again;
    ASSERT_EQ(db::SaveRecordText(*fresh, again, jrx::kMDSGroup), 0);
    EXPECT_EQ(again, text);
}

TEST_F(StratRootTest, ASaveWithoutScriptValuesLoadsWhole)
{
    const std::string text = SavedGame("restored = 1");
    const std::string line = LineOf(text, "scriptValues");
    ASSERT_FALSE(line.empty());
    Calls made;
    ASSERT_EQ(LoadFresh(ReplacedStratRoot(text, line, ""), made), 0);
    EXPECT_EQ(made, (Calls{"script.Shutdown", "script.Include", "script.Autorun"}));
    EXPECT_EQ(fresh->GetScriptValues(), "");
}

// A root that fails runs no hook: the scripts keep running as they were.
TEST_F(StratRootTest, EntriesOutOfTheirPlaceFailTheRootBeforeAnyHook)
{
    const std::string text = SavedGame("restored = 1");
    const std::string tick = LineOf(text, "tick");
    const std::string values = LineOf(text, "scriptValues");
    const std::string hostility = LineOf(text, "CHostility");
    ASSERT_FALSE(tick.empty());
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"unknown entry before hostility", ReplacedStratRoot(text, hostility, "  bogus INT 3\n" + hostility)},
        {"scriptValues before tick", ReplacedStratRoot(ReplacedStratRoot(text, values, ""), tick, values + tick)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls made;
        EXPECT_NE(LoadFresh(c.text, made), 0);
        EXPECT_EQ(made, Calls{});
    }
}

}  // namespace
}  // namespace strat_test
