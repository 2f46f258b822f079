#pragma once
// jrx::SceneLightNode (kind 64, memory-report name "SceneLightNode"): places
// a light in the scene tree. The scene's lighting and debug drawing read the
// light under the node's world matrix.
//
// The LIGHT_NODE block: "LIGHT_NODE", the light's LIGHT block when the node
// has a light, the NODE block, "END_OF_LIGHT_NODE". Writer and reader use one
// keyword table, so binary files read back as written.
#include <cstdint>
#include <memory>

#include "jrxkit/core/scene/Light.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

class SceneLightNode : public SceneNode {
public:
    // No light, light word 0.
    SceneLightNode() { SetKind(kLight); }
    ~SceneLightNode() override;

    // The node copy, a copy of the light (or none) and the same light word.
    SceneNode* Clone() const override;
    // Returns 0; -1 when the light (a light without type) or the NODE block
    // fails. A node with FLAGS 0x40 writes nothing and answers 0.
    int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
             int* materialCounter, int* dummyCounter, bool binary) override;
    // 0 at "END_OF_LIGHT_NODE"; -1 for a wrong first keyword, a keyword
    // outside the block's table, a LIGHT or NODE block that fails, or input
    // that ends first. A LIGHT block replaces the light held.
    int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
             UScene* owner) override;
    // The node's rows, "SceneLightNode" with the size of the fields added
    // here, and the light's row.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // The light (owned), null for none.
    Light* GetLight() const { return light.get(); }
    // Takes ownership of `newLight` (may be null), deleting the light held.
    void SetLight(Light* newLight) { light.reset(newLight); }
    // Carried and copied; nothing in the engine reads it.
    uint32_t GetLightWord() const { return lightWord; }
    void SetLightWord(uint32_t word) { lightWord = word; }

private:
    std::unique_ptr<Light> light;
    uint32_t lightWord = 0;
};

}  // namespace jrx
