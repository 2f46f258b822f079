// Meetings: when they start, what they queue and skip, and what they leave
// behind in the message panels.
#include "StratGameLib/messages/AdvisorSpeech.h"
#include "StratGameLib/tests/messages/MessagesFixture.h"
#include "StratGameLib/tests/messages/TestPanel.h"
#include "VyxLib/database/RecordArchiveText.h"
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
        // Meetings refer to their items by position in the item table, so this one must follow the
        // speakers: the {3} of Talks means the fourth item, which plays in slot 7.
        AddItem("Envoy", 7, true);
        AddMeeting("Briefing", {0, 2});
        AddMeeting("Talks", {3});
        // The script's functions bear the meetings' names; each runs as that meeting's coroutine.
        Run(kBriefing);
        shell.geosphereWndShown = true;
        shell.managementWndState = kMwsGlobe;
    }

    // Both meetings share the default prerequisite, so activating that one entity triggers them
    // together.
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
        // The sleep is marked as over first; a tick alone would resume the coroutine only once its
        // waiting time had passed.
        lua_utils::g_sleep_manager()->make_due("Meeting");
        lua_utils::g_sleep_manager()->tick();
    }
    CMeetingManager& Meetings() { return game->GetMeetingManager(); }
};

TEST_F(MeetingManagerTest, AMeetingPlaysThroughThePanelsWithSpeechesQueuedBehindIt)
{
    TestPanel panel1;
    TestPanel panel3;
    // One frame in a fixed order: the manager may start a meeting, the list then starts queued
    // plays, and the panels draw last, so they show what began in the same frame.
    const auto frame = [&] {
        Meetings().Update();
        List().ProcessDialogs();
        panel1.Frame(List().GetDialog(1), media);
        panel3.Frame(List().GetDialog(3), media);
    };
    EXPECT_EQ(Meetings().PlayMeeting("Briefing", false), 0);
    EXPECT_FALSE(Meetings().IsMeetingRunning()) << "queued first, started by the update";
    // Drops the events recorded so far, so the next Take shows only what the start of the meeting
    // caused.
    Take();
    frame();
    ASSERT_TRUE(Meetings().IsMeetingRunning());
    EXPECT_EQ(Take(), std::vector<std::string>{"music duck"});
    EXPECT_TRUE(Meetings().GetMeetingsToPlay().empty());
    EXPECT_EQ(panel1.layout, mdsOpen);
    EXPECT_EQ(panel1.soundsPlayed.size(), 1u);

    PlayAdvisorSpeech(false, true, "Doctor", gbNone, nullptr);
    // While the meeting runs, the speech waits as a single play in slot 2.
    EXPECT_EQ(List().GetDialog(2).GetPlays().size(), 1u);
    EndItems();
    frame();
    // Ending the line does not move the script on. The coroutine has to wake from its sleep before
    // it plays the report, and the frame after that opens the panel.
    WakeMeeting();
    frame();
    EXPECT_EQ(panel1.layout, mdsClosed) << "the line's slot returned to its state";
    EXPECT_EQ(panel3.layout, mdsOpen);
    EXPECT_EQ(TakePlayed(), "start 1 1200, end 1, start 3 2000");
    EXPECT_EQ(media.calls.back(), "load model Report.model");

    EndItems();
    WakeMeeting();
    // Waking after the last sleep runs the script function to its end, which finishes the meeting
    // without another update.
    EXPECT_FALSE(Meetings().IsMeetingRunning()) << "the meeting's coroutine ended";
    EXPECT_EQ(Take(), std::vector<std::string>{"music restore"});
    frame();
    EXPECT_EQ(panel3.layout, mdsClosed);
    EXPECT_EQ(TakePlayed(), "end 3, start 2 0") << "the held speech plays after the meeting";
    EXPECT_TRUE(Meetings().WasPlayed("Briefing"));
    // The return value is 0 here too, so only the empty queue shows that the request was ignored.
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
        // A fresh game for each row, because a meeting played in one row would not be queued again
        // in the next.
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
    // State 0 suits neither meeting, so both stay in the queue where their order can be read.
    shell.managementWndState = 0;
    entities->Activate("Geosonde");
    EXPECT_EQ(Meetings().GetMeetingsToPlay(), (std::vector<std::string>{"Briefing", "Talks"}));
    EXPECT_FALSE(Meetings().IsMeetingRunning());

    // Nothing plays while a new game is set up.
    Rebuild();
    // The script's NewGame function is replaced by one that asks for a meeting during set-up. The
    // answer is kept in a global and checked afterwards: -1, with nothing queued.
    Run("function NewGame() result = Strat.GMeetingManager():PlayMeeting('Briefing', false) end");
    game->NewGame();
    Run("assert(result == -1)");
    EXPECT_TRUE(Meetings().GetMeetingsToPlay().empty());
}

