#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "VyxLib/sound/SoundSet.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One second of 16-bit mono PCM at 8,000 Hz: long enough to still play
// when the test asks.
std::vector<uint8_t> SecondOfWav()
{
    constexpr uint32_t kRate = 8000;
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    PutLittleEndian(bytes, 36 + 2 * kRate, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, kRate, 4);
    PutLittleEndian(bytes, 2 * kRate, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(bytes, 2 * kRate, 4);
    for (uint32_t i = 0; i < kRate; ++i) PutLittleEndian(bytes, (i % 64) * 256, 2);
    return bytes;
}

constexpr const char* kFile = "vyxlib_sound_set_beep.wav";

TEST(SoundSetAudio, PlaysThroughTheMainEngine)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The sound readers take their files from a real folder.
    tvk::CVirtualFileSystem files;
    const std::vector<uint8_t> wav = SecondOfWav();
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
        EXPECT_EQ(engine.GetPlayingCount(), 2);
    }
    EXPECT_FALSE(engine.IsValidSound(instance)) << "the set released its instances";
    files.Remove(kFile);
}

}  // namespace
