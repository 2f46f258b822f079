// The dialog slots: one character speech at a time, the slots' play
// queues, the item's media and the state an item leaves behind.
#include <functional>
#include <string>

#include "StratGameLib/messages/AdvisorSpeech.h"
#include "StratGameLib/tests/messages/MessagesFixture.h"
#include "StratGameLib/tests/messages/TestPanel.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace strat_test {
namespace {

// Gives each test the speakers Scholar, Doctor and Report in slots 1, 2 and 3. Dialog asks the
// game's list on every call, so it stays correct in tests that call Rebuild.
class MsgDialogTest : public MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        AddSpeakers();
    }
    CMsgDialog& Dialog(int slot) { return List().GetDialog(slot); }
};

TEST_F(MsgDialogTest, TheSecondSpeechOfATickStartsAfterTheFirstEnds)
{
    PlayAdvisorSpeech(false, true, "Scholar", gbNone, nullptr);
    PlayAdvisorSpeech(false, true, "Doctor", gbNone, nullptr);
    PlayAdvisorSpeech(false, true, "Doctor", gbNone, nullptr);
    // Scholar started at once because nothing else played, and its note holds slot 1 and its 1,200
    // ms; the two Doctor requests found a speech playing and share one entry in slot 2.
    EXPECT_EQ(TakePlayed(), "start 1 1200");
    ASSERT_EQ(Dialog(2).GetPlays().size(), 1u) << "queued once";
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "") << "the first still plays";
    PlayAdvisorSpeech(false, true, "Scholar", gbNone, nullptr);
    EXPECT_TRUE(Dialog(1).GetPlays().empty()) << "not queued while it is on screen";

    // The end of an item does not start the next one; the queued speech waits for the following
    // ProcessDialogs.
    EndItems();
    EXPECT_EQ(TakePlayed(), "end 1");
    // Between the two nothing plays, yet the messages are not over.
    EXPECT_FALSE(List().IsAnyDialogPlaying(false));
    EXPECT_TRUE(List().IsAnyPlayWaiting());
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "start 2 0");
    EXPECT_TRUE(Dialog(2).GetPlays().empty());
    EXPECT_TRUE(List().IsAnyDialogPlaying(true));
    EXPECT_FALSE(List().IsAnyPlayWaiting());
}

// A speech asked for during a meeting goes into its slot's queue although nothing plays, and
// ProcessDialogs leaves it there until the meeting stops. IsAnyPlayWaiting is what tells such a
// held speech from an idle list.
TEST_F(MsgDialogTest, AMeetingHoldsTheQueuedSpeeches)
{
    game->GetMeetingManager().StartMeeting("Briefing");
    PlayAdvisorSpeech(false, true, "Scholar", gbNone, nullptr);
    EXPECT_EQ(Dialog(1).GetPlays().size(), 1u);
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "");
    EXPECT_FALSE(List().IsAnyDialogPlaying(false));
    EXPECT_TRUE(List().IsAnyPlayWaiting()) << "held, not dropped";
    game->GetMeetingManager().StopMeeting();
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "start 1 1200");
    EXPECT_FALSE(List().IsAnyPlayWaiting());
}

// An item puts the slot's earlier state, button and point back when it ends. The slot therefore
// begins here with values that differ from what the item brings, so that a missed restore would
// show.
TEST_F(MsgDialogTest, AnItemEndsWhereItBegan)
{
    TestPanel panel;
    CMsgDialog& dialog = Dialog(1);
    dialog.SetState(mdsPartiallyOpen);
    const CGeoPoint before(1.0f, 2.0f);
    dialog.SetButton(gbPeople, &before);
    panel.Frame(dialog, media);

    const CGeoPoint event(30.0f, 40.0f);
    List().PlayNamedItem("Scholar", gbEvent, true, true, &event);
    panel.Frame(dialog, media);
    EXPECT_EQ(panel.layout, mdsOpen);
    EXPECT_EQ(panel.goTo, gbEvent);
    EXPECT_EQ(panel.soundsPlayed.size(), 1u) << "the talk video's sound";
    // Open on a playing slot changes the state only.
    dialog.SetState(mdsClosed);
    List().Open("Scholar");
    EXPECT_EQ(dialog.GetState(), mdsOpen);
    EXPECT_STREQ(dialog.GetItem().name.CStr(), "Scholar");
    // A button set while the item plays is dropped as well: the end brings back gbPeople and its
    // point, not gbBase.
    dialog.SetButton(gbBase, nullptr);
    EndItems();
    panel.Frame(dialog, media);
    EXPECT_EQ(panel.layout, mdsPartiallyOpen);
    EXPECT_EQ(panel.goTo, gbPeople);
    EXPECT_EQ(dialog.GetGoTherePoint(), before);
    EXPECT_EQ(TakePlayed(), "start 1 1200, end 1") << "no idle loop while playing";
}

