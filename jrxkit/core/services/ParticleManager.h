#pragma once
// Stand-in for the engine particle manager until the particle system exists:
// what the OpenGL windows create, report and delete. It keeps the model
// manager it draws its particle models with and holds no particle systems.
// The particles subsystem replaces this file; the windows do not change.
// Main thread only.
#include <cstdint>

class CMemoryStats;

namespace jrx {

class ModelManager;

class ParticleManager {
public:
    // `models` is borrowed; the window deletes it before this manager.
    explicit ParticleManager(ModelManager* models);
    // Cleans up and deletes the particle systems.
    virtual ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    ModelManager* GetModelManager() const { return models; }
    // "ParticleManager" with the manager's own size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

private:
    ModelManager* models;
};

}  // namespace jrx
