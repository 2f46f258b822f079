// The geosphere window's report panels on the seeded game: the dialog
// slots' hooks raised through the message list, the go-to buttons and the
// default reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StratGameLib/Gui/DefaultReports.h"
#include "StratGameLib/Gui/DialogVideo.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/tests/gui/GeospherePanelFixture.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"

namespace {

using geo_test::GeospherePanelTest;

// The other panel shows slot 1.
constexpr int kOtherSlot = 1;

// Cuts each UTF-16 unit down to one char, so only ASCII text survives unchanged. Null text gives
// an empty string.
std::string NarrowReportPanels(const tvk::CWString& text)
{
    std::string narrow;
    for (const char16_t* c = text.GetText(); c && *c; ++c) narrow += char(*c);
    return narrow;
}

tvk::CMLString Wide(const char16_t* text)
{
    tvk::CMLString shown;
    shown.SetWide(tvk::CWString(text));
    return shown;
}

// Works on one panel and its dialog slot. The controls are looked up anew on each call, and
// `Report` reads only the first row of the panel's list.
class ReportPanelTest : public GeospherePanelTest {
protected:
    CGUIToolControl* Panel() const { return window->GetReportPanel(CGeosphereWnd::rpOther); }
    CMsgDialog& Dialog() { return game->GetMsgList().GetDialog(kOtherSlot); }
    CGUIButton* Goto() const { return GetButton(Panel(), "ButtonGoto"); }
    std::string Report() const { return FirstRow(GetListBox(Panel(), "ListboxInfo")); }
};

TEST_F(ReportPanelTest, EachPanelShowsItsSlot)
{
    // Indexed by panel, so it needs one entry for each panel below `rpCount`: panel 0 shows slot
    // 2, panel 2 shows slot 1.
    const int slots[] = {2, 3, 1, 4, 5};
    for (int panel = 0; panel < CGeosphereWnd::rpCount; ++panel) {
        const CGUIToolControl* tool = window->GetReportPanel(panel);
        ASSERT_NE(tool, nullptr) << panel;
        EXPECT_EQ(window->GetPanelDialog(tool), &game->GetMsgList().GetDialog(slots[panel])) << panel;
    }
    // The index just past the last report panel still names a panel, but one with no dialog slot
    // behind it.
    EXPECT_EQ(window->GetPanelDialog(window->GetReportPanel(CGeosphereWnd::rpCount)), nullptr) << "solar";
    EXPECT_EQ(window->GetPanelDialog(window), nullptr);
}

TEST_F(ReportPanelTest, TheNewStateHookOpensWidensAndClosesThePanel)
{
    Dialog().SetText(Wide(u"A report"));
    Frames();
    ASSERT_EQ(Report(), "A report");
    // The cases run in sequence on the same panel. The closed state is expected to read as
    // advanced too, and the last row returns to `mdsOpen` to show that both flags clear again.
    const struct {
        EMsgDialogState state;
        bool minimized, advanced;
    } cases[] = {
        {mdsOpen, false, false},
        {mdsPartiallyOpen, false, true},
        {mdsClosed, true, true},
        {mdsOpen, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        Dialog().SetState(c.state);
        Frames();
        EXPECT_EQ(Panel()->IsMinimized(), c.minimized);
        EXPECT_EQ(CGeosphereWnd::IsAdvanced(*Panel()), c.advanced);
        // The state travels both ways: the hook changes the panel, and the panel writes its state
        // back to the dialog. That must not raise a new hook, or the dialog would still count as
        // changed.
        EXPECT_EQ(Dialog().GetState(), c.state) << "the panel reports its state";
        EXPECT_FALSE(Dialog().IsChanged()) << "the hooks are consumed";
    }
    // The last case left the panel open, so it is closed once more to look at what closing
    // removes.
    Dialog().SetState(mdsClosed);
    Frames();
    EXPECT_EQ(Report(), "") << "closing empties the list";
    EXPECT_EQ(wndtest::ShownText(FindControl(Panel(), "LabelTitle")), "");
}

TEST_F(ReportPanelTest, TheGotoKindsSetTheButtonAndItsTarget)
{
    const struct {
        EGoToButton kind;
        const char* text;  // "" for a hidden button
        int window;        // 0: the globe turns
    } cases[] = {
        {gbNone, "", 0},
        {gbDiplomacy, "Diplomacy", 10},
        {gbPeople, "People", 7},
        {gbOverview, "Overview", 3},
        {gbBase, "Base", 2},
        {gbEvent, "Show on the globe", 0},
        {gbResearch, "Research", 4},
        {gbManufacture, "Manufacture", 5},
    };
    // Passed for every kind, though only `gbEvent` turns the globe to it. The two values differ in
    // size and sign, so a mix-up of longitude and latitude would show.
    const CGeoPoint point(35.0f, -20.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // A switch requested by the case before must be gone, or the check after `gbEvent` that
        // none is pending would see the one from `gbBase`.
        CStratWindowSwitch::Get().Reset();
        Dialog().SetText(Wide(u"Go"));
        Dialog().SetButton(c.kind, &point);
        Frames();
        ASSERT_NE(Goto(), nullptr);
        EXPECT_EQ(Goto()->IsHidden(), *c.text == '\0');
        // A hidden button has no text, tooltip or target to check.
        if (*c.text == '\0') continue;
        EXPECT_EQ(wndtest::ShownText(Goto()), c.text);
        EXPECT_NE(wndtest::ShownText(*Goto()->GetTooltip()), "") << "a tooltip";
        // Sent straight to the window, so the case doesn't depend on where the button lies.
        window->OnNotify("ButtonGoto", 5, Goto());
        if (c.window == 0) {
            const CGeosphereController& controller = game->GetGeosphere().GetController();
            // Compares the rotation the globe is heading for, so no frames have to run until it
            // gets there.
            EXPECT_NEAR(controller.GetDesiredRot(), point.longitude, 0.01f);
            EXPECT_NEAR(controller.GetDesiredXRot(), point.lattitude, 0.01f);
            EXPECT_FALSE(CStratWindowSwitch::Get().IsSwitchPending());
        } else {
            EXPECT_EQ(CStratWindowSwitch::Get().GetTargetKind(), c.window);
            EXPECT_EQ(TakeCommands(), std::vector<int>{27}) << "leaving the globe";
            // The next case uses this window again, so it is enabled after the leave.
            window->Enable();
        }
    }
    // The last case leaves a switch to window 5 pending in the shared object, which must not reach
    // the next test.
    CStratWindowSwitch::Get().Reset();
}

TEST_F(ReportPanelTest, ShowButtonHighlightsNewsAndAcknowledgesIt)
{
    SubMeetingitem item;
    // The line is only announced here and not played; the selected show button is the sign that
    // news is waiting.
    Dialog().SetDelayedPlay(item, gbNone, false, false, nullptr);
    Frames();
    CGUIButton* show = GetButton(Panel(), "ButtonShow");
    ASSERT_TRUE(show->IsSelected());
    // Raised from the panel, so the notification takes the way up through the panel's parent.
    Panel()->NotifyParent("ButtonShow", 5, show);
    EXPECT_FALSE(show->IsSelected()) << "acknowledged";
}

TEST_F(ReportPanelTest, DefaultReportsComeTwiceASecondUnlessTheDialogIsActive)
{
    CGUIToolControl* research = window->GetReportPanel(CGeosphereWnd::rpResearch);
    CGUIListBox* list = GetListBox(research, "ListboxInfo");
    Frames();
    EXPECT_EQ(FirstRow(list), "Nobody is doing research.") << "no staffed laboratory";
    EXPECT_EQ(wndtest::ShownText(GetButton(research, "ButtonGoto")), "Research");

    const std::string before = Report();
    ASSERT_NE(before, "");
    // A new owner changes what the default report says without touching the dialog, so only the
    // timed refresh can bring the new text in.
    game->GetTerritoryList().At(0).SetOwner(gsHuman, false);
    const std::string after = NarrowReportPanels(BuildOtherReport(*game, TextsOf(window)).text);
    // Were the two texts equal, the wait below would prove nothing.
    ASSERT_NE(after, before);
    // Stops two frames short of the report period, and the next two frames carry it over. Together
    // the checks hold the refresh to its time: not early, and not late.
    Frames(CGeosphereWnd::kDefaultReportMs / wndtest::CWindowHarness::kFrameMs - 2);
    EXPECT_EQ(Report(), before) << "within half a second";
    Frames(2);
    EXPECT_EQ(Report(), after) << "half a second later";

    // A second territory makes the text differ once more. This time the button makes the dialog
    // active, and the new report has to appear without the half-second wait.
    game->GetTerritoryList().At(1).SetOwner(gsHuman, false);
    Dialog().SetButton(gbOverview, nullptr);
    Frames();
    EXPECT_EQ(Report(), NarrowReportPanels(BuildOtherReport(*game, TextsOf(window)).text))
        << "an active dialog forces it";
}

// A character's line: the title hook names the speaker; closing the panel
// takes the names away.
TEST_F(ReportPanelTest, ATitleHookShowsTheSpeakerAndItsVideo)
{
    // The line names its speaker by character id, so a person of that character has to be on the
    // roster before it is played.
    ASSERT_NE(game->GetStratBarracks().AddNewCharacter("Scholar"), nullptr);
    SubMeetingitem line;
    line.name = "ReportTitleLine";
    line.ischaracter = true;
    line.characterid = "Scholar";
    Dialog().Play(line, gbNone, false, true, nullptr);
    ASSERT_TRUE(Dialog().IsPlayVideo()) << "the line's script shows the talking video";
    // Both sides of the comparisons below could be empty; this makes sure that there is a title to
    // show.
    ASSERT_NE(wndtest::ShownText(Dialog().GetTitle()), "") << "the scholar's title";
    Frames();
    CGUIControl* video = GetControl(Panel(), "ControlVideo");
    EXPECT_EQ(wndtest::ShownText(FindControl(Panel(), "LabelTitle")), wndtest::ShownText(Dialog().GetTitle()));
    EXPECT_EQ(wndtest::ShownText(FindControl(Panel(), "LabelNameDetail")), wndtest::ShownText(Dialog().GetName()));
    EXPECT_EQ(GetDialogVideo(video), Dialog().GetVideoModel());
    EXPECT_TRUE(video->IsGraphicsRoot());

    Dialog().SetState(mdsClosed);
    Frames();
    EXPECT_EQ(wndtest::ShownText(FindControl(Panel(), "LabelTitle")), "");
    EXPECT_EQ(wndtest::ShownText(FindControl(Panel(), "LabelNameDetail")), "");
    // Closing has to detach the video as well as clear the names.
    EXPECT_EQ(GetDialogVideo(video), nullptr);
}

// The dialog slots' video models are the test's; no sounds.
class CVideoMedia : public IDialogMedia {
public:
    // No line gets a sound from this media, so the other sound calls have nothing to act on and
    // return fixed answers.
    int LoadSound(const char*) override { return CMsgDialog::kNoSound; }
    int GetSoundLength(int) override { return 0; }
    bool IsValidSound(int) override { return false; }
    bool IsSoundPlaying(int) override { return false; }
    void StopSound(int) override {}
    void ReleaseSound(int) override {}
    jrx::CBasicModel* LoadModel(const char*) override
    {
        auto* model = new jrx::DummyModel(nullptr, nullptr, nullptr);
        // The count of 1 is the caller's own hold, which `ReleaseModel` later drops.
        model->SetRefCount(1);
        return model;
    }
    // A model no manager lists belongs to its holders: the last one deletes it.
    void ReleaseModel(jrx::CBasicModel* model) override
    {
        // Null is accepted. With two holders the first release takes the count from 2 to 1 and
        // keeps the model; the second reaches 0 and deletes it.
        if (model && model->DropRef() == 0) delete model;
    }
};

// A line's video: shown by the panel's video control, drawn as one graphic,
// taken away when the panel closes.
TEST_F(ReportPanelTest, AVideoLineShowsItsModelPlaying)
{
    CVideoMedia media;
    // The dialogs get a pointer to a local object, so it has to be unset before the test ends.
    SetDialogMedia(&media);
    SubMeetingitem line;
    line.name = "ReportVideoLine";
    line.v_videoid = "Test/Video.txt";
    Dialog().Play(line, gbNone, false, true, nullptr);
    Dialog().PlayTalkVideo();
    // The cast succeeds only for a `DummyModel`, the type that the test's media hands out, so it
    // shows that the video was loaded through it.
    auto* model = dynamic_cast<jrx::DummyModel*>(Dialog().GetVideoModel());
    ASSERT_NE(model, nullptr) << "the line's video";
    Frames();
    CGUIControl* video = GetControl(Panel(), "ControlVideo");
    EXPECT_EQ(GetDialogVideo(video), model);
    EXPECT_TRUE(video->IsGraphicsRoot());

    Dialog().SetState(mdsClosed);
    Frames();
    EXPECT_EQ(GetDialogVideo(video), nullptr);
    // The order counts: the line's script ends while the test's media is still set, and only then
    // is the media taken away.
    game->GetMsgList().GetDialog(kOtherSlot).OnScriptEnd();
    SetDialogMedia(nullptr);
}

}  // namespace
