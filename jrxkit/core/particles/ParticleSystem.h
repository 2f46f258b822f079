#pragma once
// jrx::CParticleSystem: one particle system. Its definition (read from a
// PARTICLE block or copied from another system) says how many particles it
// has and when they are created, how long they live, how their start values
// are drawn, which forces, attractors, colour and size keys and collision
// shapes act on them and how they are drawn: as camera-facing sprites with
// the part textures (a sprite system, `useTextures` set) or as part models
// (a model system). The running state holds the particle records, the
// colour block (16 floats a particle: four corners of r, g, b, a), the
// sprite arrays with their vertex-array blocks and the system's clock.
//
// Units: scene units (centimetres) and milliseconds; the rigid-body world of
// the scene works in units a hundred times larger. Random numbers come from
// ParticleRandom.h in the order the operations give. Main thread only.
//
// Where the operations live: ParticleSystem.cpp (object, copies, memory,
// shared helpers), ParticleDefinition.cpp (adders), ParticleFormat.cpp
// (PARTICLE reader and writer), ParticleSimulation*.cpp (clock, emission,
// matrices, boxes, bodies read-back), ParticleDraw*.cpp (sprites, drawing),
// ParticleSpawn*.cpp (creating particles, start-value generators),
// ParticleMotion*.cpp (a particle's sub-step: age, looks and motion;
// scene collisions, rigid bodies).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "jrxkit/core/math/Float4.h"
#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/particles/ParticleColors.h"
#include "jrxkit/core/particles/ParticleDefinition.h"
#include "jrxkit/core/particles/ParticleRecords.h"

namespace jrx {

class CMaterialManager;
class CTextureManager;
class CVertexArrayManager;
class MeshBase;
class TexAnimManager;

class CParticleSystem : public CBasicParticle {
public:
    // A NUM_OF_PARTICLES beyond this cannot be allocated: the reader fails.
    static constexpr int32_t kMaxParticles = 1 << 16;
    // Longest EXT_NAMES entry; longer names are cut.
    static constexpr size_t kMaxExtNameLength = 7;
    // Longest pre-run and dry run. An effect looks settled long before; a
    // time from a damaged file must not keep the program stepping for hours.
    static constexpr int32_t kMaxRunAheadMs = 60000;

    // `models` (borrowed, may be null) loads the part and generator models.
    // The texture, texture-animation, material and vertex-array managers
    // are those of ParticleServices.h at construction. Kind word 82, box
    // +-10, an empty definition (ClearDefinition), no particle records.
    explicit CParticleSystem(ModelManager* models);
    // Frees the matrices, the records with their rigid bodies, the arrays
    // with their blocks, and gives back every model and material held.
    ~CParticleSystem() override;

    // Model operations.
    // Reads one PARTICLE block into a newly constructed system (on a filled
    // one scalars are replaced and lists grow); 0, or -1 on a keyword out of
    // place, the end of the input before "END_OF_PARTICLE" or a
    // NUM_OF_PARTICLES outside 0..kMaxParticles. After a failure what was
    // read so far stays, and no particle records exist.
    int Load(CLoadStream& stream) override;
    // Splits `milliseconds` (at most MAXIMAL_STEP when that is set) into
    // Update sub-steps of at most 60 ms, the last one final.
    void Advance(int milliseconds) override;
    // Flags: 0x1 sprite outlines, 0x2 no textured sprites, 0x100 the box;
    // `b` goes to part models. 0.
    int Draw(int flags, int b, int c, int d) override;
    // Sprite system: the created particles; model system: their models'
    // primitives.
    int CountPrimitives() const override;
    // Writes the definition as a PARTICLE block; 0.
    int Save(CSaveStream& stream) override;
    // The model rows, then "ParticleBase" (the object beyond the model part
    // and its list entries) and "ParticleAlloc" (records and arrays).
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // Null: effects are copied through the particle manager (AddRef).
    CBasicModel* Clone(bool copyMeshes) override;

