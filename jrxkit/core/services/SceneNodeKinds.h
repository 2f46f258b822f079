#pragma once
// Stand-ins for the scene node kinds that the scene graph's mesh-leaf, model
// node, animated and particle node Parts build: each class carries its
// kind bits and the little that the scene root, culling and the queues read
// of it (a leaf's render layer and mesh, a model node's model and helpers, a
// particle node's system). The real classes replace this file, keeping these
// names; until then they draw nothing and read no files.
#include <cstdint>

#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

class CBasicModel;

// Mesh leaf (kind 2; the full-material leaf, kind 10, derives from it).
class SceneDummyModelLeaf : public SceneNode {
public:
    SceneDummyModelLeaf() { SetKind(2); }
    SceneNode* Clone() const override;
    // Render layer: 10 sky box, 100 merged, 150 solid (default), 220
    // transparent.
    uint8_t GetRenderLayer() const { return renderLayer; }
    void SetRenderLayer(uint8_t layer) { renderLayer = layer; }
    // Whether the leaf shows a mesh (the stand-in has none unless told).
    bool HasMesh() const { return hasMesh; }
    void SetHasMesh(bool on) { hasMesh = on; }

private:
    uint8_t renderLayer = 150;
    bool hasMesh = false;
};

class SceneModelLeaf : public SceneDummyModelLeaf {
public:
    SceneModelLeaf() { SetKind(10); }
    SceneNode* Clone() const override;
};

// Model node (kind 4; with helpers kind 20; unit node kind 276). The node
// holds one reference on its model through the model's manager and gives it
// back when the model is replaced or the node deleted; a model without a
// manager is borrowed.
class SceneDummyModelNode : public SceneNode {
public:
    SceneDummyModelNode() { SetKind(4); }
    ~SceneDummyModelNode() override;
    SceneNode* Clone() const override;
    void SetModel(CBasicModel* resource, bool setupFlag, bool shareFlag) override;
    CBasicModel* GetModel() const { return model; }
    // The matrix of the model's helper `index`, or null.
    const SMat4_4* GetHelper(int index) const;

private:
    CBasicModel* model = nullptr;
};

class SceneModelNode : public SceneDummyModelNode {
public:
    SceneModelNode() { SetKind(20); }
    SceneNode* Clone() const override;
};

class SceneUnitNode : public SceneModelNode {
public:
    SceneUnitNode() { SetKind(276); }
    SceneNode* Clone() const override;
};

// Particle node (kind 32): the stand-in never has a particle system, so
// culling finds it not visible.
class SceneParticleNode : public SceneNode {
public:
    SceneParticleNode() { SetKind(32); }
    SceneNode* Clone() const override;
    bool HasParticleSystem() const { return false; }
};

class SceneAnimatedNode : public SceneNode {
public:
    SceneAnimatedNode() { SetKind(128); }
    SceneNode* Clone() const override;
};

}  // namespace jrx
