/*
 * Keeps the 128 system slots going from allocation to reuse and drives them once a frame. A type's
 * constructor takes a slot with AllocSystem, fills it and passes it to FinishSystem, which links
 * it into the active list, puts its node under the root and runs its update once. From then on
 * Update advances the clocks, walks that list and steps the two shared pools, which stand outside
 * it. Death takes two stages: KillSystem only marks a system and tells the manager, and a later
 * RecycleDead unlinks and resets it.
 */
#include "VyxLib/effects/GameParticleSystemPool.h"

#include <cmath>

#include "VyxLib/effects/EffectSpawnParams.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/effects/ParticleMeshes.h"
#include "VyxLib/scene/EffectSceneNode.h"
#include "VyxLib/scene/NodeGameData.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "platform/window/Window.h"
#include "tvk/report/LogFacility.h"
#include "jrxkit/core/math/Angles.h"

namespace {

// Uniform vectors a system's vertex program needs besides its array: the
// matrices, the scale and a few parameters.
constexpr int kOtherVertexUniforms = 32;

// Reaches only the children present at the call. MakeSlotNode adds its leaf afterwards and
// therefore sets the leaf's flags itself.
void PrepareEffectNode(jrx::SceneNode& node)
{
    node.SetFlag80(true, false);
    for (int i = 0; i < node.GetChildCount(); ++i) node.GetChild(i)->SetFlags(jrx::SceneNode::kMainTree, false, false);
    node.SetShadowReceiver(false, true);
}

}  // namespace

CGameParticleSystemPool::CGameParticleSystemPool(jrx::UScene* scene, CGameParticleManager* manager)
    : systems(std::make_unique<SGameParticleSystem[]>(kSystemCount)), scene(scene), manager(manager)
{
    const jrx::SSceneServices services = jrx::GetSceneServices();
    materials = services.materials;
    programs = services.programs;
    meshManager = services.meshes;
    scratch.Reset(materials ? materials->GetTextureManager() : nullptr);
    scratch.SetProgramManager(programs);
    for (int i = 0; i < kSystemCount; ++i) ResetSystem(systems[size_t(i)]);
    CreateRoot();
    CheckUniformLimit();
}

CGameParticleSystemPool::~CGameParticleSystemPool()
{
    for (int i = 0; i < kSystemCount; ++i) {
        SGameParticleSystem& system = systems[size_t(i)];
        // Calls back into the manager, which must still be able to take ReleaseSystemSlot at this
        // point.
        if (system.state == SGameParticleSystem::kLive) KillSystem(system);
        if (!system.node) continue;
        if (system.node->GetParent()) system.node->GetParent()->RemoveChild(system.node, false);
        delete system.node;
    }
    for (SGameParticleSystem* shared : {shellPool.get(), tracerPool.get()}) {
        if (!shared) continue;
        if (shared->node->GetParent()) shared->node->GetParent()->RemoveChild(shared->node, false);
        delete shared->node;
    }
    if (root->GetParent()) root->GetParent()->RemoveChild(root, false);
    delete root;
    if (meshManager)
        for (jrx::MeshBase*& mesh : meshes) meshManager->ReleaseMesh(&mesh, true);
    if (materials)
        for (const SBaseMaterial& base : baseMaterials)
            if (base.material >= 0) materials->ReleaseMaterialById(base.material);
}

void CGameParticleSystemPool::CreateRoot()
{
    root = new jrx::SceneNode();
    root->SetFlag80(true, true);
    root->SetAdvancedLighting(true, true);
    root->SetShadowReceiver(false, true);
    // Without a scene the root stays unattached but still exists, so FinishSystem can add nodes to
    // it.
    if (scene && scene->GetRoot()) scene->GetRoot()->AddChild(root, nullptr, false);
}

void CGameParticleSystemPool::CheckUniformLimit()
{
    // With no current context the limit cannot be asked for, and canDraw stays true.
    if (!plat::HasCurrentGLContext()) return;
    GLint components = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS_ARB, &components);
    // The limit counts single floats, four to a vector: 200 + 32 vectors need 928 components. A
    // context with 1024 passes (256 vectors), one with 512 does not (128).
    if (components / 4 >= SGameParticleSystem::kMaxVectors + kOtherVertexUniforms) return;
    canDraw = false;
    tvk::LogPrintf("Game effects off: the vertex programs take %d uniform components, effects need %d\n", components,
                   4 * (SGameParticleSystem::kMaxVectors + kOtherVertexUniforms));
}

