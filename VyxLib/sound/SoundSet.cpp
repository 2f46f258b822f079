/*
 * Plays one sound effect, possibly overlapping itself, from small pools of engine instances and
 * sources. SetFile and Reload load the main instance; Play and PlayOnSource meet in PlayOn, which
 * loads on demand, picks an idle instance, then a source, and hands both to PlayInstance for
 * volume, position and start. The pools grow when everything in them is busy, up to their limits,
 * and are reused afterwards. Ids are passed to the engine only after OwnEngine confirms that it is
 * the one that made them.
 */
#include "VyxLib/sound/SoundSet.h"

#include <string>

#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/random/StratRandom.h"
#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/strings/TextBuffer.h"

namespace {

constexpr uint32_t kEffectsGroup = 8;  // the sources the effects volume controls
constexpr float kInaudible = 0.0001f;

bool MeansNoSound(const tvk::CString& name)
{
    const char* text = name.GetText();
    std::string folded = text ? text : "";
    for (char& unit : folded) unit = tvk::ToLowerAscii(unit);
    // The dot belongs to the test: "Sounds/EMPTY.wav" means no sound, while
    // "Sounds/empty_room.wav" is loaded like any other file.
    return folded.empty() || folded.find("empty.") != std::string::npos;
}

float EffectsVolume()
{
    const CGameOptions* options = GetGameOptions();
    return options ? options->fxVolume : 1.0f;
}

// The percent points taken off the top of the range, 0 to 2 x variation - 1,
// from the presentation's generator; the middle of the range without a database.
int DrawVariation(int variation)
{
    tvk::CRandomLcg* random = GetPresentationRandom();
    return random ? NRand(*random, 2 * variation) : variation;
}

}  // namespace

SSoundSetSources::SSoundSetSources() : referenceDistance(SoundRefDistance), maxDistance(SoundMaxDistance) {}

CSoundSet::CSoundSet(const CSoundSet& other)
{
    CopyConfiguration(other);
    // Copied here and not in CopyConfiguration, because assignment shares that method and must
    // leave the target's flag alone.
    sources.sourceFlag = other.sources.sourceFlag;
}

CSoundSet& CSoundSet::operator=(const CSoundSet& other)
{
    if (this != &other) {
        Release();
        CopyConfiguration(other);
    }
    return *this;
}

CSoundSet::~CSoundSet() { Release(); }

// Instance ids, source ids and the engine are left out: two sets holding the same ids would both
// release them.
void CSoundSet::CopyConfiguration(const CSoundSet& other)
{
    volume = other.volume;
    variation = other.variation;
    fileName = other.fileName;
    instances.ownsMain = other.instances.ownsMain;
    instances.maxCopies = other.instances.maxCopies;
    sources.maxExtraSources = other.sources.maxExtraSources;
    sources.sourceVolume = other.sources.sourceVolume;
    sources.referenceDistance = other.sources.referenceDistance;
    sources.maxDistance = other.sources.maxDistance;
}

CNewSoundEngine* CSoundSet::OwnEngine() const
{
    CNewSoundEngine* main = jrx::services::MainSoundEngine();
    return main && main == engine ? main : nullptr;
}

void CSoundSet::Release()
{
    // Ids of an engine that is no longer the main one mean nothing to the new one.
    if (CNewSoundEngine* own = OwnEngine()) {
        // The main instance is released only when the set owns it, but its copies and sources
        // always belong to the set.
        if (instances.ownsMain && instances.mainInstance) own->ReleaseSound(instances.mainInstance);
        for (int copy : instances.copies) own->ReleaseSound(copy);
        if (sources.firstSource >= 0) own->ReleaseSource(sources.firstSource);
        for (int source : sources.extraSources) own->ReleaseSource(source);
    }
    instances.mainInstance = 0;
    instances.copies.clear();
    sources.firstSource = -1;
    sources.extraSources.clear();
    engine = nullptr;
}

void CSoundSet::SetFile(const tvk::CString& name)
{
    fileName = name;
    Reload();
}

void CSoundSet::Reload()
{
    Release();
    // The instance loaded below is this set's own, even if the configuration was copied from a set
    // with the flag cleared.
    instances.ownsMain = true;
    if (MeansNoSound(fileName)) return;
    engine = jrx::services::MainSoundEngine();
    if (engine) instances.mainInstance = engine->LoadSound(fileName.GetText(), false);
}

