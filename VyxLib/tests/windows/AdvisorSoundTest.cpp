// The advisor information bar over a running sound device (OpenAL's null
// back-end, no watcher thread, so a speech plays until the test retires
// it): the music is lowered to a fifth while the advisor speaks and comes
// back after, and a click on the talking video cuts the speech on the next
// frame and silences the advisor until the window is shown again.
#include <gtest/gtest.h>

#include <memory>

#include "VyxLib/tests/windows/AdvisorFixture.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

using advisortest::kStart;
using advisortest::kVehicleReturn;

constexpr float kMusicVolume = 0.8f;

class AdvisorSoundTest : public advisortest::AdvisorFixture {
protected:
    void SetUp() override
    {
        // The manager's engine was made before the harness installed the
        // packed content; this one reads the speech files from it.
        harness.GetManager().SetSoundEngine(std::make_unique<CNewSoundEngine>());
        sound = harness.GetManager().GetSoundEngine();
        music = harness.GetManager().GetMusicEngine();
        ASSERT_TRUE(sound && music);
        ASSERT_TRUE(sound->Start(nullptr, false)) << "OpenAL's null back-end opens";
        music->SetVolume(kMusicVolume);
    }
    void TearDown() override
    {
        if (sound) sound->Stop();
    }

    CNewSoundEngine* sound = nullptr;
    CMusicEngine* music = nullptr;
};

TEST_F(AdvisorSoundTest, TheMusicIsLoweredWhileTheAdvisorSpeaks)
{
    wndtest::CTestStratWnd& wnd = ShowWindow();
    ASSERT_NE(wnd.GetAdvisorSoundSource(), CAdvisorBar::kNoSource);
    wnd.RegisterAdvisorComment(kVehicleReturn, 3, false);
    wnd.UpdateAdvisor(kStart);
    const int32_t spoken = RunUntilSpoken(kStart + 20, kStart + 10000);
    ASSERT_NE(spoken, -1);
    EXPECT_TRUE(sound->IsSoundPlaying(wnd.GetAdvisorSpeech())) << "the speech sound of the meeting item";
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.2f * kMusicVolume);

    wnd.UpdateAdvisor(spoken + 20);
    EXPECT_NE(Advisor().GetCurrentMessage(), nullptr) << "the advisor waits for the speech to end";
    sound->StopSound(wnd.GetAdvisorSpeech());
    wnd.UpdateAdvisor(spoken + 40);
    EXPECT_EQ(Advisor().GetCurrentMessage(), nullptr);
    EXPECT_EQ(wnd.GetAdvisorSpeech(), CAdvisorBar::kNoSpeech) << "released";
    EXPECT_FLOAT_EQ(music->GetVolume(), kMusicVolume);
    EXPECT_EQ(wnd.FindAdvisorComment(kVehicleReturn)->priority, 2);
}

TEST_F(AdvisorSoundTest, AClickOnTheVideoCutsTheSpeechAndSilencesTheAdvisorUntilShownAgain)
{
    wndtest::CTestStratWnd& wnd = ShowWindow();
    wnd.RegisterAdvisorComment(kVehicleReturn, 3, false);
    wnd.RegisterAdvisorComment(advisortest::kWaterSuspend, 3, false);
    wnd.UpdateAdvisor(kStart);
    ASSERT_NE(RunUntilSpoken(kStart + 20, kStart + 10000), -1);
    const int speech = wnd.GetAdvisorSpeech();
    ASSERT_TRUE(sound->IsSoundPlaying(speech));

    ASSERT_TRUE(harness.Click("ControlBossVideo"));
    EXPECT_TRUE(sound->IsSoundPlaying(speech)) << "cut on the next frame, not at the click";
    harness.StepFrames(1);
    EXPECT_FALSE(sound->IsValidSound(speech)) << "stopped and released";
    EXPECT_EQ(Advisor().GetCurrentMessage(), nullptr);
    EXPECT_FLOAT_EQ(music->GetVolume(), kMusicVolume);

    EXPECT_EQ(RunUntilSpoken(kStart + 20000, kStart + 1000000), -1) << "nothing starts while the window stays shown";
    wnd.Hide();
    wnd.Show();
    wnd.UpdateAdvisor(kStart + 1000000);
    EXPECT_NE(RunUntilSpoken(kStart + 1000020, kStart + 1010000), -1) << "shown again, the advisor speaks again";
}

}  // namespace
