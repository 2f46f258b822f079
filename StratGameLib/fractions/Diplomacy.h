#pragma once
// The diplomacy state of the strategic game: which contracts the fractions
// have offered, so that a fraction does not offer one again while its
// relation to the player is unchanged, and the side whose panel the
// diplomacy window shows. The strategic game owns one (GDiplomacy); the
// fractions add and drop offers (FractionDiplomacy.cpp), the tick drops
// the vorekan and veskaran offers every 60 game days.
//
// Saved record "CDiplomacy": "(int&)activeFraction", then "arr" as an
// array of records "SInfo" ("(int&)side", "index"), emptied before it is
// read. A loaded pair whose side is no game side or whose index lies outside
// the diplomacy-contract table is dropped, with one report per load.
#include <string>
#include <vector>

#include "VyxLib/state/GameSides.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

// One of the nine diplomacy actions of a fraction: shown once the tick
// reaches `tickOfActivation`.
// Saved record "SButtonInfo": "visible", "tickOfActivation".
struct SButtonInfo {
    bool visible = false;
    int tickOfActivation = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// The territory that a fraction's pending contract trades. Saved record
// "STerritoryOffer": "isActive", "territoryName", "bussinesItemName".
struct STerritoryOffer {
    bool isActive = false;
    std::string territoryName;     // the territory's string id
    std::string bussinesItemName;  // the business item that trades it

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CDiplomacy {
public:
    // An offer made: the side and the row of the diplomacy-contract table.
    struct SInfo {
        int side = gsNobody;
        int index = -1;

        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    };

    bool HasOffer(int side, int index) const;
    // Appends also a pair already held (the fractions test HasOffer first).
    void AddOffer(int side, int index);
    // Erases every entry of the side; the others keep their order.
    void RemoveOffers(int side);
    // RemoveOffers for the veskarans, the rebels and the expedition.
    void RemoveVorekanAndVeskaranOffers();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // Drops the pairs the game cannot hold (see above).
    void OnAfterLoad(int objFlags);

    std::vector<SInfo> arr;
    int activeFraction = gsNobody;  // the side the diplomacy window shows; 0 for none
};
