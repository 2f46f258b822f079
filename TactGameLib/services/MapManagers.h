#pragma once
// Stand-ins for the battle's map managers still to be built: the map
// areas, the scene node information, the doors and the logic node graph.
// Each records its life and the battle's calls (StandInManager.h).
#include <memory>
#include <vector>

#include "TactGameLib/services/Door.h"
#include "TactGameLib/services/StandInManager.h"

class AreasManager : public CStandInManager {
public:
    AreasManager() : CStandInManager("AreasMng") {}
    void Rebuild() { Call("Rebuild"); }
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
    // The door at `index`; null outside the list.
    Door* GetDoor(int index) const
    {
        return index >= 0 && index < static_cast<int>(doors.size()) ? doors[static_cast<size_t>(index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<Door>> doors;
};

// A node of the logic node graph: the fields of a building part, inside
// its parent's.
class LogicNode {
public:
    LogicNode* parent = nullptr;  // not owned; null for the root
};

class LogicNodeTree : public CStandInManager {
public:
    LogicNodeTree() : CStandInManager("LogicNodeTree") {}
    // `ancestor` is `node` or is met walking up node's parent chain.
    static bool IsInside(const LogicNode* node, const LogicNode* ancestor)
    {
        for (; node; node = node->parent)
            if (node == ancestor) return true;
        return false;
    }
};
