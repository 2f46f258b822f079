#pragma once
// AfterShotFxPool: keeps the after-shot effect model loaded for the whole
// battle and owns the scene nodes of the after-shot effects placed in it,
// which leave the scene with the pool. The battle makes one with its other
// managers (TactGame::GetAfterShotFx). Main thread only.
#include <cstddef>
#include <vector>

namespace jrx {
class CBasicModel;
class SceneNode;
}  // namespace jrx

class AfterShotFxPool {
public:
    static constexpr const char* kModelFile = "Game/Models/effects/^work/fx_aftershoot_v01.txt";
    static constexpr size_t kReservedModels = 10;

    // Enabled, then Load.
    AfterShotFxPool();
    // ClearInstances, UnloadModels.
    ~AfterShotFxPool();
    AfterShotFxPool(const AfterShotFxPool&) = delete;
    AfterShotFxPool& operator=(const AfterShotFxPool&) = delete;

    // Loads the model once (shared); a file that cannot be loaded leaves the
    // pool loaded with no model.
    void Load();
    void UnloadModels();
    // Deletes every instance's node from the battle scene (when there is
    // one) and forgets them.
    void ClearInstances();
    // The pool owns `node` from now (a placed after-shot effect).
    void AddInstance(jrx::SceneNode* node) { instances.push_back(node); }

    const std::vector<jrx::CBasicModel*>& GetModels() const { return models; }
    const std::vector<jrx::SceneNode*>& GetInstances() const { return instances; }
    bool IsLoaded() const { return loaded; }
    bool IsEnabled() const { return enabled; }

private:
    std::vector<jrx::CBasicModel*> models;
    std::vector<jrx::SceneNode*> instances;
    bool loaded = false;
    bool enabled = true;
};
