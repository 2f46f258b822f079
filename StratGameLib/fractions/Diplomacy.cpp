#include "StratGameLib/fractions/Diplomacy.h"

#include <algorithm>

bool CDiplomacy::HasOffer(int side, int index) const
{
    return std::any_of(arr.begin(), arr.end(),
                       [&](const SInfo& info) { return info.side == side && info.index == index; });
}

void CDiplomacy::AddOffer(int side, int index) { arr.push_back({side, index}); }

void CDiplomacy::RemoveOffers(int side)
{
    std::erase_if(arr, [side](const SInfo& info) { return info.side == side; });
}

void CDiplomacy::RemoveVorekanAndVeskaranOffers()
{
    for (const int side : {gsVeskaran, gsRetRebel, gsRetExpedition}) RemoveOffers(side);
}
