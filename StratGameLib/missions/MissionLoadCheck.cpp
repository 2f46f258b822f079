// The checks of a loaded mission list: positions, territories, slots and
// table indexes of a save are made to name something real before any rule
// reaches At or a table row through them.
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "tvk/report/LogFacility.h"

namespace {

// Without a planet (a list outside a game) every territory stands.
bool TerritoryKnown(int offset)
{
    const CTerritoryList* territories = GTerritoryList();
    return !territories || (offset >= 0 && static_cast<unsigned>(offset) < territories->Size());
}

bool SlotKnown(const CMission& mission)
{
    const CTerritory* territory = MissionTerritory(mission);
    if (!territory) return !mission.territoryOffsValid || !GTerritoryList();
    return mission.slotId >= 0 && static_cast<unsigned>(mission.slotId) < territory->Size();
}

}  // namespace

bool CMissionListItem::CorrectLoaded(int position)
{
    bool changed = missionListIndex != position;
    missionListIndex = position;
    if (territoryOffsValid && !TerritoryKnown(territoryOffs)) {
        territoryOffsValid = false;
        territoryOffs = -1;
        changed = true;
    }
    if (slotIdValid && !SlotKnown(*this)) {
        slotIdValid = false;
        slotId = 0;
        changed = true;
    }
    // The battle's map and objective are chosen again from valid tables.
    if (CorrectLoadedIndexes() > 0) {
        dataWasPreparedForTacticalGame = false;
        changed = true;
    }
    return changed;
}

void CMissionList::AfterLoad()
{
    int corrected = 0;
    for (size_t i = 0; i < missionList.size(); ++i)
        if (missionList[i]->CorrectLoaded(static_cast<int>(i))) ++corrected;
    if (corrected > 0)
        tvk::LogPrintf("missions: %d saved missions named places or table records that do not exist; corrected\n",
                       corrected);
}
