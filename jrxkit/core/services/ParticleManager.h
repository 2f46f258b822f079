#pragma once
// Stand-in for the engine particle manager until the manager exists: what
// the OpenGL windows create, report and delete, and the copies that effects
// ask for (CBasicParticle::AddRef with clone set). It keeps the model
// manager it gives the particle systems it makes, and the copies it made
// until they are released. The particle manager replaces this file; the
// windows do not change. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class CMemoryStats;

namespace jrx {

class CBasicParticle;
class ModelManager;

class ParticleManager {
public:
    // `models` is borrowed; the window deletes it before this manager.
    explicit ParticleManager(ModelManager* models);
    // Deletes the copies nobody released.
    virtual ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    ModelManager* GetModelManager() const { return models; }
    // A new system with `effect`'s name and a copy of its definition (no
    // live particles), reference count 1, kept until Release. Null for a
    // null effect or one that is not a single particle system (kind 82).
    // `isPrivate` is not used: every copy is private here.
    CBasicParticle* Clone(CBasicParticle* effect, bool isPrivate);
    // Null: true. A copy of this manager loses one reference and is deleted
    // at its last, the pointer then cleared; true. Any other effect: false,
    // nothing changed.
    bool Release(CBasicParticle*& effect);
    // "ParticleManager" with the manager's own size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

private:
    ModelManager* models;
    std::vector<std::unique_ptr<CBasicParticle>> copies;
};

}  // namespace jrx
