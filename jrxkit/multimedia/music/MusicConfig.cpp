// The music engine's configuration: the keyword file reader and the
// operations that build main styles, styles, tracks and effects.
#include <algorithm>
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/music/MusicStyles.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

// Values start at 1 and follow the order of kKeywordNames, so MUSIC_CONFIG, first in that table,
// pairs with mkMusicConfig. A new keyword goes into both lists at the same place, and the 12 of
// keywordTable grows with them.
enum EMusicKeyword : int {
    mkMusicConfig = 1,
    mkEndOfMusicConfig,
    mkMainStyle,
    mkStyle,
    mkMain,
    mkFade,
    mkEffectsGap,
    mkEffect,
    mkRandom,
    mkNotRandom,
    mkEndOfStyle,
    mkEndOfMainStyle,
};

const char* const kKeywordNames[] = {
    "MUSIC_CONFIG", "END_OF_MUSIC_CONFIG", "MAINSTYLE", "STYLE",  "MAIN",
    "FADE",         "EFFECTSGAP",          "EFFECT",    "RANDOM", "NOTRANDOM",
    "END_OF_STYLE", "END_OF_MAINSTYLE",
};
jrx::SKeywordTable<12> keywordTable(kKeywordNames);

// The next token as a name; empty at the end of the input.
std::string ReadName(jrx::CLoadStream& stream)
{
    const char* token = stream.ReadString();
    return token ? token : "";
}

}  // namespace

bool CMusicEngine::LoadConfig(const char* fileName)
{
    // Held from clearing to the last line read, so a tick cannot meet a half-built configuration.
    // ClearConfig and ReadConfig take it again, which needs a lock that one thread may enter
    // repeatedly.
    tvk::CLockGuard guard(lock);
    ClearConfig();
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(fileSystem, fileName));
    return stream && ReadConfig(*stream);
}

bool CMusicEngine::ReadConfig(jrx::CLoadStream& stream)
{
    tvk::CLockGuard guard(lock);
    keywordTable.Install(stream);
    if (stream.ReadKeyword() != mkMusicConfig) return false;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == mkEndOfMusicConfig) return true;
        if (!ReadConfigLine(stream, keyword)) return false;
    }
}

// One configuration line after its keyword; false ends the parse as failed.
bool CMusicEngine::ReadConfigLine(jrx::CLoadStream& stream, int keyword)
{
    switch (keyword) {
    case mkMainStyle: {
        const int index = AddMainStyle(ReadName(stream).c_str());
        SelectMainStyle(index);
        return true;
    }
    // Selecting makes the new style the target of the lines that follow and points effectsGap at
    // its gap. It also sets lastSelectedStyle, so after a load before Init, with no other
    // selection made, Init plays the style read last.
    case mkStyle: SelectStyle(AddStyle(ReadName(stream).c_str()), true); return true;
    case mkMain: {
        // Both names are read before the style is looked up, so a MAIN line without a current
        // style is skipped whole and the next keyword is read from the right place.
        const std::string name = ReadName(stream);
        const std::string file = ReadName(stream);
        if (jrx::music::SStyle* style = CurrentStyle())
            style->SetTrackFile(style->AddTrack(name.c_str()), file.c_str());
        return true;
    }
    case mkFade: SetStyleFade(true); return true;
    case mkEffectsGap: {
        const uint32_t minimum = static_cast<uint32_t>(stream.ReadInt());
        const uint32_t maximum = static_cast<uint32_t>(stream.ReadInt());
        // GapPassed takes the unsigned difference maximum - minimum, which this test keeps from
        // wrapping. For "300 100" both numbers are read, nothing is stored and the parse goes on
        // with the old gap.
        if (effectsGap && minimum <= maximum) {
            effectsGap->minimum = minimum;
            effectsGap->maximum = maximum;
        }
        return true;
    }
    case mkEffect: {
        // Any word but RANDOM counts as NOTRANDOM. Without a current style AddEffect returns 0,
        // but SetEffectFile finds no style either, so that 0 reaches no effect.
        const bool isRandom = stream.ReadKeyword() == mkRandom;
        const std::string name = ReadName(stream);
        const std::string file = ReadName(stream);
        SetEffectFile(AddEffect(name.c_str(), isRandom), file.c_str());
        return true;
    }
    case mkEndOfStyle:
    // The token is dropped uncompared; a missing one fails the parse. The style stays current, so
    // a MAIN line after END_OF_STYLE still adds to it.
    case mkEndOfMainStyle: return stream.ReadString() != nullptr;
    default: return false;
    }
}

void CMusicEngine::ClearConfig()
{
    tvk::CLockGuard guard(lock);
    // These pointers and effectsGap aim into styles that mainStyles owns, so they are dropped
    // before clear() destroys them. lastSelectedStyle stays and will apply to whatever
    // configuration is loaded next.
    currentTrack = nextTrack = nullptr;
    currentEffect = nextEffect = nullptr;
    musicFadeOutRequest = effectFadeOutRequest = false;
    effectsGap = nullptr;
    mainStyles.clear();
    currentMainStyle = -1;
}

