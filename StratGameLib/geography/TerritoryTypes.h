#pragma once
// The enumerations of the planet, with the values scripts and saves use.
// Slot positions (ETSlot) and slot kinds (ETerritorySlotType) are the game
// database's own.
#include "VyxLib/database/TerritorySlots.h"

// What the player sees of a territory or a slot.
enum ETerritoryVisibility { tvVisible = 0, tvInvisible = 1, tvUnexplored = 2 };

// Build and upgrade cycle of a buildable slot (kinds 2 to 9).
enum ETerritorySlotBuildableState {
    tsbsNone = 0,
    tsbsBuilding = 1,
    tsbsBuilt = 2,
    tsbsUpgrading = 3,
    tsbsUpgraded = 4
};

// A station stands: built, being upgraded or upgraded.
inline bool IsStationStanding(int state)
{
    return state == tsbsBuilt || state == tsbsUpgrading || state == tsbsUpgraded;
}

// Which marker a border point shows: small, medium or big.
enum ETerritorySelection { tselSmall = 0, tselMedium = 1, tselBig = 2 };
