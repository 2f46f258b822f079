#pragma once
// Stand-ins for the scene node kinds that the scene graph's light, animated
// and particle node Parts build: each class carries its kind bits and the
// little that the scene root, culling and the queues read of it (a particle
// node's system). The real classes replace this file, keeping these names;
// until then they draw nothing and read no files. Mesh leaves and model
// nodes are scene/SceneModelLeaf.h, SceneModelNode.h and SceneUnitNode.h.
#include <cstdint>

#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

// Particle node (kind 32): the stand-in never has a particle system, so
// culling finds it not visible.
class SceneParticleNode : public SceneNode {
public:
    SceneParticleNode() { SetKind(32); }
    SceneNode* Clone() const override;
    bool HasParticleSystem() const { return false; }
};

class SceneLightNode : public SceneNode {
public:
    SceneLightNode() { SetKind(64); }
    SceneNode* Clone() const override;
};

class SceneAnimatedNode : public SceneNode {
public:
    SceneAnimatedNode() { SetKind(128); }
    SceneNode* Clone() const override;
};

}  // namespace jrx
