#pragma once
// A walk over the mesh leaves below a scene node, for tests that look at
// what a battle's displays put into the scene.
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace battletest {

// Calls `visit` with every mesh leaf of the tree below `node`, `node` first.
template <typename Visit>
void ForMeshLeaves(jrx::SceneNode* node, const Visit& visit)
{
    if ((node->GetKind() & jrx::SceneNode::kMeshLeaf) != 0) visit(*static_cast<jrx::SceneDummyModelLeaf*>(node));
    for (int i = 0; i < node->GetChildCount(); ++i) ForMeshLeaves(node->GetChild(i), visit);
}

}  // namespace battletest
