/*
 * Clones each node kind by building a fresh node of the same class, whose constructor sets the
 * kind, before CopyInto fills it.
 */
#include "jrxkit/core/services/SceneNodeKinds.h"

namespace jrx {

SceneNode* SceneParticleNode::Clone() const
{
    auto* copy = new SceneParticleNode;
    CopyInto(*copy);
    return copy;
}

SceneNode* SceneLightNode::Clone() const
{
    auto* copy = new SceneLightNode;
    CopyInto(*copy);
    return copy;
}

SceneNode* SceneAnimatedNode::Clone() const
{
    auto* copy = new SceneAnimatedNode;
    CopyInto(*copy);
    return copy;
}

}  // namespace jrx
