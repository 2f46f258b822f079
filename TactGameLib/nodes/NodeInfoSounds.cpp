// The looping ambient sounds and particle effects of a map object.
#include "TactGameLib/nodes/NodeInfo.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ParticleEffectKind.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

// The sound group whose volume the effect volume option sets.
constexpr uint32_t kEnvironmentGroup = 8;

// Without an options object the gain is 1.0. StartSound reads this when it creates a source, not
// on later calls.
float EffectVolumeOption()
{
    const CGameOptions* options = GetGameOptions();
    return options ? options->fxVolume : 1.0f;
}

}  // namespace

// Records the sound without touching the engine; StartSound makes the source and loads the file
// later. A null name is stored as an empty string.
void NodeInfo::AddSound(const char* fileName, const jrx::SVec3& offset, float volume)
{
    SSoundInfo& info = sounds.emplace_back();
    info.fileName = fileName ? fileName : "";
    info.pos = offset;
    info.volume = volume;
}

void NodeInfo::AddEffect(const char* effectName, const jrx::SVec3& offset)
{
    SEffectInfo& info = effects.emplace_back();
    info.name = effectName ? effectName : "";
    info.offset = offset;
}

// The record's own volume and distances do not enter the source: every
// ambient sound plays with the environment settings of the constant table.
void NodeInfo::StartSound(SSoundInfo& info)
{
    CNewSoundEngine* engine = jrx::services::MainSoundEngine();
    if (!engine) return;
    // A negative source means none has been created yet. UpdateSounds calls this method on every
    // pass, so the test keeps a sound from getting a second source.
    if (info.source < 0) {
        info.worldPos = position + info.pos;
        info.source = engine->CreateSource(false);
        engine->SetSourceGain(info.source, EffectVolumeOption());
        engine->SetSourceGroups(info.source, kEnvironmentGroup);
        engine->SetSourceVolume(info.source, SFXVolumeEnvironment);
        engine->SetSourceReferenceDistance(info.source, EnvSoundRefDistance);
        engine->SetSourceMaxDistance(info.source, EnvSoundMaxDistance);
        engine->SetSourceRolloff(info.source, EnvSoundRollOffFactor);
        engine->SetSourceLooping(info.source, true);
        engine->SetSourcePosition(info.source, info.worldPos.x, info.worldPos.y, info.worldPos.z);
        engine->ApplySource(info.source, false);
    }
    // Tested apart from the source: if loading gives 0, the next call tries the file again and
    // keeps the source it already has.
    if (info.sound == 0) info.sound = engine->LoadSound(info.fileName.CStr(), false);
}

void NodeInfo::StartAllSounds()
{
    for (SSoundInfo& info : sounds) StartSound(info);
}

void NodeInfo::UpdateSounds(const jrx::SVec3& point)
{
    CNewSoundEngine* engine = jrx::services::MainSoundEngine();
    if (!engine) return;
    for (SSoundInfo& info : sounds) {
        StartSound(info);
        const jrx::SVec3 place = position + info.pos;
        // Compares squared distances, which saves a square root. A sound out of range is neither
        // moved nor started, but one already playing is not stopped here.
        if (place.DistanceSq(point) > kSoundRangeSquared) continue;
        // worldPos holds the place last given to the engine. If the object moves from x = 10 to x
        // = 14 while out of range, worldPos stays at 10, so the first pass in range sees the
        // difference and moves the source before playing.
        if (!(place == info.worldPos)) {
            info.worldPos = place;
            engine->SetSourcePosition(info.source, place.x, place.y, place.z);
            engine->ApplySource(info.source, false);
        }
        if (!engine->IsSourceActive(info.source)) engine->PlaySound(info.source, info.sound);
    }
}

void NodeInfo::StartEffects()
{
    CGameParticleManager* particles = GetGameParticleManager();
    if (!particles) return;
    for (SEffectInfo& effect : effects) {
        // A handle of -1 marks an effect not yet started; skipping the others lets this be called
        // again without doubling them.
        if (effect.handle != -1) continue;
        const int kind = GetEffectKindByName(effect.name.CStr());
        if (kind == 0) continue;  // an unknown name is tried again next time
        SEffectRequest request;
        request.kind = kind;
        request.transforms[0] = jrx::SMat4_4(position + effect.offset);
        effect.handle = particles->StartEffect(request);
    }
}

void NodeInfo::ReleaseSounds()
{
    CNewSoundEngine* engine = jrx::services::MainSoundEngine();
    if (!engine) return;
    for (SSoundInfo& info : sounds) {
        // Sound and source are tested separately, because a source can exist whose file did not
        // load.
        if (info.sound != 0) {
            engine->StopSound(info.sound);
            engine->ReleaseSound(info.sound);
        }
        if (info.source >= 0 && engine->IsValidSource(info.source)) engine->ReleaseSource(info.source);
    }
}
