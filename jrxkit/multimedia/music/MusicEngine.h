#pragma once
// Plays the game's music: of the configured main styles one is current, and
// of its styles one is selected. The selected style's tracks play one after
// another in random order on the music source (a lone track loops), fading in
// from 0.01 over 1000 ms when the style has FADE; its random effects play on
// the effect source with a random silence between them. Both sources are
// streaming sources of the sound engine, and every track and effect is a
// stream of the music engine's own stream player. Changing style fades the
// music source to 0 over 1000 ms; once silent the old track stops and one of
// the new style starts.
//
// The music thread runs Tick every 50 ms and holds the music lock for the
// whole tick. Under the music lock the engine calls the stream player and the
// sound engine, so the lock order is always music, stream, engine. Stop
// requests end the thread between ticks.
//
// Configuration ("Sound/Music/Configs/configVYX.txt") is a keyword text file:
//   MUSIC_CONFIG
//   MAINSTYLE name           find or add a main style and make it current
//     STYLE name             add a style and select it without playing
//       FADE                 its tracks fade in and out
//       EFFECTSGAP min max   milliseconds of silence between effects
//       MAIN track file      add a track
//       EFFECT RANDOM|NOTRANDOM effect file   add an effect (NOTRANDOM ones
//                            are configured but never played)
//     END_OF_STYLE token
//   END_OF_MAINSTYLE token
//   END_OF_MUSIC_CONFIG
// The keywords act on whatever is current when they are read; nesting is not
// checked. Names compare exactly.
#include <memory>
#include <string>
#include <vector>

#include "platform/Thread.h"
#include "tvk/object/Lock.h"
#include "tvk/object/RandomLcg.h"

class CNewSoundEngine;

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {
class CLoadStream;
class CSoundStream;
namespace music {
struct SEffect;
struct SEffectsGap;
struct SMainStyle;
struct SStyle;
struct STrack;
}  // namespace music
}  // namespace jrx

class CMusicEngine {
public:
    static constexpr int kTickMs = 50;
    static constexpr int kFadeMs = 1000;
    static constexpr float kSilentStartGain = 0.01f;

    // Configuration files and streams are read from `fileSystem` (the global
    // one when null).
    explicit CMusicEngine(tvk::CVirtualFileSystem* fileSystem = nullptr);
    // Shuts down fully.
    ~CMusicEngine();
    CMusicEngine(const CMusicEngine&) = delete;
    CMusicEngine& operator=(const CMusicEngine&) = delete;

    // Starts music on `engine` (kept from the first call until a full
    // shutdown): creates the stream player on first use and starts it, makes
    // the music and effect sources, takes a random generator from the GUI
    // window manager and starts the music thread; the style selected last
    // plays again. Nothing when initialised. With `startThreads` false
    // neither the music nor the stream thread runs and the owner calls Tick
    // (and the player's Tick).
    void Init(CNewSoundEngine* engine, bool startThreads = true);
    // Ends the thread between ticks and stops the current track and effect.
    // Full: the configuration, the stream player and the engine go. Not full:
    // the configuration and the last selected style stay for the next Init.
    void Shutdown(bool full);
    bool IsInitialised() const { return initialised; }

    // Configuration. LoadConfig replaces the configuration with the file's;
    // false when it cannot be opened (empty configuration) or is malformed
    // (what was read before the fault stays).
    bool LoadConfig(const char* fileName);
    bool ReadConfig(jrx::CLoadStream& stream);
    void ClearConfig();

    // The index of the main style `name`, appended when none has it.
    int AddMainStyle(const char* name);
    int FindMainStyle(const char* name) const;
    bool HasMainStyle(const char* name) const { return FindMainStyle(name) != -1; }
    // False when no main style is at `index` / named `name`.
    bool SelectMainStyle(int index);
    bool SetMainStyle(const char* name);
    // A new style of the current main style; its index (0, nothing added,
    // without a current main style).
    int AddStyle(const char* name);
    // In the current main style; -1 when absent or without one.
    int FindStyle(const char* name) const;
    bool HasStyle(const char* name) const { return FindStyle(name) != -1; }
    // The FADE flag of the current main style's current style.
    void SetStyleFade(bool fade);
    // The repeat flag of the current main style's current style: its track
    // loops until the style changes (the track that plays from now on, and
    // each one it starts later).
    void SetRepeat(bool repeat);
    // A new effect of the current style; its index (0, nothing added,
    // without one).
    int AddEffect(const char* name, bool random);
    // Gives the effect at `index` of the current style its file.
    void SetEffectFile(int index, const char* fileName);
    // The playing effect fades out and goes once silent; any other effect of
    // the current style goes at once.
    void RemoveEffect(int effectId);