    // Particle operations (see CBasicParticle).
    bool GetCycle() const override { return cycle; }
    bool GetRespawn() const override { return respawn; }
    void SetExternalSource(const SParticleExternalSource* source) override { externalSource = source; }
    void SetScene(UScene* value) override { scene = value; }
    // Set: the old emitter matrix becomes the previous one. Multiply: the
    // product matrix x `matrix` (a copy of `matrix` when none is set); the
    // world matrix's inverse is made again when next needed.
    void SetEmitterMatrix(const SMat4_4* matrix) override;
    void SetWorldMatrix(const SMat4_4* matrix) override;
    void MultiplyWorldMatrix(const SMat4_4* matrix) override;
    void MultiplyEmitterMatrix(const SMat4_4* matrix) override;
    const SMat4_4* GetWorldMatrix() const override { return worldMatrix.get(); }
    const SMat4_4* GetEmitterMatrix() const override { return emitterMatrix.get(); }
    // False only for an endless effect without rigid bodies: CYCLE set,
    // duration -1, SHAPE 0.
    bool KeepsUpdatingWhileInvisible() const override { return !(cycle && duration == -1 && !UsesRigidBodies()); }
    bool UsesRigidBodies() const override { return shape != 0; }
    // Without a start time 0; once running the clock; else advances by
    // START_TIME_MS plus a random part of START_TIME_DELTA (0 to 60,000 ms)
    // and answers RefreshBoundBox.
    int PreRun() override;
    // CLIP 2 with every particle clipped in the last Update (a system
    // without particles has none to clip), or a run that does not cycle at
    // its end.
    bool IsFinished() const override;
    // Restarts, grows the box by the records after every 10 ms up to
    // END_TIME_MS (at most kMaxRunAheadMs), then restarts again.
    void GrowBoundBoxByDryRun() override;
    // Empties the active attractors and the force sum, allocates the
    // records again, runs Init and answers PreRun.
    int Restart() override;
    // Creates every particle at once when creation starts and ends at 0,
    // then refreshes the box.
    void Init() override;
    void Update(int milliseconds, bool final) override;
    void SetDuration(int milliseconds) override { duration = milliseconds; }
    // With ALWAYS_RECOMPUTE_BBOX the box becomes that of the created
    // particles and the answer is true; else false, box unchanged.
    bool RefreshBoundBox() override;
    // SHAPE 0: 0; else copies every body's place, turn and speeds back (from
    // physics units) and answers the created count.
    int ReadBackBodies() override;
    // A sprite system: sets each created particle's texture animation to
    // its age fraction and appends its material's first texture; a model
    // system the same through its part model's meshes. 0 without part
    // textures or without part models.
    int CollectTextures(std::vector<int>& textures) override;
    // The PARTICLE_CURRENT block (ParticleState.cpp): the clock, the
    // remaining duration, the created count and, per created particle, the
    // values that differ from a fresh record's. Save answers 0.
    int SaveState(CSaveStream& stream) override;
    // Reads a PARTICLE_CURRENT block into this system, which holds its
    // definition; 0, or -1 for a keyword out of place, the end of the input,
    // an NPARTICLES outside 0..NUM_OF_PARTICLES (the created count is then
    // 0), a PARTICLE index outside the created particles or a MODEL_NUM
    // outside the part textures or models. Values read before a failure
    // stay. Restored particles of a rigid-body system get new bodies at
    // their restored place and speeds.
    int LoadState(CLoadStream& stream) override;
    // CANT_SLOW_DOWN set and SHAPE 0.
    bool AdvancesWithFullFrameTime() const override { return cantSlowDown && shape == 0; }

    // Other operations.
    // Frees what the definition holds and resets every definition and
    // running field to its construction value.
    void ClearDefinition();
    // Copies `source`'s definition (not its particles, MAXIMAL_STEP,
    // duration, matrices or generator model) into this newly constructed
    // system, taking one more reference on each part model and part
    // material, and allocates the records.
    void CopyFrom(const CParticleSystem& source);
    // CYCLE := `value`; active attractors and force sum emptied.
    void RestartCycle(bool value);

