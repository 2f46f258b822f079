#pragma once
// CGameParticleSystemPool: the 128 particle systems of the game's effects,
// the two shared pools (100 ejected shells, 66 tracer lines), the six
// particle meshes, the twelve base materials and the one random generator
// every effect routine draws from (seed 1 at creation, so effects repeat).
//
// A system is taken by a type's constructor (EffectSystems.h), simulated
// on the processor each Update and handed to its material as one array of
// four-float vectors (200 per system, 198 for the tracer pool). Dead systems
// leave the scene in the update that recycles them; their node, leaf and
// arrays stay with the slot, only the material is made per use.
//
// Resources come from the scene services (materials, programs, meshes);
// without them the systems still simulate and draw nothing. When the
// current GL context offers fewer vertex uniform vectors than one system
// needs, the pool logs it once and creates no systems at all.
// Main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "VyxLib/effects/GameParticleSystem.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "tvk/object/RandomLcg.h"

class CGameParticleManager;
struct SEffectSpawnParams;

namespace jrx {
class CMaterialManager;
class CProgramManager;
class MeshBase;
class MeshManager;
class SceneNode;
class UScene;
}  // namespace jrx

class CGameParticleSystemPool {
public:
    static constexpr int kSystemCount = 128;
    static constexpr int kShellPool = 129;
    static constexpr int kTracerPool = 130;
    static constexpr int kShellCount = 100;
    static constexpr int kTracerCount = 66;
    static constexpr int kMeshCount = 6;
    static constexpr int kBaseMaterialCount = 12;
    static constexpr uint32_t kMaxFrameMs = 100;
    static constexpr uint32_t kStepMs = 40;
    // Node flag of effect nodes (the scene graph's 0x80).
    static constexpr uint32_t kEffectFlag = 0x80;

    enum EMesh { kSimpleMesh, kSimpleMesh2, kLineMesh1, kLineMesh1b, kLineMesh2, kLineMesh3 };
    enum EBaseMaterial {
        kFlash,
        kLine,
        kLineB,
        kSmoke,
        kSolid,
        kTracer,
        kSimple,
        kSmoke2,
        kSmoke3,
        kWarp1,
        kWarp2,
        kPlasma
    };
    // Node flags of a system's own material.
    enum EMaterialFlags { kLighting = 1, kEffect = 2, kLit = 4 };

    struct SMaterialValue {
        const char* name;
        jrx::SVec4 value;
    };

    // Creates the effect root under `scene`'s root (not owned; may be null
    // for a pool without a scene) and reports to `manager`.
    CGameParticleSystemPool(jrx::UScene* scene, CGameParticleManager* manager);
    // Kills every system, deletes every node and both shared pools, releases
    // the meshes and the base materials.
    ~CGameParticleSystemPool();
    CGameParticleSystemPool(const CGameParticleSystemPool&) = delete;
    CGameParticleSystemPool& operator=(const CGameParticleSystemPool&) = delete;

    // A free system, reset, live and holding mesh `mesh`: its index, or -1
    // when 128 are live (or effects cannot be drawn here).
    int AllocSystem(int mesh);
    // Ends the construction of a live system: `material` (owned from now on)
    // onto its leaf, the particles uploaded, `update` kept, the node under
    // the root, the system linked and recorded in the spawn block's emitter,
    // and the update run once with the first-call flag (and `firstFlags`).
    int FinishSystem(int index, int material, GameParticleUpdate update, SEffectSpawnParams& spawn, int firstFlags = 0);
    // Marks the system dead; its emitter's slot is released.
    void KillSystem(SGameParticleSystem& system);
    // Hands the first capacity x vectors-per-particle vectors of the data
    // to the material's states parameter.
    void UploadParticles(SGameParticleSystem& system);
    // The end of every update routine: upload, emission stop, frame counter
    // and the end rule.
    void FinishUpdate(SGameParticleSystem& system);
    // Once a frame, from the manager: recycles dead systems, runs the
    // update routines and the shared pools.
    void Update(uint32_t firstClock, uint32_t time);

    // --- materials and meshes (EffectMaterials.cpp) ---------------------------------
    // The system's own material from base `base`: its scale parameter and
    // `values`, optionally the file of texture slot 0 and the default blend
    // mode; unique, registered, recorded in the system (effect and states
    // parameter), node flags set. -1 without a material manager.
    int MakeSystemMaterial(SGameParticleSystem& system, int base, std::initializer_list<SMaterialValue> values,
                           int flags, const char* slot0File = nullptr, bool defaultBlend = false);
    // Built on first use; null without a mesh manager.
    jrx::MeshBase* GetMesh(int index);

