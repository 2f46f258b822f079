// The music engine on the null device. No thread runs: the tests call the
// music, stream and engine ticks themselves. Fades and gaps count ticks, so
// they need no waiting; only the end of a short track is waited for, with
// generous bounds, while the null device plays it in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../sound/SoundFixtures.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/music/MusicStyles.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/SoundStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using namespace jrx;
using namespace jrx::testing;

// Engine ticks of a 1000 ms fade.
constexpr int kFadeTicks = CMusicEngine::kFadeMs / CNewSoundEngine::kWatchPeriodMs;

class MusicEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 20 ms clips end quickly; the 4 s one plays through every test.
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            ASSERT_TRUE(
                WriteFile(name, MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 8)}, {"data", PcmBytes(160, 1, 1)}})));
        ASSERT_TRUE(
            WriteFile("long.wav", MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 8)}, {"data", PcmBytes(32000, 1, 1)}})));
        engine = std::make_unique<CNewSoundEngine>(&fileSystem);
        ASSERT_TRUE(engine->Start(nullptr, false));
        music = std::make_unique<CMusicEngine>(&fileSystem);
        music->Init(engine.get(), false);
        ASSERT_TRUE(music->IsInitialised());
    }
    void TearDown() override
    {
        music.reset();
        engine.reset();
    }

    bool Configure(const char* text)
    {
        const std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(text, 0));
        return stream && music->ReadConfig(*stream);
    }
    void TickAll()
    {
        music->Tick();
        music->GetStreamPlayer()->Tick();
        engine->Tick();
    }
    void TickEngine(int count)
    {
        for (int i = 0; i < count; ++i) engine->Tick();
    }
    // Ticks everything every 5 ms until `done` holds or three seconds passed.
    bool TickUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 600; ++i) {
            TickAll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::string TrackName() const
    {
        const music::STrack* track = music->GetCurrentTrack();
        return track ? track->name : "";
    }
    bool TrackPlays() const
    {
        const music::STrack* track = music->GetCurrentTrack();
        return track && music->GetStreamPlayer()->IsStreamPlaying(track->streamId);
    }
    bool EffectPlays() const
    {
        const music::SEffect* effect = music->GetCurrentEffect();
        return effect && music->GetStreamPlayer()->IsStreamPlaying(effect->streamId);
    }
    float MusicGain() const { return engine->GetSourceGain(music->GetMusicSource()); }

    tvk::CVirtualFileSystem fileSystem;
    std::unique_ptr<CNewSoundEngine> engine;
    std::unique_ptr<CMusicEngine> music;
};

TEST_F(MusicEngineTest, ConfigurationCases)
{
    struct SCase {
        const char* text;
        bool result;
        int mainStyles;
        int stylesOfFirst;
    };
    const SCase cases[] = {
        {"MUSIC_CONFIG MAINSTYLE Menu STYLE MainMenu MAIN t1 a.wav END_OF_STYLE x END_OF_MAINSTYLE x "
         "MAINSTYLE Tactical STYLE Calm END_OF_STYLE x STYLE Battle END_OF_STYLE x END_OF_MAINSTYLE x "
         "END_OF_MUSIC_CONFIG",
         true, 2, 1},
        // A misspelled keyword ends the parse; what came before stays.
        {"MUSIC_CONFIG MAINSTYLE Menu STYLE MainMenu END_OF_STYLE x MAINSTYEL Tactical END_OF_MUSIC_CONFIG", false, 1,
         1},
        {"MUSIC_CONFIG MAINSTYLE Menu STYLE MainMenu END_OF_STYLE", false, 1, 1},
        {"MAINSTYLE Menu MUSIC_CONFIG END_OF_MUSIC_CONFIG", false, 0, 0},
        {"MUSIC_CONFIG MAINSTYLE Menu EFFECT RANDOM e1 a.wav RANDOM END_OF_MUSIC_CONFIG", false, 1, 0},
        {"MUSIC_CONFIG MAINSTYLE Menu STYLE A", false, 1, 1},
        // A main style named twice is one main style.
        {"MUSIC_CONFIG MAINSTYLE Menu STYLE A MAINSTYLE Menu STYLE B END_OF_MUSIC_CONFIG", true, 1, 2},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.text);
        music->ClearConfig();
        EXPECT_EQ(Configure(test.text), test.result);
        ASSERT_EQ(music->GetMainStyleCount(), test.mainStyles);
        if (test.mainStyles > 0) {
            EXPECT_EQ(static_cast<int>(music->GetMainStyle(0)->styles.size()), test.stylesOfFirst);
        }
    }
}

