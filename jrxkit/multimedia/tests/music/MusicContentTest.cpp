// The music configuration the game ships, read from the packed content
// through the real reader, with every track and effect it names decoded
// whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/music/MusicStyles.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/sound/SoundStream.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

// The bytes of `name` decoded from a plain copy of its archive entry.
int64_t DecodedLength(tvk::CVirtualFileSystem& archive, const std::string& name)
{
    const int handle = archive.Open(name.c_str(), tvk::fmRead, 1);
    if (handle < 0) return -1;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(archive.GetLength(handle), 0)));
    const int got = archive.Read(handle, bytes.data(), static_cast<int>(bytes.size()));
    archive.Close(handle);
    tvk::CVirtualFileSystem plain;
    const int copy = plain.Open("clip.ogg", tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate, 1);
    if (got != static_cast<int>(bytes.size()) || copy < 0) return -1;
    const bool written = plain.Write(copy, bytes.data(), got) == got;
    if (plain.Close(copy) != 0 || !written) return -1;
    jrx::OggFile clip(&plain, "clip.ogg");
    return clip.Load() ? clip.GetDataSize() : -1;
}

// Plays the item's stream once: true when its file opened and decoded, and
// the blocks queued at the start hold the whole clip (or fill the ring).
bool Decodes(tvk::CVirtualFileSystem& archive, jrx::CSoundStream& player, const jrx::music::STrack& item, int source)
{
    player.SetStreamLooping(item.streamId, false);
    player.PlayStream(item.streamId, source);
    const bool playing = player.IsStreamPlaying(item.streamId);
    const int64_t queued = player.GetQueuedBytes(item.streamId);
    player.StopStream(item.streamId);
    const int64_t whole = DecodedLength(archive, player.GetFileName(item.streamId));
    EXPECT_GT(whole, 0) << item.name;
    EXPECT_EQ(queued,
              std::min<int64_t>(whole, int64_t{jrx::CSoundStream::kBufferCount} * jrx::CSoundStream::kBlockSize))
        << item.name;
    return playing;
}

TEST(MusicContent, TheShippedConfigurationNamesPlayableSounds)
{
    tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, 1);
    CNewSoundEngine engine(&archive);
    ASSERT_TRUE(engine.Start(nullptr, false));
    CMusicEngine music(&archive);
    music.Init(&engine, false);
    ASSERT_TRUE(music.LoadConfig("Sound/Music/Configs/configVYX.txt"));
    ASSERT_TRUE(music.HasMainStyle("Menu"));
    ASSERT_TRUE(music.SetMainStyle("Menu"));
    EXPECT_TRUE(music.HasStyle("MainMenu"));
    ASSERT_TRUE(music.SetMainStyle("Tactical"));
    EXPECT_TRUE(music.HasStyle("TacticalBgMusic"));

    jrx::CSoundStream& player = *music.GetStreamPlayer();
    int items = 0;
    for (int m = 0; m < music.GetMainStyleCount(); ++m) {
        for (const auto& style : music.GetMainStyle(m)->styles) {
            EXPECT_GT(style->trackCount, 0) << style->name;
            for (const auto& track : style->tracks) {
                EXPECT_TRUE(Decodes(archive, player, *track, music.GetMusicSource())) << track->name;
                ++items;
            }
            for (const auto& effect : style->effects) {
                EXPECT_TRUE(Decodes(archive, player, *effect, music.GetEffectSource())) << effect->name;
                ++items;
            }
        }
    }
    EXPECT_GT(items, 0);
}

}  // namespace
