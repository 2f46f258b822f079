#pragma once
// CStratGame: the root of the strategic layer. One object owns every member
// of the strategic model, built in a fixed order and destroyed in the
// reverse order; the game context creates exactly one per new or loaded
// game. The geosphere window's timer drives the clock (AdvanceClock), which
// runs one strategic tick per 100 game seconds; the window's frame calls
// Update. A battle suspends the game (CMDSObject::Suspend) and its end
// resumes it. Main thread only.
//
// Saved members go into the record "CStratGame" in the order "tick",
// "scriptValues", "scriptManager", "geosphere", "logger", "territoryList",
// "territorySetup", "territoryBorderList", "time", "vehicleList",
// "missionList", "aquaduct", "diplomacy", "base", "fractions",
// "resourceList", "store", "researchManager", "manufactureManager",
// "stratBarracks", "meetingManager", "msgList", "hostility", and after
// "tick" the clock's accumulator "tickAccumulator" (a save without it starts
// the tick afresh); the pause state and the speed are not saved, so a loaded
// game runs on paused, at the low speed. The random generator's state goes
// with the game's other generators into the save entry "random"
// (app/save/RandomEntry.h); the game context seeds it from the game's seed.
#include <cstdint>
#include <memory>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/Diplomacy.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/Aquaduct.h"
#include "StratGameLib/missions/Hostility.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "StratGameLib/globe/Geosphere.h"
#include "VyxLib/windows/UnitModelCache.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "StratGameLib/store/ItemComposer.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/log/Logger.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/state/MDSObject.h"
#include "VyxLib/time/TimeAndDate.h"

// Any int is a value (scripts pass plain numbers); only 0 to 2 are scaled.
enum ESpeed : int { sLow = 0, sMedium = 1, sHigh = 2 };

// The cameras whose field-of-view limits the developers' console overrides:
// the equipment window's unit and craft views, the storage window's compose
// view.
enum ECameraFovOverride : int { cfoEquipment = 0, cfoVyx = 1, cfoCompose = 2, cfoCount = 3 };

// A field-of-view override in degrees: set by the console with `pending`;
// the window owning the camera takes the limits at its next update and
// clears `pending`. Not saved.
struct SCameraFovOverride {
    bool pending = false;
    float minimum = 0.0f;
    float maximum = 0.0f;
};

class CStratGame : public CMDSObject {
public:
    // Game seconds of one strategic tick, and ticks of one Orin day.
    static constexpr int kTickSeconds = 100;
    static constexpr unsigned kTicksPerDay = 864;
    // No tick: none is valid while a new game is set up.
    static constexpr uint32_t kNoTick = 0xffffffffu;
    // The most game seconds one clock call adds.
    static constexpr int kMaxClockStep = 400;
    // The text of every progress report while the game resumes.
    static constexpr const char* kUnsuspendProgressText = "ID_LOAD_UNSUSPEND_STRATEGIC_GAME";
    static constexpr const char* kEventTypesFile = "Game/Configs/Strategic/LogEventTypes.txt";

    // Builds every member, becomes the one game (GStratGame), loads the event
    // types and the geography, opens the script manager and starts the
    // strategic scripts. The game starts paused at the low speed, tick 0.
    CStratGame();
    // Cancels the weapon being composed, stops the scripts, closes the script
    // manager, stops being the one game, then the members go in reverse order.
    ~CStratGame() override;
    CStratGame(const CStratGame&) = delete;
    CStratGame& operator=(const CStratGame&) = delete;

    void Pause() { paused = true; }
    void UnPause() { paused = false; }
    bool IsPaused() const { return paused; }
    // Unpauses and stores `value`, unless a dialog slot of the message list
    // is active: then nothing changes.
    void SetSpeed(ESpeed value);
    ESpeed GetSpeed() const { return speed; }
    uint32_t GetTick() const { return tick; }
    // Game seconds on the clock not yet turned into a tick.
    int32_t GetTickAccumulator() const { return tickAccumulator; }
    // StratEvery on this game.
    bool Every(uint32_t phase, uint32_t period) const;
    void SetScriptValues(const std::string& text) { scriptValues = text; }
    const std::string& GetScriptValues() const { return scriptValues; }

    // Starts a new campaign: the members' new-game steps and the scripts'
    // "BaseInit" and "NewGame", then the first station at "Dunmoor" (slot 1
    // built) and tick 0. Without that territory or a buildable slot 1 the
    // tick stays all bits set, so the first Tick makes it 0.
    void NewGame();
    // Turns `milliseconds` of the window's timer into game seconds at the
    // current speed (at most kMaxClockStep a call) and runs one Tick, then
    // the message list's queue, for each further kTickSeconds accumulated
    // (strictly more). Nothing is added while paused; a tick that pauses
    // drops the rest of the call's ticks. Game time moves on smoothly and
    // never back; a call made while a tick of an earlier one runs (from the
    // frames of a box the tick shows) does nothing.
    void AdvanceClock(int milliseconds);
    // One strategic tick: every member's tick, the end-of-game check, the
    // script function "Tick" and the periodic steps. Returns at once while
    // the end-of-game box is open.
    void Tick();
    // The per-frame update of the geosphere window.
    // The design calls this FrameUpdate.
    void Update();