    // Makes style `index` of the current main style current; unless
    // `withoutPlaying`, its music and effects replace what plays (fading it
    // out). Selecting the style that plays keeps its track and fades back to
    // the music volume. False without a current main style or such a style.
    bool SelectStyle(int index, bool withoutPlaying);
    bool PlayStyle(const char* name, bool withoutPlaying);
    // Stops the music, then the current effect at once.
    void Stop(bool force);
    // With FADE or `force` the track fades out over 1000 ms and stops once
    // silent; otherwise it stops at once.
    void StopMusic(bool force);

    // Music and effect volume; during a style change's fade-out only stored.
    float GetVolume() const { return musicVolume; }
    void SetVolume(float volume);
    // The volume factor of both sources (kept for the next Init).
    void SetSourcesVolume(float volume);
    void SetEffectSourceVolume(float volume);

    // One music tick: advances tracks, fades and effects.
    void Tick();

    // For tests and diagnostics.
    jrx::CSoundStream* GetStreamPlayer() const { return player.get(); }
    int GetMusicSource() const { return musicSource; }
    int GetEffectSource() const { return effectSource; }
    int GetMainStyleCount() const { return static_cast<int>(mainStyles.size()); }
    const jrx::music::SMainStyle* GetMainStyle(int index) const;
    int GetCurrentMainStyle() const { return currentMainStyle; }
    // Null when nothing plays.
    const jrx::music::STrack* GetCurrentTrack() const { return currentTrack; }
    const jrx::music::SEffect* GetCurrentEffect() const { return currentEffect; }

private:
    jrx::music::SMainStyle* CurrentMainStyle() const;
    jrx::music::SStyle* CurrentStyle() const;
    tvk::CRandomLcg& TrackRandom() { return random ? *random : libraryRandom; }
    bool ReadConfigLine(jrx::CLoadStream& stream, int keyword);
    bool KeepsPlaying(const jrx::music::SMainStyle& mainStyle, int index) const;
    void StartOnSource(int streamId, int source, float volume, bool fadeIn, bool loop);
    void TickMusic();
    void TickEffects();
    bool GapPassed(jrx::music::SEffectsGap& gap);
    void StartNextEffect();
    // The engine's stop ends the music thread before the device closes (an
    // exit on a lost display closes it under the running music); registered
    // before the player's own, so the thread that feeds the player ends first.
    static void ShutdownWithTheEngine(void* self);

    tvk::CVirtualFileSystem* fileSystem;
    CNewSoundEngine* engine = nullptr;
    std::unique_ptr<jrx::CSoundStream> player;
    bool initialised = false;
    std::vector<std::unique_ptr<jrx::music::SMainStyle>> mainStyles;
    int currentMainStyle = -1;
    bool mainStyleChanged = true;
    jrx::music::STrack* currentTrack = nullptr;
    jrx::music::STrack* nextTrack = nullptr;
    bool musicFadeOutRequest = false;
    bool singleTrackLoop = false;
    jrx::music::SEffect* currentEffect = nullptr;
    jrx::music::SEffect* nextEffect = nullptr;
    bool effectFadeOutRequest = false;
    bool effectLoop = false;
    int musicSource = 0;
    int effectSource = 0;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
    float sourcesVolume = 1.0f;
    jrx::music::SEffectsGap* effectsGap = nullptr;
    mutable tvk::CCriticalSectionLock lock;
    plat::Thread thread;
    int engineStopCallback = -1;  // -1: none registered, or it has run
    bool musicFading = false;
    int lastSelectedStyle = -1;
    // Tracks draw from the GUI manager's generator; effects, gaps (and tracks
    // when the manager has none) from the generator standing for the C
    // library's, seeded 1 as it is.
    std::unique_ptr<tvk::CRandomLcg> random;
    tvk::CRandomLcg libraryRandom;
};
