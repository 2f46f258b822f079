// The options window over a running sound device (OpenAL's null back-end):
// the software-sound box switches the device at once, Cancel switches it
// back, and Cancel puts the engines' volumes back.
#include <gtest/gtest.h>

#include "app/tests/windows/OptionsWndFixture.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

class OptionsSoundTest : public optionstest::COptionsWndTest {
protected:
    void SetUp() override
    {
        optionstest::COptionsWndTest::SetUp();
        sound = harness.GetManager().GetSoundEngine();
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->Start(nullptr, false)) << "OpenAL's null back-end opens";
        Options().system->swSound = false;
    }
    void TearDown() override
    {
        if (sound) sound->Stop();
        optionstest::COptionsWndTest::TearDown();
    }

    CNewSoundEngine* sound = nullptr;
};

// Each restart of the device stops it once; a stop forgets its callbacks,
// so the count is asked for again before each step.
void CountStop(void* stops) { ++*static_cast<int*>(stops); }

TEST_F(OptionsSoundTest, TheBoxRestartsTheDeviceAndCancelRestartsItBack)
{
    // The engine keeps the last callback until it stops at the harness's
    // end, after this body has returned: the count outlives the test.
    static int stops = 0;
    struct SCase {
        const char* leave;
        int stops;  // after the click and after leaving
        bool stored;
    } cases[] = {{"ButtonCancel", 2, false}, {"ButtonOK", 1, true}};
    for (const SCase& c : cases) {
        stops = 0;
        Open();
        ShowTab(1);
        sound->AddStopCallback(CountStop, &stops);
        harness.Click("CheckSWSound");
        EXPECT_EQ(stops, 1) << "the device follows the box at once";
        EXPECT_TRUE(sound->IsStarted());
        sound->AddStopCallback(CountStop, &stops);
        harness.Click(c.leave);
        EXPECT_EQ(stops, c.stops) << c.leave;
        EXPECT_TRUE(sound->IsStarted()) << c.leave;
        EXPECT_EQ(Options().system->swSound, c.stored) << c.leave;
    }
}

TEST_F(OptionsSoundTest, CancelPutsTheEnginesVolumesBack)
{
    sound->SetMasterVolume(0.8f);
    Open();
    Move("ScrollBarMainVolume", 0.2f);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.2f) << "the master volume follows the slider";
    harness.Click("ButtonCancel");
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.8f);
}

}  // namespace
