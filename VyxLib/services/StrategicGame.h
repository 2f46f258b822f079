#pragma once
// Stand-in for the strategic game's fractions (subsystem 19) as far as the
// game database and the strategic game read them: the game sides and
// mission kinds, and the fractions with the territory each trades in
// diplomacy, their main bases, the human side's water and the answers that
// decide an attack on a station the player builds. None exists unless one is
// installed (the strategic game and tests do). Replace with the strategic
// game's own; the callers do not change.
#include <array>

#include "VyxLib/services/StandInCalls.h"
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
    bool IsMainBaseOwner() const { return mainBaseOwner; }
    // The faction record's aggressiveness.
    float GetAggressiveness() const { return aggressiveness; }
    bool BordersTerritory(int territory) const { return bordersTerritory == territory; }
    // Above 0 when the side will attack the player.
    int WillAttackPlayer() const { return willAttackPlayer; }
    void AttackTerritory(int territory, int slot);
    // What the planet asks of a fraction when a territory changes hands
    // (noted as "fraction.LoseWar <side>" and "fraction.SideDefeated <side>").
    void LoseWar();
    bool IsMainBaseConcept() const { return mainBaseConcept; }
    int GetMainBaseTerritoryOffs() const { return mainBaseTerritory; }
    // Whether the fraction's relationship status towards the player is other than "None".
    bool HasRelationship() const { return relationship; }
    // The type of the relationship status towards the player: 1 war, 2 peace, 3 alliance, 0 any other.
    int GetRelationshipType() const { return relationshipType; }
    // Told to the human fraction: the side `side` owns no territory any more.
    void SideDefeated(int side);
    // The ferals' gate-defence mission for a territory (noted
    // "fraction.CreateGateDefenseMission <territory>").
    void CreateGateDefenseMission(int territory);

    STradedTerritory tradedTerritory;
    bool mainBaseOwner = true;
    bool outOfWater = false;
    float aggressiveness = 0.0f;
    int bordersTerritory = -1;
    int willAttackPlayer = 0;
    int side = 0;
    bool mainBaseConcept = false;
    int mainBaseTerritory = -1;
    bool relationship = false;
    int relationshipType = 0;
    int state = 0;             // the ferals: 1 once the first gate has opened
    bool gatesClosed = false;  // the humans: the gates are closed
    // The humans' terraforming power, recounted by the planet.
    int terraformPowerCommon = 0;
    int terraformPowerAdvanced = 0;
};

class CFractions {
public:
    // The fraction of `side`; null for a value that is no side (0 to 9).
    CFraction* GetFraction(int side);
    void Tick() { NoteStandInCall("fractions.Tick"); }
    // Every fraction but nobody's and the player's checks its contacts with the player.
    void CheckContactsWithPlayer() { NoteStandInCall("fractions.CheckContactsWithPlayer"); }

    CFractions();

private:
    std::array<CFraction, gsLast> fractions;
};

// The fractions of the strategic game, or null without a game.
CFractions* GFractions();
// Makes `fractions` (owned by the caller; null for none) the one GFractions returns.
void SetFractions(CFractions* fractions);
