/*
 * Runs two sources, one for tracks and one for effects, each with a current item and a picked next
 * one. Callers change the picks, raise fade-out requests or start fades under the music lock; Tick
 * later notices that a stream has ended or a source has gone silent and moves the next item into
 * the current place. Init has to come before any sound: until then Tick returns at once and a
 * style selection is just remembered. The item and gap pointers refer to objects owned by the
 * configured styles, so they are valid no longer than the configuration.
 */
#include "jrxkit/multimedia/music/MusicEngine.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/music/MusicStyles.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/SoundStream.h"

namespace {

// A generator from the main window's GUI manager; null when the program runs
// without one (tests, tools).
std::unique_ptr<tvk::CRandomLcg> NewGuiRandom()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    // Each link of the chain may be missing. With a null result TrackRandom falls back to
    // libraryRandom, so track picks still work.
    CGUIWndManager* gui = window ? window->GetGUI() : nullptr;
    return gui ? gui->NewRandom() : nullptr;
}

// The id a pick excludes: none when nothing plays. Excluding id 0 then would
// keep a style's first effect from ever starting when the other effects are
// not random.
int IdOf(const jrx::music::STrack* item) { return item ? item->id : jrx::music::kNoItem; }

}  // namespace

CMusicEngine::CMusicEngine(tvk::CVirtualFileSystem* fileSystem) : fileSystem(fileSystem) { lock.Init(); }

CMusicEngine::~CMusicEngine()
{
    Shutdown(true);
    lock.Destroy();
}

void CMusicEngine::Init(CNewSoundEngine* soundEngine, bool startThreads)
{
    if (initialised) return;
    if (!engine) engine = soundEngine;
    if (!engine) return;
    if (!player) player = std::make_unique<jrx::CSoundStream>(fileSystem);
    if (engineStopCallback == -1) engineStopCallback = engine->AddStopCallback(ShutdownWithTheEngine, this);
    player->Start(engine, startThreads);
    {
        tvk::CLockGuard guard(lock);
        // A shutdown that is not full leaves the old items set. Kept here, the stopped track would
        // pass in KeepsPlaying for one that still plays.
        currentTrack = nextTrack = nullptr;
        currentEffect = nextEffect = nullptr;
        musicFadeOutRequest = effectFadeOutRequest = false;
        effectsGap = nullptr;
        musicVolume = effectVolume = 1.0f;
        musicSource = engine->CreateSource(true);
        effectSource = engine->CreateSource(true);
        random = NewGuiRandom();
        initialised = true;
    }
    // The thread starts after the lock is released and with sources and flags complete, so its
    // first tick, which runs without waiting 50 ms, finds everything in place.
    if (startThreads) {
        thread.Start([this](plat::Thread& self) {
            do Tick();
            while (!self.WaitForStop(kTickMs));
        });
    }
    // Before initialised is set, SetSourcesVolume just stores its value; this call hands the
    // stored volume to the new sources.
    SetSourcesVolume(sourcesVolume);
    if (lastSelectedStyle != -1) SelectStyle(lastSelectedStyle, false);
}

void CMusicEngine::ShutdownWithTheEngine(void* self)
{
    auto* music = static_cast<CMusicEngine*>(self);
    // The engine forgets its callbacks as it stops.
    music->engineStopCallback = -1;
    music->Shutdown(false);
}

void CMusicEngine::Shutdown(bool full)
{
    if (engineStopCallback != -1 && engine) engine->RemoveStopCallback(engineStopCallback);
    engineStopCallback = -1;
    // The thread ends between ticks, never while it holds the music lock.
    thread.Stop();
    // Taken after the thread has ended. Holding it during Stop would block a tick that waits for
    // the lock, and Stop would wait for that tick.
    tvk::CLockGuard guard(lock);
    if (player) {
        if (currentTrack) player->StopStream(currentTrack->streamId);
        if (currentEffect) player->StopStream(currentEffect->streamId);
    }
    if (full) {
        ClearConfig();  // releases every stream while the player still exists
        player.reset();
    } else if (player) {
        player->Stop(false);
    }
    // The sources exist just while initialised is set, so the destructor can follow an earlier
    // Shutdown without releasing them twice.
    if (initialised) {
        engine->ReleaseSource(musicSource);
        engine->ReleaseSource(effectSource);
    }
    if (full) engine = nullptr;
    random.reset();
    initialised = false;
}

// Tells whether the style at index owns the current track, compared by address. A track that is
// fading out still counts, because currentTrack is cleared once the source is silent and not
// before.
bool CMusicEngine::KeepsPlaying(const jrx::music::SMainStyle& mainStyle, int index) const
{
    const jrx::music::SStyle* style = mainStyle.StyleAt(index);
    if (!currentTrack || mainStyleChanged || !style) return false;
    for (const auto& track : style->tracks) {
        if (track.get() == currentTrack) return true;
    }
    return false;
}

