#pragma once
// Stand-in for the fractions' operations the missions and the aqueduct call
// (replaced by the issue "Fractions, fraction kinds, diplomacy offers and
// contracts"): the answers come from FractionAnswers(), which tests set,
// and each step is noted (VyxLib/services/StandInCalls.h) as
// "fraction.<Operation> <side>" or "fraction.<Operation> <argument>".
// Replace with the fractions' own operations.
#include <array>

#include "VyxLib/services/StrategicGame.h"

struct SFractionAnswers {
    std::array<float, gsLast> power{};           // GetPower by side
    std::array<int, gsLast> relationshipType{};  // 1 war, 2 peace, 3 alliance, 0 any other
    bool robotsAfterFirstAttack = false;         // the robots made their first attack
    bool feralsGateTheoryResearched = false;
};

// The answers; a new test starts from SFractionAnswers{}.
SFractionAnswers& FractionAnswers();

// The fraction of `side` chooses its main base.
void ChooseMainBase(int side);
float GetFractionPower(int side);
int GetRelationshipType(int side);
// The relationship of `side` to the player becomes the "WildWar" status.
void SetWildWarStatus(int side);
// The fraction of `side` moves on to its next captive.
void NextCaptive(int side);
// The fraction of `side` runs its captive-mission step.
void CaptiveMissionStep(int side);
// The human fraction's story steps.
void HumanFirstMoon();
void HumanBothMoons();
void HumanCloseGates();
// Closes the gate of the territory unless it is closed already.
void HumanCloseGate(int territory);
bool RobotsIsAfterFirstAttack();
// The robots' retrieve item named `name` gets `value`.
void RobotsUpdateRetrieveItem(const char* name, int value);
// The ferals' state: 1 once the first gate has opened.
int FeralsGetState();
bool FeralsGateTheoryResearched();
