#pragma once
// TactUnitSounds: a tactical unit's two positional sound sources (its voice
// and its body), the bookkeeping of its speech situations (the variant
// played last and when, in milliseconds of the unit manager's clock), and
// the armour's ambient "moving" sound played every 9 to 14 s while the unit
// stands and every 3 to 6 s while it moves, only while the player sees it and
// the battle runs. What a unit says and when is the unit's choice; this
// plays and places the sounds. Every lookup that fails (no unit record, no
// armour, no material entry, a situation outside the table, no sound engine)
// does nothing and answers 0. Main thread only; the engine locks itself.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"

class CSoundSet;
class CNewSoundEngine;
class TactUnit;

class TactUnitSounds {
public:
    // Speech mode 2 plays the voice at the listener, any other at the unit.
    static constexpr int32_t kListenerMode = 2;
    static constexpr uint32_t kVoiceGroup = 4, kBodyGroup = 8;

    // Sized from the situation table of the database.
    explicit TactUnitSounds(TactUnit& owner);
    // ReleaseSources.
    ~TactUnitSounds();
    TactUnitSounds(const TactUnitSounds&) = delete;
    TactUnitSounds& operator=(const TactUnitSounds&) = delete;

    // The source, made at first use; 0 without a sound engine.
    int GetVoiceSource();
    int GetBodySource();
    // Plays `sound` on the voice source at full volume in speech mode
    // `mode`; the instance played, 0 for none.
    int PlayVoice(CSoundSet* sound, int32_t mode);
    bool IsSpeaking() const;

    int32_t GetLastVariant(int32_t situation) const;
    void SetLastVariant(int32_t situation, int32_t variant);
    int32_t GetLastTime(int32_t situation) const;
    void SetLastTime(int32_t situation, int32_t ms);

    // Move a source to the unit (with `onlyWhenActive`, only a playing one).
    void UpdateVoicePosition(bool onlyWhenActive);
    void UpdateBodyPosition(bool onlyWhenActive);
    // Once per tick for a placed, conscious unit with its move stance.
    void UpdateAmbient(int32_t moveStance);
    // The armour's sound for the ground material (a material table index):
    // its step sound at `volume`, its body fall at SFXVolumeCollision x factor.
    void PlayStepSound(int32_t material, float volume);
    void PlayBodyFallSound(int32_t material, float factor);
    void ReleaseSources();

    int32_t GetSpeechMode() const { return speechMode; }
    int32_t GetNextInterval() const { return nextInterval; }
    int32_t GetAmbientElapsed() const { return ambientElapsed; }

private:
    int MakeSource(float gain, uint32_t groups);
    CSoundSet* MaterialSound(int32_t material, bool fall) const;
    int32_t ChooseInterval(int32_t moveStance) const;
    bool IsSituation(int32_t situation) const
    {
        return situation >= 0 && static_cast<size_t>(situation) < lastVariants.size();
    }

    TactUnit& unit;
    int voiceSource = 0;
    int bodySource = 0;
    jrx::SVec3 bodyPosition;
    jrx::SVec3 voicePosition;
    int32_t speechMode = 1;
    std::vector<int32_t> lastVariants;
    std::vector<int32_t> lastTimes;
    int32_t ambientElapsed = 0;
    uint32_t ambientLastTick = 0;
    int32_t nextInterval = 0;
};
