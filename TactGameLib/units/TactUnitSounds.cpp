/*
 * Plays a unit's speech and body noises through two engine sources whose ids it keeps until
 * ReleaseSources. A play call gets its sound set, moves the matching source to the unit and then
 * plays on it, so the position is updated before the sound starts. Sources are made on first
 * request, and id 0 means none yet, so a failed creation is tried again at the next request. The
 * ambient noise keeps its own clock, which advances through repeated UpdateAmbient calls and
 * stands still while the game is not running.
 */
#include "TactGameLib/units/TactUnitSounds.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/SubraceArmour.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/sound/SoundSet.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

// A coordinate meant to lie far from any real one, so the first comparison with the unit's
// position differs and that position is sent to the engine.
constexpr float kUnset = -15000000.0f;
constexpr int32_t kStandingFrom = 9000, kStandingSpread = 5000;
constexpr int32_t kMovingFrom = 3000, kMovingSpread = 3000;

CNewSoundEngine* Engine() { return jrx::services::MainSoundEngine(); }

// Milliseconds of the unit manager's clock, or 0 without a battle. Exists is asked first, so the
// manager is not requested when there is no game.
uint32_t TickCount()
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units ? units->GetTickCount() : 0;
}

}  // namespace

TactUnitSounds::TactUnitSounds(TactUnit& owner)
    : unit(owner), bodyPosition{kUnset, kUnset, kUnset}, voicePosition{kUnset, kUnset, kUnset}
{
    const CSituationList* situations = GetSituationList();
    const size_t count = situations ? situations->list.size() : 0;
    // Both tables get the same length, which lets IsSituation check an index against one of them
    // for both. Without a situation list they stay empty and every index is rejected.
    lastVariants.assign(count, 0);
    lastTimes.assign(count, 0);
}

TactUnitSounds::~TactUnitSounds() { ReleaseSources(); }

// Gain and groups are set once here, so the volume option is read when a source is made, not at
// each sound. Without an engine, or with an id of 0 or less, the answer is 0.
int TactUnitSounds::MakeSource(float gain, uint32_t groups)
{
    CNewSoundEngine* engine = Engine();
    if (!engine) return 0;
    const int id = engine->CreateSource(false);
    if (id <= 0) return 0;
    engine->SetSourceGain(id, gain);
    engine->SetSourceGroups(id, groups);
    if (engine->IsValidSource(id)) {
        engine->SetSourceReferenceDistance(id, SoundRefDistance);
        engine->SetSourceMaxDistance(id, SoundMaxDistance);
    }
    engine->ApplySource(id, false);
    return id;
}

int TactUnitSounds::GetVoiceSource()
{
    const CGameOptions* options = GetGameOptions();
    if (voiceSource == 0) voiceSource = MakeSource(options ? options->speeachVolume : 1.0f, kVoiceGroup);
    return voiceSource;
}

int TactUnitSounds::GetBodySource()
{
    const CGameOptions* options = GetGameOptions();
    if (bodySource == 0) bodySource = MakeSource(options ? options->fxVolume : 1.0f, kBodyGroup);
    return bodySource;
}

int TactUnitSounds::PlayVoice(CSoundSet* sound, int32_t mode)
{
    if (!sound) return 0;
    // Set before the position update, which reads speechMode to decide between listener and unit
    // placement.
    speechMode = mode;
    UpdateVoicePosition(false);
    const int source = GetVoiceSource();
    return source > 0 ? sound->PlayOnSource(source, 1.0f, false, nullptr) : 0;
}

// Looks at the stored id directly instead of calling GetVoiceSource, so asking the question never
// creates a source.
bool TactUnitSounds::IsSpeaking() const
{
    const CNewSoundEngine* engine = Engine();
    return engine && voiceSource > 0 && engine->IsSourceActive(voiceSource);
}

int32_t TactUnitSounds::GetLastVariant(int32_t situation) const
{
    return IsSituation(situation) ? lastVariants[static_cast<size_t>(situation)] : 0;
}

void TactUnitSounds::SetLastVariant(int32_t situation, int32_t variant)
{
    if (IsSituation(situation)) lastVariants[static_cast<size_t>(situation)] = variant;
}

int32_t TactUnitSounds::GetLastTime(int32_t situation) const
{
    return IsSituation(situation) ? lastTimes[static_cast<size_t>(situation)] : 0;
}

void TactUnitSounds::SetLastTime(int32_t situation, int32_t ms)
{
    if (IsSituation(situation)) lastTimes[static_cast<size_t>(situation)] = ms;
}

void TactUnitSounds::UpdateVoicePosition(bool onlyWhenActive)
{
    CNewSoundEngine* engine = Engine();
    // The activity test comes before GetVoiceSource, so a silent unit gets no source made just to
    // be moved.
    if (!engine || (onlyWhenActive && !IsSpeaking())) return;
    const int source = GetVoiceSource();
    if (source <= 0) return;
    if (speechMode == kListenerMode) {
        // Relative positions count from the listener, so offset 0, 0, 0 puts the voice at the
        // listener wherever the camera goes.
        engine->SetSourceRelative(source, true);
        engine->SetSourcePosition(source, 0.0f, 0.0f, 0.0f);
        engine->ApplySource(source, false);
        return;
    }
    engine->SetSourceRelative(source, false);
    const CUnitModel* model = unit.GetModel();
    // Without a model there is no point to speak from; the source keeps its previous position and
    // PlayVoice still plays on it.
    if (!model || !model->GetSubject()) return;
    jrx::SVec3 position;
    model->GetPointPosition(position);
    if (position == voicePosition) return;
    voicePosition = position;
    engine->SetSourcePosition(source, position.x, position.y, position.z);
    engine->ApplySource(source, false);
}

