/*
 * Holds the pointer to the one strategic game and hands out its members, so that callers need not
 * pass the game around. Member accessors mostly go through Guarded and answer null while no game
 * is installed; the base's parts are reached through GBase in the same way. The tick and pause
 * functions use the pointer unchecked and need an installed game.
 */
#include "StratGameLib/game/StratAccessors.h"

#include "StratGameLib/game/StratGame.h"

namespace {

// Not owned: the game's constructor sets it and its destructor clears it, the latter only if it
// still points at that game.
CStratGame* gGame = nullptr;

// The member `get` of the game, or null without one.
template <typename Member>
Member* Guarded(Member& (CStratGame::*get)())
{
    // The address points into the game object, so it is good only until that game is destroyed.
    return gGame ? &(gGame->*get)() : nullptr;
}

}  // namespace

CStratGame* GStratGame() { return gGame; }
void SetStratGame(CStratGame* game) { gGame = game; }
bool IsStratGameCreated() { return gGame != nullptr; }
bool StratGameExists() { return gGame != nullptr; }

uint32_t GetStratTick() { return gGame->GetTick(); }
// With phase 2 and period 6 this is true at ticks 4, 10 and 16.
bool StratEvery(uint32_t phase, uint32_t period) { return gGame->Every(phase, period); }

CStratGame* PauseStratGame()
{
    gGame->Pause();
    return gGame;
}

CStratGame* UnPauseStratGame()
{
    gGame->UnPause();
    return gGame;
}

bool IsStratGamePaused() { return gGame->IsPaused(); }

CGeosphere* GGeosphere() { return Guarded(&CStratGame::GetGeosphere); }
CHostility* GHostility() { return Guarded(&CStratGame::GetHostility); }
Logger* GLogger() { return Guarded(&CStratGame::GetLogger); }
CVehicleList* GVehicleList() { return Guarded(&CStratGame::GetVehicleList); }
CTerritorySetup* GTerritorySetup() { return Guarded(&CStratGame::GetTerritorySetup); }
CTerritoryBorderList* GTerritoryBorderList() { return Guarded(&CStratGame::GetTerritoryBorderList); }
CTerritoryList* GTerritoryList() { return Guarded(&CStratGame::GetTerritoryList); }
CGeoReCoGon* GReCoGon()
{
    CTerritoryList* list = GTerritoryList();
    return list ? &list->reCoGon : nullptr;
}
CTimeAndDate* GTimeAndDate() { return Guarded(&CStratGame::GetTime); }
CMissionList* GMissionList() { return Guarded(&CStratGame::GetMissionList); }
CAquaduct* GAquaduct() { return Guarded(&CStratGame::GetAquaduct); }
CMsgList* GMsgList() { return Guarded(&CStratGame::GetMsgList); }
CDiplomacy* GDiplomacy() { return Guarded(&CStratGame::GetDiplomacy); }

CFractions* GFractions()
{
    // GetFractions returns a pointer, which Guarded cannot take. It is still null early in the
    // game's constructor, after the game is installed and before the fractions are made, so null
    // here does not prove that no game exists.
    CStratGame* game = GStratGame();
    return game ? game->GetFractions() : nullptr;
}
CResourceList* GResourceList() { return Guarded(&CStratGame::GetResourceList); }
CGeoSelection* GGeoSelection() { return Guarded(&CStratGame::GetGeoSelection); }
CStratRandom* GRandom() { return Guarded(&CStratGame::GetRandom); }
Store* GStore() { return Guarded(&CStratGame::GetStore); }
CResearchManager* GResearchManager() { return Guarded(&CStratGame::GetResearchManager); }
CManufactureManager* GManufactureManager() { return Guarded(&CStratGame::GetManufactureManager); }
CItemComposer* GItemComposer() { return Guarded(&CStratGame::GetItemComposer); }
CStratBarracks* GStratBarracks() { return Guarded(&CStratGame::GetStratBarracks); }
CMeetingManager* GMeetingManager() { return Guarded(&CStratGame::GetMeetingManager); }

CBase* GBase() { return Guarded(&CStratGame::GetBase); }
CBaseScene* GBaseScene()
{
    CBase* base = GBase();
    return base ? &base->GetScene() : nullptr;
}
CBaseMode* GBaseMode()
{
    CBase* base = GBase();
    return base ? &base->GetMode() : nullptr;
}
const CBaseSceneHelpers* GBaseHelpers()
{
    // Null passes down the chain: without a game GBase is null, then GBaseScene, then this.
    CBaseScene* scene = GBaseScene();
    return scene ? &scene->GetHelpers() : nullptr;
}
CBaseSceneHighlight* GBaseHighlight()
{
    CBaseScene* scene = GBaseScene();
    return scene ? &scene->GetHighlight() : nullptr;
}
