#pragma once
// What the shared library reads of the strategic game's fractions: the
// territory a side's pending diplomacy contract trades. The strategic
// game's fractions implement it and install themselves for the game's
// lifetime; none is installed otherwise.
#include <string>

class IFractionDirectory {
public:
    virtual ~IFractionDirectory() = default;
    // The string id of the territory that the contract of `side` trades
    // into `territoryId`; false, with `territoryId` unchanged, while the
    // side trades none or `side` is no side.
    virtual bool GetTradedTerritory(int side, std::string& territoryId) const = 0;
};

// The installed directory, or null.
IFractionDirectory* GFractionDirectory();
// `directory` is not owned; null uninstalls.
void SetFractionDirectory(IFractionDirectory* directory);