// Leaves node and leaf for the slot's next user. The start and end points and directions are not
// cleared either, so they hold the last user's values until written again.
void CGameParticleSystemPool::ResetSystem(SGameParticleSystem& system)
{
    system.state = SGameParticleSystem::kFree;
    system.next = nullptr;
    system.emitterHandle = system.emitterSlot = -1;
    system.material = system.effect = system.statesParameter = system.statesPosition = -1;
    system.endTime = system.emissionStopTime = system.lastSpawnTime = 0;
    system.update = nullptr;
    system.frameCounter = 1;
    system.vectorsPerParticle = 2;
    system.active = 0;
    system.capacity = 100;
    system.ringCursor = 0;
    system.live = 0;
    system.emitting = 1;
    system.kind = 0;
    system.params = SSystemTypeParams{};
    system.data.fill({});
    system.particles.fill({});
}

void CGameParticleSystemPool::MakeSlotNode(SGameParticleSystem& system)
{
    auto* node = static_cast<CEffectSceneNode*>(CreateGameSceneNode(CEffectSceneNode::kKind));
    node->Bind(this, &system);
    system.node = node;
    PrepareEffectNode(*system.node);
    system.leaf = new jrx::SceneModelLeaf();
    // The shaders place the particles in world space: the leaf needs no
    // object constants, so its material is used as it is, not through a
    // registered variant.
    system.leaf->SetConstantsSpace(false, false, false);
    system.leaf->SetFlag80(true, false);
    system.leaf->SetFlags(jrx::SceneNode::kMainTree, false, false);
    system.leaf->SetShadowReceiver(false, false);
    system.node->AddChild(system.leaf, nullptr, false);
}

int CGameParticleSystemPool::AllocSystem(int mesh)
{
    // liveCount also includes dead systems not yet recycled, so a kill makes no room before the
    // next Update.
    if (!canDraw || liveCount >= kSystemCount) return -1;
    for (int tries = 0; tries < kSystemCount; ++tries) {
        SGameParticleSystem& system = systems[size_t(cursor)];
        // A free system was reset when it was freed (or made).
        if (system.state == SGameParticleSystem::kFree) {
            // The slot is live but neither linked nor counted until FinishSystem runs. Skipping
            // that call would lose the slot for good, because RecycleDead only visits linked
            // systems.
            system.state = SGameParticleSystem::kLive;
            if (!system.node) MakeSlotNode(system);
            if (jrx::MeshBase* m = GetMesh(mesh)) {
                meshManager->AddReference(m);
                system.leaf->SetMesh(m);
            }
            // The cursor stays on the slot just taken; the next call finds it live and steps past
            // it.
            return cursor;
        }
        cursor = (cursor + 1) % kSystemCount;
    }
    return -1;
}

int CGameParticleSystemPool::FinishSystem(int index, int material, GameParticleUpdate update, SEffectSpawnParams& spawn,
                                          int firstFlags)
{
    SGameParticleSystem& system = systems[size_t(index)];
    system.leaf->SetMaterial(material, false);
    // -2 differs even from the -1 of a missing material, so UploadParticles is sure to see a
    // change and do the lookup.
    system.material = -2;  // look the states parameter up again
    UploadParticles(system);
    system.update = update;
    root->AddChild(system.node, nullptr, false);
    // Linking at the head means a system started from another's update lies behind RecycleDead's
    // walk: it has had its first call and is next updated in the following frame.
    system.next = activeHead;
    activeHead = &system;
    ++liveCount;
    // Must precede the first update, which may already kill the system; KillSystem needs the
    // emitter handle and slot to release it.
    manager->BindSystem(spawn, index, 0);
    update(*this, system, 1 | firstFlags);
    return index;
}

void CGameParticleSystemPool::KillSystem(SGameParticleSystem& system)
{
    system.state = SGameParticleSystem::kDead;
    if (system.emitterHandle >= 0 && system.emitterSlot >= 0)
        manager->ReleaseSystemSlot(system.emitterHandle, system.emitterSlot);
}

void CGameParticleSystemPool::UploadParticles(SGameParticleSystem& system)
{
    if (!materials || !system.leaf) return;
    const int material = system.leaf->GetMaterial();
    // The parameter position is cached per material and looked up again only when the leaf's
    // material changes.
    if (material != system.material) {
        system.material = material;
        system.statesPosition = materials->FindEffectParameter(material, system.effect, system.statesParameter);
    }
    // Sends the whole capacity, not just the live particles. The product must stay within the 200
    // vectors of data; the defaults, 100 x 2, fill it exactly.
    const int n = system.capacity * system.vectorsPerParticle;
    if (n > 0 && system.statesPosition >= 0)
        materials->SetEffectParameter(material, system.effect, system.statesPosition, uint32_t(n), 0,
                                      system.data.data());
}

