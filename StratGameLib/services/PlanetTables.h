#pragma once
// Stand-ins for the static tables and the route graph of the planet
// (replaced by the issue "Planet files: static tables, route graph and the
// saved slot list"): each is empty and notes its start-up step, so the
// territory list's start-up order can be checked.
#include "VyxLib/services/StandInCalls.h"

class CTerritoryList;

class CTerritoryDistances {
public:
    void Load(const CTerritoryList&) { NoteStandInCall("distances.Load"); }
};

class CTerritoryBoundBoxTable {
public:
    void Load(const CTerritoryList&) { NoteStandInCall("boundBoxes.Load"); }
};

class CTerritoryOwnershipTable {
public:
    void Load(const CTerritoryList&) { NoteStandInCall("ownership.Load"); }
};

class CGeoReCoGon {
public:
    void Load(const CTerritoryList&) { NoteStandInCall("reCoGon.Load"); }
};

class CTerritoryOTToReCoGonTable {
public:
    void Load(const CTerritoryList&) { NoteStandInCall("otToReCoGon.Load"); }
};
