// The advisor information bar of a strategic window, without a running sound
// device (a speech then ends at once): when messages start, how their
// urgency falls, the queue's switches, and what a missing meeting item, a
// speaker missing from the barracks and a program without sound engine do.
#include "VyxLib/windows/AdvisorBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/tests/windows/AdvisorFixture.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

using advisortest::kStart;
using advisortest::kVehicleReturn;
using advisortest::kWaterSuspend;

// Steps a strategic window's advisor with explicit times in milliseconds, so the expected times
// don't depend on a real clock. The usual path is ShowWindow, which resets the advisor, then
// registering messages by name and priority, one UpdateAdvisor(kStart) that starts the waits, and
// RunUntilSpoken, which goes on until a message is current. Advisor(), ShownText() and
// RunUntilSpoken() read the fixture's window pointer, so a test that makes its window another way
// must store it there first. The presentation's generator is shared too: FirstWait() matches only
// the first wait drawn after seeding with kSeed.
class AdvisorBarTest : public advisortest::AdvisorFixture {};

TEST_F(AdvisorBarTest, TheFirstSpeechComesThreeToSevenSecondsAfterShowingThenTheMessageWaitsAsPriorityTwo)
{
    wndtest::CTestStratWnd& wnd = ShowWindow();
    wnd.RegisterAdvisorComment(kVehicleReturn, 3, false);

    // Taken before the first update, because that update draws the wait; an equal state afterwards
    // shows that the draw left this generator alone.
    const uint32_t rules = GetDatabaseRandom()->GetState();
    wnd.UpdateAdvisor(kStart);
    const int32_t wait = FirstWait();
    ASSERT_GE(wait, 3000);
    ASSERT_LE(wait, 7000);
    EXPECT_EQ(Advisor().GetNextTime(3), kStart + wait) << "drawn from the presentation's generator";
    EXPECT_EQ(GetDatabaseRandom()->GetState(), rules) << "the advisor never moves the rules' generator";
    // The exact match works because waits are whole seconds and so fall on the 20 ms grid: a wait
    // of 5000 is reached by the 250th frame after kStart.
    EXPECT_EQ(RunUntilSpoken(kStart + 20, kStart + 10000), kStart + wait);
    EXPECT_EQ(ShownText(), ItemText(kVehicleReturn)) << "the item's text is shown while it is spoken";
    EXPECT_FALSE(ItemText(kVehicleReturn).empty());
    EXPECT_FALSE(FindControl(&wnd, "ControlBossInfo")->IsHidden());

    // Without a sound device the speech has ended by the next frame.
    const int32_t spoken = kStart + wait;
    // This one frame ends the speech, lowers the priority from 3 to 2 and draws the priority-2
    // wait. The wait therefore counts from spoken + 20, while lastShown keeps the time the speech
    // began.
    wnd.UpdateAdvisor(spoken + 20);
    const SAdvisorMessage* message = wnd.FindAdvisorComment(kVehicleReturn);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->priority, 2);
    EXPECT_EQ(message->lastShown, spoken);
    const int32_t nextTwo = Advisor().GetNextTime(2);
    EXPECT_GE(nextTwo, spoken + 20 + 45000);
    EXPECT_LT(nextTwo, spoken + 20 + 105000);
    // The search ends at spoken + 200000, well past the latest allowed start just under spoken +
    // 105020, so a result of -1 means a lost message and not too short a search.
    EXPECT_EQ(RunUntilSpoken(spoken + 40, spoken + 200000), nextTwo) << "no sooner than its priority-2 wait";
    wnd.UpdateAdvisor(nextTwo + 20);
    EXPECT_EQ(message->priority, 1) << "and it keeps falling";
    EXPECT_EQ(message->basePriority, 3);
}

