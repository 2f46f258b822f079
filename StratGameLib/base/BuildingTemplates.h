#pragma once
// Questions about building templates, the records of the building table
// ("Game/Configs/Strategic/Buildings/Building.txt"), that the base and the
// base management window ask.
#include "VyxLib/database/BuildingRecords.h"

using CBuildingTemplate = SubBuilding;

// The template with id `id` in the building table, null when absent or
// without a database.
const CBuildingTemplate* FindBuildingTemplate(const char* id);
// True when `t` upgrades `ancestor` directly or through a chain of
// "upgradebuilding" names; false at an empty name or one the table lacks.
bool UpgradesFrom(const CBuildingTemplate& t, const CBuildingTemplate& ancestor);
// "upgradebuilding" is not empty.
bool IsUpgradeTemplate(const CBuildingTemplate& t);
// Every story entity of "ListOfPrerequisity" is active and, when `strict`,
// also meets its resource requirements.
bool ArePrerequisitesMet(const CBuildingTemplate& t, bool strict);
// The base management window's lists: buildable templates (type none of
// "construction", "slot", "none") inside the base, and outside it without
// the unique starting ones ("maxbuilds" and "startquantity" both 1).
bool IsInteriorChoice(const CBuildingTemplate& t);
bool IsExteriorChoice(const CBuildingTemplate& t);
