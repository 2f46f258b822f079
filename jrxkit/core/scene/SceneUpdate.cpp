// The scene's per-frame update: texture animations and shader time,
// animated nodes, particle effects (finished ones leave the tree) and the
// rigid-body world in sub-steps of at most 60 ms.
#include <algorithm>
#include <vector>

#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/SceneAnimatedNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"

namespace jrx {

namespace {

// A frame longer than this advances the particles by this much only.
constexpr int kMaxParticleStep = 300;
// Longest single step handed to the rigid-body world; StepPhysics cuts longer times into pieces no
// longer than this.
constexpr int kMaxPhysicsStep = 60;

// Compares the whole mask, since a kind word combines several bits. The answer is null both for
// other nodes and for a particle node whose GetEffect is null, so callers test the result.
CBasicParticle* EffectOf(SceneNode* node)
{
    if ((node->GetKind() & SceneNode::kParticle) != SceneNode::kParticle) return nullptr;
    return static_cast<SceneParticleNode*>(node)->GetEffect();
}

// Calls `visit` on every node of the tree in pre-order. A node `visit`
// answers true for goes on `removal` and its subtree is not walked: the
// node is deleted with it.
template <class Visit>
void WalkForRemoval(SceneNode* node, std::vector<SceneNode*>& removal, Visit& visit)
{
    if (visit(node)) {
        // Nothing is detached during the walk, as that would shift the child indices still being
        // counted. Because the subtree is skipped, the list never holds a node together with one
        // of its ancestors, which would otherwise be deleted twice.
        removal.push_back(node);
        return;
    }
    for (int i = 0; i < node->GetChildCount(); ++i) WalkForRemoval(node->GetChild(i), removal, visit);
}

bool LeavesTree(SceneNode* node, const CBasicParticle& effect)
{
    return effect.IsFinished() && !(node->GetFlags() & SceneParticleNode::kKeepFinished);
}

}  // namespace

void UScene::Update(int milliseconds, unsigned)
{
    // A negative time counts as 0, so nothing runs backwards.
    milliseconds = std::max(milliseconds, 0);
    if (TexAnimManager* animations = GetParticleServices().texAnims) animations->AdvanceGameTime(float(milliseconds));
    if (CProgramManager* programs = GetSceneServices().programs) programs->AdvanceGameTime(milliseconds);
    const int step = std::min(milliseconds, kMaxParticleStep);
    bool physicsNeeded = false;
    auto visit = [&](SceneNode* node) {
        if (node->GetKind() & SceneNode::kAnimated) {
            static_cast<SceneAnimatedNode*>(node)->Advance(uint32_t(milliseconds));
            return false;
        }
        CBasicParticle* effect = EffectOf(node);
        if (!effect) return false;
        // A finished effect that keeps its node is not advanced any more, but its children are
        // still visited.
        if (effect->IsFinished()) return LeavesTree(node, *effect);
        if (effect->UsesRigidBodies()) {
            // Rigid-body systems are only noted here, visible or not; PhysicsStep advances them in
            // step with the world.
            physicsNeeded = true;
        } else if ((node->GetVisiblePassMask() & 0x3) || effect->KeepsUpdatingWhileInvisible()) {
            // Only effects seen in pass 0 or 1, or those that update while invisible, get here.
            // After a 500 ms frame an effect advances by 300 ms, or by 500 if it asks for the full
            // frame time.
            effect->Advance(effect->AdvancesWithFullFrameTime() ? milliseconds : step);
            if (effect->RefreshBoundBox()) node->SetDirtyPassMask(0xFFFFFFFFu);
        }
        return false;
    };
    std::vector<SceneNode*> removal;
    WalkForRemoval(root, removal, visit);
    for (SceneNode* node : removal) DetachNode(node, true);
    if (physicsNeeded) StepPhysics(step);
}

bool UScene::StepPhysics(int milliseconds)
{
    // A time that does not divide evenly is spread over nearly equal steps: 130 gives 43, 43 and
    // 44. Rounding can leave more than 60, hence the loop: 179 makes two steps of 59 and leaves
    // 61, which becomes 30 and 31.
    while (milliseconds > kMaxPhysicsStep) {
        const int count = milliseconds / kMaxPhysicsStep;
        if (milliseconds % kMaxPhysicsStep == 0) {
            bool result = true;
            for (int i = 0; i < count; ++i) result = PhysicsStep(kMaxPhysicsStep, i == count - 1);
            return result;
        }
        const int part = milliseconds / (count + 1);
        for (int i = 0; i < count; ++i) PhysicsStep(part, false);
        milliseconds -= count * part;
    }
    return PhysicsStep(milliseconds, true);
}

bool UScene::PhysicsStep(int milliseconds, bool lastStep)
{
    bool stepNeeded = false;
    auto visit = [&](SceneNode* node) {
        CBasicParticle* effect = EffectOf(node);
        if (!effect) return false;
        if (effect->IsFinished()) return LeavesTree(node, *effect);
        if (effect->UsesRigidBodies()) {
            stepNeeded = true;
            effect->Update(milliseconds, lastStep);
            // Bounds are refreshed once per frame, on the last sub-step.
            if (lastStep && effect->RefreshBoundBox()) node->SetDirtyPassMask(0xFFFFFFFFu);
        }
        return false;
    };
    std::vector<SceneNode*> removal;
    WalkForRemoval(root, removal, visit);
    for (SceneNode* node : removal) DetachNode(node, true);
    if (!stepNeeded) return true;
    // A zero time still updates the effects and reads the bodies back, but leaves the world
    // unstepped.
    if (milliseconds != 0) physics->Step(milliseconds);
    // Runs as a second walk because the bodies have their new positions only after the world has
    // stepped. It answers false for every node, so the removal list stays empty.
    auto readBack = [](SceneNode* node) {
        CBasicParticle* effect = EffectOf(node);
        if (effect && !effect->IsFinished()) effect->ReadBackBodies();
        return false;
    };
    std::vector<SceneNode*> none;
    WalkForRemoval(root, none, readBack);
    return false;
}

}  // namespace jrx