    // The record "CStratGame", the save entry "strat_game" (flags 14 to save,
    // 13 to load, objFlags 2, empty field name). Loading goes into a game
    // just built; a failing field stops it with the field's code and runs no
    // hook, and the caller drops the game.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags) override;

    // Hook points of the record "CStratGame": before the fields are written
    // the scripts store their state ("SaveStratGameState"). After a load,
    // first the checks of the loaded records, so that no value of a save
    // reaches a rule or a script unchecked: the base (places, links,
    // templates, people, timers), the sides, the vehicles, the missions,
    // research, manufacture and the store; then the scripts restart,
    // scriptValues runs (under an instruction budget) and the message
    // list's queue is cleared.
    void OnBeforeSave(int objFlags);
    void OnBeforeLoad(int objFlags);
    void OnAfterLoad(int objFlags);

    CStratRandom& GetRandom() { return random; }
    CGeoSelection& GetGeoSelection() { return geoSelection; }
    ScriptManager& GetScriptManager() { return scriptManager; }
    CGeosphere& GetGeosphere() { return geosphere; }
    Logger& GetLogger() { return logger; }
    CTerritorySetup& GetTerritorySetup() { return territorySetup; }
    CTerritoryList& GetTerritoryList() { return territoryList; }
    CTerritoryBorderList& GetTerritoryBorderList() { return territoryBorderList; }
    CTimeAndDate& GetTime() { return time; }
    CVehicleList& GetVehicleList() { return vehicleList; }
    CMissionList& GetMissionList() { return missionList; }
    CAquaduct& GetAquaduct() { return aquaduct; }
    CMsgList& GetMsgList() { return msgList; }
    CDiplomacy& GetDiplomacy() { return diplomacy; }
    CBase& GetBase() { return base; }
    CFractions* GetFractions() { return fractions.get(); }
    CResourceList& GetResourceList() { return resourceList; }
    Store& GetStore() { return store; }
    CResearchManager& GetResearchManager() { return researchManager; }
    CManufactureManager& GetManufactureManager() { return manufactureManager; }
    CItemComposer& GetItemComposer() { return itemComposer; }
    CStratBarracks& GetStratBarracks() { return stratBarracks; }
    CMeetingManager& GetMeetingManager() { return meetingManager; }
    CStratTutorialState* GetTutorialState() { return tutorialState.get(); }
    CHostility& GetHostility() { return hostility; }
    CUnitModelCache& GetUnitModelCache() { return unitModelCache; }
    SCameraFovOverride& GetFovOverride(ECameraFovOverride camera) { return fovOverrides[camera]; }

protected:
    // Suspends the members around a battle and resumes them after it.
    void OnSuspend() override;
    void OnUnSuspend() override;

private:
    void LoadGeography();
    // The ends of the game, tested in order; the first that holds shows its
    // box and posts its outro.
    void CheckEndOfGame();
    void EndGame(unsigned flags, EStratBox box, int command);
    void ApplyStoryBattleResult();
    void ReactToStationConstruction();
    void ReportUnsuspendProgress(int percent);

    // Members in construction order.
    uint32_t tick = 0;
    int32_t tickAccumulator = 0;  // game seconds not yet turned into a tick
    bool paused = true;
    ESpeed speed = sLow;
    std::string scriptValues;  // Lua source the scripts keep through saves
    CStratRandom random;
    CGeoSelection geoSelection;
    ScriptManager scriptManager;
    CGeosphere geosphere;
    Logger logger;
    CTerritorySetup territorySetup;
    CTerritoryList territoryList;
    CTerritoryBorderList territoryBorderList;
    CTimeAndDate time;
    CVehicleList vehicleList;
    CMissionList missionList;
    CAquaduct aquaduct;
    CMsgList msgList;
    CDiplomacy diplomacy;
    CBase base;
    std::unique_ptr<CFractions> fractions;
    CResourceList resourceList;
    Store store;
    CResearchManager researchManager;
    CManufactureManager manufactureManager;
    CItemComposer itemComposer;
    CStratBarracks stratBarracks;
    CMeetingManager meetingManager;
    std::unique_ptr<CStratTutorialState> tutorialState;
    CHostility hostility;
    CUnitModelCache unitModelCache;

    // Set while the end-of-game box is open, so no tick runs meanwhile.
    bool endOfGameShowing = false;
    // A box a tick shows runs the program's frames, and the globe's timer
    // would step the clock again inside that tick: set while AdvanceClock
    // runs, so those frames leave the clock alone.
    bool clockAdvancing = false;
    SCameraFovOverride fovOverrides[cfoCount];
};
