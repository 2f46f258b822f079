#pragma once
// The strategic game and its members as the rest of the program reaches
// them. Guarded accessors answer null while no strategic game exists; the
// others assume one exists. The game installs its territory list and its
// fractions for its lifetime as the shared library's territory and
// fraction directories (VyxLib/state/TerritoryDirectory.h,
// VyxLib/state/FractionDirectory.h).
#include <cstdint>

class CAquaduct;
class CBase;
class CBaseMode;
class CBaseScene;
class CBaseSceneHelpers;
class CBaseSceneHighlight;
class CDiplomacy;
class CFractions;
class CGeoReCoGon;
class CGeoSelection;
class CGeosphere;
class CHostility;
class CItemComposer;
class CManufactureManager;
class CMeetingManager;
class CMissionList;
class CMsgList;
class CResearchManager;
class CResourceList;
class CStratBarracks;
class CStratGame;
class CStratRandom;
class CTerritoryBorderList;
class CTerritoryList;
class CTerritorySetup;
class CTimeAndDate;
class CVehicleList;
class Logger;
class Store;

// The one strategic game, or null (guarded).
CStratGame* GStratGame();
// The game's constructor and destructor install and clear it.
void SetStratGame(CStratGame* game);
bool IsStratGameCreated();
bool StratGameExists();

uint32_t GetStratTick();
// True when (phase + the current tick) modulo period is 0, in unsigned
// arithmetic (phase + tick wraps at 2^32); false for period 0.
bool StratEvery(uint32_t phase, uint32_t period);
CStratGame* PauseStratGame();
CStratGame* UnPauseStratGame();
bool IsStratGamePaused();

// Guarded.
CGeosphere* GGeosphere();
CHostility* GHostility();
Logger* GLogger();
CVehicleList* GVehicleList();
CTerritorySetup* GTerritorySetup();
CTerritoryBorderList* GTerritoryBorderList();
CTerritoryList* GTerritoryList();
// The route graph inside the territory list.
CGeoReCoGon* GReCoGon();
CTimeAndDate* GTimeAndDate();
CMissionList* GMissionList();
CAquaduct* GAquaduct();
CMsgList* GMsgList();
CDiplomacy* GDiplomacy();
CFractions* GFractions();
CResourceList* GResourceList();
CGeoSelection* GGeoSelection();
CStratRandom* GRandom();
Store* GStore();
CResearchManager* GResearchManager();
CManufactureManager* GManufactureManager();
// The design calls this GWeaponComposer.
CItemComposer* GItemComposer();
CStratBarracks* GStratBarracks();
CMeetingManager* GMeetingManager();

CBase* GBase();
// The base's scene, mode, anchors and highlight.
CBaseScene* GBaseScene();
CBaseMode* GBaseMode();
const CBaseSceneHelpers* GBaseHelpers();
CBaseSceneHighlight* GBaseHighlight();
