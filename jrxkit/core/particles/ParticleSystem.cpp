/*
 * Builds, copies, resets and frees a particle system, and keeps what it borrows in balance: model
 * and material references, rigid bodies and vertex-array blocks. ClearDefinition and the
 * destructor go through the same freeing helpers, which leave empty lists, null handles and blocks
 * of -1 behind, so they can run again at no cost. CopyFrom fills a new system from another one's
 * definition, taking its own references before it allocates records. The remaining helpers serve
 * drawing and the simulation: hidden colours, the cached world inverse, texture coordinates, and
 * the textures in use at the particles' present ages.
 */
#include "jrxkit/core/particles/ParticleSystem.h"

#include <ode/ode.h>

#include <algorithm>
#include <utility>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimBasic.h"

namespace jrx {

namespace {

// Counts the entries in use, not the reserved capacity, and not what entries such as strings hold
// elsewhere.
template <class T>
size_t BytesOf(const std::vector<T>& list)
{
    return list.size() * sizeof(T);
}

// The two lists must be different objects: std::vector::insert does not take iterators into the
// vector it changes. CopyFrom therefore cannot copy a system into itself.
template <class T>
void Append(std::vector<T>& target, const std::vector<T>& source)
{
    target.insert(target.end(), source.begin(), source.end());
}

// The material's first texture, or null.
TexAnimBasic* FirstTexture(const CMaterialManager& materials, int id)
{
    const CMaterialManager::SMatRecord* record = materials.GetMaterialRecord(id);
    return record && !record->textures.empty() ? record->textures.front() : nullptr;
}

// -1, a material without that texture, names no texture to collect.
void AppendOnce(std::vector<int>& list, int id, int& appended)
{
    // The caller's list may already hold ids. Those are not added or counted again, so `appended`
    // is the number of new entries only.
    if (id < 0 || std::find(list.begin(), list.end(), id) != list.end()) return;
    list.push_back(id);
    ++appended;
}

}  // namespace

// The managers are stored before ClearDefinition because its helpers use them, though here they
// find empty lists and blocks of -1. The pointers are borrowed, and the destructor still uses
// them, so the managers have to outlive the system.
CParticleSystem::CParticleSystem(ModelManager* models) : CBasicParticle(models, kParticleSystem)
{
    const SParticleServices services = GetParticleServices();
    texAnims = services.texAnims;
    textures = services.textures;
    materials = services.materials;
    vertexArrays = services.vertexArrays;
    ClearDefinition();
}

CParticleSystem::~CParticleSystem()
{
    ReleaseReferences();
    FreeParticles();
    FreeSpriteBuffers();
    FreeColorBuffer();
}

// Frees first and resets afterwards. The matrices, the scene, the external source and the managers
// are not part of this and stay as they are.
void CParticleSystem::ClearDefinition()
{
    colorRandom = sizeRandom = colorAnimated = sizeAnimated = false;
    extNames.clear();
    FreeParticles();
    ReleaseReferences();
    FreeSpriteBuffers();
    FreeColorBuffer();
    pathPoints.clear();
    pathParams.clear();

    extCollide = false;
    time = 0;
    cantSlowDown = false;
    maximalStep = 0;
    homeIntensity = damping = angularDamping = drift = 0;
    cycle = respawn = false;
    contactCoef = 1;
    createdCount = 0;
    endTimeMs = lifeTime = 0;
    mass = 1;
    massSigma = 0;
    startTimeMs = startTimeDelta = 0;
    lifeSigma = 0;
    startCreation = endCreation = 0;
    numParticles = 0;
    useTextures = true;
    blendType = clip = clippedCount = 0;
    billboardAngle = billboardSigma = 0;
    // -1 means no set duration; 0 would be one that has run out.
    duration = -1;
    gravity = false;
    boxSize.Set(1, 1, 1);
    radius = length = 1;
    shape = 0;
    initialized = false;
    startPosition = startVelocity = startAngVelocity = SParticleGenerator{};
    attractors.clear();
    forces.clear();
    colorKeys.clear();
    sizeKeys.clear();
    colPlanes.clear();
    colSpheres.clear();
}

// Lists are appended to, not replaced, so the target must be newly constructed. A model or
// material listed twice gets two references, matching ReleaseReferences, which gives one back per
// entry.
void CParticleSystem::CopyFrom(const CParticleSystem& source)
{
    Append(extNames, source.extNames);
    for (CBasicModel* model : source.partModels) {
        if (manager) manager->AddReference(model);
        partModels.push_back(model);
    }
    useTextures = source.useTextures;
    clip = source.clip;
    boxMax = source.boxMax;
    boxMin = source.boxMin;
    for (const int32_t id : source.partTextures) {
        if (materials) materials->AddRefMaterial(id);
        partTextures.push_back(id);
    }

    startTimeMs = source.startTimeMs;
    startTimeDelta = source.startTimeDelta;
    endTimeMs = source.endTimeMs;
    startPosition = source.startPosition;
    startVelocity = source.startVelocity;
    startAngVelocity = source.startAngVelocity;
    Append(attractors, source.attractors);
    Append(forces, source.forces);
    Append(colorKeys, source.colorKeys);
    colorRandom = source.colorRandom;
    colorAnimated = source.colorAnimated;
    Append(sizeKeys, source.sizeKeys);
    sizeRandom = source.sizeRandom;
    sizeAnimated = source.sizeAnimated;
    Append(colPlanes, source.colPlanes);
    Append(colSpheres, source.colSpheres);

    alwaysRecomputeBBox = source.alwaysRecomputeBBox;
    contactCoef = source.contactCoef;
    extCollide = source.extCollide;
    externalSource = source.externalSource;
    scene = source.scene;
    cantSlowDown = source.cantSlowDown;
    mass = source.mass;
    massSigma = source.massSigma;
    boxSize = source.boxSize;
    radius = source.radius;
    length = source.length;
    shape = source.shape;
    gravity = source.gravity;
    // The generator model is not shared, so releasing the copy gives back nothing that the source
    // holds.
    genModel = nullptr;

    damping = source.damping;
    numParticles = source.numParticles;
    angularDamping = source.angularDamping;
    startCreation = source.startCreation;
    homeIntensity = source.homeIntensity;
    respawn = source.respawn;
    lifeTime = source.lifeTime;
    drift = source.drift;
    endCreation = source.endCreation;
    lifeSigma = source.lifeSigma;
    // numParticles and useTextures must be set by now, since they decide how many records are made
    // and whether there are sprite arrays.
    AllocParticles();

    billboardAngle = source.billboardAngle;
    billboardSigma = source.billboardSigma;
    blendType = source.blendType;
    cycle = source.cycle;
    activeAttractors.clear();
    forceSum.Set(0, 0, 0);
}

void CParticleSystem::RestartCycle(bool value)
{
    cycle = value;
    activeAttractors.clear();
    forceSum.Set(0, 0, 0);
}

// AllocParticles puts the clock and the created count back, so it has to come before Init, which
// may create particles, and PreRun, which only answers the clock of a system already running.
int CParticleSystem::Restart()
{
    activeAttractors.clear();
    forceSum.Set(0, 0, 0);
    AllocParticles();
    Init();
    return PreRun();
}

CMemoryStats& CParticleSystem::ReportMemory(CMemoryStats& stats) const
{
    CBasicModel::ReportMemory(stats);
    const size_t lists = BytesOf(attractors) + BytesOf(forces) + BytesOf(colorKeys) + BytesOf(sizeKeys) +
                         BytesOf(colPlanes) + BytesOf(colSpheres) + BytesOf(extNames) + BytesOf(activeAttractors) +
                         BytesOf(colorRamps) + BytesOf(partTextures) + BytesOf(partModels) + BytesOf(leftQuads);
    // CBasicModel::ReportMemory has reported the model part above, so its size is taken off here
    // to avoid counting it twice.
    stats.Add(int32_t(sizeof(*this) - sizeof(CBasicModel) + lists), "ParticleBase");
    const size_t arrays = particles.Bytes() + BytesOf(texCoords) + colors.Bytes() + BytesOf(corners) + BytesOf(indices);
    stats.Add(int32_t(arrays), "ParticleAlloc");
    return stats;
}

CBasicModel* CParticleSystem::Clone(bool) { return nullptr; }

int CParticleSystem::CollectTextures(std::vector<int>& list)
{
    if (useTextures ? partTextures.empty() : partModels.empty()) return 0;
    int appended = 0;
    for (int i = 0; i < createdCount && i < GetParticleCapacity(); ++i) {
        const SParticle& particle = std::as_const(particles)[size_t(i)];
        // Age 300 of life 1200 gives 0.25, and age 1500 is held at 1. A life of 0 or less counts
        // as over, which also avoids the division by zero.
        const float fraction = particle.life > 0 ? std::min(float(particle.age) / float(particle.life), 1.0f) : 1.0f;
        // A negative number turns into a huge one here, so the single upper-bound test below
        // rejects it as well.
        const size_t pick = size_t(particle.modelNum);
        if (useTextures) {
            if (pick >= partTextures.size() || !materials) continue;
            TexAnimBasic* texture = FirstTexture(*materials, partTextures[pick]);
            if (!texture) continue;
            if (texture->GetKind() == TexAnimBasic::kScript) texture->SetPosition(fraction);
            AppendOnce(list, materials->GetTextureName(partTextures[pick], 0), appended);
        } else {
            if (pick >= partModels.size()) continue;
            CBasicModel* model = partModels[pick];
            CBasicMaterialManager* modelMaterials = model->GetMaterialManager();
            // The cast is valid only for this kind; other models still have their textures
            // collected, without a position being set.
            if (model->GetKind() == kModel) static_cast<Model*>(model)->SetTextureAnimationPosition(fraction);
            for (int mesh = 0; mesh < model->GetMeshCount() && modelMaterials; ++mesh)
                AppendOnce(list, modelMaterials->GetTextureName(model->GetMaterialId(mesh), 0), appended);
        }
    }
    return appended;
}

// ODE does not destroy a geometry along with its body, so both need their own call. Clearing the
// handles lets FreeParticles or a reload call this again for the same record without destroying
// anything twice.
void CParticleSystem::DestroyBody(int i)
{
    SParticle& particle = particles[size_t(i)];
    if (particle.body) dBodyDestroy(particle.body);
    if (particle.geom) dGeomDestroy(particle.geom);
    particle.body = nullptr;
    particle.geom = nullptr;
}

void CParticleSystem::HideParticle(int i)
{
    static constexpr float kClear[4] = {0, 0, 0, 0};
    static constexpr float kWhiteClear[4] = {1, 1, 1, 0};
    // With BLEND_TYPE 2 white leaves the scene as it is, whereas black would show as a dark
    // square.
    SetParticleColor(i, useTextures && blendType == 2 ? kWhiteClear : kClear);
}

// Whoever changes the world matrix has to set worldMatrixChanged, or the old inverse is handed
// out. The pointer lasts until the inverse is next remade.
const SMat4_4* CParticleSystem::GetWorldInverse()
{
    if (worldMatrixChanged) {
        // Dropped before the test, so that a removed world matrix leaves null and not the inverse
        // of the former one.
        worldMatrixInverse.reset();
        if (worldMatrix) {
            worldMatrixInverse = std::make_unique<SMat4_4>();
            worldMatrix->Inverse(*worldMatrixInverse);
        }
        worldMatrixChanged = false;
    }
    return worldMatrixInverse.get();
}

void CParticleSystem::FreeBlock(int32_t& block)
{
    if (block != -1 && vertexArrays) vertexArrays->FreeMem(block);
    block = -1;
}

void CParticleSystem::FreeSpriteBuffers()
{
    FreeBlock(texCoordBlock);
    FreeBlock(vertexBlock);
    FreeBlock(indexBlock);
    // MakeTexCoords takes a filled array to mean that its block exists too, so the array has to be
    // emptied together with the block.
    texCoords = {};
    corners = {};
    indices = {};
}

void CParticleSystem::FreeColorBuffer()
{
    FreeBlock(colorBlock);
    colors = {};
}

void CParticleSystem::FreeParticles()
{
    // Bodies go first, as clearing the records would lose the handles to them.
    for (int i = 0; i < GetParticleCapacity(); ++i) DestroyBody(i);
    particles.clear();
}

void CParticleSystem::ReleaseReferences()
{
    for (CBasicModel*& model : partModels)
        if (manager) manager->ReleaseModel(model, false);
    // Emptied so that a second call, such as the destructor's after ClearDefinition, releases
    // nothing twice.
    partModels.clear();
    for (const int32_t id : partTextures)
        if (materials) materials->ReleaseMaterial(id, false);
    partTextures.clear();
    // A generator model whose reference was not taken by this system is only forgotten.
    if (genModel && genModelOwned && manager) manager->ReleaseModel(genModel, false);
    genModel = nullptr;
    genModelOwned = false;
}

void CParticleSystem::MakeTexCoords()
{
    if (!texCoords.empty() || numParticles <= 0) return;
    // u, v of the corners in order: (0,0), (0,1), (1,1), (1,0).
    static constexpr float kCorners[kTexCoordFloats] = {0, 0, 0, 1, 1, 1, 1, 0};
    texCoords.resize(size_t(numParticles) * kTexCoordFloats);
    // Every sprite repeats the same eight floats. With three particles there are 24, and float 12
    // is entry 4 of sprite 1, a 1.
    for (size_t i = 0; i < texCoords.size(); ++i) texCoords[i] = kCorners[i % kTexCoordFloats];
    // Without a manager the block stays -1 and the coordinates exist only in the array.
    if (vertexArrays)
        texCoordBlock = vertexArrays->AllocVertexMem(int(texCoords.size() * sizeof(float)), texCoords.data(), 3);
}

}  // namespace jrx
