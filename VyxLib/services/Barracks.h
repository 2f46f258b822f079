#pragma once
// Stand-in of the barracks (shared game objects: barracks and squads) until
// they are built: there are none, so every index lookup finds no unit.
class CVYXUnit;

class CBarracks {
public:
    // The unit with barracks id `index`, null for an empty entry.
    CVYXUnit* GetUnit(int) const { return nullptr; }
};

// The barracks of the running game, null while there is none.
inline CBarracks* GBarracks() { return nullptr; }