TEST_F(AdvisorBarTest, TheQueueSwitchesMessagesOnAndOff)
{
    wndtest::CTestStratWnd& wnd = ShowWindow();
    // Registered with true, the entry starts switched off: the first step below can still set its
    // delay, which a message already on would refuse. The call returns the priority 2 all the
    // same.
    EXPECT_EQ(wnd.RegisterAdvisorComment(kVehicleReturn, 2, true), 2);
    const SAdvisorMessage* message = wnd.FindAdvisorComment(kVehicleReturn);
    ASSERT_NE(message, nullptr);
    // The steps run in order on one entry, and each starts from the state the last one left.
    // Switching off sets the priority to 0 but leaves the delay at 7000, ignoring the 0 passed in;
    // only the next change from off to on takes a new delay, here 500, and brings priority 2 back.
    struct SStep {
        bool on;
        int32_t delay;
        int32_t priority;  // afterwards
        int32_t keptDelay;
    } steps[] = {
        {true, 7000, 2, 7000},
        {true, 1000, 2, 7000},  // a second switch-on keeps the first delay
        {false, 0, 0, 7000},
        {true, 500, 2, 500},
    };
    for (const SStep& step : steps) {
        EXPECT_EQ(wnd.EnableAdvisorComment(kVehicleReturn, step.on, step.delay), message);
        EXPECT_EQ(message->priority, step.priority) << step.on << " " << step.delay;
        EXPECT_EQ(message->delay, step.keptDelay) << step.on << " " << step.delay;
    }
    EXPECT_EQ(wnd.EnableAdvisorComment("advisorVehicleReturn", true, 0), nullptr) << "names compare exactly";
    EXPECT_EQ(wnd.RegisterAdvisorComment(kVehicleReturn, 3, false), 3);
    EXPECT_EQ(Advisor().GetMessages().size(), 1u) << "registering again changes the entry";
    EXPECT_EQ(message->priority, 3);
}

