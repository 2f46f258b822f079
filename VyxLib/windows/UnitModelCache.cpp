/*
 * Finds or builds one model per unit in `models`, with `current` pointing at one of them without
 * owning it. ShowUnit gets its model through GetModel, brings it up to date and hides the others.
 * A pointer from GetModel lasts only until an eviction or Clear deletes that model. The extra
 * model lives outside the list and does not count towards the capacity.
 */
#include "VyxLib/windows/UnitModelCache.h"

#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "platform/Clock.h"
#include "tvk/object/RandomLcg.h"

namespace {

constexpr char kExtraGraphic[] = "vyx model do eq";

// One generator for every cache of the program, seeded 1 on first use and
// never again, so that the models a run drops are the same each run.
tvk::CRandomLcg& CacheRandom()
{
    static tvk::CRandomLcg random;
    return random;
}

}  // namespace

CUnitModelCache::CUnitModelCache() = default;

CUnitModelCache::~CUnitModelCache() = default;

CUnitModel* CUnitModelCache::GetModel(int barracksIndex, SceneObject* sceneObject)
{
    const CBarracks* barracks = GBarracks();
    CVYXUnit* unit = barracks ? barracks->Get(barracksIndex) : nullptr;
    if (!unit || !sceneObject) return nullptr;
    // A hit is returned as it stands, still bound to its earlier scene object; only a new model is
    // bound here.
    for (const auto& model : models)
        if (model->GetUnit() == unit) return model.get();
    if (static_cast<int>(models.size()) == kCapacity) EvictOne();
    auto model = std::make_unique<CUnitModel>(unit);
    model->CreateSubject();
    model->CreatePreviewPlanner();
    model->SetSceneObject(sceneObject);
    models.push_back(std::move(model));
    return models.back().get();
}

void CUnitModelCache::EvictOne()
{
    // The draw covers kCapacity slots, so the iterator is valid only for a full cache, the one
    // case in which GetModel calls this. A draw of 37 drops models[7].
    const auto victim = models.begin() + static_cast<std::ptrdiff_t>(CacheRandom().Next() % kCapacity);
    // Cleared before the erase, or it would point at a deleted model.
    if (victim->get() == current) current = nullptr;
    (*victim)->ReleaseScene();
    models.erase(victim);
}

void CUnitModelCache::ShowUnit(CVYXUnit* unit, SceneObject* sceneObject)
{
    if (!sceneObject) return;
    // The unit's id serves as its barracks index. If no model comes back, current turns null and
    // every model is hidden; without a unit, current keeps its last model, though hidden.
    if (unit) current = GetModel(unit->GetId(), sceneObject);
    if (!unit || !current) {
        HideModels();
        return;
    }
    current->SetSceneObject(sceneObject);
    current->UpdateAnimation(static_cast<int32_t>(plat::GetTickCount()), true, true, true);
    current->UpdateModel();
    ShowOnly(current);
}

void CUnitModelCache::ShowOnly(const CUnitModel* model)
{
    for (const auto& cached : models)
        if (cached.get() == model)
            cached->ShowQuestionMark(false);
        else
            cached->Hide();
}

void CUnitModelCache::HideModels()
{
    for (const auto& model : models) model->Hide();
}

void CUnitModelCache::RefreshHeldItems()
{
    for (const auto& model : models) model->UpdateModel();
}

bool CUnitModelCache::ShowExtraModel(SceneObject* sceneObject)
{
    // Binding and loading happen once until Clear resets the flag; calls in between do not use
    // sceneObject.
    if (!extraLoaded) {
        extraModel.SetSceneObject(sceneObject);
        const CPGraphicList* graphics = GetPGraphicList();
        if (graphics) extraModel.AttachModel(nullptr, nullptr, graphics->GetFile(kExtraGraphic).c_str(), false);
        extraLoaded = true;
    }
    extraModel.ShowTree();
    return extraModel.GetNode() != nullptr;
}

void CUnitModelCache::Clear()
{
    // Read from the last model before the list is emptied; the root is updated only after all
    // models have left the scene.
    SceneObject* lastScene = models.empty() ? nullptr : models.back()->GetSceneObject();
    for (const auto& model : models) model->ReleaseScene();
    if (extraLoaded) extraModel.DetachAndUnbind();
    extraLoaded = false;
    models.clear();
    current = nullptr;
    if (lastScene) lastScene->UpdateRoot();
}