TEST_F(MeetingManagerTest, AQueuedNameTheTableLacksIsDropped)
{
    shell.managementWndState = 0;
    // Any name is accepted into the queue; the table is consulted only when an update reaches it.
    Meetings().PlayMeeting("Ghost", false);
    Meetings().PlayMeeting("Briefing", false);
    shell.managementWndState = kMwsGlobe;
    Meetings().Update();
    // One update drops the unknown name and does no more. Briefing fits the window by now but
    // starts with the next update.
    EXPECT_EQ(Meetings().GetMeetingsToPlay(), std::vector<std::string>{"Briefing"});
    Meetings().Update();
    EXPECT_TRUE(Meetings().IsMeetingRunning());
}

TEST_F(MeetingManagerTest, SkippingAnItemAndTheMeeting)
{
    Meetings().PlayMeeting("Briefing", false);
    Meetings().Update();
    // Skipping ends the item and resumes the script in one call, so neither EndItems nor
    // WakeMeeting is needed here.
    Meetings().SkipMeetingItem();
    EXPECT_EQ(TakePlayed(), "start 1 1200, end 1, start 3 2000") << "the next item follows at once";
    EXPECT_FALSE(Meetings().IsSkipping());
    EXPECT_TRUE(Meetings().skipped);
    Meetings().SkipMeeting();
    EXPECT_EQ(TakePlayed(), "end 3");
    EXPECT_FALSE(Meetings().IsMeetingRunning());
}

// The globe skips the item being played whenever it is hidden (a window
// opened over it, a load that builds the windows again): with nothing
// playing there is nothing to skip, and a skip marked then would set the
// globe running at the end of the next speech, which the player heard out.
TEST_F(MeetingManagerTest, ASkipWithNothingPlayingMarksNone)
{
    Meetings().SkipMeetingItem();
    EXPECT_FALSE(Meetings().skipped);
    // The game must be running beforehand, otherwise the pause seen below could not be put down to
    // the speech.
    game->UnPause();
    PlayAdvisorSpeech(true, true, "Scholar", gbNone, nullptr);
    EXPECT_TRUE(game->IsPaused());
    EndItems();
    EXPECT_TRUE(game->IsPaused()) << "a speech heard to its end leaves the game paused";
}

