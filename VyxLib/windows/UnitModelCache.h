#pragma once
// CUnitModelCache: the built 3D models of the barracks units that the
// equipment windows show in their scene panels. Building a model (subject,
// body, parts, held items) is costly, so each game layer keeps at most ten;
// a full cache drops one at random (the cache generator, seeded 1 once per
// program, so the order of drops repeats). A model stays bound to the scene
// object it was last shown in. Beside the units the cache keeps one extra
// model, the graphic "vyx model do eq", loaded on its first showing.
// Main thread only.
#include <memory>
#include <vector>

#include "VyxLib/animation/ModelAttachment.h"

class CUnitModel;
class CVYXUnit;
class SceneObject;

class CUnitModelCache {
public:
    static constexpr int kCapacity = 10;

    CUnitModelCache();
    // Deletes the models without touching their scenes, which may be gone.
    ~CUnitModelCache();
    CUnitModelCache(const CUnitModelCache&) = delete;
    CUnitModelCache& operator=(const CUnitModelCache&) = delete;

    // The model of the barracks unit at `barracksIndex`, built (and bound to
    // `sceneObject`) when none is cached. Null without barracks, unit or
    // scene object.
    CUnitModel* GetModel(int barracksIndex, SceneObject* sceneObject);
    // Shows the unit's model alone in `sceneObject`, animated from now;
    // without a unit, or when its model cannot be had, hides every model.
    void ShowUnit(CVYXUnit* unit, SceneObject* sceneObject);
    // Shows `model` without its question mark and hides every other model.
    void ShowOnly(const CUnitModel* model);
    void HideModels();
    // Every model takes the items now in its unit's hands.
    void RefreshHeldItems();
    // Binds and loads the extra model on first use, then shows it; whether
    // it is there to be seen.
    // The design calls this ShowCraft.
    bool ShowExtraModel(SceneObject* sceneObject);
    // Deletes every model out of its scene and unloads the extra model.
    void Clear();

    const std::vector<std::unique_ptr<CUnitModel>>& GetModels() const { return models; }
    CUnitModel* GetCurrent() const { return current; }
    const ModelAttachment& GetExtraModel() const { return extraModel; }

private:
    // Deletes one model at random to make room for another.
    void EvictOne();

    std::vector<std::unique_ptr<CUnitModel>> models;
    CUnitModel* current = nullptr;
    ModelAttachment extraModel;
    bool extraLoaded = false;
};