TEST_F(MsgDialogTest, MediaOfAnItem)
{
    media.sounds.clear();
    List().PlayMeetingItem("Report", true, true);
    EndItems();
    List().PlayMeetingItem("Scholar", true, true);
    // Marks Scholar's sound, the one live handle since Report's was released, as playing. Ending
    // the item then has to stop it before releasing it, while Report's sound, not marked as
    // playing, was released without a stop.
    media.playing.insert(media.sounds.begin()->first);
    EndItems();
    EXPECT_EQ(media.calls,
              (std::vector<std::string>{"load sound report.wav", "load model Report.model", "release sound report.wav",
                                        "release model Report.model", "load sound scholar.wav",
                                        "stop sound scholar.wav", "release sound scholar.wav"}))
        << "character models belong to the unit";

    List().holdSpeech = true;
    List().PlayMeetingItem("Scholar", true, true);
    // With holdSpeech set, the same item reports 1,000,000 ms to its script in place of its 1,200.
    EXPECT_EQ(TakePlayed(), "start 3 2000, end 3, start 1 1200, end 1, start 1 1000000");
    EndItems();

    // The play length is the sound's length plus 600 ms: 2,000 + 600 for Report and 0 + 600 for
    // Doctor. An unknown item gives a plain 0.
    EXPECT_EQ(List().GetPlayLength("Report"), 2600);
    EXPECT_EQ(List().GetPlayLength("Doctor"), 600) << "no sound";
    EXPECT_EQ(List().GetPlayLength("Nobody"), 0);
}

// Saving in the middle of a speech writes the live handle, 1 for the first sound loaded, into the
// text. A list loaded from it must not take that number for a sound of its own, so the slot comes
// back open but not playing and without a handle.
TEST_F(MsgDialogTest, SoundHandlesDoNotSurviveALoad)
{
    List().PlayMeetingItem("Scholar", true, true);
    jrx::CMemSaveStream stream(false);
    ASSERT_EQ(jrx::_MDSSave_ToStream(List(), &stream, jrx::kMDSGroup), 0);
    const std::string text(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    EXPECT_NE(text.find("soundId INT 1"), std::string::npos) << text;
    EndItems();
    EXPECT_EQ(List().GetDialog(1).GetGuiSoundId(), CMsgDialog::kNoSound) << "the ended speech's handle is released";

    CMsgList loaded;
    jrx::CTextLoadStream input(text.data(), text.size());
    jrx::CMDSArchive archive(&input);
    ASSERT_EQ(loaded.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup), 0);
    const CMsgDialog& dialog = loaded.GetDialog(1);
    EXPECT_EQ(dialog.GetGuiSoundId(), CMsgDialog::kNoSound);
    EXPECT_FALSE(dialog.IsPlaying());
    EXPECT_EQ(dialog.GetState(), mdsOpen);
    // FakeMedia drops the name on release, so a second release of handle 1 would be noted without
    // a file name and fail this check.
    EXPECT_EQ(media.calls.back(), "release sound scholar.wav") << "the loaded slot releases nothing";
}

TEST_F(MsgDialogTest, SlotsOutsideTheListAndUnknownItems)
{
    // The valid slots are 0 to 10; these numbers on either side of them give slot 0.
    EXPECT_EQ(&List().GetDialog(11), &List().GetDialog(0));
    EXPECT_EQ(&List().GetDialog(-1), &List().GetDialog(0));
    AddItem("Stray", 13, true);
    // Stray's window type 13 belongs to no slot and Nobody has no item, so neither request has a
    // place to play and the game is not paused for it.
    PlayAdvisorSpeech(true, true, "Stray", gbNone, nullptr);
    PlayAdvisorSpeech(true, true, "Nobody", gbNone, nullptr);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(List().GetSideDialog(gsServants), &List().GetDialog(6));
    EXPECT_EQ(List().GetSideDialog(gsRetExpedition), &List().GetDialog(10));
    EXPECT_EQ(List().GetSideDialog(gsHuman), nullptr);
}

std::string SaveList(CMsgList& list)
{
    std::string text;
    // EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns a string.
    EXPECT_EQ(db::SaveRecordText(list, text, jrx::kMDSGroup), 0);
    return text;
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // A failure here leaves Replace but not the calling test, which goes on with the unchanged
    // text.
    ASSERT_NE(at, std::string::npos) << from << "\n" << text;
    text.replace(at, from.size(), to);
}

