/*
 * Ties a particle effect to a scene node: the effect is fetched from the particle manager, moved
 * with the node, saved and loaded with it, and given back at the end. SetModelFile goes through
 * SetModel, which clones what it is given, while Load keeps what the manager returns. SetModel,
 * Load and the destructor let go of the old effect through ReleaseEffect. Save and Load share the
 * stream's keyword table with the base class, so each installs its own table again after the
 * nested NODE block.
 */
#include "jrxkit/core/scene/SceneParticleNode.h"

#include <string>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/scene/SceneNodeKeywords.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

SSceneKeywordTable<4> gParticleNodeKeywords({skParticleNode, skFileNameOfModel, skNode, skEndOfParticleNode});

// The kind bits every particle effect carries.
constexpr int32_t kEffectBits = 0x12;

// Looked up on each call and null when no manager is installed, so callers test it before use.
ParticleManager* Manager() { return GetParticleServices().particles; }

}  // namespace

SceneParticleNode::~SceneParticleNode() { ReleaseEffect(); }

void SceneParticleNode::ReleaseEffect()
{
    if (!effect) return;
    if (ParticleManager* manager = Manager()) manager->Release(effect);
    // Cleared even when there was no manager to take the effect, so a second call does nothing.
    effect = nullptr;
}

SceneNode* SceneParticleNode::Clone() const
{
    auto* copy = new SceneParticleNode;
    CopyInto(*copy);
    copy->effect = effect ? effect->AddRef(true) : nullptr;
    return copy;
}

void SceneParticleNode::UpdateTransform()
{
    // The base call comes first because the effect is handed the worldMatrix it leaves behind.
    SceneNode::UpdateTransform();
    if (effect) effect->SetWorldMatrix(worldMatrix);
}

bool SceneParticleNode::ShouldLeaveTree() const { return effect && effect->IsFinished() && !(flags & kKeepFinished); }

int SceneParticleNode::SetModelFile(const char* fileName, bool setupFlag, bool shareFlag)
{
    ParticleManager* manager = Manager();
    CBasicParticle* shared = manager && fileName ? manager->GetParticle(fileName, false, false) : nullptr;
    if (!shared) return -1;
    SetModel(shared, setupFlag, shareFlag);
    // SetModel has cloned the effect by now, so the reference taken by GetParticle goes back here
    // and the node keeps only its own copy.
    manager->Release(shared);
    return 0;
}

void SceneParticleNode::SetModel(CBasicModel* model, bool, bool)
{
    // Either bit of 0x12 is enough: a kind with just 0x02 or just 0x10 passes, one with just 0x04
    // is turned away. The cast below relies on this test.
    if (!model || !(model->GetKind() & kEffectBits)) return;
    // Copied before the effect held goes: the node may be given its own.
    ParticleManager* manager = Manager();
    CBasicParticle* copy = manager ? manager->Clone(static_cast<CBasicParticle*>(model), true) : nullptr;
    ReleaseEffect();
    effect = copy;
    dirtyPassMask = 0xFFFFFFFFu;
    if (effect) {
        interName = effect->GetName();
        SModelBox box;
        effect->GetBoundBox(box);
        boundBox.max = box.max;
        boundBox.min = box.min;
        // Places the new effect at once instead of leaving it unplaced until the next
        // UpdateTransform.
        effect->SetWorldMatrix(worldMatrix);
    }
    SetFlag80(true, true);
    SetAdvancedLighting(false, true);
}

int SceneParticleNode::Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                            int* materialCounter, int* dummyCounter, bool binary)
{
    // Leaves with 0, not -1, so a skipped node does not make the caller's save fail.
    if (flags & kNotSaved) return 0;
    gParticleNodeKeywords.Install(stream);
    stream.WriteKeywordLine(skParticleNode);
    stream.IndentIn();
    if (effect && *effect->GetName()) stream.WriteKeywordQuotedLine(skFileNameOfModel, effect->GetName());
    if (SceneNode::Save(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0)
        return -1;
    gParticleNodeKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(skEndOfParticleNode);
    return 0;
}

int SceneParticleNode::Load(CLoadStream& stream, const std::vector<int>* materials,
                            const std::vector<int>* dummyMaterials, UScene* owner)
{
    gParticleNodeKeywords.Install(stream);
    if (stream.ReadKeyword() != skParticleNode) return -1;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case skFileNameOfModel: {
            const char* text = stream.ReadString();
            if (!text) return -1;
            const std::string name = text;
            ReleaseEffect();
            ParticleManager* manager = Manager();
            effect = manager ? manager->GetParticle(name.c_str(), true, false) : nullptr;
            break;
        }
        case skNode:
            // The keyword goes back because SceneNode::Load reads the start of its block itself,
            // as this method does with its own.
            stream.UnreadToken();
            if (SceneNode::Load(stream, materials, dummyMaterials, owner) != 0) return -1;
            gParticleNodeKeywords.Install(stream);
            break;
        case skEndOfParticleNode: return 0;
        // Also reached by a second PARTICLE_NODE keyword: it is in the table but has no case
        // inside the block.
        default: return -1;
        }
    }
}

CMemoryStats& SceneParticleNode::ReportMemory(CMemoryStats& stats) const
{
    SceneNode::ReportMemory(stats);
    // Only the bytes added to SceneNode, whose own size the base call has reported.
    stats.Add(int32_t(sizeof(SceneParticleNode) - sizeof(SceneNode)), "SceneParticleNode");
    if (effect) effect->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
