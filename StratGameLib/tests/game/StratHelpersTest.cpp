// The helpers around the game: dispatch state, tutorials, entity tests and
// the time-span text.
#include <string>

#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "tvk/strings/MLString.h"

namespace strat_test {
namespace {

// Keeps just the low byte of each 16-bit unit, so the result is exact for the ASCII texts compared
// here; a null text gives an empty string.
std::string Utf8(const tvk::CMLString& text)
{
    std::string out;
    for (const char16_t* c = text.GetWide().GetText(); c && *c; ++c) out += static_cast<char>(*c);
    return out;
}

TEST_F(StratGameTest, GlobeDispatchStateFollowsTheBattleResultAndTheCraft)
{
    CStratGame game;
    EXPECT_EQ(GetGlobeDispatchState(), 0);
    game.GetVehicleList().soldier.SetVisibility(true);
    EXPECT_EQ(GetGlobeDispatchState(), 1);
    // The soldier's craft is still visible, so the 2 below also shows that a pending battle result
    // takes precedence over the craft's 1.
    game.GetMissionList().battleResultPending = true;
    EXPECT_EQ(GetGlobeDispatchState(), 2);
}

TEST_F(StratGameTest, EntitiesWithoutAManagerAreInactiveButNoneAreAllActive)
{
    CStratGame game;
    // An empty list counts as all active because nothing in it is inactive, while id 0, with no
    // manager behind it, does not count.
    EXPECT_TRUE(AreEntitiesActive({}, true));
    EXPECT_FALSE(AreEntitiesActive({0}, false));
}

TEST_F(StratGameTest, ATutorialShowsOnlyWhenItsWindowIsFreeAndItIsDue)
{
    // Each of the last three rows spoils exactly one condition of the first, so the traced name
    // tells which condition was ignored.
    const struct {
        const char* name;
        bool meeting, windowFree, due, shown;
    } cases[] = {
        {"shown", false, true, true, true},
        {"meeting running", true, true, true, false},
        {"window busy or missing", false, false, true, false},
        {"not due", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStratGame game;
        // IsPaused() serves below as a sign that the tutorial was shown, so the game must be
        // running before the call.
        game.UnPause();
        if (c.meeting) game.GetMeetingManager().StartMeeting("Running");
        shell.tutorialWindowFree = c.windowFree;
        shell.tutorialDue = c.due;
        // Drops the calls recorded while the game was set up, so the last check sees those of
        // ShowStratTutorial alone.
        Take();
        EXPECT_EQ(ShowStratTutorial(4, 2), c.shown);
        EXPECT_EQ(game.IsPaused(), c.shown);
        EXPECT_EQ(Take(), c.shown ? std::vector<std::string>{"tutorial 4 2"} : std::vector<std::string>{});
    }
}

TEST(FormatTimeSpan, SplitsIntoDaysAndHoursOrHoursAndMinutes)
{
    LocalizationPack pack(VYX_LOCALIZATION_PACK);
    LocalizationPack::InstallLookup();
    jrx::SetLocalizationPack(&pack);
    // A full day switches to days and hours: 86400 * 3 + 3600 * 5 + 59 gives 3 d 5 h. Below that,
    // 3599 gives 59 minutes, and the 59 seconds left over are dropped, not rounded up. Minutes
    // have two digits, hours do not.
    const struct {
        int seconds;
        const char* key;
        const char* text;
    } cases[] = {
        {86400, "TIME_DH", "1 d 0 h"},
        {3599, "TIME_HM", "0 h 59 min"},
        {0, "TIME_HM", "0 h 00 min"},
        {86400 * 3 + 3600 * 5 + 59, "TIME_DH", "3 d 5 h"},
    };
    for (const auto& c : cases) {
        tvk::CMLString text;
        FormatTimeSpan(c.seconds, text);
        // The narrow text still yields the key after formatting; the filled-in wording is in the
        // wide text alone.
        EXPECT_STREQ(text.CStr(), c.key) << c.seconds;
        EXPECT_EQ(Utf8(text), c.text) << c.seconds;
    }
    // The pack is a local object, so it is uninstalled before it goes out of scope and leaves a
    // dangling pointer.
    jrx::SetLocalizationPack(nullptr);
}

TEST(FormatTimeSpan, AFormatWithOtherPlaceholdersStaysAsItIs)
{
    jrx::SetLocalizationPack(nullptr);  // every key is its own text
    tvk::CMLString text;
    FormatTimeSpan(3599, text);
    // The key has no placeholder for the hours or minutes, so it comes back unchanged.
    EXPECT_EQ(Utf8(text), "TIME_HM");
}

}  // namespace
}  // namespace strat_test
