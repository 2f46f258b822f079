#pragma once
// CGameParticleManager: plays the game's own effects (muzzle flashes,
// tracers, beams, smoke, sparks, shells, explosions, exhausts, blades,
// lightning, vapour), each built in code from a kind code and a request.
// One per game scene: the scene makes it on first demand, steps it once a
// frame and deletes it; GetGameParticleManager answers it meanwhile.
//
// A started effect is an emitter of a fixed table of 128. It owns up to
// eight systems of the pool (CGameParticleSystemPool) or tracer-pool
// entries, recorded while its set-up (EffectSetUps.h) runs. Effects are
// addressed by handles: generation << 16 | emitter index; a handle whose
// generation no longer matches its emitter is stale and ignored, -1 is no
// effect. A full table refuses new effects; running ones are never stolen.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "VyxLib/effects/EffectRequest.h"
#include "VyxLib/effects/EffectSpawnParams.h"

class CGameParticleSystemPool;

namespace jrx {
class DynamicLightList;
class SceneNode;
class UScene;
}  // namespace jrx

struct SGameParticleEmitter {
    struct SSlot {
        int32_t used = 0;
        // 0..127 a pool system, 129 the shell pool, 130 the tracer pool,
        // -1 none.
        int32_t system = -1;
        // The tracer-pool entry for system 130, else 0.
        int32_t entry = 0;
    };
    struct SAnchor {
        jrx::SceneNode* node = nullptr;
        int32_t helper = -1;  // -1: the node itself
    };
    static constexpr int kSlotCount = 8;
    enum EKind { kFree = 0, kDead = 1 };

    int32_t kind = kFree;  // else the effect's kind code
    SGameParticleEmitter* next = nullptr;
    int32_t lifetime = 0;  // ms left; 0 or less: until the systems end
    int32_t slotCount = 0;
    std::array<SSlot, kSlotCount> slots{};
    uint16_t generation = 0;
    uint8_t killOnExpiry = 0;
    SAnchor anchors[2];
};

// The node value that clears an effect's anchor.
inline jrx::SceneNode* const kClearAnchorNode = reinterpret_cast<jrx::SceneNode*>(~uintptr_t(0));

class CGameParticleManager {
public:
    static constexpr int kEmitterCount = 128;
    // StopEffect's values used by every caller and by lifetime expiry.
    static constexpr uint32_t kStopEndTime = 5000;
    static constexpr int kStopFadeTime = 500;

    // Takes the scene's dynamic light list (`scene` may be null: no lights,
    // no camera), creates the pool and registers as the global manager.
    explicit CGameParticleManager(jrx::UScene* scene);
    ~CGameParticleManager();
    CGameParticleManager(const CGameParticleManager&) = delete;
    CGameParticleManager& operator=(const CGameParticleManager&) = delete;

    // Starts the effect of `request.kind`: its handle, or -1 when the table
    // is full or the kind is 0 (nothing is created then). A kind without a
    // set-up still gets a handle; its emitter is recycled at the next update.
    int StartEffect(const SEffectRequest& request);
    // Stops emitting: tracer entries go at once, pool systems end at
    // `endTime` (absolute scene ms) once their frame counters run out.
    // `fadeTime` is not used. A stale handle is ignored.
    void StopEffect(int handle, uint32_t endTime, int fadeTime);
    // Kills every system of the effect now. With `force` the low 16 bits
    // are taken as the emitter index without a generation check.
    void KillEffect(int handle, bool force);
    // Binds anchor A (bit 0 of `which` clear) or B to `node`, at the helper
    // named `helper` of a model node; kClearAnchorNode clears it. A stale
    // handle is ignored.
    void SetEffectAnchor(int handle, jrx::SceneNode* node, const char* helper, int which);
    // Once a frame: `firstClock` is only recorded; `time` (scene ms) drives
    // the effects.
    void Update(uint32_t firstClock, uint32_t time);

    // Records a system in the current emitter (the spawn block's) while its
    // set-up runs; a ninth system is not recorded and runs on by itself.
    void BindSystem(SEffectSpawnParams& spawn, int systemIndex, int entry);
    // A system of `handle` died: frees its slot when the handle is current.
    void ReleaseSystemSlot(int handle, int slot);

    CGameParticleSystemPool& GetPool() { return *pool; }
    SEffectSpawnParams& GetSpawnParams() { return spawn; }
    jrx::DynamicLightList* GetDynamicLights() const { return dynamicLights; }
    jrx::UScene* GetScene() const { return scene; }
    const SGameParticleEmitter& GetEmitter(int index) const { return emitters[size_t(index)]; }
    int GetActiveCount() const { return activeCount; }
    uint32_t GetTime() const { return time; }
    int GetFrameTime() const { return frameTime; }
    // The projection scales of the current camera (0.375, 0.5 until one is
    // known), handed to every effect material.
    float GetProjectionScaleX() const { return projectionScaleX; }
    float GetProjectionScaleY() const { return projectionScaleY; }

private:
    int AllocEmitter();
    // The emitter of a current handle, null for a stale or -1 one.
    SGameParticleEmitter* Resolve(int handle);
    void RunSetUp(int kind);
    void UpdateEmitter(SGameParticleEmitter& emitter, int handle);
    void UpdateAnchors(SGameParticleEmitter& emitter);
    void MoveEffectSystems(SGameParticleEmitter& emitter, int handle, const SEffectRequest& request);
    void ResetEmitter(SGameParticleEmitter& emitter);
    void ReadCameraScales();
    int HandleOf(int index) const { return (int(emitters[size_t(index)].generation) << 16) | index; }

    std::unique_ptr<CGameParticleSystemPool> pool;
    SEffectSpawnParams spawn;
    // The request of the effect being started, with its point count clamped.
    SEffectRequest current;
    // One record for every anchored effect: an effect with only anchor A
    // keeps whatever end point the last anchored effect left in it.
    SEffectRequest anchored;
    jrx::DynamicLightList* dynamicLights = nullptr;
    jrx::UScene* scene;
    std::array<SGameParticleEmitter, kEmitterCount> emitters{};
    int activeCount = 0;
    int lastActiveCount = 0;
    SGameParticleEmitter* activeHead = nullptr;
    int cursor = 0;
    uint32_t firstClock = 0;
    uint32_t time = 0;
    uint32_t previousTime = 0;
    int frameTime = 0;
    float projectionScaleX = 0.375f;
    float projectionScaleY = 0.5f;
};

// The manager of the game scene, null while none exists.
CGameParticleManager* GetGameParticleManager();
