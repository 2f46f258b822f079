// The music configuration the game ships, read from the packed content
// through the real reader, with every track and effect it names decoded.
#include <gtest/gtest.h>

#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/music/MusicStyles.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/SoundStream.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

// Plays the item's stream briefly: true when its file opened and decoded.
bool Decodes(jrx::CSoundStream& player, const jrx::music::STrack& item, int source)
{
    player.PlayStream(item.streamId, source);
    const bool playing = player.IsStreamPlaying(item.streamId);
    player.StopStream(item.streamId);
    return playing;
}

TEST(MusicContent, TheShippedConfigurationNamesPlayableSounds)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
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
                EXPECT_TRUE(Decodes(player, *track, music.GetMusicSource())) << track->name;
                ++items;
            }
            for (const auto& effect : style->effects) {
                EXPECT_TRUE(Decodes(player, *effect, music.GetEffectSource())) << effect->name;
                ++items;
            }
        }
    }
    EXPECT_GT(items, 0);
}

}  // namespace
