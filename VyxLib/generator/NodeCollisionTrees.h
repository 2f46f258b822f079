#pragma once
// Octree collision trees built over the model leaves of scene nodes: the
// scene's own collision tree (SceneObject::BuildCollisionTrees) and the
// ground geometry of a generated map (Generator::BuildCollision).
#include <vector>

namespace jrx {
class SceneNode;
class UScene;
}  // namespace jrx

// For each of `nodes`: a tree of kind `treeKind` from `scene` with the size
// at the same place of `sizeLimits` (the octree's cell size), built over
// every model leaf below the node (not entering the nodes of `extraObjects`;
// collision class 24) and every model leaf below the extra objects (class
// 0x4000), each with its matrix relative to the node; the node takes the
// tree (in its own space). A kind that is not an octree, or a build that
// fails, leaves the node without a tree. `options` is passed on as given
// and selects nothing yet. Always 0.
int BuildNodeCollisionTrees(jrx::UScene* scene, int treeKind, int options, const std::vector<jrx::SceneNode*>& nodes,
                            const std::vector<float>& sizeLimits, const std::vector<jrx::SceneNode*>* extraObjects);