void TactUnitSounds::UpdateBodyPosition(bool onlyWhenActive)
{
    CNewSoundEngine* engine = Engine();
    if (!engine || (onlyWhenActive && !(bodySource > 0 && engine->IsSourceActive(bodySource)))) return;
    const jrx::SVec3 position = unit.GetPosition();
    if (position == bodyPosition) return;
    const int source = GetBodySource();
    if (source <= 0) return;
    // Remembered after the source is known to exist; storing it earlier would make the next call
    // take an unsent position for a sent one.
    bodyPosition = position;
    engine->SetSourcePosition(source, position.x, position.y, position.z);
    engine->ApplySource(source, false);
}

// Stance 0 counts as standing, any other as moving. Without a unit manager there is no generator
// to draw from, so the lower bound is used: 9000 or 3000 ms.
int32_t TactUnitSounds::ChooseInterval(int32_t moveStance) const
{
    UnitMng* units = TactGame::GetUnitMng();
    if (!units) return moveStance == 0 ? kStandingFrom : kMovingFrom;
    tvk::CRandomLcg& random = units->GetSoundRandom();
    return moveStance == 0 ? kStandingFrom + NRand(random, kStandingSpread)
                           : kMovingFrom + NRand(random, kMovingSpread);
}

void TactUnitSounds::UpdateAmbient(int32_t moveStance)
{
    const CVYXUnit* record = unit.GetVYXUnit();
    const TactGame* game = TactGame::GetTactGame();
    if (!game || !record || !unit.placed || unit.petrified || !unit.GetVisMng()->IsSeenByPlayer()) return;
    // 0 means no interval drawn yet. A drawn interval is kept until it runs out, so a unit that
    // starts walking in the middle of a standing wait finishes that wait first.
    if (nextInterval == 0) nextInterval = ChooseInterval(moveStance);
    // Starts the clock at the current tick, so the first difference below is about 0 instead of
    // the whole battle time so far.
    if (ambientLastTick == 0) {
        ambientLastTick = TickCount();
        ambientElapsed = 0;
    }
    const uint32_t now = TickCount();
    // Only running time counts: a paused battle keeps its unit quiet.
    if (game->running) ambientElapsed += static_cast<int32_t>(now - ambientLastTick);
    // Moved on even while paused; otherwise the first running tick after a pause would add the
    // whole pause to the elapsed time.
    ambientLastTick = now;
    // With an interval of 10500, an elapsed 10490 plus a tick of 16 gives 10506: the sound is due,
    // the count restarts at 0 and the extra 6 ms are dropped.
    if (ambientElapsed < nextInterval) return;
    ambientElapsed = 0;
    nextInterval = ChooseInterval(moveStance);
    const SubArmour* armour = record->GetArmourVariant();
    if (!armour) return;
    UpdateBodyPosition(false);
    const int source = GetBodySource();
    // The database keeps its sound sets const; playing one only advances
    // its instance choice.
    if (source > 0) const_cast<CSoundSet&>(armour->movingSound).PlayOnSource(source, SFXVolumeMovement, false, nullptr);
}

// Null when the shared data, the material, the unit record, its armour or the armour's entry for
// that material is absent. Callers test for it before touching a source, so a missing sound
// creates none.
CSoundSet* TactUnitSounds::MaterialSound(int32_t material, bool fall) const
{
    const CSharedData* data = GSharedData();
    const CVYXUnit* record = unit.GetVYXUnit();
    const SubArmour* armour = record ? record->GetArmourVariant() : nullptr;
    if (!data || !data->material.GetItem(material) || !armour) return nullptr;
    const SubArmourMaterialSound* entry = armour->FindMaterialSound(material);
    // The database keeps its sound sets const; playing one only advances
    // its instance choice.
    return entry ? const_cast<CSoundSet*>(fall ? &entry->bodyFallSound : &entry->stepSound) : nullptr;
}

void TactUnitSounds::PlayStepSound(int32_t material, float volume)
{
    CSoundSet* sound = MaterialSound(material, false);
    if (!sound) return;
    UpdateBodyPosition(false);
    if (const int source = GetBodySource(); source > 0) sound->PlayOnSource(source, volume, false, nullptr);
}

void TactUnitSounds::PlayBodyFallSound(int32_t material, float factor)
{
    CSoundSet* sound = MaterialSound(material, true);
    if (!sound) return;
    UpdateBodyPosition(false);
    if (const int source = GetBodySource(); source > 0)
        sound->PlayOnSource(source, SFXVolumeCollision * factor, false, nullptr);
}

// Ids are zeroed even when the engine is already gone, so no stale id is used later. A repeated
// call finds zeros and releases nothing, and a later play request makes new sources.
void TactUnitSounds::ReleaseSources()
{
    CNewSoundEngine* engine = Engine();
    for (int* source : {&voiceSource, &bodySource}) {
        if (engine && *source > 0) engine->ReleaseSource(*source);
        *source = 0;
    }
}