int CMusicEngine::AddMainStyle(const char* name)
{
    tvk::CLockGuard guard(lock);
    const int found = FindMainStyle(name);
    if (found != -1) return found;
    const int index = static_cast<int>(mainStyles.size());
    // The id is the position in the vector. Main styles are appended here and cleared all
    // together, so FindMainStyle can return the id as an index.
    mainStyles.push_back(std::make_unique<jrx::music::SMainStyle>(index, name, player.get()));
    return index;
}

int CMusicEngine::FindMainStyle(const char* name) const
{
    tvk::CLockGuard guard(lock);
    for (const auto& mainStyle : mainStyles) {
        if (mainStyle->name == name) return mainStyle->id;
    }
    return -1;
}

bool CMusicEngine::SelectMainStyle(int index)
{
    tvk::CLockGuard guard(lock);
    if (index < 0 || index >= static_cast<int>(mainStyles.size())) return false;
    if (index != currentMainStyle) {
        currentMainStyle = index;
        // Nothing stops here: the old track plays on until SelectStyle, where this flag makes
        // KeepsPlaying answer no, so that the chosen style replaces the music.
        mainStyleChanged = true;
    }
    return true;
}

bool CMusicEngine::SetMainStyle(const char* name) { return SelectMainStyle(FindMainStyle(name)); }

const jrx::music::SMainStyle* CMusicEngine::GetMainStyle(int index) const
{
    return index >= 0 && index < static_cast<int>(mainStyles.size()) ? mainStyles[index].get() : nullptr;
}

jrx::music::SMainStyle* CMusicEngine::CurrentMainStyle() const
{
    return currentMainStyle >= 0 && currentMainStyle < static_cast<int>(mainStyles.size())
               ? mainStyles[currentMainStyle].get()
               : nullptr;
}

jrx::music::SStyle* CMusicEngine::CurrentStyle() const
{
    const jrx::music::SMainStyle* mainStyle = CurrentMainStyle();
    return mainStyle ? mainStyle->CurrentStyle() : nullptr;
}

int CMusicEngine::AddStyle(const char* name)
{
    tvk::CLockGuard guard(lock);
    jrx::music::SMainStyle* mainStyle = CurrentMainStyle();
    return mainStyle ? mainStyle->AddStyle(name) : 0;
}

int CMusicEngine::FindStyle(const char* name) const
{
    tvk::CLockGuard guard(lock);
    const jrx::music::SMainStyle* mainStyle = CurrentMainStyle();
    return mainStyle ? mainStyle->FindStyle(name) : -1;
}

void CMusicEngine::SetStyleFade(bool fade)
{
    tvk::CLockGuard guard(lock);
    if (jrx::music::SStyle* style = CurrentStyle()) style->fade = fade;
}

void CMusicEngine::SetRepeat(bool repeat)
{
    tvk::CLockGuard guard(lock);
    jrx::music::SStyle* style = CurrentStyle();
    if (!style) return;
    style->repeat = repeat;
    // The style's track that plays already follows the flag at once.
    const bool playsIt = currentTrack && std::any_of(style->tracks.begin(), style->tracks.end(),
                                                     [this](const auto& track) { return track.get() == currentTrack; });
    // A style with a single track loops anyway, so switching repeat off there leaves the loop on:
    // false || true.
    if (playsIt && player) player->SetStreamLooping(currentTrack->streamId, repeat || singleTrackLoop);
}

int CMusicEngine::AddEffect(const char* name, bool random)
{
    tvk::CLockGuard guard(lock);
    jrx::music::SStyle* style = CurrentStyle();
    return style ? style->AddEffect(name, random) : 0;
}

void CMusicEngine::SetEffectFile(int index, const char* fileName)
{
    tvk::CLockGuard guard(lock);
    if (jrx::music::SStyle* style = CurrentStyle()) style->SetEffectFile(index, fileName);
}

void CMusicEngine::RemoveEffect(int effectId)
{
    tvk::CLockGuard guard(lock);
    jrx::music::SStyle* style = CurrentStyle();
    if (!CurrentMainStyle()) return;
    // A playing effect is marked and faded, not removed, since its stream still sounds. When
    // TickEffects finds the source silent it clears currentEffect and calls here again; that call
    // gets past this test and reaches the removal below.
    if (currentEffect && currentEffect->id == effectId) {
        // The thread deletes it once the fade-out has gone silent.
        currentEffect->removeAfterPlay = true;
        if (engine) engine->FadeSource(effectSource, 0.0f, kFadeMs);
        return;
    }
    // The pick has to go before the style drops the effect, or the next tick would read a deleted
    // one.
    if (nextEffect && nextEffect->id == effectId) nextEffect = nullptr;
    if (style) style->RemoveEffect(effectId);
}
