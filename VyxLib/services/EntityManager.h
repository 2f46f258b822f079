#pragma once
// Stand-in for the story entity manager of the shared game objects
// (subsystem 16) as far as the game database reads it: the item ids whose
// displayed names the story replaces, with those names, and the renamed
// territories and technology. None exists unless
// one is installed (tests do). Replace with the shared game objects' entity
// manager; the callers of GEntityManager do not change.
#include "tvk/strings/MLString.h"

class CEntityManager {
public:
    // Template ids the story renames, -1 when none, with their names.
    int humanEMPRifleId = -1;
    int humanEMPGrenadeId = -1;
    int humanAdvancedBateryId = -1;
    tvk::CMLString humanEMPRifleName;
    tvk::CMLString humanEMPGrenadeName;
    tvk::CMLString humanAdvancedBateryName;
    // The territory templates and the technology the story renamed, by
    // their ids, -1 when none, with their names.
    int regionDeadTerritoryId = -1;
    int regionFameTerritoryId = -1;
    int technologyEMPrinipesId = -1;
    tvk::CMLString regionDeadTerritoryName;
    tvk::CMLString regionFameTerritoryName;
    tvk::CMLString technologyEMPrinipesName;
};

// The story entity manager, or null when none exists.
CEntityManager* GEntityManager();
// Makes `manager` (owned by the caller; null for none) the one GEntityManager returns.
void SetEntityManager(CEntityManager* manager);
