/*
 * Plays one CSoundSet through a started CNewSoundEngine on OpenAL's null back-end, with the engine
 * owned by the GUI of the active main window, then checks that destroying the set invalidates its
 * instance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "VyxLib/sound/SoundSet.h"
#include "VyxLib/tests/sound/TestWav.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kFile = "vyxlib_sound_set_beep.wav";

TEST(SoundSetAudio, PlaysThroughTheMainEngine)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    tvk::CVirtualFileSystem files;
    // A second of sound: long enough to still play when the test asks.
    const soundtest::CWavFile wav(files, kFile, 8000);
    ASSERT_TRUE(wav.IsWritten());
    auto started = std::make_unique<CNewSoundEngine>(&files);
    ASSERT_TRUE(started->Start(nullptr, false));
    // Taken before the engine moves into the GUI, since started is null after the move. The main
    // window must outlive each use of this reference.
    CNewSoundEngine& engine = *started;
    auto* gui = new CGUIWndManager("", "");
    gui->SetSoundEngine(std::move(started));
    BasicApp app(nullptr, "");
    MainDesktopWnd main(gui, nullptr, nullptr, 0, 0, 64, 48);
    app.SetActiveWindow(&main);

    // Declared outside the block so that the id can still be asked about once the set is
    // destroyed.
    int instance = 0;
    {
        CSoundSet set;
        set.SetFile(kFile);
        ASSERT_NE(set.GetMainInstance(), 0);
        instance = set.Play(1.0f, false, nullptr);
        ASSERT_NE(instance, 0);
        EXPECT_TRUE(engine.IsSoundPlaying(instance));
        const int overlap = set.Play(1.0f, false, nullptr);
        EXPECT_NE(overlap, 0);
        EXPECT_NE(overlap, instance) << "the effect overlaps itself on a copy";
        // Both plays count: the main instance has not ended when its copy starts.
        EXPECT_EQ(engine.GetPlayingCount(), 2);
    }
    EXPECT_FALSE(engine.IsValidSound(instance)) << "the set released its instances";
}

}  // namespace
