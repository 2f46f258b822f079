// Meetings: when they start, what they queue and skip, and what they leave
// behind in the message panels.
#include "StratGameLib/messages/AdvisorSpeech.h"
#include "StratGameLib/tests/messages/MessagesFixture.h"
#include "StratGameLib/tests/messages/TestPanel.h"
#include "lua_utils/sleep_manager.h"

namespace strat_test {
namespace {

// A meeting of a character's line and a report, each ended by the test.
const char* const kBriefing = R"(
function Briefing()
  local list = Strat.GMsgList()
  list:PlayMeetingItem("Scholar", true, true)
  coroutine.yield("sleep", 1)
  list:PlayMeetingItem("Report", true, true)
  coroutine.yield("sleep", 1)
end
function Talks() coroutine.yield("sleep", 1) end
)";

class MeetingManagerTest : public MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        AddSpeakers();
        AddItem("Envoy", 7, true);
        AddMeeting("Briefing", {0, 2});
        AddMeeting("Talks", {3});
        Run(kBriefing);
        shell.geosphereWndShown = true;
        shell.managementWndState = kMwsGlobe;
    }

    void AddMeeting(const char* name, std::vector<int> items, const char* prerequisite = "Geosonde")
    {
        SubMeeting& meeting = GSharedData()->meeting.list.emplace_back();
        meeting.name = name;
        meeting.ListOfMeetingItem = std::move(items);
        meeting.ListOfPrerequisity.emplace_back(prerequisite);
    }
    // The meeting's coroutine goes on from its wait.
    void WakeMeeting()
    {
        lua_utils::g_sleep_manager()->make_due("Meeting");
        lua_utils::g_sleep_manager()->tick();
    }
    CMeetingManager& Meetings() { return game->GetMeetingManager(); }
};

TEST_F(MeetingManagerTest, AMeetingPlaysThroughThePanelsWithSpeechesQueuedBehindIt)
{
    TestPanel panel1;
    TestPanel panel3;
    const auto frame = [&] {
        Meetings().Update();
        List().ProcessDialogs();
        panel1.Frame(List().GetDialog(1), media);
        panel3.Frame(List().GetDialog(3), media);
    };
    EXPECT_EQ(Meetings().PlayMeeting("Briefing", false), 0);
    EXPECT_FALSE(Meetings().IsMeetingRunning()) << "queued first, started by the update";
    Take();
    frame();
    ASSERT_TRUE(Meetings().IsMeetingRunning());
    EXPECT_EQ(Take(), std::vector<std::string>{"music duck"});
    EXPECT_TRUE(Meetings().GetMeetingsToPlay().empty());
    EXPECT_EQ(panel1.layout, mdsOpen);
    EXPECT_EQ(panel1.soundsPlayed.size(), 1u);

    PlayAdvisorSpeech(false, true, "Doctor", gbNone, nullptr);
    EXPECT_EQ(List().GetDialog(2).GetPlays().size(), 1u);
    EndItems();
    frame();
    WakeMeeting();
    frame();
    EXPECT_EQ(panel1.layout, mdsClosed) << "the line's slot returned to its state";
    EXPECT_EQ(panel3.layout, mdsOpen);
    EXPECT_EQ(TakePlayed(), "start 1 1200, end 1, start 3 2000");
    EXPECT_EQ(media.calls.back(), "load model Report.model");

    EndItems();
    WakeMeeting();
    EXPECT_FALSE(Meetings().IsMeetingRunning()) << "the meeting's coroutine ended";
    EXPECT_EQ(Take(), std::vector<std::string>{"music restore"});
    frame();
    EXPECT_EQ(panel3.layout, mdsClosed);
    EXPECT_EQ(TakePlayed(), "end 3, start 2 0") << "the held speech plays after the meeting";
    EXPECT_TRUE(Meetings().WasPlayed("Briefing"));
    EXPECT_EQ(Meetings().PlayMeeting("Briefing", false), 0);
    EXPECT_TRUE(Meetings().GetMeetingsToPlay().empty()) << "a played meeting is not queued again";
}

TEST_F(MeetingManagerTest, TheFirstItemsWindowTypeChoosesTheManagementWindow)
{
    const struct {
        const char* meeting;  // Briefing starts in slot 1, Talks in 7
        int state;
        bool geosphereShown;
        bool starts;
    } cases[] = {
        {"Briefing", kMwsGlobe, true, true},   {"Briefing", kMwsDiplomacy, true, false},
        {"Talks", kMwsDiplomacy, true, true},  {"Talks", kMwsGlobe, true, false},
        {"Briefing", kMwsGlobe, false, false}, {"Briefing", 3, true, false},
    };
    for (const auto& c : cases) {
        Rebuild();
        Run(kBriefing);
        shell.managementWndState = c.state;
        shell.geosphereWndShown = c.geosphereShown;
        Meetings().PlayMeeting(c.meeting, false);
        Meetings().Update();
        EXPECT_EQ(Meetings().IsMeetingRunning(), c.starts) << c.meeting << " " << c.state;
    }
}

TEST_F(MeetingManagerTest, TriggeredMeetingsQueueInTableOrderAndOnlyOnce)
{
    shell.managementWndState = 0;
    entities->Activate("Geosonde");
    EXPECT_EQ(Meetings().GetMeetingsToPlay(), (std::vector<std::string>{"Briefing", "Talks"}));
    EXPECT_FALSE(Meetings().IsMeetingRunning());

    // Nothing plays while a new game is set up.
    Rebuild();
    Run("function NewGame() result = Strat.GMeetingManager():PlayMeeting('Briefing', false) end");
    game->NewGame();
    Run("assert(result == -1)");
    EXPECT_TRUE(Meetings().GetMeetingsToPlay().empty());
}

TEST_F(MeetingManagerTest, AQueuedNameTheTableLacksIsDropped)
{
    shell.managementWndState = 0;
    Meetings().PlayMeeting("Ghost", false);
    Meetings().PlayMeeting("Briefing", false);
    shell.managementWndState = kMwsGlobe;
    Meetings().Update();
    EXPECT_EQ(Meetings().GetMeetingsToPlay(), std::vector<std::string>{"Briefing"});
    Meetings().Update();
    EXPECT_TRUE(Meetings().IsMeetingRunning());
}

TEST_F(MeetingManagerTest, SkippingAnItemAndTheMeeting)
{
    Meetings().PlayMeeting("Briefing", false);
    Meetings().Update();
    Meetings().SkipMeetingItem();
    EXPECT_EQ(TakePlayed(), "start 1 1200, end 1, start 3 2000") << "the next item follows at once";
    EXPECT_FALSE(Meetings().IsSkipping());
    EXPECT_TRUE(Meetings().skipped);
    Meetings().SkipMeeting();
    EXPECT_EQ(TakePlayed(), "end 3");
    EXPECT_FALSE(Meetings().IsMeetingRunning());
}

TEST_F(MeetingManagerTest, ASkippedSpeechResumesTheGameItPaused)
{
    for (bool skipped : {true, false}) {
        game->UnPause();
        PlayAdvisorSpeech(true, true, "Scholar", gbNone, nullptr);
        EXPECT_TRUE(game->IsPaused());
        EXPECT_TRUE(Meetings().pausedByItem);
        Meetings().skipped = skipped;
        EndItems();
        EXPECT_EQ(game->IsPaused(), !skipped);
        EXPECT_FALSE(Meetings().pausedByItem);
        EXPECT_FALSE(Meetings().skipped);
    }
}

}  // namespace
}  // namespace strat_test
