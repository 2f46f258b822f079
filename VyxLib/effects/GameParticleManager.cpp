/*
 * Runs the game's effects: StartEffect takes a free emitter, fills the shared spawn block and runs
 * the set-up for the kind, whose systems BindSystem then records in the emitter's slots. Update
 * advances the pool, then ages the active emitters, moves anchored ones and recycles those with no
 * slot in use. Callers hold handles made of a slot index and a generation, so a handle to a
 * finished effect resolves to nothing. Stopping or killing an effect leaves its emitter in the
 * active list; only Update unlinks it.
 */
#include "VyxLib/effects/GameParticleManager.h"

#include <cmath>

#include "VyxLib/effects/EffectSetUps.h"
#include "VyxLib/effects/GameParticleSystemPool.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneNodeKinds.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

CGameParticleManager* gameParticleManager = nullptr;

// The low 16 bits of a handle are the emitter index, the high 16 its generation.
constexpr int kIndexMask = 0xFFFF;

}  // namespace

CGameParticleManager* GetGameParticleManager() { return gameParticleManager; }

CGameParticleManager::CGameParticleManager(jrx::UScene* scene) : scene(scene)
{
    if (scene) dynamicLights = scene->GetDynamicLightList();
    gameParticleManager = this;
    pool = std::make_unique<CGameParticleSystemPool>(scene, this);
}

CGameParticleManager::~CGameParticleManager()
{
    // The pool was given this manager, so it goes first, while the emitters still exist.
    pool.reset();
    // A newer manager may have registered itself since; its pointer must survive.
    if (gameParticleManager == this) gameParticleManager = nullptr;
}

// Only finds a free emitter; StartEffect claims it by writing the kind. Dead emitters do not count
// as free until Update has reset them.
int CGameParticleManager::AllocEmitter()
{
    if (activeCount >= kEmitterCount) return -1;
    for (int tries = 0; tries < kEmitterCount; ++tries) {
        if (emitters[size_t(cursor)].kind == SGameParticleEmitter::kFree) return HandleOf(cursor);
        cursor = (cursor + 1) % kEmitterCount;
    }
    return -1;
}

SGameParticleEmitter* CGameParticleManager::Resolve(int handle)
{
    if (handle == -1) return nullptr;
    const int index = handle & kIndexMask;
    if (index >= kEmitterCount) return nullptr;
    SGameParticleEmitter& emitter = emitters[size_t(index)];
    // A handle 0x00030005 means emitter 5 in generation 3; once that emitter moves on to
    // generation 4, the handle gives null.
    return (uint32_t(handle) >> 16) == emitter.generation ? &emitter : nullptr;
}

int CGameParticleManager::StartEffect(const SEffectRequest& request)
{
    // Kind 0 marks a free emitter: an emitter started with it would count
    // as free while linked as active, and could be taken and linked twice.
    if (request.kind == SGameParticleEmitter::kFree) return -1;
    const int handle = AllocEmitter();
    if (handle == -1) return -1;
    SGameParticleEmitter& emitter = emitters[size_t(handle & kIndexMask)];
    emitter.kind = request.kind;
    emitter.lifetime = request.lifetime;
    emitter.killOnExpiry = 0;
    // A copy, so the point count can be clamped without touching the caller's request.
    current = request;
    // The set-ups read transforms 1 .. point count - 1; keep them inside
    // the seven the request holds.
    if (current.pointCount < 1) current.pointCount = 1;
    if (current.pointCount > SEffectRequest::kMaxPoints) current.pointCount = SEffectRequest::kMaxPoints;
    // These must be set before the set-up runs, because BindSystem takes the emitter and handle
    // from the block.
    spawn.handle = handle;
    spawn.emitter = &emitter;
    spawn.request = &current;
    RunSetUp(request.kind);
    // Linked even if the set-up bound nothing, as with a kind RunSetUp does not know; the next
    // Update then finds no slot in use and recycles the emitter.
    emitter.next = activeHead;
    activeHead = &emitter;
    ++activeCount;
    return handle;
}

void CGameParticleManager::RunSetUp(int kind)
{
    if (kind >= 100 && kind <= 599) {
        // 250 lies inside the shot range, so it has to be picked out before the three shot passes.
        if (kind == 250) {
            SetUpSawEffect(*this, spawn, current);
            return;
        }
        SetUpShotEffect(*this, spawn, current);
        SetUpShotEffectLines(*this, spawn, current);
        SetUpShotEffectImpact(*this, spawn, current);
    } else if (kind == 610 || kind == 620) {
        SetUpExhaustEffect(*this, spawn, current);
    } else if (kind == 650 || kind == 660) {
        SetUpBladeEffect(*this, spawn, current);
    } else if (kind >= 800 && kind <= 899) {
        SetUpExplosionEffect(*this, spawn, current);
    } else if (kind == 910) {
        SetUpVapourEffect(*this, spawn, current);
    }
}

