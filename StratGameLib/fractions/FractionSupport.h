#pragma once
// What the fractions' sources share: lookups of territories, fractions and
// database rows that answer null for an index or name that names nothing,
// the mission a fraction creates, and the story calls.
#include "StratGameLib/fractions/Fraction.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/state/GameSides.h"

class CFraction;
class CTerritory;

namespace fractions {

// The slot a story mission takes where the territory has no excavations.
constexpr int kSlotFallback = 10;

// Peace and alliance are friendly relationships (ERelationshipType).
inline bool Friendly(int relationshipType) { return relationshipType == rtPeace || relationshipType == rtAlliance; }

// The territory at `offs`, null without a game or outside the list.
CTerritory* TerritoryAt(int offs);
// The index of the first territory with the id, -1 when none.
int TerritoryIndex(const char* id);
// The template name of the territory at `offs` equals `name`.
bool TemplateIs(int offs, const char* name);
// The row index of the relationship status `name`, -1 when absent.
int StatusIndex(const char* name);
// The index of the place purpose / objective type / map named `name`, -1 when absent.
int PurposeIndex(const char* name);
int ObjectiveIndex(const char* name);
int MapIndex(const char* name);
// A mission of `type` between the sides on territory `offs`, slot `slot`,
// with the named place purpose and objective (-1 for a name the table lacks).
CMission MakeMission(int type, EGameSide attacker, EGameSide defender, int offs, int slot, const char* purpose,
                     const char* objective);
// Puts the map named `map` with its objective 0 into the mission.
void SetMissionMap(CMission& mission, const char* map);
// Adds the mission to the list; a `lifetime` (a named constant, game
// ticks) replaces the one its type gives. False without a mission list.
bool AddMission(const CMission& mission, const float* lifetime);
// Slot 1 (the excavations) when the territory has a slot there, else `other`.
int ExcavationsSlotOr(int offs, int other);
// The story entity is active (false without an entity manager).
bool IsEntityActive(const char* name);
// Starting with the captive after `cs` and cycling through 1..count: the
// first whose story entity (named by `names`) is not active; `none` when
// every one is, and when `cs` is `none` already.
int NextFreeCaptive(int cs, int count, int none, const char* const names[]);
// Every slot of the territory redraws its globe mark.
void UpdateSlotModels(int offs);

}  // namespace fractions
