// A unit's sound sources on OpenAL's null back-end: a voice in speech mode 2
// plays at the listener whatever the unit's place, another mode puts it
// back in the world, and the unit takes both of its sources with it.
#include <AL/al.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/tests/sound/TestWav.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "VyxLib/sound/SoundSet.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/ALSourcePool.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace battletest {
namespace {

constexpr const char* kTactUnitSoundsFile = "tactgame_unit_voice.wav";

class UnitSoundsAudio : public Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_TRUE(wav.IsWritten());
        auto started = std::make_unique<CNewSoundEngine>(&folder);
        ASSERT_TRUE(started->Start(nullptr, false));
        engine = started.get();
        // A unit's sources count 0 as none; in the game the engine's first
        // source is long taken when units come.
        ASSERT_EQ(engine->CreateSource(false), 0);
        auto* gui = new CGUIWndManager("", "");
        gui->SetSoundEngine(std::move(started));
        app = std::make_unique<BasicApp>(nullptr, "");
        main = std::make_unique<MainDesktopWnd>(gui, nullptr, nullptr, 0, 0, 64, 48);
        app->SetActiveWindow(main.get());
    }
    void TearDown() override
    {
        Battle::TearDown();  // the units go while the engine is there
        main.reset();
        app.reset();
    }
    // The OpenAL sources that play now.
    std::vector<ALuint> PlayingSources() const
    {
        std::vector<ALuint> playing;
        const jrx::CALSourcePool& pool = *engine->GetSourcePool();
        for (int i = 0; i < pool.GetSlotCount(); ++i)
            if (pool.IsActive(i)) playing.push_back(pool.GetALName(i));
        return playing;
    }

    tvk::CVirtualFileSystem folder;
    // A second of sound: it still plays when the test looks.
    const soundtest::CWavFile wav{folder, kTactUnitSoundsFile, 8000};
    CNewSoundEngine* engine = nullptr;
    std::unique_ptr<BasicApp> app;
    std::unique_ptr<MainDesktopWnd> main;
};

TEST_F(UnitSoundsAudio, AModeTwoVoiceIsHeardAtTheListener)
{
    TactUnitSounds& sounds = *AddPlayerUnit(5, 5).GetSounds();
    engine->SetListenerPosition(2000.0f, -3000.0f, 500.0f);
    engine->ApplyListener();
    CSoundSet voice;
    voice.SetFile(kTactUnitSoundsFile);
    ASSERT_NE(sounds.PlayVoice(&voice, TactUnitSounds::kListenerMode), 0);
    EXPECT_TRUE(sounds.IsSpeaking());
    const std::vector<ALuint> playing = PlayingSources();
    ASSERT_EQ(playing.size(), 1u);
    ALint relative = AL_FALSE;
    alGetSourcei(playing[0], AL_SOURCE_RELATIVE, &relative);
    ALfloat at[3] = {1, 1, 1};
    alGetSourcefv(playing[0], AL_POSITION, at);
    EXPECT_EQ(relative, AL_TRUE) << "placed relative to the listener";
    EXPECT_EQ(at[0], 0.0f);
    EXPECT_EQ(at[1], 0.0f);
    EXPECT_EQ(at[2], 0.0f);

    engine->StopSound(voice.GetMainInstance());
    engine->Tick();
    ASSERT_NE(sounds.PlayVoice(&voice, 1), 0);
    ASSERT_EQ(PlayingSources().size(), 1u);
    alGetSourcei(PlayingSources()[0], AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_FALSE) << "another mode speaks from the world";
}

TEST_F(UnitSoundsAudio, TheUnitReleasesBothItsSources)
{
    TactUnitSounds& sounds = *AddPlayerUnit().GetSounds();
    const int voice = sounds.GetVoiceSource(), body = sounds.GetBodySource();
    ASSERT_GT(voice, 0);
    ASSERT_GT(body, 0);
    EXPECT_NE(voice, body);
    EXPECT_EQ(sounds.GetVoiceSource(), voice) << "made once";
    EXPECT_TRUE(engine->IsValidSource(voice));
    EXPECT_TRUE(engine->IsValidSource(body));
    game.reset();
    EXPECT_FALSE(engine->IsValidSource(voice));
    EXPECT_FALSE(engine->IsValidSource(body));
}

}  // namespace
}  // namespace battletest