    // Definition adders. `index` -1 appends, 0..count-1 replaces that
    // element, anything else does nothing. Times equal at both ends give
    // rates of 0. The colour and size adders set colorAnimated/colorRandom
    // and sizeAnimated/sizeRandom as the keys demand and always append.
    void AddAttractor(int index, const SVec3& startPos, const SVec3& endPos, float startIntensity, float endIntensity,
                      float startTime, float endTime);
    void AddForce(int index, const SVec3& startVector, const SVec3& endVector, float startTime, float endTime);
    // Colours are r, g, b.
    void AddColorKey(const SVec3& startColor, const SVec3& endColor, float startAlpha, float endAlpha, float startTime,
                     float endTime);
    void AddColorKeyRange(int index, const SVec3& minStart, const SVec3& minEnd, const SVec3& maxStart,
                          const SVec3& maxEnd, float minStartAlpha, float minEndAlpha, float maxStartAlpha,
                          float maxEndAlpha, float startTime, float endTime);
    void AddSizeKey(float startSize, float endSize, float startTime, float endTime);
    void AddSizeKeyRange(int index, float minStart, float minEnd, float maxStart, float maxEnd, float startTime,
                         float endTime);
    // Normalises the normal (a zero normal stays zero).
    void AddColPlane(const SVec3& normal, float distance, float friction, float resilience, float cutoff);
    void AddColSphere(const SVec3& position, float radius, float friction, float resilience, float cutoff);
    // Makes this a model system and appends the model the model manager
    // loads shared; a file it cannot load is skipped with a log line. False
    // when skipped.
    bool AddPartModel(const char* fileName);
    // Registers the sprite material "ParticleMat1" with that texture (blend
    // mode from BLEND_TYPE) and appends its id with one reference. 0.
    int AddPartTexture(const char* textureName);
    // A generator as files hold it: kind - 1, the base vector, then the
    // kind's parameters.
    static void ReadGenerator(CLoadStream& stream, SParticleGenerator& generator);
    static void WriteGenerator(CSaveStream& stream, const SParticleGenerator& generator);

    int GetNumParticles() const { return numParticles; }
    int GetCreatedCount() const { return createdCount; }
    int GetParticleCapacity() const { return int(particles.size()); }
    const SParticle* GetParticles() const { return particles.data(); }
    // The colour block: 16 floats a particle.
    const float* GetColors() const { return colors.data(); }
    int GetTime() const { return time; }
    int GetDuration() const { return duration; }
    int GetEndTime() const { return endTimeMs; }
    bool IsSpriteSystem() const { return useTextures; }

protected:
    // The PARTICLE reader and writer (ParticleFormat.cpp).
    friend class CParticleFormat;

    static constexpr int kColorFloats = 16;
    static constexpr int kCornerFloats = 12;
    static constexpr int kTexCoordFloats = 8;
    static constexpr int kIndices = 4;

    // ParticleSystem.cpp.
    // Destroys record i's rigid body, then its geometry (each when present).
    void DestroyBody(int i);
    // Writes `rgba` to the four corners of record i and marks the colours
    // dirty.
    void SetParticleColor(int i, const float rgba[4])
    {
        float* corner = &colors[size_t(i) * kColorFloats];
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 4; ++c) corner[4 * k + c] = rgba[c];
        buffersDirty = true;
    }
    // Makes record i transparent (dead or clipped): (0, 0, 0, 0), or (1, 1,
    // 1, 0) for a sprite system with BLEND_TYPE 2, whose blending multiplies
    // the scene by the colour.
    void HideParticle(int i);
    // Sprite systems: BLEND_TYPE 1 rgb *= alpha, 2 rgb *= 1 - alpha, alpha
    // then 1; other values and model systems unchanged.
    void BlendColor(float rgba[4]) const
    {
        if (!useTextures || (blendType != 1 && blendType != 2)) return;
        const float factor = blendType == 1 ? rgba[3] : 1.0f - rgba[3];
        for (int k = 0; k < 3; ++k) rgba[k] *= factor;
        rgba[3] = 1.0f;
    }
    // worldMatrixInverse, made again first when the world matrix changed;
    // null without a world matrix.
    const SMat4_4* GetWorldInverse();
    // Frees the texture-coordinate, corner and index arrays with their
    // blocks; the colour block with FreeColorBuffer.
    void FreeSpriteBuffers();
    void FreeColorBuffer();
    // Frees `block` in the vertex array manager (when there is one) and
    // sets it to -1.
    void FreeBlock(int32_t& block);
    // Drops every record after destroying its rigid body.
    void FreeParticles();
    // Gives back every part model, part material and the generator model.
    void ReleaseReferences();
    // Makes the texture-coordinate array and block for numParticles
    // sprites when they are missing.
    void MakeTexCoords();

