/*
 * Builds a scene that has a current camera from the start.
 */
#include "app/services/StandInGameScene.h"

#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"

CStandInGameScene::CStandInGameScene() : scene(std::make_unique<jrx::UScene>())
{
    scene->SetCurrentCamera(scene->AddCamera(new jrx::SceneCamera, nullptr));
}

// Defined here because unique_ptr needs the full scene type to delete it.
CStandInGameScene::~CStandInGameScene() = default;
