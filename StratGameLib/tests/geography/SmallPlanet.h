#pragma once
// A small planet for the tests, the fuzz target and the benchmark: fifteen
// territories with borders, slot locations, a 16-row slot-type table,
// templates with sources, altitudes and three gates, and the stations,
// slot templates, story entities, triggers and named graphics (each file is
// the graphic's name with ".txt") the slots use. Everything is
// written as files into a memory file system and read back through the
// real loaders (the database's and the planet's own).
//
// Territories, in template order (index, id, altitude, sources):
//   0 "Landing"  2.5  major Fuel, minor Metal   the player's begin territory
//   1 "Dunmoor"  2.0  minor Fuel
//   2 "Kessel"   1.0  gate; no excavation slot, a special slot
//   3 "Ashfield" 1.5  gate with an excavation slot
//   4 "Marsh"    0.5
//   5 "Ridge"    3.0  major Metal
//   6 "Highland" 5.0
//   7 "Isle"     4.0  no borders
//   8 "Ashvale Lowlands", 9 "Brevia", 10 "Frost Reach", 11 "North Pole"
//                0.0  the aqueduct's segments: no borders, slots 0, 12 and 13
//  12 "The Base" 3.5  the player's main base
//  13 "Zarrow"   4.5  the ferals' main base once the first gate opens
//  14 "Solmere Peak" 6.0  gate with an excavation slot
// Borders: Landing-Dunmoor, Landing-Marsh, Dunmoor-Kessel, Kessel-Ashfield,
// Marsh-Ridge, Ridge-Highland, Landing-The Base, Highland-Zarrow,
// Zarrow-Solmere Peak, and one naming "Nowhere" (left out).
#include <string>

#include "tvk/tests/vfs/MemoryFileSystem.h"

class CSharedData;

namespace planet_test {

// The ids of the territories by index.
extern const char* const kTerritories[15];

// The planet files the game reads, each as text.
std::string SlotLocationText();
std::string BorderLocationText();
std::string SetupText();
// The aqueduct's route: four points from the north down to the base.
std::string AquaductText();

// Writes every database table and planet file of the small planet into
// `files`, together with a strategic include script that defines the
// script functions as empty ones.
void WriteSmallPlanet(vfstest::CMemoryFileSystem& files);
// Loads the planet's tables into `data` from the global file system with
// the database's own loaders; 0, or the first loader's failure.
int LoadSmallPlanetTables(CSharedData& data);
// Puts the files of the planet's static tables and route graph into
// `files`, as their writers write them. The first call in a process
// computes them on a strategic game built from the planet in the global
// file system (its database tables and a story entity manager loaded, the
// table files absent); later calls put the same texts.
void WriteSmallPlanetStaticTables(vfstest::CMemoryFileSystem& files);

}  // namespace planet_test
