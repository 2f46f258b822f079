/*
 * Holds the loaded effect model and the scene nodes listed as its instances, and on destruction
 * deletes the nodes before releasing the models.
 */
#include "TactGameLib/scene/AfterShotFxPool.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/MarkerModels.h"

AfterShotFxPool::AfterShotFxPool() { Load(); }

AfterShotFxPool::~AfterShotFxPool()
{
    ClearInstances();
    UnloadModels();
}

void AfterShotFxPool::Load()
{
    if (loaded) return;
    UnloadModels();
    models.reserve(kReservedModels);
    if (jrx::CBasicModel* model = markers::LoadModelFile(kModelFile, true)) models.push_back(model);
    // Set even when the file gave no model, so later calls do not try again until UnloadModels.
    loaded = true;
}

void AfterShotFxPool::UnloadModels()
{
    for (jrx::CBasicModel*& model : models) markers::ReleaseModel(model);
    models.clear();
    loaded = false;
}

void AfterShotFxPool::ClearInstances()
{
    if (TactScene* scene = markers::BattleScene())
        for (jrx::SceneNode* node : instances) scene->DeleteNode(node);
    instances.clear();
}
