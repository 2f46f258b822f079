// What a unit says and when (its speech rules), and the foot steps it makes
// heard; its TactUnitSounds plays and places the sounds.
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/Stance.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/units/VYXUnit.h"
#include "tvk/object/RandomLcg.h"

namespace {

constexpr uint32_t kSpeechThrottleMs = 500;
constexpr int kVariantDraws = 100;

// A draw of the units' sound generator in [0, 1).
float SpeechDraw(UnitMng& units) { return static_cast<float>(units.GetSoundRandom().Next()) / 32768.0f; }

// Kinds that may still be said by a petrified unit: its cries.
bool PetrifiedMaySay(int32_t kind) { return kind == 4 || kind == 7 || kind == 8 || kind == 9; }

// The variant to say out of `count`: 1, except after variant 1 of several,
// when another one is drawn (1 again when the draws keep failing).
int32_t ChooseVariant(UnitMng& units, int32_t count, int32_t last)
{
    if (count <= 1 || last != 1) return 1;
    for (int draw = 0; draw < kVariantDraws; ++draw) {
        const int32_t value = static_cast<int32_t>(units.GetSoundRandom().Next() % static_cast<uint32_t>(count));
        if (value != 0) return value + 1;
    }
    return 1;
}

// How loud a step of `moveStance` is; 0 for a silent one.
float StepVolume(int32_t moveStance)
{
    switch (moveStance) {
    case 0: return 0.4f;
    case 1: return 0.7f;
    case 3: return 0.5f;
    case SStance::kCrawling: return 0.0f;
    default: return 1.0f;
    }
}

}  // namespace

void TactUnit::PlaySpeech(int32_t kind, float chance, bool respectBusy, bool throttle)
{
    UnitMng* units = BattleUnits();
    if (!units || !units->HasSpeechKind(kind)) return;
    if (kind == 5 || kind == 7 || kind == 8) lastSpeechKind = kind;
    const bool player = IsInPlayerSquad();
    if (!(player ? IsSpeechEnabled(kind) : GetVisMng()->IsSeenByPlayer())) return;
    if (SpeechDraw(*units) > chance || dead) return;
    if (respectBusy && sounds->IsSpeaking()) return;
    if (petrified && !PetrifiedMaySay(kind)) return;
    const uint32_t now = units->GetTickCount();
    const uint32_t groupLast = units->GetSpeechTime(kind, player);
    if (throttle && groupLast != 0 && now - groupLast < kSpeechThrottleMs) return;
    const int32_t variants = vyxUnit ? vyxUnit->GetSituationSoundCount(kind) : 0;
    if (variants <= 0) return;
    const int32_t variant = ChooseVariant(*units, variants, sounds->GetLastVariant(kind));
    sounds->SetLastVariant(kind, variant);
    sounds->SetLastTime(kind, static_cast<int32_t>(now));
    units->SetSpeechTime(kind, player, now);
    CSoundSet* speech = vyxUnit->GetSituationSound(kind, variant);
    if (!speech) return;
    lastSpeechKind = kind;
    lastSpeechCount = 0;
    // The player's own soldiers talk into the listener's ear, others where they stand.
    sounds->PlayVoice(speech, player ? TactUnitSounds::kListenerMode : 1);
}

void TactUnit::PlayMovementSound(int32_t material)
{
    if (!IsInPlayerSquad() && !GetVisMng()->IsSeenByPlayer()) return;
    const CAtomicPlan* step = GetCurrentPlan();
    const float volume = StepVolume(step ? step->stance.move : 0);
    if (volume > 0.0f) sounds->PlayStepSound(material, volume * SFXVolumeMovement);
}
