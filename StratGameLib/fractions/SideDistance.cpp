// Distances between the sides' territories, from the territory list's
// distance matrix. Each query collects the two sides' territories in one
// pass and compares every pair: sides hold a few dozen territories at
// most, so the pairs are few and need no search over the borders.
#include <algorithm>
#include <vector>

#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"

namespace {

struct SSidePair {
    std::vector<int> a;
    std::vector<int> b;
};

SSidePair Collect(const CTerritoryList& list, EGameSide a, EGameSide b, bool visibleOnly)
{
    SSidePair pair;
    for (const CTerritory& territory : list.territories) {
        if (territory.owner == a && (!visibleOnly || territory.visibility == tvVisible))
            pair.a.push_back(territory.offs);
        if (territory.owner == b) pair.b.push_back(territory.offs);
    }
    return pair;
}

// -1 (no chain of borders) reads as the largest distance.
unsigned Distance(const CTerritoryDistances& distances, int from, int to)
{
    if (from < 0 || to < 0 || from >= distances.width || to >= distances.width) return kNoSideDistance;
    return static_cast<unsigned>(distances.GetDistance(from, to));
}

unsigned Smallest(const CTerritoryDistances& distances, const SSidePair& pair)
{
    unsigned best = kNoSideDistance;
    for (const int from : pair.a)
        for (const int to : pair.b) best = std::min(best, Distance(distances, from, to));
    return best;
}

}  // namespace

unsigned GetSideDistance(EGameSide a, EGameSide b, bool visibleOnly)
{
    const CTerritoryList* list = GTerritoryList();
    if (!list) return kNoSideDistance;
    return Smallest(list->distances, Collect(*list, a, b, visibleOnly));
}

int GetNearestTerritory(EGameSide a, EGameSide b)
{
    const CTerritoryList* list = GTerritoryList();
    if (!list) return 0;
    const SSidePair pair = Collect(*list, a, b, false);
    unsigned best = kNoSideDistance;
    int nearest = 0;
    for (const int from : pair.a)
        for (const int to : pair.b) {
            const unsigned d = Distance(list->distances, from, to);
            if (d < best) {
                best = d;
                nearest = to;
            }
        }
    return nearest;
}

void CollectNearestTerritories(std::vector<int>& result, EGameSide a, EGameSide b)
{
    result.clear();
    const CTerritoryList* list = GTerritoryList();
    if (!list) return;
    const SSidePair pair = Collect(*list, a, b, false);
    const unsigned best = Smallest(list->distances, pair);
    if (best == kNoSideDistance) return;
    for (const int from : pair.a)
        for (const int to : pair.b)
            if (Distance(list->distances, from, to) == best) result.push_back(to);
}

void CollectTargetTerritories(std::vector<int>& result, EGameSide a, EGameSide b)
{
    CollectNearestTerritories(result, a, b);
    RemoveTerritoriesWithMission(result);
    RemoveInvisibleTerritories(result);
}