TEST_F(MusicEngineTest, StylesTracksEffectsAndGapsFromAFile)
{
    const std::string text =
        "MUSIC_CONFIG\nMAINSTYLE Menu\nSTYLE MainMenu\nFADE\nEFFECTSGAP 2000 4000\n"
        "MAIN t1 a.wav\nMAIN t2 missing.wav\nEFFECT RANDOM e1 b.wav\nEFFECT NOTRANDOM e2 c.wav\n"
        "END_OF_STYLE MainMenu\nSTYLE Other\nEFFECTSGAP 5000 1000\nEND_OF_STYLE Other\n"
        "END_OF_MAINSTYLE Menu\nEND_OF_MUSIC_CONFIG\n";
    ASSERT_TRUE(WriteFile("music.txt", std::vector<uint8_t>(text.begin(), text.end())));
    ASSERT_TRUE(music->LoadConfig("music.txt"));
    ASSERT_TRUE(music->SetMainStyle("Menu"));
    const music::SStyle& menu = *music->GetMainStyle(0)->styles[0];
    EXPECT_TRUE(menu.fade);
    EXPECT_EQ(menu.gap.minimum, 2000u);
    EXPECT_EQ(menu.gap.maximum, 4000u);
    ASSERT_EQ(menu.trackCount, 2);
    EXPECT_NE(menu.tracks[0]->streamId, 0);
    EXPECT_EQ(menu.tracks[1]->streamId, 0);  // the missing file
    ASSERT_EQ(menu.liveEffects, 2);
    EXPECT_TRUE(menu.effects[0]->random);
    EXPECT_FALSE(menu.effects[1]->random);
    // A minimum above the maximum leaves the gap alone.
    const music::SStyle& other = *music->GetMainStyle(0)->styles[1];
    EXPECT_TRUE(other.gap.IsNone());
    EXPECT_EQ(music->FindStyle("Other"), 1);
    EXPECT_FALSE(music->HasStyle("other"));

    EXPECT_FALSE(music->LoadConfig("absent.txt"));
    EXPECT_EQ(music->GetMainStyleCount(), 0);
}

TEST_F(MusicEngineTest, ThreeTracksNeverRepeatAndFadeInFromAWhisper)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE S FADE MAIN t1 a.wav MAIN t2 b.wav MAIN t3 c.wav "
                  "END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("S", false));
    music->Tick();
    ASSERT_TRUE(TrackPlays());
    EXPECT_NEAR(MusicGain(), CMusicEngine::kSilentStartGain, 1e-6);
    TickEngine(kFadeTicks);
    EXPECT_NEAR(MusicGain(), 1.0f, 1e-6);

    std::string last = TrackName();
    for (int change = 0; change < 8; ++change) {
        ASSERT_TRUE(TickUntil([&] { return TrackName() != last; }));
        EXPECT_TRUE(TrackPlays());
        last = TrackName();
    }
}

TEST_F(MusicEngineTest, StyleChangeFadesOutFirstAndStoresVolume)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE A MAIN ta long.wav STYLE B MAIN tb long.wav "
                  "END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("A", false));
    music->Tick();
    ASSERT_EQ(TrackName(), "ta");
    const int streamA = music->GetCurrentTrack()->streamId;

    ASSERT_TRUE(music->PlayStyle("B", false));
    music->Tick();  // starts the fade-out
    EXPECT_EQ(TrackName(), "ta");
    music->SetVolume(0.5f);  // stored only: the fade-out goes on
    TickEngine(kFadeTicks);
    EXPECT_NEAR(MusicGain(), 0.0f, 1e-4);
    music->Tick();  // silent: A stops, B starts at the stored volume
    EXPECT_FALSE(music->GetStreamPlayer()->IsStreamPlaying(streamA));
    EXPECT_EQ(TrackName(), "tb");
    EXPECT_TRUE(TrackPlays());
    EXPECT_NEAR(MusicGain(), 0.5f, 1e-6);
}

