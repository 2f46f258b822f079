#pragma once
// jrx::SceneParticleNode (kind 32, memory-report name "SceneParticleNode"):
// holds a particle effect (a system or a group) that follows the node's
// world matrix. The node's effect is its own private copy, taken from and
// given back to the particle manager of the particle services; the scene
// advances it, culls it by its box and removes the node once the effect has
// finished, unless the node has FLAGS 0x4.
//
// The PARTICLE_NODE block: "PARTICLE_NODE", "FILENAME" and the effect's file
// name (when the effect has one), the NODE block, "END_OF_PARTICLE_NODE".
#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

class CBasicParticle;

class SceneParticleNode : public SceneNode {
public:
    // FLAGS bit that keeps the node in the tree after its effect finished.
    static constexpr uint32_t kKeepFinished = 0x4;

    // No effect.
    SceneParticleNode() { SetKind(kParticle); }
    // Gives the effect back to the particle manager.
    ~SceneParticleNode() override;

    // The node copy with a private copy of the effect (or none).
    SceneNode* Clone() const override;
    // The node's matrices, then the effect follows the new world matrix
    // (null when the node has none).
    void UpdateTransform() override;
    // Takes the effect of that file through SetModel; -1, keeping the
    // effect held, when the manager cannot give it.
    int SetModelFile(const char* fileName, bool setupFlag, bool shareFlag) override;
    // A particle effect (kind bits 0x12) replaces the effect held by a
    // private copy of it: all passes dirty, the inter name is the effect's
    // file name, the box the effect's, FLAGS 0x80 set and 0x1 cleared on the
    // subtree. Anything else changes nothing.
    void SetModel(CBasicModel* model, bool setupFlag, bool shareFlag) override;
    // 0, or the NODE block's -1. A node with FLAGS 0x40 writes nothing.
    int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
             int* materialCounter, int* dummyCounter, bool binary) override;
    // 0 at "END_OF_PARTICLE_NODE"; -1 for a wrong first keyword, a keyword
    // outside the block's table, a failed NODE block or input that ends
    // first. A FILENAME whose effect cannot be loaded leaves no effect.
    int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
             UScene* owner) override;
    // The node's rows, "SceneParticleNode" with the size of the effect
    // pointer, and the effect's rows.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // The effect (the node's own copy), null for none.
    CBasicParticle* GetEffect() const { return effect; }
    // Whether the scene's update takes the node out of the tree: its
    // effect has finished and FLAGS 0x4 is clear.
    bool ShouldLeaveTree() const;

private:
    // Gives the effect held back to the manager; none afterwards.
    void ReleaseEffect();

    CBasicParticle* effect = nullptr;
};

}  // namespace jrx