bool CMusicEngine::SelectStyle(int index, bool withoutPlaying)
{
    tvk::CLockGuard guard(lock);
    jrx::music::SMainStyle* mainStyle = CurrentMainStyle();
    if (!mainStyle) return false;
    bool result = true;
    if (KeepsPlaying(*mainStyle, index)) {
        // Back to the style that still plays (perhaps fading out): it stays
        // current and its music returns to full volume.
        mainStyle->currentStyle = index;
        musicFadeOutRequest = false;
        musicFading = false;
        if (initialised) engine->FadeSource(musicSource, musicVolume, kFadeMs);
        nextTrack = mainStyle->CurrentStyle()->PickTrack(currentTrack->id, TrackRandom());
    } else {
        mainStyleChanged = false;
        jrx::music::SStyle* style = mainStyle->StyleAt(index);
        result = style != nullptr;
        if (style) {
            mainStyle->currentStyle = index;
            if (!withoutPlaying) {
                nextTrack = style->PickTrack(IdOf(currentTrack), TrackRandom());
                nextEffect = style->PickEffect(IdOf(currentEffect), libraryRandom);
                // Raised when a track plays, not otherwise: a request with nothing to fade would
                // wait in TickMusic and fade out the new track instead.
                musicFadeOutRequest = musicFadeOutRequest || currentTrack;
                effectFadeOutRequest = effectFadeOutRequest || currentEffect;
            }
        }
    }
    jrx::music::SStyle* current = mainStyle->CurrentStyle();
    effectsGap = current ? &current->gap : nullptr;
    singleTrackLoop = current && current->tracks.size() == 1;
    // A lone effect loops when its style has no gap. With a gap its stream has to end, or
    // TickEffects would not get to count the silence.
    effectLoop = current && current->effects.size() == 1 && current->gap.IsNone();
    lastSelectedStyle = index;
    return result;
}

bool CMusicEngine::PlayStyle(const char* name, bool withoutPlaying)
{
    tvk::CLockGuard guard(lock);
    const int index = FindStyle(name);
    return index != -1 && SelectStyle(index, withoutPlaying);
}

void CMusicEngine::Stop(bool force)
{
    StopMusic(force);
    tvk::CLockGuard guard(lock);
    if (currentEffect && player) player->StopStream(currentEffect->streamId);
    currentEffect = nextEffect = nullptr;
}

void CMusicEngine::StopMusic(bool force)
{
    tvk::CLockGuard guard(lock);
    const jrx::music::SStyle* style = CurrentStyle();
    // On the fading path currentTrack stays set until TickMusic sees gain 0, and with nextTrack
    // cleared nothing follows it. Selecting the same style before then finds the track through
    // KeepsPlaying and brings it back to full volume.
    if (currentTrack && player && ((style && style->fade) || force)) {
        // The thread stops the track once the source is silent.
        if (initialised) engine->FadeSource(musicSource, 0.0f, kFadeMs);
        nextTrack = nullptr;
        return;
    }
    if (currentTrack && player) player->StopStream(currentTrack->streamId);
    currentTrack = nextTrack = nullptr;
}

void CMusicEngine::SetVolume(float volume)
{
    tvk::CLockGuard guard(lock);
    // During a fade-out the next track starts at the stored volume.
    musicVolume = volume;
    effectVolume = volume;
    // A fade to the new volume would work against the running fade to 0, and the old track would
    // not give way to the next.
    if (!initialised || musicFading) return;
    engine->FadeSource(musicSource, volume, kFadeMs);
    engine->FadeSource(effectSource, volume, kFadeMs);
}

void CMusicEngine::SetSourcesVolume(float volume)
{
    tvk::CLockGuard guard(lock);
    sourcesVolume = volume;
    if (!initialised) return;
    for (const int source : {musicSource, effectSource}) {
        engine->SetSourceVolume(source, volume);
        engine->ApplySource(source, false);
    }
}

// Sets the factor of the effect source alone and does not store it: the next SetSourcesVolume,
// including the one in Init, gives both sources the same factor again.
void CMusicEngine::SetEffectSourceVolume(float volume)
{
    tvk::CLockGuard guard(lock);
    if (!initialised) return;
    engine->SetSourceVolume(effectSource, volume);
    engine->ApplySource(effectSource, false);
}

void CMusicEngine::StartOnSource(int streamId, int source, float volume, bool fadeIn, bool loop)
{
    // The gain is set before the stream plays, so its first samples do not sound at the last
    // track's level. A fade-in starts at 0.01 and not at 0, because TickMusic reads a gain of 0 as
    // a finished fade-out and would stop the track.
    engine->SetSourceGain(source, fadeIn ? kSilentStartGain : volume);
    engine->ApplySource(source, false);
    player->PlayStream(streamId, source);
    player->SetStreamLooping(streamId, loop);
    if (fadeIn) engine->FadeSource(source, volume, kFadeMs);
}

