// The looping ambient sounds of map objects on OpenAL's null back-end: a
// sound within 2,000 units of the listener plays, one beyond does not, and
// a source that stopped plays again at the next update.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "TactGameLib/nodes/NodeInfo.h"
#include "VyxLib/tests/sound/TestWav.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kFile = "tactgame_node_sound_hum.wav";

TEST(NodeInfoSoundAudio, OnlySoundsWithinRangePlay)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    tvk::CVirtualFileSystem files;
    // A tenth of a second.
    const soundtest::CWavFile wav(files, kFile, 800);
    ASSERT_TRUE(wav.IsWritten());
    auto started = std::make_unique<CNewSoundEngine>(&files);
    ASSERT_TRUE(started->Start(nullptr, false));
    CNewSoundEngine& engine = *started;
    auto* gui = new CGUIWndManager("", "");
    gui->SetSoundEngine(std::move(started));
    BasicApp app(nullptr, "");
    MainDesktopWnd main(gui, nullptr, nullptr, 0, 0, 64, 48);
    app.SetActiveWindow(&main);
    {
        NodeInfo near, far;
        near.AddSound(kFile, {0, 0, 0}, 1.0f);
        far.AddSound(kFile, {0, 0, 0}, 1.0f);
        far.position = {2001.0f, 0.0f, 0.0f};
        near.position = {1999.0f, 0.0f, 0.0f};
        near.UpdateSounds({0, 0, 0});
        far.UpdateSounds({0, 0, 0});
        ASSERT_GE(far.sounds[0].source, 0) << "a far sound gets its source";
        EXPECT_NE(far.sounds[0].sound, 0) << "and its sound instance";
        EXPECT_FALSE(engine.IsSourceActive(far.sounds[0].source));
        EXPECT_TRUE(engine.IsSourceActive(near.sounds[0].source));
        EXPECT_TRUE(engine.IsSoundPlaying(near.sounds[0].sound));
        engine.StopSound(near.sounds[0].sound);
        engine.Tick();
        near.UpdateSounds({0, 0, 0});
        EXPECT_TRUE(engine.IsSoundPlaying(near.sounds[0].sound)) << "a stopped source plays again";
    }
}

}  // namespace