int CSoundSet::Play(float volumeFactor, bool positional, const float* position)
{
    return PlayOn(-1, volumeFactor, positional, position);
}

int CSoundSet::PlayOnSource(int source, float volumeFactor, bool positional, const float* position)
{
    // A negative source must stop here, since PlayOn takes it as the request to choose one from
    // the pool.
    return source >= 0 ? PlayOn(source, volumeFactor, positional, position) : 0;
}

int CSoundSet::PlayOn(int source, float volumeFactor, bool positional, const float* position)
{
    // Loads late for copied sets and for names set before an engine existed; a load that failed is
    // tried again at each play.
    if (!instances.mainInstance && fileName.GetLength() > 0) Reload();
    CNewSoundEngine* own = OwnEngine();
    if (!own || !instances.mainInstance) return 0;
    // The instance is chosen before the source, so a set with all its instances busy does not
    // create a source it cannot use.
    const int instance = ChooseInstance(*own);
    if (!instance) return 0;
    if (source < 0) source = ChooseSource(*own);
    return PlayInstance(*own, instance, source, volumeFactor, positional, position) ? instance : 0;
}

int CSoundSet::ChooseInstance(CNewSoundEngine& own)
{
    if (!own.IsSoundPlaying(instances.mainInstance)) return instances.mainInstance;
    for (int copy : instances.copies)
        if (!own.IsSoundPlaying(copy)) return copy;
    // With the default limit of 10, the main instance and ten copies can sound together; a twelfth
    // overlapping play gets 0 and is dropped.
    if (static_cast<int>(instances.copies.size()) >= instances.maxCopies) return 0;
    const int copy = own.CopySound(instances.mainInstance);
    if (copy) instances.copies.push_back(copy);
    return copy;
}

int CSoundSet::ChooseSource(CNewSoundEngine& own)
{
    // A failed creation leaves the id negative, so the next play tries again.
    if (sources.firstSource < 0) return sources.firstSource = NewSource(own);
    if (!own.IsSourceActive(sources.firstSource)) return sources.firstSource;
    for (int source : sources.extraSources)
        if (!own.IsSourceActive(source)) return source;
    if (static_cast<int>(sources.extraSources.size()) >= sources.maxExtraSources) return -1;
    const int source = NewSource(own);
    if (source >= 0) sources.extraSources.push_back(source);
    return source;
}

int CSoundSet::NewSource(CNewSoundEngine& own) const
{
    const int source = own.CreateSource(false);
    // The effects volume goes into the gain and the set's level into the volume. PlayInstance
    // overwrites only the volume, so the player's setting is kept.
    own.SetSourceGain(source, EffectsVolume());
    own.SetSourceGroups(source, kEffectsGroup);
    own.SetSourceVolume(source, sources.sourceVolume);
    own.SetSourceReferenceDistance(source, sources.referenceDistance);
    own.SetSourceMaxDistance(source, sources.maxDistance);
    own.SetSourceLooping(source, sources.sourceFlag);
    own.ApplySource(source, false);
    return source;
}

bool CSoundSet::PlayInstance(CNewSoundEngine& own, int instance, int source, float volumeFactor, bool positional,
                             const float* position) const
{
    if (!instance || source < 0 || volumeFactor < kInaudible || (volume == 0 && variation == 0)) return false;
    int percent = volume;
    // With volume 80 and variation 10 the draw is 0 to 19, giving 71 to 90 percent; without a
    // generator the draw is 10 and the result exactly 80.
    if (variation > 0) percent = volume + variation - DrawVariation(variation);
    const float level = volumeFactor * static_cast<float>(percent) * 0.01f;
    // The draw can take the level to zero or below: volume 0 with variation 10 gives 10 down to -9
    // percent, and only the positive results play. Written as a negation, the test also turns away
    // a NaN factor.
    if (!(level > kInaudible)) return false;
    own.SetSourceVolume(source, level);
    if (positional && position) own.SetSourcePosition(source, position[0], position[1], position[2]);
    own.ApplySource(source, false);
    return own.PlaySound(source, instance);
}
