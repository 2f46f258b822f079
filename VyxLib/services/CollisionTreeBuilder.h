#pragma once
// Stand-in for the map generator's collision-tree builder (the tactical map
// subsystem), which builds and attaches a collision tree for each listed
// scene node from the model leaves below it (collected as
// SCollisionSource records). This stand-in builds nothing: it keeps what
// its last call was given. The map generator's issue replaces this header
// and its source with the real builder, keeping the function.
#include <vector>

namespace jrx {
class SceneNode;
class UScene;
}  // namespace jrx

struct SCollisionTreeRequest {
    jrx::UScene* scene = nullptr;
    int treeKind = 0;
    int options = 0;
    std::vector<jrx::SceneNode*> nodes;
    std::vector<float> sizeLimits;  // one per node
    const std::vector<jrx::SceneNode*>* extraObjects = nullptr;
};

// One tree for each of `nodes`, limited by the size at the same place of
// `sizeLimits`; `treeKind` and `options` are passed on as given. 0.
int BuildNodeCollisionTrees(jrx::UScene* scene, int treeKind, int options, const std::vector<jrx::SceneNode*>& nodes,
                            const std::vector<float>& sizeLimits, const std::vector<jrx::SceneNode*>* extraObjects);

// What the last call was given (empty before the first).
const SCollisionTreeRequest& GetLastCollisionTreeRequest();
