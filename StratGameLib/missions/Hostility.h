#pragma once
// The hostility cycle: how dangerous the planet's nature is in battle. The
// cycle alternates between a low and a high phase, the first change 20 to
// 29 days into the game, later ones every 10 to 19 days, and softens as the
// flood level rises. A battle takes its day or night value, adjusted for
// the place of its mission.
//
// Saved record "CHostility": "low", "changeTick" (-1 while none is
// scheduled), "dayHostility", "nightHostility"; the changed flag is not saved.
#include <cstdint>

class CMission;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CHostility {
public:
    static constexpr uint32_t kNotScheduled = 0xffffffffu;

    // Schedules the first change when none is scheduled, changes the phase
    // at the scheduled tick and recomputes the values every 30 ticks.
    void Tick();
    // A new game: Tick once, then UpdateValues.
    void NewGame();
    // The day and night values from the flood level f: base 4 - (2f)^2;
    // night base + 1; day base in the low phase, base + 2 - 2f in the high
    // one (each truncated).
    void UpdateValues();
    // The value for a battle of `mission`, 0 to 9: the base value plus the
    // territory's altitude, |lattitude| / 30 of its main slot and the
    // constant "HostilityBonus".
    // The design calls this GetDayLevel.
    int GetDayHostility(const CMission& mission) const;
    // The design calls this GetNightLevel.
    int GetNightHostility(const CMission& mission) const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    bool low = true;
    bool changed = true;  // for the windows
    int dayHostility = 0;
    int nightHostility = 0;
    uint32_t changeTick = kNotScheduled;

private:
    int ForMission(int base, const CMission& mission) const;
};