void CGameParticleSystemPool::FinishUpdate(SGameParticleSystem& system)
{
    UploadParticles(system);
    // A stop time of 0 means no stop. This runs before the end test, so a system with no live
    // particles dies in the same call.
    if (system.emissionStopTime && time >= system.emissionStopTime) system.emitting = 0;
    --system.frameCounter;
    // The counter starts at 1 and reads 0 after the first call and -1 after the second, so a
    // passed end time takes effect at the second call at the earliest. An end time of 0 sets no
    // limit.
    const bool ended = system.frameCounter < 0 && system.endTime && time >= system.endTime;
    if (ended || (system.live == 0 && !system.emitting)) KillSystem(system);
}

void CGameParticleSystemPool::AdvanceClocks(uint32_t clock, uint32_t now)
{
    firstClock = clock;
    time = now;
    // The first call takes its own clocks as the previous ones, giving a frame time and step count
    // of 0 instead of a jump from zero.
    if (updateCount++ == 0) {
        previousFirstClock = firstClock;
        previousTime = time;
        stepBase = time;
    }
    firstClockStep = firstClock - previousFirstClock;
    if (firstClockStep > kMaxFrameMs) firstClockStep = kMaxFrameMs;
    // Unsigned: a clock that went backwards also gives the cap.
    frameTime = time - previousTime;
    if (frameTime > kMaxFrameMs) frameTime = kMaxFrameMs;
    const uint32_t sinceBase = time - stepBase;
    // The remainder carries over: with base 1000, time 1090 gives 2 steps and base 1080, then time
    // 1120 gives 1 more. Steps are not capped like the frame time, so a 400 ms gap gives 10. A
    // time before the base wraps to a huge value, gives 0 steps and restarts the base.
    steps = sinceBase > uint32_t(INT32_MAX) ? 0 : int(sinceBase / kStepMs);
    if (sinceBase > uint32_t(INT32_MAX)) stepBase = time;
    stepBase += uint32_t(steps) * kStepMs;
}

void CGameParticleSystemPool::RecycleDead()
{
    // Holds the address of the pointer leading to the current system, so a dead one is cut out the
    // same way at the head or in the middle.
    SGameParticleSystem** link = &activeHead;
    for (int i = liveCount; i > 0 && *link; --i) {
        SGameParticleSystem& system = **link;
        if (system.state != SGameParticleSystem::kDead) {
            if (system.update) system.update(*this, system, 0);
            link = &system.next;
            continue;
        }
        *link = system.next;
        root->RemoveChild(system.node, false);
        // Comes after the unlinking because it clears next; it also makes the slot free for
        // AllocSystem.
        ResetSystem(system);
        --liveCount;
    }
}

void CGameParticleSystemPool::Update(uint32_t clock, uint32_t now)
{
    // Comes first because the update routines and FinishUpdate work from this frame's times.
    AdvanceClocks(clock, now);
    RecycleDead();
    if (shellPool && shellPool->active > 0) shellPool->update(*this, *shellPool, 0);
    if (tracerPool && tracerPool->active > 0) {
        tracerPool->update(*this, *tracerPool, 0);
        UploadParticles(*tracerPool);
    }
    previousFirstClock = firstClock;
    previousTime = time;
}

jrx::MeshBase* CGameParticleSystemPool::GetMesh(int index)
{
    jrx::MeshBase*& mesh = meshes[size_t(index)];
    if (mesh || !meshManager) return mesh;
    // A failed creation leaves the entry null, so the next call tries again.
    mesh = meshManager->CreateNamedMesh(0, materials, kParticleMeshes[index].name, 0);
    if (mesh) BuildParticleMesh(*mesh, index);
    return mesh;
}

// A range below 1 avoids the division by zero and draws nothing, leaving the random sequence where
// it was.
int CGameParticleSystemPool::RandBelow(int range) { return range >= 1 ? Rand() % range : 0; }

// Reaches exactly 1 at the highest draw, so scaling by n can yield n itself, one past the last
// index of an n-entry table.
float CGameParticleSystemPool::U01() { return float(Rand()) / float(tvk::CRandomLcg::kMax); }

float CGameParticleSystemPool::USigned() { return float(Rand()) * 2.0f / float(tvk::CRandomLcg::kMax) - 1.0f; }

jrx::SVec3 CGameParticleSystemPool::RandomUnit()
{
    // The arcsine makes the height, sin(elevation), uniform in [-1, 1], which spreads directions
    // evenly by area; a uniform elevation would crowd them at the poles. A draw of -1 gives
    // straight down, (0, 0, -1).
    const float elevation = std::asin(USigned());
    const float azimuth = USigned() * jrx::kPi;
    const float c = std::cos(elevation);
    return {std::sin(azimuth) * c, std::cos(azimuth) * c, std::sin(elevation)};
}
