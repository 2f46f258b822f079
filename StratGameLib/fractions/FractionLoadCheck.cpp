// The correction of a loaded fraction: the values of a save that the game
// would use as a side or as an index are checked here, before any rule
// reaches GetFraction, the territory list or a table row through them.
#include <algorithm>

#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "tvk/report/LogFacility.h"

namespace {

// `value` takes `fresh` (a new fraction's value) unless it is `usable`; one
// line in the log when it changes.
void Correct(int side, const char* field, int& value, bool usable, int fresh)
{
    if (usable || value == fresh) return;
    tvk::LogPrintf("fractions: side %d saved %s %d, which the game cannot hold; %d taken\n", side, field, value, fresh);
    value = fresh;
}

// `index` names a row of `table`; without the table (a game without data)
// every index stands.
template <typename Table>
bool IsRowOf(const Table* table, int index)
{
    return !table || table->GetItem(index) != nullptr;
}

}  // namespace

void CFraction::CorrectLoaded(EGameSide ownSide)
{
    Correct(ownSide, "(int&)side", side, side == ownSide, ownSide);
    const size_t attackers =
        std::erase_if(mainBaseAttackers, [](ESideNumber attacker) { return !IsGameSide(static_cast<int>(attacker)); });
    if (attackers > 0)
        tvk::LogPrintf("fractions: side %d saved %zu main base attackers that are no side; dropped\n",
                       static_cast<int>(ownSide), attackers);

    const CTerritoryList* territories = GTerritoryList();
    const bool baseKnown = !territories || (mainBaseTerritoryOffs >= 0 &&
                                            static_cast<unsigned>(mainBaseTerritoryOffs) < territories->Size());
    Correct(ownSide, "mainBaseTerritoryOffs", mainBaseTerritoryOffs, baseKnown, -1);

    // -1 is the game's own "no status" (a status name the table lacks).
    Correct(ownSide, "relationshipStatusIndex", relationshipStatusIndex,
            relationshipStatusIndex == -1 || IsRowOf(GetRelationshipStatusList(), relationshipStatusIndex), 0);
    const CFactionList* factions = GetFactionList();
    Correct(ownSide, "factionIndex", factionIndex, IsRowOf(factions, factionIndex),
            factions ? factions->FindIndexBySide(ownSide) : -1);
    Correct(ownSide, "diplomacyContractIndex", diplomacyContractIndex,
            IsRowOf(GetDiplomacyContractList(), diplomacyContractIndex), -1);
    // The position moves through the side's own list and wraps to 0 after it.
    Correct(ownSide, "retrieveItemsPos", retrieveItemsPos,
            retrieveItemsPos > 0 && static_cast<unsigned>(retrieveItemsPos) < GetRetrieveItemCount(), 0);
}
