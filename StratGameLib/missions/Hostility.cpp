/*
 * Keeps the day and night danger levels and switches between a low and a high phase at scheduled
 * ticks. Tick drives the schedule, and UpdateValues turns the phase and the flood level into two
 * stored values. What depends on a mission's place is added by ForMission at each query and never
 * stored. The changed flag is only raised here, not cleared.
 */
#include "StratGameLib/missions/Hostility.h"

#include <algorithm>
#include <cmath>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr uint32_t kFirstChangeTicks = 20 * CStratGame::kTicksPerDay;
constexpr uint32_t kLaterChangeTicks = 10 * CStratGame::kTicksPerDay;
constexpr uint32_t kUpdatePhase = 2;
constexpr uint32_t kUpdatePeriod = 30;
constexpr float kLattitudeFactor = 1.0f / 30.0f;
constexpr float kMaxHostility = 9.0f;

// Days 0 to 9 of one draw of the strategic generator, in ticks.
uint32_t DrawDays()
{
    CStratRandom* random = GRandom();
    const int v = random ? random->Rand() : 0;
    // A draw of 37 leaves 7 days; without a generator the result is 0 days.
    return static_cast<uint32_t>(static_cast<float>(v % 10) * static_cast<float>(CStratGame::kTicksPerDay));
}

}  // namespace

void CHostility::Tick()
{
    if (changeTick == kNotScheduled) {
        changeTick = DrawDays() + kFirstChangeTicks;
        changed = true;
    }
    // The match is exact, and the next change is counted from this tick. The values are recomputed
    // at once so that the new phase does not wait for the periodic update.
    if (GetStratTick() == changeTick) {
        changeTick = GetStratTick() + DrawDays() + kLaterChangeTicks;
        low = !low;
        changed = true;
        UpdateValues();
    }
    if (StratEvery(kUpdatePhase, kUpdatePeriod)) UpdateValues();
}

void CHostility::NewGame()
{
    Tick();
    // Tick recomputes only on certain ticks, so without this call the values could stay 0 at the
    // start of a game.
    UpdateValues();
}

void CHostility::UpdateValues()
{
    const CTerritorySetup* setup = GTerritorySetup();
    const float flood = setup ? setup->GetFloodLevel() : 0.0f;
    const float base = 4.0f - (2.0f * flood) * (2.0f * flood);
    const int previousDay = dayHostility;
    // A flood level from a damaged file may be any float.
    nightHostility = texts::TruncatedInt(base) + 1;
    // With flood level 0.5 the base is 4 - 1 = 3: night is 4, day is 3 in the low phase and 3 + 2
    // - 1 = 4 in the high one. With no flood these are 5, 4 and 6.
    dayHostility = texts::TruncatedInt(low ? base : base + 2.0f - 2.0f * flood);
    if (dayHostility != previousDay) changed = true;
}

int CHostility::GetDayHostility(const CMission& mission) const { return ForMission(dayHostility, mission); }

int CHostility::GetNightHostility(const CMission& mission) const { return ForMission(nightHostility, mission); }

int CHostility::ForMission(int base, const CMission& mission) const
{
    float h = static_cast<float>(base);
    if (const CTerritory* territory = MissionTerritory(mission)) {
        if (const SubTerritory* record = territory->GetTemplate()) h += record->altitude;
        // The sign is dropped so that both hemispheres count alike; 60 degrees either way adds 2.
        if (const CTerritorySlot* main = territory->Size() > tsMain ? territory->At(tsMain) : nullptr)
            h += std::fabs(main->GetPosition().GetLattitude()) * kLattitudeFactor;
    }
    h += HostilityBonus;
    // Written so that a NaN from the data reads as 0.
    h = std::min(h, kMaxHostility);
    // std::min returns its first argument when the comparison fails, so a NaN passes through and
    // is caught here; with the arguments swapped it would become 9. Fractions are summed before
    // this cut, so 4 + 0.5 + 0.7 gives 5.
    return h > 0.0f ? static_cast<int>(h) : 0;
}

int CHostility::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CHostility", fieldName, objFlags, jrx::MDSField("low", low),
                            jrx::MDSAsIntField("changeTick", changeTick), jrx::MDSField("dayHostility", dayHostility),
                            jrx::MDSField("nightHostility", nightHostility));
}
