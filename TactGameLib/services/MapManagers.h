#pragma once
// Stand-ins for the battle's map managers that later issues build: the map
// areas (issue 127), the A* pathfinder (issue 125), the scene node
// information, the doors and the logic node graph (issue 124). Each records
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
