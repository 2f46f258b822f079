// The battle's save root "TactGame" and the rebuild after it was read.
#include <algorithm>
#include <cmath>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/game/PointerWord.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/items/ItemManager.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/squads/Barracks.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

using jrx::CMDSArchive;
using jrx::SMDSEntry;
using jrx::SMDSName;

// These must match kSlow, kFast and kNormal in TactGameClock.cpp, which declares its own copies.
constexpr int32_t kMinSpeed = 1, kMaxSpeed = 3, kNormalSpeed = 2;
// The loading screen's channel of the tactical part of a load.
constexpr int kTacticalProgress = 1;
constexpr const char* kProgressText = "ID_LOAD_LOADING_TACTICAL_GAME";

// ---- the manager fields ---------------------------------------------------------------------

template <typename T>
using RecordOf = int (*)(T& manager, int flags, CMDSArchive& archive, const tvk::CString& name, int objFlags);

// Passes the entry's flags through unchanged, unlike AreasRecord, which puts kAreaRecordFlags in
// their place.
template <typename T>
int OwnRecord(T& manager, int flags, CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    return manager.Serialize(flags, archive, name, objFlags);
}

// The areas' save entry is their area file's record (AreasManager.h): their
// fields and places go with it.
int AreasRecord(AreasManager& areas, int flags, CMDSArchive& archive, const tvk::CString& name, int)
{
    return areas.Serialize(flags, archive, name, kAreaRecordFlags);
}

// Ties a manager's owning pointer to the function that reads and writes it. The pointer is held by
// reference so that LoadManager can create a manager right in the battle's member. Entries carry
// this struct as a bare void pointer, so it must outlive the whole record call.
template <typename T>
struct SManagerField {
    std::unique_ptr<T>& member;
    RecordOf<T> record;
};

// Writes the word PTR and 1 or 0 on one line, followed by the manager's own record if there is
// one. Since LoadManager accepts nothing but 1, a battle must have all its listed managers when it
// is saved if the save is to load again.
template <typename T>
int SaveManager(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    SManagerField<T>& field = *static_cast<SManagerField<T>*>(value);
    archive.WriteWord("PTR");
    archive.WriteInt(field.member ? 1 : 0);
    archive.EndLine();
    return field.member ? field.record(*field.member, flags, archive, tvk::CString(name.text), objFlags) : 0;
}

// The battle has no code for a missing manager: any value but 1 is refused
// (-2) and the manager stays.
template <typename T>
int LoadManager(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    SManagerField<T>& field = *static_cast<SManagerField<T>*>(value);
    int present = 0;
    // Any nonzero result means the pointer word could not be used; it is handed up before the
    // manager is touched.
    if (const int result = ReadPointerWord(archive, present)) return result;
    if (present != 1) {
        tvk::LogPrintf("TactGame: the save holds no \"%s\"; refused\n", name.text);
        return -2;
    }
    // A manager that exists is read in place, so pointers to it held elsewhere stay valid. Only an
    // empty member gets a new one, which requires each listed manager type to have a default
    // constructor.
    if (!field.member) field.member = std::make_unique<T>();
    const int result = field.record(*field.member, flags, archive, tvk::CString(name.text), objFlags);
    // A result of 1 from the manager's record goes up as 2; all other results, 0 for success
    // included, pass unchanged.
    return result == 1 ? 2 : result;
}

// Takes T from the field, so the save and load functions cast the void pointer back to the very
// type it came from. Only the field's address is stored.
template <typename T>
SMDSEntry ManagerEntry(const char* name, SManagerField<T>& field)
{
    return {name, &field, &SaveManager<T>, &LoadManager<T>, false, false};
}

// ---- the show modes, integer items under "ERROR_SIMPLE_TYPE" --------------------------------

enum EShowModeItem : int32_t {};

// Serves as both the save and the load function of its entry; the load bit in the flags picks the
// direction. The modes pass through a list of the enum type because the archive functions choose
// an item's form by its type.
int ShowModesStep(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    std::vector<int32_t>& modes = *static_cast<std::vector<int32_t>*>(value);
    std::vector<EShowModeItem> items;
    if (!(flags & jrx::kMDSLoad)) {
        for (const int32_t mode : modes) items.push_back(static_cast<EShowModeItem>(mode));
        return jrx::MDSSaveValue(flags, archive, name, items, objFlags, true);
    }
    const int result = jrx::MDSLoadValue(flags, archive, name, items, objFlags, true);
    // The battle's list is replaced only after a full success, so a failed read leaves the old
    // modes in place.
    if (result == 0) modes.assign(items.begin(), items.end());
    return result;
}

// ---- the rebuild's steps --------------------------------------------------------------------