TEST_F(MeetingManagerTest, ASkippedSpeechResumesTheGameItPaused)
{
    // Both outcomes: with the flag set the end of the speech resumes the game, without it the game
    // stays paused. Both flags are cleared either way, so one speech cannot affect the next.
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

std::string SaveMeetings(CMeetingManager& meetings)
{
    std::string text;
    // An ASSERT cannot be used in a function that returns a value, so a failed save is recorded
    // and the text is returned regardless.
    EXPECT_EQ(db::SaveRecordText(meetings, text, jrx::kMDSGroup), 0);
    return text;
}

// A save taken while a meeting runs: the fresh game ends the loaded meeting
// (as the root's after-load hook does) and the slots take the saved states
// back; the meeting's entry keeps it from starting again.
TEST_F(MeetingManagerTest, ASaveDuringAMeetingGivesTheSlotsTheirStatesBack)
{
    // Gives one slot a recognisable state before the meeting starts, so its return after the load
    // can be told from a default.
    List().GetDialog(4).SetState(mdsPartiallyOpen);
    std::string states = "states ERROR_SIMPLE_TYPE 11 ARRAY";
    // Collected before the meeting starts: the save has to hold the slots' earlier states, not
    // those the meeting gave them.
    for (int slot = 0; slot < mdtLast; ++slot) states += " " + std::to_string(List().GetDialog(slot).GetState());
    Meetings().PlayMeeting("Briefing", false);
    Meetings().Update();
    ASSERT_TRUE(Meetings().IsMeetingRunning());
    const std::string saved = SaveMeetings(Meetings());
    // The line end right after the last value proves that all eleven stand on one line with
    // nothing behind them.
    EXPECT_NE(saved.find(states + "\r\n"), std::string::npos) << "one line\n" << saved;
    EXPECT_NE(saved.find("meetingRunning BOOL TRUE"), std::string::npos) << saved;

    Rebuild();
    Run(kBriefing);
    ASSERT_EQ(db::LoadRecordText(Meetings(), saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(SaveMeetings(Meetings()), saved);
    EXPECT_EQ(Meetings().GetMeetingName(), "Briefing");
    ASSERT_TRUE(Meetings().IsMeetingRunning());
    // Stopping the loaded meeting is what applies the loaded states: slot 4 is partially open
    // again and slot 1, where the briefing's line played, is closed.
    Meetings().StopMeeting();
    EXPECT_EQ(List().GetDialog(4).GetState(), mdsPartiallyOpen);
    EXPECT_EQ(List().GetDialog(1).GetState(), mdsClosed);
    Meetings().PlayMeeting("Briefing", false);
    EXPECT_TRUE(Meetings().GetMeetingsToPlay().empty()) << "played before the save";
}

TEST_F(MeetingManagerTest, QueuedMeetingsStartAfterALoad)
{
    shell.managementWndState = 0;
    // Queued against the table's order, so the check after the load shows that the order of the
    // requests is kept.
    Meetings().PlayMeeting("Talks", false);
    Meetings().PlayMeeting("Briefing", false);
    const std::string saved = SaveMeetings(Meetings());
    Rebuild();
    Run(kBriefing);
    ASSERT_EQ(db::LoadRecordText(Meetings(), saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(Meetings().GetMeetingsToPlay(), (std::vector<std::string>{"Talks", "Briefing"}));
    EXPECT_FALSE(Meetings().IsMeetingRunning());
    // This window suits Talks, the first in the queue, and so lets it start.
    shell.managementWndState = kMwsDiplomacy;
    Meetings().Update();
    EXPECT_TRUE(Meetings().IsMeetingRunning());
    EXPECT_EQ(Meetings().GetMeetingName(), "Talks");
}

TEST_F(MeetingManagerTest, AForcedSecondStartIsSavedAsASecondEntry)
{
    Meetings().PlayMeeting("Briefing", false);
    Meetings().Update();
    // Leaves the first entry for Briefing, already marked as played.
    Meetings().SkipMeeting();
    // A start is direct only while the first queued meeting fits the window.
    shell.managementWndState = 0;
    // Queued while no window fits, so Talks waits at the front. Once the diplomacy window is up it
    // fits, and the forced Briefing starts directly, although its own first item belongs to the
    // globe.
    Meetings().PlayMeeting("Talks", false);
    shell.managementWndState = kMwsDiplomacy;
    Meetings().PlayMeeting("Briefing", true);
    ASSERT_TRUE(Meetings().IsMeetingRunning());
    // A forced start adds an entry instead of reusing the played one, so the same name stands
    // twice, and the load must not merge the two.
    ASSERT_EQ(Meetings().GetInfos().size(), 2u);
    const std::string saved = SaveMeetings(Meetings());
    Rebuild();
    ASSERT_EQ(db::LoadRecordText(Meetings(), saved, jrx::kMDSGroup), 0);
    ASSERT_EQ(Meetings().GetInfos().size(), 2u);
    for (const CMeetingManager::SInfo& info : Meetings().GetInfos()) {
        EXPECT_EQ(info.name, "Briefing");
        EXPECT_TRUE(info.played);
    }
    EXPECT_EQ(SaveMeetings(Meetings()), saved);
}

// "states" holds eleven values: a longer line reads eleven and fails.
TEST_F(MeetingManagerTest, StatesPastTheElevenSlotsFail)
{
    const std::string text =
        "CMeetingManager RECORD\ninfos ARRAY 0\nEND_OF_infos\nmeetingRunning BOOL TRUE\nmeetingName STR \"X\"\n"
        "meetingsToPlay ARRAY 0\nEND_OF_meetingsToPlay\n"
        "states ERROR_SIMPLE_TYPE 12 ARRAY 0 1 0 1 0 1 0 1 0 1 1 0\nEND_OF_CMeetingManager\n";
    // The load fails, but what was read before the error stays: the running flag and eleven
    // states. Stopping the meeting then applies them, the eleventh value, 1, to slot 10 and the
    // first, 0, to slot 0.
    EXPECT_EQ(db::LoadRecordText(Meetings(), text, jrx::kMDSGroup), -9);
    Meetings().StopMeeting();
    EXPECT_EQ(List().GetDialog(10).GetState(), mdsPartiallyOpen);
    EXPECT_EQ(List().GetDialog(0).GetState(), mdsOpen);
}

}  // namespace
}  // namespace strat_test
