/*
 * Publishes the context built last through one file-level pointer, which the free functions and
 * the tactical game's lookup read; they give null while no context or game exists.
 */
#include "app/services/GameContext.h"

#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

CGameContext* gContext = nullptr;

}  // namespace

CStandInGameScene::CStandInGameScene() : scene(std::make_unique<jrx::UScene>())
{
    scene->SetCurrentCamera(scene->AddCamera(new jrx::SceneCamera, nullptr));
}

CStandInGameScene::~CStandInGameScene() = default;

CStratGame* GStratGame() { return gContext ? gContext->stratGame.get() : nullptr; }

jrx::UScene* GGeosphereScene() { return GStratGame() ? &GStratGame()->globe.GetScene() : nullptr; }

TactGame* TactGame::GetTactGame() { return gContext ? gContext->tactGame.get() : nullptr; }

const STactUnit* TactGame::GetUnit(int32_t index) const
{
    return index >= 0 && size_t(index) < units.size() ? &units[size_t(index)] : nullptr;
}

CGameContext::CGameContext(bool withStratGame, bool withTactGame)
{
    if (withStratGame) stratGame = std::make_unique<CStratGame>();
    if (withTactGame) tactGame = std::make_unique<TactGame>();
    gContext = this;
}

CGameContext::~CGameContext()
{
    // An older context destroyed after a newer one was built leaves the newer one current. The
    // pointer is cleared before the members go, so the lookups already give null while the games
    // are destroyed.
    if (gContext == this) gContext = nullptr;
}

CGameContext* GetGameContext() { return gContext; }

bool HasGameContext() { return gContext != nullptr; }