void SquadsAfterLoad(TactGame& game)
{
    // Sides come first because the squads' own step takes them as an argument. Without sides the
    // squads still get their name index but skip PostLoad.
    CTactGameSideMng* sides = game.GetTactGameSideMng();
    SquadMng* squads = game.GetSquadMng();
    if (sides) sides->RebuildNameIndex();
    if (!squads) return;
    squads->RebuildNameIndex();
    if (sides) squads->PostLoad(*sides);
}

void AttachUnits(TactGame& game)
{
    // The unit list was rebuilt by its own record's after-load step.
    if (UnitMng* units = game.GetUnitMng()) units->PostLoad(GBarracks());
}

void RelinkUnits(TactGame& game)
{
    if (NodesInfoMng* nodes = game.GetNodesInfoMng()) nodes->AssignUnitsToBuildings();
}

void AttacksAfterLoad(TactGame& game)
{
    if (CRegisteredAttackMng* attacks = game.GetRegisteredAttackMng()) attacks->PostLoad();
}

void ProjectilesAfterLoad(TactGame& game)
{
    if (CSlowProjectileMng* projectiles = game.GetSlowProjectileMng()) projectiles->PostLoad();
}

// The registered attacks' per-unit information (the threat slots) is their
// threat display, recomputed inside RefreshAll.
void UnitsAfterLoad(TactGame& game)
{
    // The units are refreshed before the show modes are worked out again.
    if (UnitMng* units = game.GetUnitMng()) units->RefreshAllAfterLoad();
    game.UpdateShowModes();
}

void ReplanUnits(TactGame& game)
{
    if (UnitMng* units = game.GetUnitMng()) units->ReplanUnits();
}

// The predictions are made again: from now on new items take the lowest
// free ids, as in the game that was saved.
void CopiesRemade(TactGame&)
{
    if (CItemManager* items = GetItemManager()) items->ForgetSavedCopyIds();
}

void AutoCameraAfterLoad(TactGame& game)
{
    if (CameraMng* cameras = game.GetCameraMng()) cameras->NotifyAutoCameraLoaded();
}

void AreasAfterLoad(TactGame& game)
{
    if (AreasManager* areas = game.GetAreasMng()) areas->RefreshAllMarkers();
}

void ApplySavedShowMode(TactGame& game)
{
    const std::vector<int32_t>& modes = game.availableShowModes;
    // A saved mode that is not among the available ones is ignored, and the scene keeps the mode
    // it has. The list is read as it stands after UnitsAfterLoad has called UpdateShowModes.
    if (std::find(modes.begin(), modes.end(), game.currentShowMode) == modes.end()) return;
    if (TactScene* scene = game.GetTactScene()) scene->SetShowMode(game.currentShowMode);
}

// OnLoaded runs these from top to bottom, and later steps build on earlier ones: units are
// attached before buildings are linked to them, and saved copy ids are forgotten only after
// ReplanUnits has made the predictions again. The last step works out the tick length at normal
// speed from baseTickRate, which is not in the save, so a changed constant takes effect in old
// saves too. At 30 ticks per second it is 34 ms.
constexpr TactGame::SLoadStep kLoadSteps[] = {
    {"SquadMng AfterLoad", &SquadsAfterLoad},
    {"progress 80", [](TactGame&) { TactGame::ReportLoadingProgress(80); }},
    {"UnitMng AttachUnits", &AttachUnits},
    {"progress 90", [](TactGame&) { TactGame::ReportLoadingProgress(90); }},
    {"NodesInfoMng RelinkUnits", &RelinkUnits},
    {"CRegisteredAttackMng AfterLoad", &AttacksAfterLoad},
    {"CSlowProjectileMng AfterLoad", &ProjectilesAfterLoad},
    {"UnitMng AfterLoad", &UnitsAfterLoad},
    {"UnitMng ReplanUnits", &ReplanUnits},
    {"the predictions' copies remade", &CopiesRemade},
    {"AutoCamera AfterLoad", &AutoCameraAfterLoad},
    {"AreasManager AfterLoad", &AreasAfterLoad},
    {"show mode", &ApplySavedShowMode},
    {"show modes changed", [](TactGame& game) { game.showModesChanged = true; }},
    {"step length",
     [](TactGame& game) { game.tickLength = static_cast<int32_t>(std::ceil(1000.0f / game.baseTickRate)); }},
};

}  // namespace

// Does nothing without a window manager, so a load can run with no loading screen.
void TactGame::ReportLoadingProgress(int percent)
{
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
        manager->OnLoadingProgress(kTacticalProgress, percent, kProgressText);
}

