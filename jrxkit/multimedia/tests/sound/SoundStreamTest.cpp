// Stream players on the null device. The stream thread is not started: the
// tests call Tick while the null device plays the queued buffers in real
// time, waiting with generous bounds for what OpenAL reports.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "SoundFixtures.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/SoundStream.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using namespace jrx;
using namespace jrx::testing;

constexpr int kShortBytes = 160;  // 20 ms of 8-bit mono at 8,000 Hz

class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteFile("short.wav",
                              MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 8)}, {"data", PcmBytes(kShortBytes, 1, 1)}})));
        engine = std::make_unique<CNewSoundEngine>(&fileSystem);
        ASSERT_TRUE(engine->Start(nullptr, false));
        source = engine->CreateSource(true);
        player = std::make_unique<CSoundStream>(&fileSystem);
        player->Start(engine.get(), false);
    }
    void TearDown() override
    {
        player.reset();
        engine->ReleaseSource(source);
    }
    // Ticks every 5 ms until `done` holds or two seconds passed.
    bool TickUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 400; ++i) {
            player->Tick();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    tvk::CVirtualFileSystem fileSystem;
    std::unique_ptr<CNewSoundEngine> engine;
    int source = -1;
    std::unique_ptr<CSoundStream> player;
};

TEST_F(SoundStreamTest, MissingFileAndIdZeroDoNothing)
{
    EXPECT_EQ(player->CreateStream("missing.ogg"), 0);
    player->PlayStream(0, source);
    player->StopStream(0);
    player->ReleaseStream(0);
    EXPECT_FALSE(player->IsStreamPlaying(0));
    const int id = player->CreateStream("short.wav");
    EXPECT_EQ(id, 1);
    player->ReleaseStream(id);
    EXPECT_FALSE(player->IsStreamPlaying(id));
    EXPECT_EQ(player->CreateStream("short.wav"), 2);  // ids are not reused
}

TEST_F(SoundStreamTest, ShortFileStopsAndReplayStartsOver)
{
    const int id = player->CreateStream("short.wav");
    player->PlayStream(id, source);
    ASSERT_TRUE(player->IsStreamPlaying(id));
    EXPECT_EQ(player->GetQueuedBytes(id), kShortBytes);
    EXPECT_TRUE(TickUntil([&] { return !player->IsStreamPlaying(id); }));
    // Played again: a new reader from the beginning.
    player->PlayStream(id, source);
    EXPECT_TRUE(player->IsStreamPlaying(id));
    EXPECT_EQ(player->GetQueuedBytes(id), kShortBytes);
    player->StopStream(id);
    EXPECT_FALSE(player->IsStreamPlaying(id));
    player->PlayStream(id, source);
    EXPECT_EQ(player->GetQueuedBytes(id), kShortBytes);
    EXPECT_TRUE(player->IsStreamPlaying(id));
}

TEST_F(SoundStreamTest, ClipsPackedCompressedStreamWhole)
{
    // 8 s of 22,050 Hz mono: three blocks, queued whole at the start.
    constexpr int kFrames = 8 * 22050;
    ASSERT_TRUE(PackClips("clips.vfs", kFrames));
    tvk::CFatVirtualFileSystem archive("clips.vfs", tvk::afRead);
    CSoundStream packed(&archive);
    packed.Start(engine.get(), false);
    for (const char* entry : {"stored/clip.ogg", "packed/clip.ogg", "stored/clip.flac", "packed/clip.flac"}) {
        const int id = packed.CreateStream(entry);
        packed.PlayStream(id, source);
        EXPECT_EQ(packed.GetQueuedBytes(id), 2 * kFrames) << entry;
        packed.StopStream(id);
    }
    packed.Stop(true);
}

TEST_F(SoundStreamTest, LoopKeepsTheRingFullWithoutGaps)
{
    const int id = player->CreateStream("short.wav");
    player->SetStreamLooping(id, true);
    player->PlayStream(id, source);
    // Every block after the end starts again at the beginning: each buffer
    // holds the whole file, so the ring stays full.
    EXPECT_EQ(player->GetQueuedBytes(id), CSoundStream::kBufferCount * kShortBytes);
    EXPECT_TRUE(TickUntil([&] { return player->GetQueuedBytes(id) >= 25 * kShortBytes; }));
    EXPECT_TRUE(player->IsStreamPlaying(id));
    // Each refilled buffer advanced the ring by one.
    const int64_t refilled = player->GetQueuedBytes(id) / kShortBytes - CSoundStream::kBufferCount;
    EXPECT_EQ(player->GetRingPosition(id), refilled % CSoundStream::kBufferCount);
    EXPECT_TRUE(engine->IsSourceActive(source));
}

TEST_F(SoundStreamTest, StopWithoutDeletingThenStartPlaysAgain)
{
    const int id = player->CreateStream("short.wav");
    player->SetStreamLooping(id, true);
    player->PlayStream(id, source);
    player->Stop(false);
    EXPECT_FALSE(player->IsStreamPlaying(id));
    player->Start(engine.get(), false);
    player->PlayStream(id, source);
    EXPECT_TRUE(player->IsStreamPlaying(id));
    EXPECT_EQ(player->GetQueuedBytes(id), CSoundStream::kBufferCount * kShortBytes);
    // The thread, stopped between ticks, keeps the loop fed.
    player->Stop(false);
    player->Start(engine.get(), true);
    player->PlayStream(id, source);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(player->IsStreamPlaying(id));
    player->Stop(true);
    EXPECT_EQ(player->GetEngine(), nullptr);
}

}  // namespace

namespace {

// The engine's stop ends a player's thread and its streams before the device
// closes (an exit on a lost display closes it under them); a player gone
// before the stop leaves nothing for it to call.
TEST_F(SoundStreamTest, TheEnginesStopEndsThePlayersStreamsFirst)
{
    player->Stop(false);
    player->Start(engine.get(), true);
    const int id = player->CreateStream("short.wav");
    player->SetStreamLooping(id, true);
    player->PlayStream(id, source);
    ASSERT_TRUE(player->IsStreamPlaying(id));
    engine->Stop();
    EXPECT_FALSE(player->IsThreadRunning()) << "the thread ended with the device";
    EXPECT_FALSE(player->IsStreamPlaying(id));

    ASSERT_TRUE(engine->Start(nullptr, false));
    player->Start(engine.get(), false);
    player->PlayStream(id, source);
    EXPECT_TRUE(player->IsStreamPlaying(id)) << "a start after the engine's restart plays again";
    player.reset();
    engine->Stop();
}

}  // namespace