// Links both ways: the slot names the system, and a pool system gets the handle and slot to report
// back with. When all slots are taken nothing is linked, so stopping or killing the effect does
// not reach that system.
void CGameParticleManager::BindSystem(SEffectSpawnParams& block, int systemIndex, int entry)
{
    SGameParticleEmitter* emitter = block.emitter;
    if (!emitter || emitter->slotCount >= SGameParticleEmitter::kSlotCount) return;
    const int slot = emitter->slotCount;
    emitter->slots[size_t(slot)] = {1, systemIndex, entry};
    if (systemIndex < CGameParticleSystemPool::kSystemCount) {
        SGameParticleSystem& system = pool->GetSystem(systemIndex);
        system.emitterHandle = block.handle;
        system.emitterSlot = slot;
    }
    ++emitter->slotCount;
}

void CGameParticleManager::ReleaseSystemSlot(int handle, int slot)
{
    SGameParticleEmitter* emitter = Resolve(handle);
    if (!emitter || slot < 0 || slot >= SGameParticleEmitter::kSlotCount) return;
    SGameParticleEmitter::SSlot& s = emitter->slots[size_t(slot)];
    // Releasing the same slot twice must not lower the count twice.
    if (!s.used) return;
    s = {};
    --emitter->slotCount;
}

// Ends an effect softly: tracers go at once, while pool systems stop emitting, get the end time
// and keep their slots. The emitter therefore stays active until those slots are released.
void CGameParticleManager::StopEffect(int handle, uint32_t endTime, int /*fadeTime*/)
{
    SGameParticleEmitter* emitter = Resolve(handle);
    if (!emitter) return;
    for (SGameParticleEmitter::SSlot& slot : emitter->slots) {
        if (!slot.used) continue;
        if (slot.system == CGameParticleSystemPool::kTracerPool) {
            pool->RemoveTracer(slot.entry, handle, false);
            slot = {};
            --emitter->slotCount;
        } else if (slot.system >= 0 && slot.system < CGameParticleSystemPool::kSystemCount) {
            SGameParticleSystem& system = pool->GetSystem(slot.system);
            system.emitting = 0;
            system.endTime = endTime;
        }
    }
}

void CGameParticleManager::KillEffect(int handle, bool force)
{
    // Force goes by index alone and ignores the generation; the modulo keeps the index in range.
    SGameParticleEmitter* emitter = force ? &emitters[size_t((handle & kIndexMask) % kEmitterCount)] : Resolve(handle);
    if (!emitter) return;
    // Rebuilt from the emitter, since a forced call may have come with an outdated handle.
    const int owner = HandleOf(int(emitter - emitters.data()));
    for (SGameParticleEmitter::SSlot& slot : emitter->slots) {
        if (!slot.used) continue;
        if (slot.system == CGameParticleSystemPool::kTracerPool) {
            pool->RemoveTracer(slot.entry, owner, false);
        } else if (slot.system >= 0 && slot.system < CGameParticleSystemPool::kSystemCount) {
            SGameParticleSystem& system = pool->GetSystem(slot.system);
            // With the handle at -1, a ReleaseSystemSlot call for this system resolves to nothing
            // and leaves the slots to this loop.
            system.emitterHandle = -1;
            pool->KillSystem(system);
        }
        slot = {};
    }
    emitter->slotCount = 0;
    // Outdates the handle at once, though the emitter stays linked, which lets UpdateEmitter call
    // this while Update walks the list.
    ++emitter->generation;
    emitter->kind = SGameParticleEmitter::kDead;
}

void CGameParticleManager::SetEffectAnchor(int handle, jrx::SceneNode* node, const char* helper, int which)
{
    SGameParticleEmitter* emitter = Resolve(handle);
    if (!emitter) return;
    SGameParticleEmitter::SAnchor& anchor = emitter->anchors[which & 1];
    // A marker rather than a real node, so it is tested before anything treats it as one.
    if (node == kClearAnchorNode) {
        anchor = {};
        return;
    }
    anchor.node = node;
    // -1 means the node's own matrix is used. The helper name is looked up once here; later frames
    // use the index.
    anchor.helper = -1;
    if (node && helper && jrx::IsModelNode(node))
        anchor.helper = static_cast<jrx::SceneModelNode*>(node)->FindHelperIndex(helper);
}

void CGameParticleManager::ReadCameraScales()
{
    const jrx::SceneCamera* camera = scene ? scene->GetCurrentCamera() : nullptr;
    // Without a camera the previous scales stay in force.
    if (!camera) return;
    camera->GetProjectionScales(&projectionScaleX, &projectionScaleY);
}

