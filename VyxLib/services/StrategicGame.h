#pragma once
// Stand-in for the strategic game (subsystem 19) as far as the game database
// reads it: the game sides and mission kinds, and the fractions with the
// territory each trades in diplomacy. None exists unless one is installed
// (tests do). Replace with the strategic game's own; the callers do not
// change.
#include <array>

#include "tvk/strings/String.h"

// The sides of the strategic game.
enum EGameSide {
    gsNobody = 0,
    gsHuman = 1,
    gsVeskaran = 2,
    gsRetRebel = 3,
    gsRetExpedition = 4,
    gsFerals = 5,
    gsNatureForces = 6,
    gsRobots = 7,
    gsSkarnians = 8,
    gsServants = 9,
    gsLast = 10
};

// The kinds of mission an objective is drawn for.
enum EObjectiveMetatype { omtAttack = 0, omtDefense = 1, omtAttackHelp = 2, omtDefenseHelp = 3, omtLast = 4 };

// The territory a fraction trades in diplomacy, when `set`.
struct STradedTerritory {
    bool set = false;
    tvk::CString name;
};

class CFraction {
public:
    STradedTerritory tradedTerritory;
};

class CFractions {
public:
    // The fraction of `side`; null for a value that is no side (0 to 9).
    CFraction* GetFraction(int side);

private:
    std::array<CFraction, gsLast> fractions;
};

// The fractions of the strategic game, or null without a game.
CFractions* GFractions();
// Makes `fractions` (owned by the caller; null for none) the one GFractions returns.
void SetFractions(CFractions* fractions);
