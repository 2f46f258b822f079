#pragma once
// The battle's tree of map objects made from the map generator after it
// built the scene: one NodeInfo per placed component of the chosen tree,
// with the tree's parent-child structure; for a prebuilt map the tree
// stored in the scene configuration's map-object file.
//
// Which class a component gets: "Sturdiness" (an integer property) a
// destructible object, else "Door_area" or the logical type Door a door,
// else the building flag a building, else the inner flag an interior, else
// a plain object. Main thread only.
#include <memory>

#include "TactGameLib/nodes/NodeInfo.h"

class Generator;
class GeneratorNode;
class SceneObject;
namespace jrx {
class UScene;
}

// The root object of the generator's map, built after its scene into
// `scene`; null without a chosen tree (components configuration) or when
// the map-object file cannot be read (scene configuration; it is logged).
std::unique_ptr<NodeInfo> BuildMapObjects(const Generator& generator, SceneObject& scene);
// The object of `node` and its chosen subtree; `parent` is only remembered
// (the caller adds the result as its child).
std::unique_ptr<NodeInfo> BuildMapObject(GeneratorNode& node, NodeInfo* parent, int32_t level);
// Replaces the stored scene-node ids of a loaded tree by the nodes of those
// stream ids in `scene` (none for an id no node has). A wreck node that is
// a mesh holding a model takes that model as the wreck.
void ResolveNodes(const jrx::UScene& scene, NodeInfo& object);
