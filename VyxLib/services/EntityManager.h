#pragma once
// Stand-in for the story entity manager of the shared game objects
// (subsystem 16) as far as the game database reads it: the item ids whose
// displayed names the story replaces, with those names, and the buildings
// likewise. None exists unless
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
    // Building ids the story renames, -1 when none, with their names.
    int alienPowerUpgradeId = -1;
    int directGainAquaUpgradeId = -1;
    tvk::CMLString alienPowerUpgradeName;
    tvk::CMLString directGainAquaUpgradeName;
};

// The story entity manager, or null when none exists.
CEntityManager* GEntityManager();
// Makes `manager` (owned by the caller; null for none) the one GEntityManager returns.
void SetEntityManager(CEntityManager* manager);