    // ParticleState.cpp: one PARTICLE block of the state; false when it
    // fails.
    void WriteParticleState(CSaveStream& stream, int i) const;
    bool ReadParticleState(CLoadStream& stream);
    // Record i as a PARTICLE block of the state starts it.
    void ResetForState(int i);

    // ParticleSimulation*.cpp.
    // Frees and makes again the records (no bodies), the colour block and
    // the sprite buffers for numParticles particles; clock, created and
    // clipped counts and path cache reset, initialized cleared.
    void AllocParticles();
    // Grows `box` by every created record (dead ones too): sprites by their
    // size, model particles by their part model's half extent times size.
    void GrowBoundBox(SModelBox& box) const;
    // The colour and size at the system's own life fraction in one Update;
    // without a COLOR key covering it only the alpha (1) is known.
    struct SSharedLooks {
        float color[4] = {1, 1, 1, 1};
        bool colorKnown = false;
        float size = 1;
    };
    // The steps of one Update (false from AdvanceCycle: the Update ends).
    bool AdvanceCycle(int milliseconds);
    void Emit(float systemFraction);
    void CollectActiveForces(float systemFraction);
    void CollectExternalForces();
    SSharedLooks SharedLooks(float lifeFraction) const;

    // ParticleDraw*.cpp.
    // Makes again the sprite arrays and blocks (sprite systems only).
    void AllocSpriteBuffers();
    void DrawSprites(int flags);
    void UploadSprites();
    void BindSpriteArrays(bool withTexCoords);
    void DrawPlainSprites();
    void DrawTexturedSprites(int flags);
    void DrawTextureGroups(int k, int flags);
    // Fills the indices with the corners of the live particles of part
    // texture k (and of animation frame `frame` of `frames` unless it is
    // -1); answers the index count.
    int CollectSpriteGroup(int k, int frame, int frames);
    void DrawSpriteGroup(int k, int flags, int indexCount);
    void DrawSpriteOutlines();
    void DrawParticleModels(int flags, int b);
    void DrawBoundBoxes();

    // ParticleSpawn*.cpp.
    // Creates record i (growing the arrays to numParticles when i is beyond
    // them).
    void Spawn(int i);
    // The generator's value for particle i; (0, 0, 0) for an unknown kind.
    SVec3 SampleGenerator(int i, const SParticleGenerator& generator);
    // A random point of the mesh's triangle lists plus the base vector;
    // (0, 0, 0) when the mesh gives none.
    SVec3 SampleSurface(MeshBase* mesh, const SParticleGenerator& generator);
    // A random spread with mean absolute value about `sigma`; sigma 0 gives
    // 0 without drawing.
    static float RandomSpread(float sigma);
    // The path generator's value for particle i; the path is made on first use.
    SVec3 SamplePath(int i, const SParticleGenerator& generator);
    void BuildPath(const SParticleGenerator& generator);
    // `p` placed by the emitter matrix, spread between the previous and the
    // current one when both are set.
    SVec3 EmitterPlacement(const SVec3& p);
    // The start colour and size of record i from the keys starting at 0.
    void SetStartLooks(int i);
    // Grows the records and the colour block to numParticles and makes the
    // sprite buffers again.
    void GrowRecords();

