#pragma once
// CFractions: the ten fractions of the planet, one per side, held by
// value in this order (also the order of the saved record "CFractions"):
// ferals, human, veskaran, retExpedition, retRebel, none, natureForces,
// robots, skarnians, servants. The strategic game owns one (GFractions),
// ticks it once per strategic tick and reads the end-of-game flags; the
// territories report owner and visibility changes (CheckContacts). It
// answers the shared library's question for the territory a side trades.
//
// Saved record "CFractions": one record field per member, in member order,
// under the member's name; the root's keeping pointer field "fractions"
// holds it. The root calls AfterLoad once the whole strategic record is read.
#include "StratGameLib/fractions/FractionKinds.h"
#include "VyxLib/state/FractionDirectory.h"

class CFractions : public IFractionDirectory {
public:
    CFractions() = default;
    ~CFractions() override = default;
    CFractions(const CFractions&) = delete;
    CFractions& operator=(const CFractions&) = delete;

    // The fraction of `side`; a value outside 0..9 throws std::runtime_error
    // "Invalid game side.". Sides from saves and scripts are checked first
    // (IsGameSide).
    CFraction& GetFraction(int side);
    const CFraction& GetFraction(int side) const;
    // Each fraction's Tick: human, retExpedition, retRebel, veskaran,
    // ferals, none, natureForces, robots, skarnians, servants.
    void Tick();
    // CheckContact of every fraction but nobody's and the player's.
    void CheckContacts();
    // Those fractions still without contact become "Neutral".
    // The design calls this ShowAll.
    void SetNeutralWhereUnknown();
    // An unsolicited offer of the veskarans, rebels, expedition or ferals,
    // the first that makes one.
    // The design calls this RandomOffer.
    bool MakeAnyOffer();
    bool GetTradedTerritory(int side, std::string& territoryId) const override;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // CFraction::CorrectLoaded of every member with the side it stands for.
    void AfterLoad();

    CFractionFerals ferals;
    CFractionHuman human;
    CFractionVeskaran veskaran;
    CFractionRetExpedition retExpedition;
    CFractionRetRebel retRebel;
    CFractionNone none;
    CFractionNatureForces natureForces;
    CFractionRobots robots;
    CFractionSkarnians skarnians;
    CFractionServants servants;
};

// A value of 0..9.
inline bool IsGameSide(int side) { return side >= gsNobody && side < gsLast; }
// The fraction of `side`; null without a game or for a value that is no side.
CFraction* FractionOf(int side);