void CMusicEngine::Tick()
{
    tvk::CLockGuard guard(lock);
    if (!initialised || !player) return;
    if (nextTrack || musicFadeOutRequest || currentTrack) TickMusic();
    if (nextEffect || effectFadeOutRequest || currentEffect) TickEffects();
}

void CMusicEngine::TickMusic()
{
    if (currentTrack) {
        // With musicVolume 0 a gain of 0 is the wanted level and no sign of a fade-out, so the
        // muted track runs on.
        if (engine->IsSourceGainAt(musicSource, 0.0f) && musicVolume != 0.0f) {
            // Faded out: the track stops and the source waits at a whisper
            // so the next fade-in has something to grow from.
            player->StopStream(currentTrack->streamId);
            engine->SetSourceGain(musicSource, kSilentStartGain);
            engine->ApplySource(musicSource, false);
            currentTrack = nullptr;
        }
        if (musicFadeOutRequest) {
            engine->FadeSource(musicSource, 0.0f, kFadeMs);
            musicFading = true;
            musicFadeOutRequest = false;
        }
    }
    const bool ended = !currentTrack || !player->IsStreamPlaying(currentTrack->streamId);
    if (!ended || !nextTrack) return;
    musicFading = false;
    currentTrack = nextTrack;
    const jrx::music::SStyle* style = CurrentStyle();
    StartOnSource(currentTrack->streamId, musicSource, musicVolume, style && style->fade,
                  singleTrackLoop || (style && style->repeat));
    // Picked now so that it can start on the tick that finds this track ended. While the track
    // loops its stream does not end, and the pick waits until a fade-out silences the source.
    nextTrack = style ? style->PickTrack(currentTrack->id, TrackRandom()) : nullptr;
}

void CMusicEngine::TickEffects()
{
    if (currentEffect) {
        if (engine->IsSourceGainAt(effectSource, 0.0f) && effectVolume != 0.0f) {
            player->StopStream(currentEffect->streamId);
            engine->SetSourceGain(effectSource, kSilentStartGain);
            engine->ApplySource(effectSource, false);
            // currentEffect must be null before RemoveEffect runs, or that call would take the
            // effect for playing and just fade it again; the local keeps its id and mark.
            const jrx::music::SEffect* silenced = currentEffect;
            currentEffect = nullptr;
            if (silenced->removeAfterPlay) RemoveEffect(silenced->id);
        }
        if (effectFadeOutRequest) {
            engine->FadeSource(effectSource, 0.0f, kFadeMs);
            effectFadeOutRequest = false;
        }
    }
    const bool ended = !currentEffect || !player->IsStreamPlaying(currentEffect->streamId);
    if (!ended || !nextEffect) return;
    if (effectsGap && !GapPassed(*effectsGap)) return;
    StartNextEffect();
}

// Counts out the silence before the next effect, one step a tick: mark the
// wait, draw its length, count whole ticks. True once it has passed.
bool CMusicEngine::GapPassed(jrx::music::SEffectsGap& gap)
{
    if (!gap.waiting) {
        gap.waiting = true;
        gap.needsNewGap = true;
        return false;
    }
    if (gap.needsNewGap) {
        uint32_t milliseconds = gap.minimum;
        // The test keeps the modulo from dividing by zero when both ends are equal. The draw stays
        // below maximum: with 200 and 500 it adds 0 to 299.
        if (gap.maximum != gap.minimum) milliseconds += libraryRandom.Next() % (gap.maximum - gap.minimum);
        // Rounds down to whole ticks. 310 ms gives 6: after the marking call and this one, six
        // calls count, the sixth sets tickIncrement to 0, and the ninth call in all returns true.
        gap.targetTicks = milliseconds / kTickMs;
        gap.elapsedTicks = 0;
        gap.tickIncrement = 1;
        gap.needsNewGap = false;
        return false;
    }
    if (gap.tickIncrement != 0) {
        gap.elapsedTicks += gap.tickIncrement;
        if (gap.elapsedTicks >= gap.targetTicks) gap.tickIncrement = 0;
        return false;
    }
    gap.waiting = false;
    return true;
}

void CMusicEngine::StartNextEffect()
{
    // RemoveEffect marks a playing effect without touching nextEffect, so the pick can be that
    // same effect if it ended by itself before the fade reached 0.
    if (nextEffect && nextEffect->removeAfterPlay) nextEffect = nullptr;
    currentEffect = nextEffect;
    if (currentEffect) {
        // Effects start at full volume; only tracks fade in.
        engine->SetSourceGain(effectSource, effectVolume);
        engine->ApplySource(effectSource, false);
        player->PlayStream(currentEffect->streamId, effectSource);
        player->SetStreamLooping(currentEffect->streamId, effectLoop);
    }
    const jrx::music::SStyle* style = CurrentStyle();
    nextEffect = style ? style->PickEffect(IdOf(currentEffect), libraryRandom) : nullptr;
    effectFadeOutRequest = false;
}