    // ParticleMotion*.cpp.
    // What every record shares in one Update, copied out of the members
    // once: the walk over the records then keeps it in registers instead of
    // reading it again after each store into a record.
    struct SWalk {
        // Null: not the final sub-step, colour and size stay.
        const SSharedLooks* looks;
        int milliseconds;
        int32_t time;
        bool respawning;
        // LIFE_SIGMA 0: a particle as old as the system takes its looks.
        bool sameLives;
        bool colorAnimated;
        bool colorRandom;
        bool sizeAnimated;
        bool sizeRandom;
        // BLEND_TYPE of a sprite system when it changes colours, else 0.
        int32_t blend;
        std::span<const SParticleColorRamp> colorRamps;
        std::span<const SParticleSizeKey> sizeKeys;
        simd::Float4 forceSum;
        // Gravity's pull along -z, or nothing.
        simd::Float4 gravity;
        std::span<const SParticleActiveAttractor> attractors;
        float homeIntensity;
        float drift;
        bool damps;
        simd::Float4 damping;
        float billboardAngle;
        float contactCoef;
        std::span<const SParticleColPlane> planes;
        std::span<const SParticleColSphere> spheres;
        // The planes of a plain walk side by side: normal x, y, z and
        // distance of plane k in lane k; unused lanes never hit.
        simd::Float4 planeX;
        simd::Float4 planeY;
        simd::Float4 planeZ;
        simd::Float4 planeDistance;
        bool sceneCollisions;
    };
    // How the walk moves the records: a model system turns them; a sprite
    // system does not; plain sprites have no rigid bodies, feel only the
    // force sum, damping, gravity and at most kPlainPlanes planes, and meet
    // no scene.
    enum class EWalk { kModels, kSprites, kPlainSprites };
    static constexpr size_t kPlainPlanes = 4;
    // Runs UpdateParticle on every created record; `looks` as in SWalk.
    void UpdateParticles(int milliseconds, const SSharedLooks* looks);
    SWalk MakeWalk(int milliseconds, const SSharedLooks* looks);
    EWalk WalkKind() const;
    template <EWalk kWalk>
    void WalkParticles(const SWalk& walk);
    // ParticleMotionQuads.cpp: plain sprites four at a time from the first
    // record on, as far as whole quads go; answers where the walk goes on.
    // Quads that need the one-by-one walk take UpdatePlainSprite.
    int WalkQuads(const SWalk& walk);
    void UpdatePlainSprite(int i, const SWalk& walk);
    // Record i is `particle`; `corners` its colour block.
    template <EWalk kWalk>
    void UpdateParticle(int i, SParticle& particle, const SWalk& walk);
    void UpdateLooks(SParticle& particle, float* corners, const SWalk& walk);
    void UpdateColor(const SParticle& particle, float* corners, const SWalk& walk, bool shared, float fraction);
    // Moves record i by `milliseconds` (alive records, ms > 0): Step with
    // the forces and planes of this moment, MoveRecord inside a walk.
    void Step(int i, int milliseconds);
    template <EWalk kWalk>
    void MoveRecord(int i, SParticle& particle, int milliseconds, const SWalk& walk);
    // Vectors in lanes x, y, z (ParticleStepMath.h); the fourth lane counts
    // for nothing.
    template <EWalk kWalk>
    simd::Float4 SumForces(const SParticle& particle, const simd::Float4& position, const simd::Float4& velocity,
                           const SWalk& walk) const;
    // The rigid body and geometry of record i (SHAPE 1..3 with a scene).
    void CreateBody(int i);
    // Whether `q` is behind any plane of a plain walk, each tested as
    // Collide tests it.
    static bool AnyPlaneHit(const SWalk& walk, const simd::Float4& q);
    // Bounces `particle` moving from `position` towards `q` off the planes,
    // spheres and (EXTCOL) the scene, changing `velocity` and moving `q`;
    // true when it collided.
    bool Collide(SParticle& particle, const simd::Float4& position, simd::Float4& velocity, simd::Float4& q,
                 float seconds, const SWalk& walk);
    bool CollideWithScene(SParticle& particle, const SVec3& position, SVec3& q, float seconds);
    // CLIP 1 wraps `q` of record i round the scene's box, CLIP 2 hides it outside.
    void Clip(int i, SVec3& q);
    bool ClipsAtScene() const;
    void PushToBody(const SParticle& particle, const SVec3& force, const SVec3& torque) const;