TEST_F(AdvisorBarTest, ASpokenTextStaysWhileItsMessageIsOnAndGoesWhenTheWindowSwitchesItOff)
{
    const struct SCase {
        const char* what;
        bool offWhileSpeaking;  // else after the speech ended
    } cases[] = {
        {"switched off after the speech", false},
        {"switched off while it is spoken", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has drawn from the generator, so it is seeded again to give both cases
        // the same waits.
        GetPresentationRandom()->Seed(advisortest::kSeed);
        wndtest::CTestStratWnd& wnd = ShowWindow();
        wnd.RegisterAdvisorComment(kVehicleReturn, 3, false);
        // Registered switched off, this message cannot speak in place of the other one, although
        // both have priority 3.
        wnd.RegisterAdvisorComment(kWaterSuspend, 3, true);
        wnd.UpdateAdvisor(kStart);
        const int32_t spoken = RunUntilSpoken(kStart + 20, kStart + 10000);
        ASSERT_NE(spoken, -1);
        // Without a sound device any further update would end the speech, so the other case must
        // reach the switch-off below with no frame in between.
        if (!c.offWhileSpeaking) {
            wnd.UpdateAdvisor(spoken + 20);
            ASSERT_EQ(Advisor().GetCurrentMessage(), nullptr) << "the speech has ended";
            EXPECT_EQ(ShownText(), ItemText(kVehicleReturn)) << "the text stays while its situation lasts";
            wnd.EnableAdvisorComment(kWaterSuspend, false, 0);
            EXPECT_EQ(ShownText(), ItemText(kVehicleReturn)) << "another message switched off leaves it";
        }
        wnd.EnableAdvisorComment(kVehicleReturn, false, 0);
        wnd.UpdateAdvisor(spoken + 40);
        EXPECT_EQ(ShownText(), "") << "advice for a situation that has passed is not left standing";
        EXPECT_FALSE(FindControl(&wnd, "ControlBossInfo")->IsHidden()) << "the speaker stays";
        wnd.Hide();
    }
}

TEST_F(AdvisorBarTest, EqualPrioritiesAlternateTheLeastRecentlySpokenFirst)
{
    wndtest::CTestStratWnd& wnd = ShowWindow();
    wnd.RegisterAdvisorComment(kVehicleReturn, 1, false);
    wnd.RegisterAdvisorComment(kWaterSuspend, 1, false);
    wnd.UpdateAdvisor(kStart);
    std::vector<std::string> spoken;
    int32_t now = kStart + 20;
    for (int speech = 0; speech < 3; ++speech) {
        // Each search may take 500 seconds, since messages of priority 1 wait far longer than the
        // first speech of a priority-3 message.
        now = RunUntilSpoken(now, now + 500000);
        ASSERT_NE(now, -1) << speech;
        // The name is copied now, because the next frame ends the speech and the current message
        // is null again.
        spoken.push_back(Advisor().GetCurrentMessage()->name.CStr());
        EXPECT_EQ(ShownText(), ItemText(spoken.back().c_str()));
        // Goes on one frame later, so that the next search begins by ending this speech and does
        // not find the same one again.
        now += 20;
    }
    EXPECT_EQ(spoken, (std::vector<std::string>{kVehicleReturn, kWaterSuspend, kVehicleReturn}));
}

TEST_F(AdvisorBarTest, AHiddenWindowStopsTheBarAndItsNextShowWaitsAgain)
{
    wndtest::CTestStratWnd& wnd = ShowWindow();
    wnd.RegisterAdvisorComment(kVehicleReturn, 3, false);
    wnd.UpdateAdvisor(kStart);
    wnd.Hide();
    EXPECT_TRUE(FindControl(&wnd, "ControlBossInfo")->IsHidden());
    EXPECT_TRUE(Advisor().IsDeactivated());
    wnd.Show();
    EXPECT_FALSE(Advisor().IsDeactivated());
    // Far beyond the first clock: a wait left from the first show would be at most kStart + 7000,
    // while the check below asks for at least kStart + 63000.
    const int32_t later = kStart + 60000;
    wnd.UpdateAdvisor(later);
    EXPECT_GE(Advisor().GetNextTime(3), later + 3000) << "the clock started again";
    EXPECT_LE(Advisor().GetNextTime(3), later + 7000);
}

TEST_F(AdvisorBarTest, MissingItemsSpeakersAndSoundEnginesShowWhatThereIs)
{
    const struct SCase {
        const char* what;
        const char* message;
        bool speakerInBarracks;
        bool soundEngine;
        bool barShown;
        bool textShown;
    } cases[] = {
        {"all there", kVehicleReturn, true, true, true, true},
        // Neither a speaker nor a text: no empty bar either.
        {"a meeting item the table lacks", "AdvisorNoSuchItem", true, true, false, false},
        {"a speaker not in the barracks", kVehicleReturn, false, true, false, false},
        {"no sound engine", kVehicleReturn, true, false, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // New barracks for each case, or the speaker added by the fixture or an earlier case would
        // still be found.
        barracks = std::make_unique<CBarracks>();
        if (c.speakerInBarracks) AddSpeaker();
        // The engine is not put back afterwards, so the case without one has to stay last in the
        // table.
        if (!c.soundEngine) harness.GetManager().SetSoundEngine(nullptr);
        GetPresentationRandom()->Seed(advisortest::kSeed);
        wndtest::CTestStratWnd& wnd = ShowWindow();
        EXPECT_EQ(wnd.GetAdvisorSoundSource() != CAdvisorBar::kNoSource, c.soundEngine);
        wnd.RegisterAdvisorComment(c.message, 3, false);
        wnd.UpdateAdvisor(kStart);
        const int32_t spoken = RunUntilSpoken(kStart + 20, kStart + 10000);
        EXPECT_EQ(spoken, kStart + FirstWait());
        EXPECT_EQ(!FindControl(&wnd, "ControlBossInfo")->IsHidden(), c.barShown);
        // The text must also be non-empty: for the unknown item both sides are empty strings, and
        // comparing them alone would count as a text shown.
        EXPECT_EQ(ShownText() == ItemText(c.message) && !ShownText().empty(), c.textShown);
        wnd.UpdateAdvisor(spoken + 20);
        EXPECT_EQ(wnd.FindAdvisorComment(c.message)->priority, 2) << "the message counts as spoken";
        EXPECT_EQ(Advisor().GetCurrentMessage(), nullptr);
        wnd.Hide();
    }
}

TEST_F(AdvisorBarTest, TheSpeakerShowsItsIdleVideoThenItsTalkingVideo)
{
    // The harness draws nothing: plain models stand for the content's video
    // models under their file names (the running program's test draws them).
    for (const char* file : {"Units/Videos/Scholar/Idle1.txt", "Units/Videos/Scholar/Speech1.txt"})
        models.CreateModel(257, true, 0)->SetFileName(file);
    // The fixture's constructor made its speaker before these models existed, so the unit is
    // created again to find its videos by their file names.
    barracks = std::make_unique<CBarracks>();
    AddSpeaker();
    const CVYXUnit* speaker = barracks->Get(advisortest::kSpeaker);
    ASSERT_NE(speaker, nullptr);
    const jrx::CBasicModel* idle = speaker->GetSituationVideoById(1, 1);
    const jrx::CBasicModel* talking = speaker->GetSituationVideoById(2, 1);
    ASSERT_TRUE(idle && talking) << "the content gives the advisor both videos";
    wndtest::CTestStratWnd& wnd = ShowWindow();
    wnd.RegisterAdvisorComment(kVehicleReturn, 3, false);
    const CGUIControl* video = Advisor().GetVideoControl();
    ASSERT_NE(video, nullptr);

    wnd.UpdateAdvisor(kStart);
    ASSERT_NE(video->GetModelHolder(), nullptr);
    EXPECT_EQ(video->GetModelHolder()->GetModel(0), idle);
    EXPECT_EQ(wndtest::ShownText(FindControl(&wnd, "LabelVideoTitle")), wndtest::ShownText(speaker->GetName()));
    RunUntilSpoken(kStart + 20, kStart + 10000);
    EXPECT_EQ(video->GetModelHolder()->GetModel(0), talking);
}

TEST_F(AdvisorBarTest, TheIdleHookRunsEveryFiveSeconds)
{
    struct CIdleWnd : wndtest::CTestStratWnd {
        using wndtest::CTestStratWnd::CTestStratWnd;
        void OnAdvisorTick(int32_t now) override { ticks.push_back(now); }
        std::vector<int32_t> ticks;
    };
    auto* wnd = new CIdleWnd(&harness.GetDesktop(), "CPeopleWnd");
    window = wnd;
    wnd->Show();
    // The first frame only starts the clock and the second gives the first tick. At kStart + 6000
    // exactly 5000 ms have passed, which is not yet enough, so with frames a second apart the next
    // tick comes at kStart + 7000.
    for (int32_t now = kStart; now <= kStart + 12000; now += 1000) wnd->UpdateAdvisor(now);
    EXPECT_EQ(wnd->ticks, (std::vector<int32_t>{kStart + 1000, kStart + 7000})) << "after the first frame";
}

TEST_F(AdvisorBarTest, AWindowEnteredBySwitchHasItsAdvisorReset)
{
    // Both windows come from the manager because SwitchToWindow names its target only by kind; a
    // window made by ShowWindow would not be the one switched to.
    auto& manager = static_cast<wndtest::CStratTestManager&>(harness.GetManager());
    auto& globe = *static_cast<wndtest::CTestStratWnd*>(manager.GetWindowByKind(mwsGlobe, false));
    globe.Show();
    auto& base = *static_cast<wndtest::CTestStratWnd*>(manager.GetWindowByKind(mwsBase, false));
    window = &base;
    base.Show();
    base.UpdateAdvisor(kStart);
    base.Hide();
    EXPECT_TRUE(Advisor().IsDeactivated());
    // Neither call here is base.Show(), so the advisor, deactivated by Hide above, can only have
    // been reset by the switch itself.
    globe.SwitchToWindow(mwsBase);
    CStratWindowSwitch::Get().ContinueSwitch();
    EXPECT_FALSE(Advisor().IsDeactivated()) << "reset when the switch begins";
}

}  // namespace