    // --- the shared pools (SharedPools.cpp) ----------------------------------------------
    // A shell from the spawn block (position, velocity, size, atlas cell,
    // rotations): its ring entry, -1 when no pool can be made.
    int AddShell(const SEffectSpawnParams& spawn);
    // A tracer from the request's start to its transform `endPoint`: its
    // ring entry, -1 when no pool can be made. One with remaining time 0
    // is permanent and recorded in the effect's emitter.
    int AddTracer(SEffectSpawnParams& spawn, int endPoint);
    // Clears tracer `entry` unless another effect than `owner` holds it
    // (with `force`: whoever holds it).
    void RemoveTracer(int entry, int owner, bool force);
    // Moves the ends of tracer `entry` when `owner` holds it.
    void MoveTracer(int entry, int owner, const jrx::SVec3& start, const jrx::SVec3& end);
    SGameParticleSystem* GetShellPool() const { return shellPool.get(); }
    SGameParticleSystem* GetTracerPool() const { return tracerPool.get(); }

    // --- random draws (the pool's generator) ---------------------------------------
    tvk::CRandomLcg& Random() { return random; }
    int Rand() { return int(random.Next()); }
    // rand % range for range >= 1, else 0.
    int RandBelow(int range);
    // [0, 1] (value / 32767).
    float U01();
    // [-1, 1].
    float USigned();
    // 1 + k x USigned().
    float Vary(float k) { return 1.0f + k * USigned(); }
    // Uniform on the sphere from two draws (elevation, then azimuth).
    jrx::SVec3 RandomUnit();

    // --- state ---------------------------------------------------------------------
    SGameParticleSystem& GetSystem(int index) { return systems[size_t(index)]; }
    const SGameParticleSystem& GetSystem(int index) const { return systems[size_t(index)]; }
    CGameParticleManager* GetManager() const { return manager; }
    jrx::UScene* GetScene() const { return scene; }
    jrx::SceneNode* GetRoot() const { return root; }
    uint32_t GetTime() const { return time; }
    // Frame time in ms, at most 100.
    uint32_t GetFrameTime() const { return frameTime; }
    // Whole 40 ms steps this frame.
    int GetSteps() const { return steps; }
    int GetLiveCount() const { return liveCount; }
    int GetUpdateCount() const { return updateCount; }
    // False when the GL context cannot take a system's array.
    bool CanDraw() const { return canDraw; }

private:
    // A base material's texture: its sampler parameter and the slot's
    // description as the material registered it.
    struct SBaseTexture {
        int parameter = -1;
        jrx::STexDesc desc;
    };
    struct SBaseMaterial {
        int material = -1;
        int effect = -1;
        int states = -1;
        int scale = -1;
        std::vector<SBaseTexture> textures;
    };

    void CreateRoot();
    void ResetSystem(SGameParticleSystem& system);
    void MakeSlotNode(SGameParticleSystem& system);
    void RecycleDead();
    void AdvanceClocks(uint32_t firstClock, uint32_t time);
    void CheckUniformLimit();
    // Base material `index`, built on first use, described in the scratch
    // description.
    const SBaseMaterial& BaseMaterial(int index);
    void CreateBaseMaterial(int index);
    // The scratch description as the base material was made: its effect,
    // blend and textures, and no parameter its effect leaves at the default.
    void DescribeBaseMaterial(int index);
    SGameParticleSystem* CreateSharedPool(int mesh, int capacity, int vectors, int base, int flags,
                                          GameParticleUpdate update);
    void EnsureShellPool();
    void EnsureTracerPool();

    uint32_t firstClock = 0, previousFirstClock = 0, firstClockStep = 0;
    uint32_t time = 0, previousTime = 0, frameTime = 0;
    uint32_t stepBase = 0;
    int steps = 0;
    jrx::CMaterialManager* materials = nullptr;
    jrx::CProgramManager* programs = nullptr;
    jrx::MeshManager* meshManager = nullptr;
    std::unique_ptr<SGameParticleSystem[]> systems;
    std::array<jrx::MeshBase*, kMeshCount> meshes{};
    jrx::UScene* scene;
    CGameParticleManager* manager;
    jrx::SceneNode* root = nullptr;
    int liveCount = 0;
    SGameParticleSystem* activeHead = nullptr;
    int cursor = 0;
    tvk::CRandomLcg random{1};
    jrx::CMaterialDesc scratch;
    std::array<SBaseMaterial, kBaseMaterialCount> baseMaterials{};
    int updateCount = 0;
    std::unique_ptr<SGameParticleSystem> shellPool;
    std::unique_ptr<SGameParticleSystem> tracerPool;
    bool canDraw = true;
};
