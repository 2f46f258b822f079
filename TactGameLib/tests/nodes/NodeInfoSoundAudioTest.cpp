// The looping ambient sounds of map objects on OpenAL's null back-end: a
// sound within 2,000 units of the listener plays, one beyond does not, and
// a source that stopped plays again at the next update.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/nodes/NodeInfo.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kFile = "tactgame_node_sound_hum.wav";

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A tenth of a second of 16-bit mono PCM at 8,000 Hz.
std::vector<uint8_t> ShortWav()
{
    constexpr uint32_t kSamples = 800;
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    PutLittleEndian(bytes, 36 + 2 * kSamples, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 8000, 4);
    PutLittleEndian(bytes, 16000, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(bytes, 2 * kSamples, 4);
    for (uint32_t i = 0; i < kSamples; ++i) PutLittleEndian(bytes, (i % 32) * 512, 2);
    return bytes;
}

TEST(NodeInfoSoundAudio, OnlySoundsWithinRangePlay)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    tvk::CVirtualFileSystem files;
    const std::vector<uint8_t> wav = ShortWav();
    const int handle = files.Open(kFile, 22, 1);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(files.Write(handle, wav.data(), static_cast<int>(wav.size())), static_cast<int>(wav.size()));
    files.Close(handle);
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
    files.Remove(kFile);
}

}  // namespace
