#pragma once
// The options of the two game layers, below the configuration node "game":
// the strategic event switches ("strat") and the tactical ones with the
// tactical conveniences ("tact"). The strategic and tactical games read the
// variables when an event of a kind happens.
#include <cstdint>

#include "VyxLib/options/GameOptionSet.h"
#include "tvk/strings/String.h"

// Strategic event kinds, in binding order.
enum EStratEvent {
    seUrgentDefence,
    seAttackPossible,
    seHumanBaseLost,
    seEnemyActivity,
    seFriendActivity,
    seResearch,
    seManufacturing,
    seBuilding,
    seTraining,
    seHealing,
    seResearchCompleted,
    seManufacturingCompleted,
    seBuildingCompleted,
    seTrainingCompleted,
    seHealingCompleted,
    seUnitLevel,
    seMaterialChange,
    seVehicleReturn,
    kStratEventCount
};

// Tactical event kinds, in binding order.
enum ETactEvent {
    teHostilesSpotted,
    teDangerDetected,
    teUnitAttacked,
    teUnitKilled,
    teEnemyKilled,
    teFinished,
    teFailure,
    teChanged,
    teConfirmation,  // has no Center and no Pause switch
    kTactEventCount
};

struct SStratEventSwitches {
    bool log = false;
    bool pause = false;
    bool speech = false;
};

struct STactEventSwitches {
    bool log = false;
    bool pause = false;
    bool center = false;
    bool speech = false;
};

// Node "strat" below "game", mode ommGamePers: "editor/startInGameMode",
// per kind "event/<kind>Pause", "...Log", "...Speech", and "event/autoWard".
class CStratOptions : public CGameOptionSet {
public:
    CStratOptions(COptions* owner, ConfigFile* node, bool skipBind);
    void Bind(ConfigFile* node) override;

    bool startInGameMode = false;
    SStratEventSwitches events[kStratEventCount];
    bool autoWard = false;
};

// Node "tact" below "game": "path/scripts" (ommSystem, never loaded or
// saved), "editor/..." (ommEdPers), "view/showAreas", the event switches
// "event/<kind>Center", "...Pause", "...Log", "...Speech" and the options
// without prefix (ommGamePers).
class CTactOptions : public CGameOptionSet {
public:
    CTactOptions(COptions* owner, ConfigFile* node, bool skipBind);
    void Bind(ConfigFile* node) override;

    tvk::CString scripts;
    bool startInGameMode = false;
    bool loadDefaultMission = false;
    tvk::CString defaultMission;
    bool showAreas = false;
    STactEventSwitches events[kTactEventCount];
    int32_t combatLogLevel = 0;
    bool firearmsAutoRepeat = false;
    bool firearmsAutoReload = false;
    bool launchersAutoRepeat = false;
    bool launchersAutoReload = false;
    bool throwWeaponsAutoRepeat = false;
    bool throwWeaponsAutoReload = false;
    bool autoResetCamera = false;
    bool unitInterfaceForceDisplay = false;
};
