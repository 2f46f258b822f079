// The dialog slots: one character speech at a time, the slots' play
// queues, the item's media and the state an item leaves behind.
#include "StratGameLib/messages/AdvisorSpeech.h"
#include "StratGameLib/tests/messages/MessagesFixture.h"
#include "StratGameLib/tests/messages/TestPanel.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace strat_test {
namespace {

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
    EXPECT_EQ(TakePlayed(), "start 1 1200");
    ASSERT_EQ(Dialog(2).GetPlays().size(), 1u) << "queued once";
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "") << "the first still plays";
    PlayAdvisorSpeech(false, true, "Scholar", gbNone, nullptr);
    EXPECT_TRUE(Dialog(1).GetPlays().empty()) << "not queued while it is on screen";

    EndItems();
    EXPECT_EQ(TakePlayed(), "end 1");
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "start 2 0");
    EXPECT_TRUE(Dialog(2).GetPlays().empty());
    EXPECT_TRUE(List().IsAnyDialogPlaying(true));
}

TEST_F(MsgDialogTest, AMeetingHoldsTheQueuedSpeeches)
{
    game->GetMeetingManager().StartMeeting("Briefing");
    PlayAdvisorSpeech(false, true, "Scholar", gbNone, nullptr);
    EXPECT_EQ(Dialog(1).GetPlays().size(), 1u);
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "");
    game->GetMeetingManager().StopMeeting();
    List().ProcessDialogs();
    EXPECT_EQ(TakePlayed(), "start 1 1200");
}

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
    media.playing.insert(media.sounds.begin()->first);
    EndItems();
    EXPECT_EQ(media.calls,
              (std::vector<std::string>{"load sound report.wav", "load model Report.model", "release sound report.wav",
                                        "release model Report.model", "load sound scholar.wav",
                                        "stop sound scholar.wav", "release sound scholar.wav"}))
        << "character models belong to the unit";

    List().holdSpeech = true;
    List().PlayMeetingItem("Scholar", true, true);
    EXPECT_EQ(TakePlayed(), "start 3 2000, end 3, start 1 1200, end 1, start 1 1000000");
    EndItems();

    EXPECT_EQ(List().GetPlayLength("Report"), 2600);
    EXPECT_EQ(List().GetPlayLength("Doctor"), 600) << "no sound";
    EXPECT_EQ(List().GetPlayLength("Nobody"), 0);
}

TEST_F(MsgDialogTest, SoundHandlesDoNotSurviveALoad)
{
    List().PlayMeetingItem("Scholar", true, true);
    jrx::CMemSaveStream stream(false);
    ASSERT_EQ(jrx::_MDSSave_ToStream(List(), &stream, jrx::kMDSGroup), 0);
    const std::string text(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    EXPECT_NE(text.find("soundId INT 1"), std::string::npos) << text;
    EndItems();

    CMsgList loaded;
    jrx::CTextLoadStream input(text.data(), text.size());
    jrx::CMDSArchive archive(&input);
    ASSERT_EQ(loaded.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup), 0);
    const CMsgDialog& dialog = loaded.GetDialog(1);
    EXPECT_EQ(dialog.GetGuiSoundId(), CMsgDialog::kNoSound);
    EXPECT_FALSE(dialog.IsPlaying());
    EXPECT_EQ(dialog.GetState(), mdsOpen);
    EXPECT_EQ(media.calls.back(), "release sound scholar.wav") << "the loaded slot releases nothing";
}

TEST_F(MsgDialogTest, SlotsOutsideTheListAndUnknownItems)
{
    EXPECT_EQ(&List().GetDialog(11), &List().GetDialog(0));
    EXPECT_EQ(&List().GetDialog(-1), &List().GetDialog(0));
    AddItem("Stray", 13, true);
    PlayAdvisorSpeech(true, true, "Stray", gbNone, nullptr);
    PlayAdvisorSpeech(true, true, "Nobody", gbNone, nullptr);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(List().GetSideDialog(gsServants), &List().GetDialog(6));
    EXPECT_EQ(List().GetSideDialog(gsRetExpedition), &List().GetDialog(10));
    EXPECT_EQ(List().GetSideDialog(gsHuman), nullptr);
}

}  // namespace
}  // namespace strat_test
