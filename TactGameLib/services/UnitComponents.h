#pragma once
// Stand-ins for the components a tactical unit owns that later work builds:
// the unit AI (replaced by "Squad and unit AI"), the sounds and voice, the
// battle statistics, the blob shadows, the throw-arc preview, the plan
// display and selection marker (replaced by "Unit sounds, statistics,
// shadows, throw-arc preview and plan display"), the effect driver
// (replaced by "Unit effects in battle and control states") and the threat
// slots (replaced by "Attack resolution, consequences and registered
// attacks"). Each answers neutral values, keeps what the battle's landed
// phases read and write, and records its calls in StandInCalls as
// "<component> <call> <unit id>". Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class TactUnit;
struct SUnitDebriefingInfo;

// Records "<what> <unit id>" when recording is on.
void RecordUnitCall(const char* what, int32_t unitId);

class UnitAI {
public:
    explicit UnitAI(TactUnit& owner) : unit(owner) {}
    // Starts the AI over (its tasks forgotten).
    void Reset();
    // Finishes a loaded AI.
    void AfterLoad();

    // Whether the unit takes the orders the battle gives it (confused units).
    bool acceptsOrders = true;
    // Whether any unit may attack this one (the attack checks decide later).
    bool attackable = true;

private:
    TactUnit& unit;
};

class TactUnitSounds {
public:
    explicit TactUnitSounds(TactUnit& owner) : unit(owner) {}
    void PlayStepSound(int material) { playedStepSounds.push_back(material); }
    // The unit's voice and body react (fall 5, end of a fall 7, death 8, a
    // comrade's death 19 ...).
    void PlayReaction(int32_t reaction) { reactions.push_back(reaction); }
    // Speech of `kind` with `chance`, respecting a busy voice; recorded.
    void Say(int32_t kind, float chance);

    std::vector<int> playedStepSounds;
    std::vector<int32_t> reactions;

private:
    TactUnit& unit;
};

class TactUnitStats {
public:
    explicit TactUnitStats(TactUnit& owner) : unit(owner) {}
    // The unit `unitId` was taken down by this unit.
    void RecordTakedown(int32_t unitId) { killedUnits.push_back(unitId); }
    bool HasKilled(int32_t unitId) const;
    // The battle's record of this unit for the debriefing, with the
    // experience the mission awards (whole points).
    void FillDebriefing(SUnitDebriefingInfo& info, float soldierExp, float scientistExp, float technicianExp) const;
    int32_t kills = 0;
    std::vector<int32_t> killedUnits;

private:
    TactUnit& unit;
};

class UnitEffectDriver {
public:
    explicit UnitEffectDriver(TactUnit& owner) : unit(owner) {}
    // The effects the driver applied, by name ("DamagedSuit", "effect 19" ...).
    bool HasEffect(const std::string& name) const;
    void AddEffect(const std::string& name) { effects.push_back(name); }
    void RemoveEffect(const std::string& name);

    std::vector<std::string> effects;
    // The suit level of the worn armour, -1 when it has no suit data; the
    // mission's suit check reads it until the armours carry it.
    int32_t suitLevel = -1;

private:
    [[maybe_unused]] TactUnit& unit;
};

class CUnitShadows {
public:
    explicit CUnitShadows(TactUnit& owner);
};

class CThrowArcPreview {
public:
    explicit CThrowArcPreview(TactUnit& owner) : unit(owner) {}
    void Hide() {}

private:
    [[maybe_unused]] TactUnit& unit;
};

class PlanDisplay {
public:
    PlanDisplay(TactUnit& owner, int32_t slot);
    // Shows the plan from step `fromIndex` on; recorded.
    void Rebuild(int32_t fromIndex);
    void Hide();

private:
    TactUnit& unit;
};

class SelectionMarker {
public:
    explicit SelectionMarker(TactUnit& owner);
    void SetState(int32_t value) { state = value; }
    int32_t GetState() const { return state; }
    void Show() {}
    void Hide() {}

private:
    [[maybe_unused]] TactUnit& unit;
    int32_t state = 0;
};

// The forecast of the player's planned attacks from one player slot.
struct SThreatSlot {
    bool active = false;
    bool shown = false;
    bool changed = false;
    float chance = 0.0f;
};