void CGameParticleManager::Update(uint32_t clock, uint32_t now)
{
    firstClock = clock;
    time = now;
    ReadCameraScales();
    // Time 0 stands for no earlier frame: a first call at 5000 gives a frame time of 0, and the
    // next at 5016 gives 16.
    if (previousTime == 0) previousTime = time;
    frameTime = int(time - previousTime);
    if (dynamicLights) dynamicLights->Expire(int(time));
    // Runs before the emitters, so slots released during it are already missing when they are
    // counted below.
    pool->Update(clock, now);
    // Points at the link that leads to the current emitter, so the head and later entries are
    // unlinked the same way.
    SGameParticleEmitter** link = &activeHead;
    while (SGameParticleEmitter* emitter = *link) {
        UpdateEmitter(*emitter, HandleOf(int(emitter - emitters.data())));
        if (emitter->kind != SGameParticleEmitter::kDead) {
            link = &emitter->next;
            continue;
        }
        *link = emitter->next;
        // Must follow the unlinking, because the reset wipes the emitter's next pointer.
        ResetEmitter(*emitter);
        --activeCount;
    }
    previousTime = time;
    lastActiveCount = activeCount;
}

void CGameParticleManager::UpdateEmitter(SGameParticleEmitter& emitter, int handle)
{
    // A lifetime of 0 or less at the start never expires. One of 100 at 16 ms a frame reaches -12
    // on the seventh frame, ends the effect there, and this test then keeps it from ending twice.
    if (emitter.lifetime > 0) {
        emitter.lifetime -= frameTime;
        if (emitter.lifetime <= 0) {
            if (emitter.killOnExpiry)
                KillEffect(handle, true);
            else
                StopEffect(handle, kStopEndTime, kStopFadeTime);
        }
    }
    // Recounted from the slots each frame; an emitter with none in use is marked dead for Update
    // to recycle.
    int used = 0;
    for (const SGameParticleEmitter::SSlot& slot : emitter.slots) used += slot.used;
    emitter.slotCount = used;
    if (used == 0) emitter.kind = SGameParticleEmitter::kDead;
    if (emitter.anchors[0].node || emitter.anchors[1].node) UpdateAnchors(emitter);
}

void CGameParticleManager::ResetEmitter(SGameParticleEmitter& emitter)
{
    // The generation outlives the wipe and goes up by one, so handles to the old effect no longer
    // match. It wraps at 16 bits.
    const uint16_t generation = emitter.generation;
    emitter = SGameParticleEmitter{};
    emitter.generation = uint16_t(generation + 1);
}

namespace {

// The world matrix of the anchor's node, or of its helper on it.
void AnchorMatrix(const SGameParticleEmitter::SAnchor& anchor, jrx::SMat4_4& out)
{
    const jrx::SMat4_4* world = anchor.node->GetWorldMatrix();
    if (!world) return;
    // The node's kind is checked again before the cast; without a helper matrix the node's own is
    // used.
    const jrx::SMat4_4* helper =
        anchor.helper >= 0 && jrx::IsModelNode(anchor.node)
            ? static_cast<const jrx::SceneModelNode*>(anchor.node)->GetHelperMatrix(anchor.helper)
            : nullptr;
    if (helper)
        helper->Multiply(*world, out);
    else
        out = *world;
}

}  // namespace

void CGameParticleManager::UpdateAnchors(SGameParticleEmitter& emitter)
{
    for (int which = 0; which < 2; ++which)
        if (emitter.anchors[which].node) AnchorMatrix(emitter.anchors[which], anchored.transforms[which]);
    // This comes after the pool's update, so systems advance with the new positions from the next
    // frame on.
    MoveEffectSystems(emitter, HandleOf(int(&emitter - emitters.data())), anchored);
}

void CGameParticleManager::MoveEffectSystems(SGameParticleEmitter& emitter, int handle, const SEffectRequest& request)
{
    const jrx::SMat4_4& a = request.transforms[0];
    const jrx::SMat4_4& b = request.transforms[1];
    for (const SGameParticleEmitter::SSlot& slot : emitter.slots) {
        if (!slot.used) continue;
        if (slot.system == CGameParticleSystemPool::kTracerPool) {
            pool->MoveTracer(slot.entry, handle, a.GetTranslation(), b.GetTranslation());
            continue;
        }
        // A shell slot leads to the pool's shell system, an ordinary slot to its own; any other
        // index gives null and is skipped.
        SGameParticleSystem* system = slot.system == CGameParticleSystemPool::kShellPool ? pool->GetShellPool()
                                      : slot.system >= 0 && slot.system < CGameParticleSystemPool::kSystemCount
                                          ? &pool->GetSystem(slot.system)
                                          : nullptr;
        if (!system) continue;
        system->start = a.GetTranslation();
        // Elements 4 to 6 are the same direction row TakeSystem copied at the start, so a moved
        // system keeps its meaning of forward.
        system->startDirection = {a.m[4], a.m[5], a.m[6]};
        system->end = b.GetTranslation();
        system->endDirection = {b.m[4], b.m[5], b.m[6]};
    }
}
