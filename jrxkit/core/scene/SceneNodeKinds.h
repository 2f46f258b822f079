#pragma once
// Whether a scene node is of a kind: a class sets the kind bits of its
// ancestors too, so a node is of kind K when it has all of K's bits.
#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

inline bool IsModelLeaf(const SceneNode* node)
{
    return (node->GetKind() & SceneNode::kFullLeaf) == SceneNode::kFullLeaf;
}

inline bool IsModelNode(const SceneNode* node)
{
    return (node->GetKind() & SceneNode::kModelNode) == SceneNode::kModelNode;
}

}  // namespace jrx
