/*
 * Records the arguments of the latest build request in one static struct, which the next call
 * overwrites.
 */
#include "VyxLib/services/CollisionTreeBuilder.h"

namespace {

SCollisionTreeRequest gLastRequest;

}  // namespace

int BuildNodeCollisionTrees(jrx::UScene* scene, int treeKind, int options, const std::vector<jrx::SceneNode*>& nodes,
                            const std::vector<float>& sizeLimits, const std::vector<jrx::SceneNode*>* extraObjects)
{
    // Both vectors are copied, but the scene, the nodes and extraObjects remain borrowed pointers.
    gLastRequest = {scene, treeKind, options, nodes, sizeLimits, extraObjects};
    return 0;
}

const SCollisionTreeRequest& GetLastCollisionTreeRequest() { return gLastRequest; }
