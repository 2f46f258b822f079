#pragma once
// The battle's tree of map objects made from the map generator after it
// built the scene: one NodeInfo per placed component of the chosen tree,
// with the tree's parent-child structure.
//
// Which class a component gets: "Sturdiness" (an integer property) a
// destructible object, else "Door_area" or the logical type Door a door,
// else the building flag a building, else the inner flag an interior, else
// a plain object. Main thread only.
#include <memory>

#include "TactGameLib/nodes/NodeInfo.h"

class Generator;
class GeneratorNode;

// The root object of the generator's map, built after its scene; null
// without a chosen tree or for a scene configuration.
std::unique_ptr<NodeInfo> BuildMapObjects(const Generator& generator);
// The object of `node` and its chosen subtree; `parent` is only remembered
// (the caller adds the result as its child).
std::unique_ptr<NodeInfo> BuildMapObject(GeneratorNode& node, NodeInfo* parent, int32_t level);
