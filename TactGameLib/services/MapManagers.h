#pragma once
// Stand-ins for the battle's map managers still to be built: the map
// areas, the A* pathfinder, the scene node
// information, the doors and the logic node graph. Each records
// its life and the battle's calls (StandInManager.h).
#include "TactGameLib/services/StandInManager.h"

class AreasManager : public CStandInManager {
public:
    AreasManager() : CStandInManager("AreasMng") {}
    void Rebuild() { Call("Rebuild"); }
};

class PathFinder : public CStandInManager {
public:
    PathFinder() : CStandInManager("PathFinder") {}
};

class NodesInfoMng : public CStandInManager {
public:
    NodesInfoMng() : CStandInManager("NodesInfoMng") {}
    void Rebuild() { Call("Rebuild"); }
};

class DoorMng : public CStandInManager {
public:
    DoorMng() : CStandInManager("DoorMng") {}
    void UpdateDoors() { Call("UpdateDoors"); }
};

class LogicNodeTree : public CStandInManager {
public:
    LogicNodeTree() : CStandInManager("LogicNodeTree") {}
};
