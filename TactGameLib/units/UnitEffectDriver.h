#pragma once
// A tactical unit's effect driver: applies database effects to the unit's
// campaign record (its CEffectManager), lets the unit's auras reach the
// units around it and fall away again, ends timed effects and starts their
// follow-up effects, deals the damage over time of burning, poison and a
// damaged suit with kill credit, and turns the paralysis and confusion
// flags into the unit's states. Stepped once per tick by the unit manager.
//
// Missing records, units or effects end an operation silently; every walk
// of the effect list is capped at kMaxWalkSteps. Destroying the driver
// removes the battle's timed and cast effects from the record, when the
// barracks still hold it. Main thread.
#include <cstdint>

class CEffect;
class TactUnit;

class UnitEffectDriver {
public:
    static constexpr int kMaxWalkSteps = 100000;

    explicit UnitEffectDriver(TactUnit& owner) : unit(owner) {}
    ~UnitEffectDriver();
    UnitEffectDriver(const UnitEffectDriver&) = delete;
    UnitEffectDriver& operator=(const UnitEffectDriver&) = delete;

    // Adds the effect `effectIndex` from unit `sourceId` (-1 none); a timed
    // effect lasts its duration x `strengthFactor`. Mind control needs a
    // source and the right kind of target; poison does not take on an
    // inorganic unit (see the .cpp for the messages).
    void ApplyEffect(int32_t effectIndex, int32_t sourceId, float strengthFactor);
    // 0, or -1 when no effect has that name.
    int ApplyEffectByName(const char* name, int32_t sourceId, float strengthFactor);
    // One tick: timed effects ended, auras spread and checked, follow-ups
    // started, derived values refreshed, damage over time dealt, the
    // confused and paralysed states set, capabilities computed.
    void StepEffects();
    // The bearer's aura reaches every placed, living unit within its range
    // that it may affect.
    void SpreadAura(const CEffect& effect);
    // The cast aura effect loses the casters that no longer give it; true
    // when an entry left the list.
    bool UpdateCastEffect(const CEffect& effect);
    // The first "Controlled" effect leaves, when the record is controlled.
    void RemoveControlledEffect();
    // Every entry (own or cast) of `effectIndex` leaves the record.
    void RemoveEffects(int32_t effectIndex);
    // Every timed and every cast effect leaves; permanent ones stay.
    void RemoveBattleEffects();
    // Whether the record carries the effect named `name` (own or cast).
    bool HasEffect(const char* name) const;

    // The suit level of the worn armour, -1 when it has no suit data; the
    // mission's suit check reads it until the armours carry it.
    int32_t suitLevel = -1;

private:
    // Damage over time of `amount` booked against unit `sourceId`, with the
    // kill and unconsciousness credit; `protect` spares the health.
    void DealOverTime(float amount, int32_t sourceId, bool book, bool protect);
    // The aura range of `bearer` for `effect` in world units.
    static float AuraRange(TactUnit& bearer, const CEffect& effect);
    // Whether an aura of `effect` from `bearer` may affect `other`.
    static bool AuraReaches(const TactUnit& bearer, const TactUnit& other, const CEffect& effect);

    TactUnit& unit;
};
