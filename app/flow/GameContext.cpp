#include "app/flow/GameContext.h"

#include <cstdlib>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/random/GameSeed.h"
#include "VyxLib/state/SharedRecord.h"
#include "app/flow/GameRandom.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/core/app/BasicApp.h"

namespace {

// The current context, which the process owns.
std::unique_ptr<CGameContext> gContext;

// The window system's error handler and the fatal reports end the process
// with exit() from inside a frame: the context then goes here, before the
// globals of the libraries it points into (the animation parameters, the
// tables) are destroyed in an order no one chose.
void DeleteGameContextAtExit() { DeleteGameContext(); }

// One report on each loading-screen channel (0 strategic, 1 tactical).
void ReportBothProgress(int strategicValue, int tacticalValue, const char* textId)
{
    CGameWndManager* manager = CGameWndManager::Get();
    if (!manager) return;
    manager->OnLoadingProgress(0, strategicValue, textId);
    manager->OnLoadingProgress(1, tacticalValue, textId);
}

// The current profile's difficulties into the constants.
void ApplyDifficulties()
{
    int strategic = CGameContext::kDefaultDifficulty, tactical = CGameContext::kDefaultDifficulty;
    if (CGameWndManager* manager = CGameWndManager::Get()) {
        const CProfileManager& profiles = manager->GetProfileManager();
        if (profiles.GetCurrentIndex() != -1) {
            const SProfileInfo& profile = profiles.GetProfile(profiles.GetCurrentIndex());
            strategic = profile.stratDifficulty;
            tactical = profile.tactDifficulty;
        }
    }
    CConstantList& constants = GSharedData()->constants;
    constants.SetStrategicDifficulty(strategic);
    constants.SetTacticalDifficulty(tactical);
}

}  // namespace

void CVYXGame::AfterLoad()
{
    if (barracks) barracks->CheckLoadedItems();
    if (vyx) vyx->inventory.CheckLoadedItems();
    itemManager.ResolveHoldingUnits();
    if (barracks) barracks->RelinkUnits();
}

void CVYXGame::AfterFailedLoad()
{
    if (barracks) {
        barracks->CUnitSquadMng::AfterLoad();
        barracks->AfterLoad();
    }
    itemManager.AfterLoad();
    if (entityManager) entityManager->AfterLoad();
    tutorialManager.AfterLoad();
    AfterLoad();
}

int CVYXGame::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "CVYXGame", fieldName, groupMask,
                             jrx::MDSField("&barracks", barracks), jrx::MDSField("itemManager", itemManager),
                             jrx::MDSField("&entityManager", entityManager), jrx::MDSField("&vyx", vyx),
                             jrx::MDSField("tutorialManager", tutorialManager));
}

CGameContext::CGameContext()
{
    ReportBothProgress(0, 0, "ID_LOAD_CREATING_GAME");
    CBasicAnimSystem::Create(true);
    ReportBothProgress(10, 4, "ID_LOAD_CREATING_SHARED_DATA");
    // A new game has loaded the database already; every other context finds
    // none, since destroying a context deletes it.
    if (!GSharedData()) CreateSharedData(CGameWndManager::Get())->LoadAll();
    ReportBothProgress(27, 5, "ID_LOAD_CREATING_STRATEGIC_GAME");
    vyxGame.barracks = std::make_unique<CBarracks>();
    vyxGame.entityManager = std::make_unique<CEntityManager>();
    stratGame = std::make_unique<CStratGame>();
    vyxGame.vyx = std::make_unique<CVyx>();
    tactGame = std::make_unique<TactGame>();
    ApplyDifficulties();
    // Every game draws from its own seed (a loaded one then takes its saved
    // states): the option "seed" fixes it for tests.
    const BasicApp* app = BasicApp::GetApp();
    SeedGameGenerators(*this, DrawGameSeed(app ? app->GetConfig() : nullptr));
}

CGameContext::~CGameContext()
{
    tactGame.reset();
    stratGame.reset();
    vyxGame.barracks.reset();
    vyxGame.entityManager.reset();
    vyxGame.vyx.reset();
    // The items go last, but the animations their subjects still queue
    // (a weapon's last shots) come from the front end's pools.
    for (int i = 0; i < vyxGame.itemManager.Size(); ++i)
        if (CItem* item = vyxGame.itemManager.GetItem(i)) item->DestroyAnimationSubject();
    DestroySharedData();
    CBasicAnimSystem::Destroy();
}

CGameContext& CreateGameContext()
{
    DeleteGameContext();
    // Registered once the globals exist, so it runs before their destructors.
    static const bool endsAtExit = std::atexit(DeleteGameContextAtExit) == 0;
    (void)endsAtExit;
    // Made whole before it becomes current: the frames that the building's
    // reports render never reach a context whose parts are still missing.
    auto context = std::make_unique<CGameContext>();
    gContext = std::move(context);
    return *gContext;
}

void DeleteGameContext() { gContext.reset(); }

CGameContext* GetGameContext() { return gContext.get(); }

bool HasGameContext() { return gContext != nullptr; }