// One field list serves saving and loading, with the flags giving the direction. Renaming a quoted
// field changes what is written and looked for, so old saves would no longer match it.
int TactGame::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    using jrx::MDSRecordField;
    // These wrappers live on the stack until the record call returns; the entries below only point
    // at them.
    SManagerField<GroundMng> ground{groundMng, &OwnRecord<GroundMng>};
    SManagerField<FieldMng> fields{fieldMng, &OwnRecord<FieldMng>};
    SManagerField<NodesInfoMng> nodes{nodesInfoMng, &OwnRecord<NodesInfoMng>};
    SManagerField<DoorMng> doors{doorMng, &OwnRecord<DoorMng>};
    SManagerField<UnitMng> units{unitMng, &OwnRecord<UnitMng>};
    SManagerField<CTactGameSideMng> sides{sideMng, &OwnRecord<CTactGameSideMng>};
    SManagerField<SquadMng> squads{squadMng, &OwnRecord<SquadMng>};
    SManagerField<CameraMng> cameras{cameraMng, &OwnRecord<CameraMng>};
    SManagerField<ScriptManager> script{scriptMng, &OwnRecord<ScriptManager>};
    SManagerField<CRegisteredAttackMng> attacks{registeredAttackMng, &OwnRecord<CRegisteredAttackMng>};
    SManagerField<CSlowProjectileMng> projectiles{slowProjectileMng, &OwnRecord<CSlowProjectileMng>};
    SManagerField<CAutonomWeaponMng> weapons{autonomWeaponMng, &OwnRecord<CAutonomWeaponMng>};
    // The one manager that does not use OwnRecord, since its record needs its own flags.
    SManagerField<AreasManager> areas{areasMng, &AreasRecord};
    // Of the clock, only the tick counters, the shown fraction and the speed to resume are saved.
    // The current speed, the rate and the frame times are left out: Unpause derives the rate from
    // gameSpeedBeforePause, and ApplyRate places the last tick by tickRatio.
    return jrx::MDSRecordOf(
        this, flags, archive, "TactGame", fieldName, objFlags, MDSField("gameTick", gameTick),
        MDSField("gameSpeedBeforePause", gameSpeedBeforePause), MDSField("tickRatio", tickRatio),
        MDSField("scriptTick", scriptTick), MDSField("victoryRequest", victoryRequest),
        MDSField("defeatRequest", defeatRequest), MDSField("missionCount", missionCount),
        MDSField("currentShowMode", currentShowMode),
        SMDSEntry{"availableShowModes", &availableShowModes, &ShowModesStep, &ShowModesStep, true, true},
        MDSRecordField("logger", logger), MDSRecordField("playerSelection", playerSelection),
        MDSField("vyxAreaStringId", vyxAreaStringId), ManagerEntry("GroundMng", ground),
        ManagerEntry("FieldMng", fields), ManagerEntry("NodesInfoMng", nodes), ManagerEntry("DoorMng", doors),
        ManagerEntry("UnitMng", units), ManagerEntry("TactGameSideMng", sides), ManagerEntry("SquadMng", squads),
        ManagerEntry("CameraMng", cameras), ManagerEntry("ScriptMng", script),
        ManagerEntry("RegisteredAttackMng", attacks), ManagerEntry("SlowProjectileMng", projectiles),
        ManagerEntry("AutonomWeaponMng", weapons), ManagerEntry("AreasMng", areas),
        MDSField("missionAquaductDefenseCount", missionAquaductDefenseCount));
}

void TactGame::OnAfterLoad(int /*objFlags*/) { OnLoaded(); }

// The span points at a constant table that lives as long as the program. It is the same table
// OnLoaded walks, so a caller that runs the steps itself gets the same order, but must do
// OnLoaded's clock repairs on its own.
std::span<const TactGame::SLoadStep> TactGame::LoadSteps() { return kLoadSteps; }

// A save is outside input: clock values that would index past the speed
// table or make a time that is not a number are repaired before anything
// counts with them.
void TactGame::OnLoaded()
{
    // A 0 or a 7 becomes 2. Otherwise RateOfSpeed would return 0, and Unpause would mark the clock
    // as running with ticks of no length, so the battle would stand still.
    if (gameSpeedBeforePause < kMinSpeed || gameSpeedBeforePause > kMaxSpeed) gameSpeedBeforePause = kNormalSpeed;
    // Written as a negated range so that a value that is not a number, for which every comparison
    // is false, is caught too. Exactly 1 also becomes 0, since a full tick is never a fraction of
    // one.
    if (!(tickRatio >= 0.0f && tickRatio < 1.0f)) tickRatio = 0.0f;
    // Negative counts become 0; there is no upper limit.
    gameTick = std::max(gameTick, 0);
    scriptTick = std::max(scriptTick, 0);
    // Comes after the repairs, because the steps get the whole battle and may read these values.
    for (const SLoadStep& step : kLoadSteps) step.run(*this);
}