    // Definition lists.
    std::vector<SParticleAttractor> attractors;
    std::vector<SParticleForce> forces;
    std::vector<SParticleColorKey> colorKeys;
    std::vector<SParticleSizeKey> sizeKeys;
    std::vector<SParticleColPlane> colPlanes;
    std::vector<SParticleColSphere> colSpheres;
    bool colorRandom = false;
    bool sizeRandom = false;
    bool colorAnimated = false;
    bool sizeAnimated = false;
    std::vector<std::string> extNames;
    // Path generator cache: points and the normalised arc length at each.
    std::vector<SVec3> pathPoints;
    std::vector<float> pathParams;
    SParticleGenerator startPosition;
    SParticleGenerator startVelocity;
    SParticleGenerator startAngVelocity;
    float homeIntensity = 0;
    float damping = 0;
    float angularDamping = 0;
    float drift = 0;
    float billboardAngle = 0;
    float billboardSigma = 0;
    int32_t clip = 0;
    int32_t clippedCount = 0;
    float startCreation = 0;
    float endCreation = 0;
    int32_t numParticles = 0;
    int32_t shape = 0;
    SVec3 boxSize{1, 1, 1};
    float radius = 1;
    float length = 1;
    int32_t time = 0;
    int32_t endTimeMs = 0;
    int32_t startTimeMs = 0;
    int32_t duration = -1;
    int32_t startTimeDelta = 0;
    int32_t lifeTime = 0;
    float lifeSigma = 0;
    float mass = 1;
    float massSigma = 0;

    // Running state.
    SVec3 forceSum{0, 0, 0};
    std::vector<SParticleActiveAttractor> activeAttractors;
    // The colour keys of the last final Update, remade for each.
    std::vector<SParticleColorRamp> colorRamps;
    std::unique_ptr<SMat4_4> worldMatrix;
    std::unique_ptr<SMat4_4> worldMatrixInverse;
    bool worldMatrixChanged = false;
    std::unique_ptr<SMat4_4> emitterMatrix;
    std::unique_ptr<SMat4_4> previousEmitterMatrix;
    bool alwaysRecomputeBBox = false;
    bool extCollide = false;
    bool respawn = false;
    bool cycle = false;
    bool initialized = false;
    float contactCoef = 1;
    int32_t createdCount = 0;
    // Plain sprites move in the records' lanes; every access through it
    // sees the newest values (ParticleRecords.h).
    CParticleRecords particles;
    // The quads a four-at-a-time walk leaves to the one-by-one walk and
    // those it bounces after, kept to spare an allocation each sub-step.
    std::vector<int32_t> leftQuads;
    std::vector<SParticleQuadContact> contactQuads;
    bool useTextures = true;
    int32_t blendType = 0;
    const SParticleExternalSource* externalSource = nullptr;
    // Sprite arrays, numParticles entries each, and their blocks (-1 none).
    std::vector<float> texCoords;
    // The four-at-a-time walk leaves its colours in lanes; every access
    // through it sees the newest (ParticleColors.h).
    CParticleColors colors;
    std::vector<float> corners;
    std::vector<uint32_t> indices;
    int32_t vertexBlock = -1;
    int32_t texCoordBlock = -1;
    int32_t colorBlock = -1;
    int32_t indexBlock = -1;
    bool buffersDirty = true;
    bool cantSlowDown = false;
    bool gravity = false;
    // One model-manager reference each.
    std::vector<CBasicModel*> partModels;
    CTextureManager* textures = nullptr;
    TexAnimManager* texAnims = nullptr;
    CMaterialManager* materials = nullptr;
    CVertexArrayManager* vertexArrays = nullptr;
    // Material ids, one reference each.
    std::vector<int32_t> partTextures;
    UScene* scene = nullptr;
    CBasicModel* genModel = nullptr;
    // The generator model's reference was taken by "GEN_MODEL".
    bool genModelOwned = false;
};

}  // namespace jrx