TEST_F(MusicEngineTest, ReselectingThePlayingStyleKeepsItsTrack)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE A MAIN ta long.wav STYLE B MAIN tb long.wav "
                  "END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("A", false));
    music->Tick();
    ASSERT_TRUE(music->PlayStyle("B", false));
    music->Tick();
    TickEngine(kFadeTicks / 2);
    // Back to A halfway through its fade-out: A stays and returns to full.
    ASSERT_TRUE(music->PlayStyle("A", false));
    EXPECT_EQ(music->GetMainStyle(0)->currentStyle, 0);
    TickEngine(kFadeTicks);
    for (int i = 0; i < 3; ++i) music->Tick();
    EXPECT_EQ(TrackName(), "ta");
    EXPECT_TRUE(TrackPlays());
    EXPECT_NEAR(MusicGain(), 1.0f, 1e-6);
}

TEST_F(MusicEngineTest, LoneTrackAndLoneEffectLoop)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE S MAIN t1 a.wav EFFECT RANDOM e1 b.wav "
                  "END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("S", false));
    for (int i = 0; i < 4; ++i) music->Tick();  // the effect waits out a gap of 0 ms
    ASSERT_TRUE(TrackPlays());
    ASSERT_TRUE(EffectPlays());
    // Far longer than either 20 ms clip: both still play.
    for (int i = 0; i < 40; ++i) {
        TickAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(TrackPlays());
    EXPECT_TRUE(EffectPlays());
}

// A style asked to repeat keeps its track, of several, playing on: the
// battle's music does not give way to the next track.
TEST_F(MusicEngineTest, ARepeatingStyleLoopsItsTrack)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE S MAIN t1 a.wav MAIN t2 b.wav MAIN t3 c.wav "
                  "END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("S", true));
    music->SetRepeat(true);
    ASSERT_TRUE(music->PlayStyle("S", false));
    music->Tick();
    ASSERT_TRUE(TrackPlays());
    const std::string first = TrackName();
    // Far longer than the 20 ms clip: the same track still plays.
    for (int i = 0; i < 40; ++i) {
        TickAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(TrackName(), first);
    EXPECT_TRUE(TrackPlays());
    // Without the flag the track that plays gives way when it ends.
    music->SetRepeat(false);
    EXPECT_TRUE(TickUntil([&] { return TrackName() != first; }));
}

TEST_F(MusicEngineTest, EffectsGapCountsWholeTicks)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE S EFFECTSGAP 2000 4000 EFFECT RANDOM e1 a.wav "
                  "END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("S", false));
    int ticks = 0;
    while (!music->GetCurrentEffect() && ticks < 100) {
        music->Tick();
        ++ticks;
    }
    ASSERT_TRUE(EffectPlays());
    // The first gap: mark, draw, 40..79 counted ticks, then the effect.
    EXPECT_GE(ticks, 2000 / CMusicEngine::kTickMs + 3);
    EXPECT_LE(ticks, 3999 / CMusicEngine::kTickMs + 3);
    ASSERT_TRUE(TickUntil([&] { return !EffectPlays(); }));
    // The same lone effect comes back after another gap.
    ticks = 0;
    while (!EffectPlays() && ticks < 100) {
        music->Tick();
        ++ticks;
    }
    EXPECT_GE(ticks, 2000 / CMusicEngine::kTickMs + 2);
    EXPECT_LE(ticks, 3999 / CMusicEngine::kTickMs + 3);
    EXPECT_EQ(music->GetCurrentEffect()->name, "e1");
}

TEST_F(MusicEngineTest, NotRandomEffectsNeverPlay)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE S EFFECT NOTRANDOM e1 a.wav "
                  "EFFECT NOTRANDOM e2 b.wav END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("S", false));
    for (int i = 0; i < 20; ++i) music->Tick();
    EXPECT_EQ(music->GetCurrentEffect(), nullptr);
}