TEST_F(MsgDialogTest, TheDialogsComeBackTheSameInAFreshGame)
{
    Dialog(2).SetState(mdsPartiallyOpen);
    const CGeoPoint point(3.0f, 4.0f);
    Dialog(3).SetButton(gbEvent, &point);
    Dialog(5).QueuePlay(CMsgDialogPlay{"Doctor", gbEvent, point, true, false});
    List().GoTo(2);
    const std::string saved = SaveList(List());
    EXPECT_NE(saved.find("md 11 ARRAY md CMsgDialog RECORD"), std::string::npos) << saved;
    EXPECT_NE(saved.find("(int&)gb INT 5"), std::string::npos) << saved;
    Rebuild();
    ASSERT_EQ(db::LoadRecordText(List(), saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(SaveList(List()), saved);
    EXPECT_EQ(Dialog(2).GetState(), mdsPartiallyOpen);
    EXPECT_EQ(Dialog(3).GetButton(), gbEvent);
    ASSERT_EQ(Dialog(5).GetPlays().size(), 1u);
    EXPECT_EQ(Dialog(5).GetPlays()[0].pt, point);
    EXPECT_TRUE(List().IsGoToActive());
}

// The marks a panel has not consumed yet come back with a load, so the
// panels show them after it; only the video stop does not, since a
// loaded slot plays nothing.
TEST_F(MsgDialogTest, UnconsumedMarksComeBackWithALoad)
{
    for (int slot = 0; slot <= 10; ++slot) Dialog(slot).ClearChanges();
    const CGeoPoint point(1.0f, 2.0f);
    Dialog(2).SetState(mdsPartiallyOpen);
    Dialog(3).SetButton(gbEvent, &point);
    Dialog(4).SetText(tvk::CMLString("Report"));
    Dialog(5).StopVideo();
    const std::string saved = SaveList(List());
    Rebuild();
    // Cleared again so that marks from building the fresh game do not count; what the checks find
    // then came from the text.
    for (int slot = 0; slot <= 10; ++slot) Dialog(slot).ClearChanges();
    ASSERT_EQ(db::LoadRecordText(List(), saved, jrx::kMDSGroup), 0);
    const struct {
        int slot;
        bool changed, newState, newButton, newText, stopVideo;
    } expected[] = {
        {1, false, false, false, false, false}, {2, true, true, false, false, false},
        {3, true, false, true, false, false},   {4, true, false, false, true, false},
        {5, true, false, false, false, false},
    };
    // Slot 1 was left alone and shows no mark. Slot 5 had its video stopped: the general change
    // mark survives the load, the stop itself does not.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.slot);
        const CMsgDialog& dialog = Dialog(e.slot);
        EXPECT_EQ(dialog.IsChanged(), e.changed);
        EXPECT_EQ(dialog.IsNewStateActive(), e.newState);
        EXPECT_EQ(dialog.IsNewButton(), e.newButton);
        EXPECT_EQ(dialog.IsNewText(), e.newText);
        EXPECT_EQ(dialog.IsStopVideo(), e.stopVideo);
    }
}

// Each case changes the text of a fresh list and loads it into the game's.
TEST_F(MsgDialogTest, DamagedDialogRecords)
{
    const std::string fresh = SaveList(List());
    const struct {
        const char* name;
        std::function<void(std::string&)> change;
        int code;
        EMsgDialogState state0;
    } cases[] = {
        {"ten dialogs", [](std::string& t) { Replace(t, "md 11 ARRAY", "md 10 ARRAY"); }, -9, mdsOpen},
        {"a state outside the three",
         [](std::string& t) {
             Replace(t, "guiState ERROR_SIMPLE_TYPE 2", "guiState ERROR_SIMPLE_TYPE 7");
             Replace(t, "oldState ERROR_SIMPLE_TYPE 0", "oldState ERROR_SIMPLE_TYPE -1");
         },
         0, mdsClosed},
        {"the first dialog without delayedPlay",
         [](std::string& t) {
             // Cuts the nested record from its name through its end mark. The search gives the
             // first match, so the other slots keep theirs.
             const size_t begin = t.find("delayedPlay CMsgDialog RECORD");
             const std::string end = "END_OF_CMsgDialog";
             t.erase(begin, t.find(end, begin) + end.size() - begin);
         },
         -1, mdsClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // Opening slot 0 first shows whether a load touched it: a list of the wrong size is
        // refused with -9 and leaves it open, while in the other two cases it ends up closed.
        Dialog(0).SetState(mdsOpen);
        std::string text = fresh;
        c.change(text);
        EXPECT_EQ(db::LoadRecordText(List(), text, jrx::kMDSGroup), c.code);
        EXPECT_EQ(Dialog(0).GetState(), c.state0);
    }
}

// A slot record whose "delayedPlay" is missing stops at the record field.
TEST_F(MsgDialogTest, ADialogWithoutDelayedPlayDoesNotLoad)
{
    std::string text;
    ASSERT_EQ(db::SaveRecordText(Dialog(0), text, jrx::kMDSGroup), 0);
    const size_t begin = text.find("delayedPlay CMsgDialog RECORD");
    const std::string end = "END_OF_CMsgDialog";
    text.erase(begin, text.find(end, begin) + end.size() - begin);
    // The same cut gives 1 when the slot is loaded alone and -1 when it sits in a whole list.
    EXPECT_EQ(db::LoadRecordText(Dialog(0), text, jrx::kMDSGroup), 1);
}

TEST_F(MsgDialogTest, TheMessageQueueIsEmptyAfterALoad)
{
    const std::string saved = SaveList(List());
    List().PushBack(new CMsgWater(0, 7));
    ASSERT_FALSE(List().IsEmpty());
    ASSERT_EQ(db::LoadRecordText(List(), saved, jrx::kMDSGroup), 0);
    // LoadRecordText is given the list alone, so the hook has to be called here; the queued
    // message must be gone after both steps.
    game->OnAfterLoad(jrx::kMDSGroup);  // the strategic root's hook
    EXPECT_TRUE(List().IsEmpty());
}

}  // namespace
}  // namespace strat_test
