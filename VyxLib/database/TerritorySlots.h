#pragma once
// The strategic game's territory slot positions and slot kinds, as the
// station and slot-template lookups take them, and the slot position of a
// territory's mine of a resource.

// Slot positions within a territory.
enum ETerritorySlot {
    tsMain = 0,
    tsExcavations = 1,
    tsFuel = 2,
    tsMetal = 3,
    tsRare = 4,
    tsChemical = 5,
    tsCrystal = 6,  // no script name
    tsTerraform = 7,
    tsMilitary = 8,
    tsUnused = 9,  // never holds a slot; no script name
    tsAttack1 = 10,
    tsAttack2 = 11,
    tsSpecial1 = 12,
    tsSpecial2 = 13,
    tsSpecial3 = 14,
    tsSpecial4 = 15,
    tsLast = 16,
};
// The positions of the resource mines, first to last.
constexpr int kFirstMinePosition = tsFuel;
constexpr int kLastMinePosition = tsCrystal;
// The name the strategic game gives the positions.
using ETSlot = ETerritorySlot;

// Slot kinds (SourceToSlotType maps a position to its kind).
enum ETerritorySlotType {
    tstGeoSonde = 0,
    tstMainBase = 1,
    tstExcavations = 2,
    tstFuel = 3,
    tstMetal = 4,
    tstRare = 5,
    tstChemical = 6,
    tstCrystal = 7,
    tstTerraform = 8,
    tstMilitary = 9,
    tstAttack = 10,
    tstSpecial = 11,
    tstLast = 12,
};

// The position of a territory's mine of resource `name` (exact): "Fuel" 2,
// "Metal" 3, "Noble" 4, "Chemicals" 5, "Crystals" 6, and true; any other
// name gives tsLast and false.
bool SourcePositionFromName(const char* name, int& position);