TEST_F(MusicEngineTest, RemoveEffectFadesThePlayingOneAndDropsOthersAtOnce)
{
    ASSERT_TRUE(
        Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE S EFFECT RANDOM e1 long.wav "
                  "EFFECT NOTRANDOM e2 a.wav END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("S", false));
    for (int i = 0; i < 4; ++i) music->Tick();
    ASSERT_TRUE(EffectPlays());
    const music::SStyle& style = *music->GetMainStyle(0)->styles[0];

    music->RemoveEffect(1);  // not playing: gone at once
    EXPECT_EQ(style.effects[1], nullptr);
    EXPECT_EQ(style.liveEffects, 1);

    music->RemoveEffect(0);  // playing: fades out first
    ASSERT_NE(style.effects[0], nullptr);
    TickEngine(kFadeTicks);
    music->Tick();
    EXPECT_EQ(music->GetCurrentEffect(), nullptr);
    EXPECT_EQ(style.effects[0], nullptr);
    EXPECT_EQ(style.liveEffects, 0);
    for (int i = 0; i < 10; ++i) music->Tick();
    EXPECT_EQ(music->GetCurrentEffect(), nullptr);
}

TEST_F(MusicEngineTest, StopAndShutdownKeepTheConfigurationForTheNextInit)
{
    ASSERT_TRUE(Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE A MAIN ta long.wav END_OF_MUSIC_CONFIG"));
    ASSERT_TRUE(music->PlayStyle("A", false));
    music->Tick();
    ASSERT_TRUE(TrackPlays());
    music->Stop(false);  // no FADE: at once
    EXPECT_EQ(music->GetCurrentTrack(), nullptr);

    ASSERT_TRUE(music->PlayStyle("A", false));
    music->Tick();
    music->Shutdown(false);
    EXPECT_FALSE(music->IsInitialised());
    EXPECT_EQ(music->GetMainStyleCount(), 1);
    music->Init(engine.get(), false);
    music->Tick();
    EXPECT_EQ(TrackName(), "ta");
    EXPECT_TRUE(TrackPlays());

    music->Shutdown(true);
    EXPECT_EQ(music->GetMainStyleCount(), 0);
    EXPECT_EQ(music->GetStreamPlayer(), nullptr);
}

TEST_F(MusicEngineTest, ThreadsStopBetweenTicks)
{
    music->Shutdown(true);
    music->Init(engine.get(), true);
    ASSERT_TRUE(Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE A MAIN ta long.wav END_OF_MUSIC_CONFIG"));
    // The track's stream id is fixed once configured; the player answers
    // under its own lock while both threads run.
    const int streamId = music->GetMainStyle(0)->styles[0]->tracks[0]->streamId;
    ASSERT_TRUE(music->PlayStyle("A", false));
    CSoundStream* player = music->GetStreamPlayer();
    for (int i = 0; i < 200 && !player->IsStreamPlaying(streamId); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(player->IsStreamPlaying(streamId));
    music->Shutdown(false);
    EXPECT_FALSE(music->IsInitialised());
    EXPECT_FALSE(player->IsStreamPlaying(streamId));
}

}  // namespace

// An exit that closes the device under the running music (a lost display)
// goes through the engine's stop: the music and stream threads end there,
// before the device goes, and a later start plays again after Init. Music
// gone before the engine's stop leaves nothing behind for it to call.
TEST_F(MusicEngineTest, TheEnginesStopEndsTheMusicBeforeTheDeviceGoes)
{
    music->Shutdown(true);
    music->Init(engine.get(), true);
    ASSERT_TRUE(Configure("MUSIC_CONFIG MAINSTYLE Menu STYLE A MAIN ta long.wav END_OF_MUSIC_CONFIG"));
    const int streamId = music->GetMainStyle(0)->styles[0]->tracks[0]->streamId;
    ASSERT_TRUE(music->PlayStyle("A", false));
    CSoundStream* player = music->GetStreamPlayer();
    for (int i = 0; i < 200 && !player->IsStreamPlaying(streamId); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(player->IsStreamPlaying(streamId));

    engine->Stop();
    EXPECT_FALSE(music->IsInitialised()) << "the music thread ended with the device";
    EXPECT_FALSE(player->IsStreamPlaying(streamId)) << "the stream thread ended with the device";

    ASSERT_TRUE(engine->Start(nullptr, false));
    music->Init(engine.get(), false);
    ASSERT_TRUE(music->PlayStyle("A", false));
    music->Tick();
    EXPECT_TRUE(TrackPlays()) << "the next start plays again";

    music.reset();
    engine->Stop();  // calls nothing of the music that went
}
