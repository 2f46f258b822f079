#pragma once
// Stand-ins for the components a tactical unit owns that later work builds:
// the unit AI (replaced by "Squad and unit AI"), the sounds and voice, the
// blob shadows, the throw-arc preview, the plan display and selection
// marker (replaced by "Unit sounds, statistics, shadows, throw-arc preview
// and plan display") and the threat slots (replaced by "Attack resolution,
// consequences and registered attacks"). Each answers neutral values, keeps what the battle's landed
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
    // Speech of `kind` with `chance`, respecting a busy voice; recorded,
    // with the system tick count (UnitMng::GetTickCount) it was said at.
    void Say(int32_t kind, float chance);
    // The tick count at which the unit last said `kind`; false when never.
    bool LastSaid(int32_t kind, uint32_t& time) const;

    std::vector<int> playedStepSounds;
    std::vector<int32_t> reactions;
    std::vector<std::pair<int32_t, float>> spoken;  // kind and chance, in order
    std::map<int32_t, uint32_t> lastSaid;           // by kind

private:
    TactUnit& unit;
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

