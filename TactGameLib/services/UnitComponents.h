#pragma once
// Stand-in for the component of a tactical unit that later work builds: its
// voice record. It answers neutral values, keeps what the battle's landed
// phases read and write, and records its calls in StandInCalls as
// "<component> <call> <unit id>". Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TactUnit;

// Records "<what> <unit id>" when recording is on.
void RecordUnitCall(const char* what, int32_t unitId);

// The unit's voice record, which TactUnit::PlaySpeech drives (variants,
// busy voice, the kinds said), and its movement sounds: the spoken lines
// are recorded, not yet played through the unit's voice source
// (TactUnitSounds::PlayVoice) for want of a speech table; movement sounds
// play on the unit's body (TactUnitSounds).
class UnitSpeech {
public:
    explicit UnitSpeech(TactUnit& owner) : unit(owner) {}
    // The ground material's step sound of the unit's armour at
    // SFXVolumeMovement; recorded.
    void PlayMovementSound(int material);
    // The unit's voice and body react (fall 5, end of a fall 7, death 8, a
    // comrade's death 19 ...).
    void PlayReaction(int32_t reaction) { reactions.push_back(reaction); }
    // Speech of `kind` with `chance`, respecting a busy voice; recorded,
    // with the system tick count (UnitMng::GetTickCount) it was said at.
    void Say(int32_t kind, float chance);
    // The tick count at which the unit last said `kind`; false when never.
    bool LastSaid(int32_t kind, uint32_t& time) const;

    // The speech variants the unit's record has for `kind` (variants; 1
    // when not set), the variant it said last (0 none), whether its voice
    // is busy (`speaking`).
    int32_t VariantCount(int32_t kind) const;
    int32_t LastVariant(int32_t kind) const;
    bool IsSpeaking() const { return speaking; }
    // Variant `variant` of `kind` played with `priority`; recorded as
    // "TactUnitSounds SaySpeech <kind> <variant>". False when the record
    // yields no sound (`silent`).
    bool SaySpeech(int32_t kind, int32_t variant, int32_t priority);

    std::map<int32_t, int32_t> variants;     // by kind
    std::map<int32_t, int32_t> lastVariant;  // by kind
    bool speaking = false;
    bool silent = false;
    std::vector<int> playedStepSounds;
    std::vector<int32_t> reactions;
    std::vector<std::pair<int32_t, float>> spoken;  // kind and chance, in order
    std::map<int32_t, uint32_t> lastSaid;           // by kind

private:
    TactUnit& unit;
};
