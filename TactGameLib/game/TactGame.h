#pragma once
// TactGame: the one object that runs a battle. The game context creates it
// suspended with the strategic game;
// it owns every battle manager while a battle is set up (CreateManagers to
// Suspend), the battle clock, the event log, the player's selection and the
// debug state. All other battle code reaches the managers through the static
// accessors below, which read the one instance; all but Exists and
// GetTactGame require that it exists, and they answer null managers while no
// battle is set up.
//
// The clock: a frame (FrameUpdate, given the application time in ms) runs
// the whole ticks the elapsed time pays for, within a budget of four tick
// lengths times the speed factor and never less than one; time beyond the
// budget is dropped. Each tick runs the ten unit phases, once a game second
// the suit check, the squad AI, every `scriptPeriod` ticks the script's
// "main", and the managers. Speeds: 0 paused, 1 a quarter, 2 normal, 3
// double of DEFAULT_GAME_SPEED ticks per second; 4 asks SetSpeed to resume.
//
// The plain members below are the battle's state as the Parts name it; the
// tactical layer reads and sets them directly (the input controller sets
// cursorMode, the window clears showModesChanged ...). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "TactGameLib/combat/AutonomWeaponMng.h"
#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/debug/TactDebugInfo.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/input/TactControlState.h"
#include "TactGameLib/scene/AfterShotFxPool.h"
#include "TactGameLib/scene/PlanMarkerPool.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/UnitShadows.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "VyxLib/log/Logger.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/sound/SoundSet.h"
#include "VyxLib/state/MDSObject.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/object/RandomLcg.h"

class AreasManager;
class CArea;
class CTactGameControl;
class CameraMng;
class Generator;
class CItem;
class InventorySlot;
class CTactGameSide;
class CMission;
struct SubItemTemplate;
struct SubNormalslot;
struct SubWAM;
class CPrecisionTimer;
class CUnitModelCache;
class DoorMng;
class LogicNodeTree;
class NodeInfo;
class NodesInfoMng;
class PathFinder;
class ScriptManager;
class TactPhysicsController;
class TactScene;
namespace jrx {
class SceneNode;
struct SMat4_4;
class UScene;
}  // namespace jrx

class TactGame : public CMDSObject {
public:
    static constexpr const char* kEventTypesFile = "Game/Configs/Tactical/LogEventTypes.txt";
    static constexpr const char* kConstantsFile = "Game/Configs/Constant.txt";
    // Ticks per second when DEFAULT_GAME_SPEED is below 1 or not finite
    // (reported once).
    static constexpr float kFallbackTickRate = 10.0f;
    static constexpr int32_t kScriptPeriod = 10;

    // Suspended, without managers or scene; becomes the one instance and
    // takes the battle's generator from the GUI manager (seed 0 without one;
    // the game context seeds it from the game's seed); the plan steps'
    // parameter ids start anew.
    TactGame();
    // Destroys the managers, the scene, the controller; no instance after.
    ~TactGame() override;
    TactGame(const TactGame&) = delete;
    TactGame& operator=(const TactGame&) = delete;

    // The accessor table.
    static bool Exists() { return instance != nullptr; }
    static TactGame* GetTactGame() { return instance; }
    static TactScene* GetTactScene() { return instance->tactScene.get(); }
    // Null without a scene.
    static jrx::UScene* GetEngineScene();
    // The scene when it holds an engine scene; otherwise a fatal report.
    static TactScene* GetActiveScene();
    static CameraMng* GetCameraMng() { return instance->cameraMng.get(); }
    static FieldMng* GetFieldMng() { return instance->fieldMng.get(); }
    static AreasManager* GetAreasMng() { return instance->areasMng.get(); }
    static UnitMng* GetUnitMng() { return instance->unitMng.get(); }
    static ShapeMng* GetShapeMng() { return instance->shapeMng.get(); }
    static PathFinder* GetPathFinder() { return instance->pathFinder.get(); }
    static GroundMng* GetGroundMng() { return instance->groundMng.get(); }
    static AfterShotFxPool* GetAfterShotFx() { return instance->afterShotFx.get(); }
    static NodesInfoMng* GetNodesInfoMng() { return instance->nodesInfoMng.get(); }
    static DoorMng* GetDoorMng() { return instance->doorMng.get(); }
    static CSelection* GetSelection() { return &instance->playerSelection; }
    static LogicNodeTree* GetLogicNodeTree() { return instance->logicNodeTree.get(); }
    static SquadMng* GetSquadMng() { return instance->squadMng.get(); }
    static ScriptManager* GetScriptMng() { return instance->scriptMng.get(); }
    static CTactGameSideMng* GetTactGameSideMng() { return instance->sideMng.get(); }
    static TactPhysicsController* GetPhysicsController() { return instance->physicsController.get(); }
    static VisibilityMng* GetVisibilityMng() { return instance->visibilityMng.get(); }
    static CSlowProjectileMng* GetSlowProjectileMng() { return instance->slowProjectileMng.get(); }
    static CRegisteredAttackMng* GetRegisteredAttackMng() { return instance->registeredAttackMng.get(); }
    static CAutonomWeaponMng* GetAutonomWeaponMng() { return instance->autonomWeaponMng.get(); }
    static PlanMarkerPool* GetPlanMarkers() { return instance->planMarkers.get(); }
    static TactEquipSlots* GetEquipSlots() { return instance->equipSlots.get(); }
    static CUnitModelCache* GetUnitModelCache() { return instance->unitModelCache.get(); }
    // The blob shadows' model and materials, made with the managers and
    // released when the battle is suspended.
    static CShadowResources& GetShadowResources() { return instance->shadowResources; }
    // The battle's generator (tactRandomSeed), drawn through NRand and FRand.
    static tvk::CRandomLcg& GetRandom() { return *instance->random; }
    // The entry draws of the areas' random fields and of their stand fields
    // (CArea): the battle's own, so that a battle set up again in the same
    // process draws as the first one did.
    static CStratRandom& GetAreaFieldDraws() { return instance->areaFieldDraws; }
    static CStratRandom& GetAreaStandDraws() { return instance->areaStandDraws; }
    // The battle's fine timer (tactPrecisionTimer), for load timings.
    static const CPrecisionTimer& GetPrecisionTimer() { return *instance->precisionTimer; }
    // (gameTick + tickRatio) x 1000 / baseTickRate ms, truncated; 0 without
    // an instance or a rate. Stands still while the battle is paused.
    static int32_t GetGameTimeMs();

    // Replaces every manager in their fixed order (the old ones
    // destroyed first) and resets the clock at `time`.
    void CreateManagers(int32_t time);
    // Destroys the managers but the scene, the physics controller and the
    // unit model cache.
    void DestroyManagers();
    // The scene, made when absent: the first step of LoadMap.
    TactScene* CreateTactScene();
    // Rebuilds availableShowModes from the player squad's vision types.
    void UpdateShowModes();
    // Stores `mode` and gives it to the scene when it is available.
    void SetShowMode(int32_t mode);
    // --- the save root (TactGameRecord.cpp) ------------------------------------------------------
    // Record "TactGame" of the save entry "tact_game", written with flags 14
    // and read with 13 into a battle whose mission was just set up again;
    // nothing (0) without the objFlags bit 2. Fields: "gameTick",
    // "gameSpeedBeforePause", "tickRatio", "scriptTick", "victoryRequest",
    // "defeatRequest", "missionCount", "currentShowMode",
    // "availableShowModes" (elements under "ERROR_SIMPLE_TYPE"), "logger",
    // "playerSelection", "vyxAreaStringId", the thirteen managers "GroundMng",
    // "FieldMng", "NodesInfoMng", "DoorMng", "UnitMng", "TactGameSideMng",
    // "SquadMng", "CameraMng", "ScriptMng", "RegisteredAttackMng",
    // "SlowProjectileMng", "AutonomWeaponMng", "AreasMng" (pointer entries:
    // "PTR 1" reads into the existing manager; anything else fails the load
    // with -2 and leaves the manager), "missionAquaductDefenseCount".
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags) override;
    // The step before a saved battle is read: fresh managers, then (with a
    // scene configuration) the mission's map as a new battle gets it, with
    // the mission's map seed as it stands; the clock stands still. The
    // script file is run but its set-up is not: the squads, units, records
    // and items come from the save alone. Nothing without a mission.
    void SetUpSavedBattle();
    // The record's hook: OnLoaded.
    void OnAfterLoad(int objFlags);
    // The rebuild once "tact_game" was read, in this order: the squads'
    // sides and AI, progress 80, the units' campaign records and names,
    // progress 90, units in buildings, registered attacks, slow
    // projectiles, the units' parts, visibility, attack information and show
    // modes, the units' plans, the areas, the saved show mode when
    // available, the show modes marked changed, the step length. Saved
    // clock values that would break the clock are repaired first.
    void OnLoaded();
    // The rebuild's steps in their order, each with its name.
    struct SLoadStep {
        const char* name;
        void (*run)(TactGame& game);
    };
    static std::span<const SLoadStep> LoadSteps();

    // The input entries: each hands its arguments to controlState unless
    // the battle is suspended; the camera key answers the controller's
    // result, true at once while suspended (the key is taken, nothing moves).
    void OnActionPressed(int32_t action, int32_t x, int32_t y);
    void OnActionReleased(int32_t action, int32_t x, int32_t y);
    void OnCursorMoved(int32_t action, int32_t x, int32_t y);
    void OnActionValue(int32_t action, int32_t value);
    bool OnCameraKey(int32_t action);
    // A numbered action of the battle's panels, run by the controller as a
    // press at (0, 0); ignored while suspended.
    void StartAction(int32_t action);

    // --- mission loading and ending (MissionLoad.cpp, MissionEnd.cpp) -----------------------
    static constexpr const char* kErrorScript = "game/scripts/tactical/error.lua";
    static constexpr const char* kTestScript = "game/scripts/tactical/test2.lua";
    static constexpr const char* kComputerRifle = "FeralsRifle";
    static constexpr const char* kBattleMainStyle = "Tactical";
    static constexpr const char* kBattleStyle = "TacticalBgMusic";
    // The mission script: "" without a mission, the test script for a test
    // mission, else the script of the mission's map objective, else
    // kErrorScript.
    std::string GetScriptFile() const;
    // Builds the scene and the map managers from the map configuration at
    // `path` for the time of day `dayTime` (0, 1, 2), the map drawn from the
    // mission's map seed. Nothing without a mission.
    void LoadMap(const std::string& path, int32_t dayTime);
    // Opens a new script state with the 140 functions of the script
    // interface, lists the script's global functions and runs the mission
    // script (kErrorScript when it is missing). Nothing without a script
    // manager.
    void RegisterScriptInterface();
    // The computer's homing missiles and the player's squad with the
    // mission's soldiers, the script's "init", then the unarmed computer
    // units armed. Nothing without the unit or squad manager.
    void StartScript();
    // Runs a script file in the battle's state; with `keepGlobals` the
    // script's globals are saved before and restored after. Paths that leave
    // the data folders are refused. False when the file is missing or fails.
    bool RunScriptFile(const std::string& path, bool keepGlobals);
    // Reads kConstantsFile again, selects difficulty column 1 for the
    // tactical and then the strategic constants and refreshes the units'
    // derived values. -1 without a database, -2 (values as they were) when
    // the file cannot be read.
    int ReloadConstants();
    // The tactical loading bar at `percent` with the battle's loading text.
    static void ReportLoadingProgress(int percent);
    // Each does nothing while sound is off.
    void PlayBattleMusic(Generator* generator, int32_t profileIndex);
    void ResumeBattleMusic();
    void StopBattleMusic();
    // The script's and the console's end of the battle: with `flag` the
    // first request's time is kept and the loot permission decided.
    void RequestVictory(bool flag);
    void RequestDefeat(bool flag);
    // Shows the cursor and posts the end command (kTutorialEndCommand for a
    // tutorial mission, else kEndCommand) to the main window.
    void LeaveBattle();
    static constexpr int kEndCommand = 63, kTutorialEndCommand = 64;
    // The mission's loot becomes allowed once no conscious enemy of the
    // player's squad is placed. Nothing without a mission or once allowed.
    void UpdateLootFlag();
    // The player's own soldiers alive outside the map area "entry"; none
    // when the map has no such area.
    void GetUnitsLeftBehind(std::vector<TactUnit*>& units) const;
    void KillUnitsLeftBehind();
    // The battle's results into the mission: loot, kills, debriefing and
    // experience. Nothing without a mission.
    void EndMission();

    // --- units and items (UnitServices.cpp) -------------------------------------------------
    // Reservation owners are 12-bit unit ids: a battle holds at most this many units.
    static constexpr int32_t kMaxUnits = 4096;
    // A unit of the first given of sub-race, character and enemy-unit record
    // (-1: not given) in the squad of that index, its record added to the
    // barracks, equipped from the enemy-unit record when given. None
    // without the squad, with all three -1, or once the battle is full.
    TactUnit* CreateUnit(int32_t subRace, int32_t character, int32_t enemyUnit, int32_t squadIndex,
                         const std::string& name);
    // The unit the developers' console prepared (debugInfo's placeSubRace
    // or placeEnemyUnit) in a new squad of the console's side, its AI
    // started, moved onto `field` when it can stand there and seen at
    // once; placeUnitArmed cleared. None when no unit could be made.
    TactUnit* PlaceConsoleUnit(const SFieldId& field);
    // The enemy-unit record's equipment: the weapons (loaded when they name
    // ammunition), then the ammunition counts and the extra items.
    void EquipFromEnemyUnit(TactUnit* unit, int32_t enemyUnit);
    // A new item of the template (ammunition filled) put into the unit's
    // slot of that body-slot record, a hands slot's item held as a weapon;
    // `asWeapon` relaxes the slot's placement test. The item, or none when
    // it could not be put there (it is then gone).
    CItem* GiveItem(TactUnit* unit, const SubItemTemplate* itemTemplate, const SubNormalslot* slot, bool asWeapon);
    // As GiveItem with a weapon loaded with new ammunition of
    // `ammoTemplate` (filled itself when it is its own ammunition). None
    // when the template gives no weapon or the ammunition no magazine.
    CItem* GiveLoadedWeapon(TactUnit* unit, const SubItemTemplate* weaponTemplate, const SubItemTemplate* ammoTemplate,
                            const SubNormalslot* slot, bool asWeapon);
    // The mask 2 ^ (kind + 4) of the material record `index` of kind 1 to
    // 12 (32 to 65536); 0 otherwise.
    static int32_t EffectKindMask(int32_t index);
    // The first material record whose mask is `mask`; -1 for none.
    static int32_t EffectKindForMask(int32_t mask);
    // The material-table index of the surface `flags`: the flags 0x20 to
    // 0x10000 stand for the material codes 1 to 12, anything else for code
    // 0; -1 when no material has the code.
    static int32_t GetMaterialIndexOfFlags(int32_t flags);
    // The surface flag of the material record `index` (EffectKindMask).
    static int32_t GetMaterialFlags(int32_t index) { return EffectKindMask(index); }
    // The tactical options' auto-reload and auto-repeat switches that
    // govern `weapon` fired in `mode` (WeaponAutomation.cpp): scans and
    // placed autonomous weapons never repeat; throws, and area shots of a
    // weapon that is its own ammunition, follow the throwing-weapon pair;
    // other area shots the launcher pair; the rest the firearms pair. Both
    // true without a mode or without options.
    static void GetWeaponAutomation(const CItem* weapon, const SubWAM* mode, bool& autoReload, bool& autoRepeat);
    // The item is the mission's item (its template's name).
    bool IsMissionItem(const CItem* item) const;
    // The side of the mission's enemy: its attacker, or its defender when the
    // player attacks; none without a mission or for a faction kind outside 2
    // to 7.
    CTactGameSide* GetEnemySide() const;
    // The side of the mission's friendly faction; none as GetEnemySide.
    CTactGameSide* GetFriendlySide() const;
    // The area the craft's storage reaches ("vyxAreaStringId"); false, and
    // unchanged, for an area the map does not have.
    bool SetVyxArea(const std::string& areaName);
    // The developers' console's items by template name (ConsoleItems.cpp).
    // A new item of the template put into the unit's hands (the robot hand
    // when there is one, else both hands for a two-handed item, else the
    // main hand) and held: ammunition filled, a weapon loaded with new
    // ammunition of the first kind it accepts. The item, or none.
    CItem* EquipByName(TactUnit* unit, const std::string& itemTemplate);
    // A new add-on of the template fitted to the weapon in the unit's hands;
    // false without such a weapon or when it does not fit.
    bool AttachAddonByName(TactUnit* unit, const std::string& addonTemplate);
    // New full ammunition of the template loaded into the weapon in the
    // unit's hands; false without it or when the weapon does not take it.
    bool LoadAmmoByName(TactUnit* unit, const std::string& ammoTemplate);

    // The clock.
    void ResetClock(int32_t time);
    // `speed` 0 to 3, or 4 to resume; other values do nothing.
    void SetSpeed(int32_t speed);
    void Unpause();
    void Pause();
    void TogglePause();
    void SpeedUp();
    void SlowDown();
    // The per-frame entry; nothing while suspended.
    void FrameUpdate(int32_t time);

    // The unit phases of a tick, in tick order.
    void RemoveExplodedMissiles();
    void DropItemsOfFallen();
    void CheckStandingGround();
    void HandleDeaths();
    void StartFalls();
    void FinishFalls();
    void EndPetrifiedControl();
    void CloseEndlessWaits();
    void NotifyFamilyOfFallen();
    void ActConfused();
    // Once a game second: damages suits too weak for the mission.
    void CheckSuits();
    // False without a mission or when a placed own soldier's suit is too weak.
    bool SoldiersSuitsSuffice() const;

    // Adds the event of an attack-check `code` for a player-squad
    // unit; false (nothing added) otherwise.
    bool LogAttackCheck(int32_t code, const TactUnit* unit);
    // Posts the event `type` with the unit's nick.
    void LogUnitEvent(const char* type, const TactUnit& unit);

    // --- placement on the ground (GroundPlacement.cpp); false or nothing without a grid ---------
    // The matrix of an object of `width` x `depth` standing at `point`:
    // tilted to the ground normal there, moved to (x, y, the mean ground
    // height under its four corners + `offset`); a corner that no field
    // reachable from the centre field holds counts the centre field's
    // height. False when no field lies under the point.
    static bool GetGroundMatrix(const jrx::SVec3& point, float width, float depth, float offset, jrx::SMat4_4& matrix);
    // The field's marker matrix: tilted to the field's normal, scaled to the
    // field's square with `scale`, moved to its position + `offset` in z.
    static bool FitToField(const Field* field, jrx::SMat4_4& matrix, bool scale, float offset);
    // The point's z becomes the scene's surface within 50 above or below it.
    static void SnapToScene(jrx::SVec3& point);
    // The point's z becomes the ground height at the point in the field that
    // holds it, found walking from `field` (snapped to the scene with
    // `snap`), or `field`'s height when no field holds it; nothing for an
    // id naming no field.
    void GroundHeightInField(const SFieldId& field, jrx::SVec3& point, bool snap) const;
    void GroundHeightsInField(const SFieldId& field, jrx::SVec3* points, int count, bool snap) const;
    // Three lines of length `size` through the point along the axes, width
    // 2, without lighting, texturing and culling; the GL state is restored.
    static void DrawCross(const jrx::SVec3& point, const jrx::SVec3& colour, float size);

    // --- cursor actions (CursorActions.cpp) ------------------------------------------------------
    // The action codes of the cursor.
    enum ECursorAction : int32_t {
        kActionAttackPoint = 2,
        kActionAttackUnit = 3,
        kActionAimedAttack = 4,
        kActionMove = 6,
        kActionUseDoor = 8,
        kActionPlaceConsoleUnit = 9,
        kActionUseItemOnUnit = 11,
        kActionUseSpecialOnUnit = 12,
        kActionPlaceAutonomous = 13,
        kActionPickUp = 14,
        kActionNothing = 15,
    };
    // A point that is not set.
    static constexpr float kUnsetCoordinate = -15000000.0f;
    // The scene's answers under the cursor: the pick ray (when it could be
    // built), the scene node hit along it with the door collision classes
    // and its point, and the field under the cursor.
    struct SCursorPicks {
        bool hasRay = false;
        jrx::SVec3 rayStart{0.0f, 0.0f, 0.0f}, rayEnd{0.0f, 0.0f, 0.0f};
        jrx::SceneNode* hitNode = nullptr;
        jrx::SVec3 hitPoint{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
        const Field* field = nullptr;
    };
    // What a click would act on.
    struct SCursorTarget {
        TactUnit* unit = nullptr;
        SFieldId field;
        int32_t doorId = -1;
        jrx::SVec3 point{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
        NodeInfo* nodeInfo = nullptr;
        int32_t aimTarget = -1;
        bool PointSet() const { return point.x != kUnsetCoordinate; }
    };
    // The action a click of the order button at window pixel (x, y) would
    // mean, with its target; kActionNothing without a main selected unit.
    int32_t AnalyseCursor(int32_t modifier, int32_t x, int32_t y, SCursorTarget& target);
    // The same from the scene's answers (CastCursorRays).
    int32_t AnalysePicks(int32_t modifier, const SCursorPicks& picks, SCursorTarget& target);
    // The three casts of the cursor analysis; nothing without a scene.
    SCursorPicks CastCursorRays(int32_t x, int32_t y) const;
    // The per-frame cursor work of the render pass.
    void UpdateCursor();
    void ChooseCursorShape(int32_t action, const SFieldId& hovered);
    // The selection's preview of an attack of cursor action `action`: the
    // lines of fire of its units, and the forecast when one can fire (then
    // true).
    bool ShowAttackPreview(int32_t action, const jrx::SVec3& point, const SFieldId& field, int32_t unitId,
                           int32_t sniperTarget, int32_t sniperItem);
    // Every unit's flight path hidden, its can-fire flag and its direct
    // threat values cleared.
    void ClearAttackPreviews();
    // The order button; nothing while suspended or without units.
    void OrderAtCursor(int32_t x, int32_t y, int32_t modifier);
    // The field a move of the selection heads for: `field` when the main
    // unit finds a way there from the state `modifier` plans from, else of
    // the fields it reaches and may then hold the one nearest to it (ground
    // behind a wall or on a closed-off patch walks the unit as near as it
    // gets); `field` when it reaches none. Runs a path search and, without
    // a way, a reach search.
    SFieldId ReachableMoveField(const TactUnit& main, const SFieldId& field, int32_t modifier);
    // A move order on a field where the main unit cannot stand tells the
    // player so in the log; nothing in the modes that do not move.
    void TellWhyNoMove(const TactUnit* main, const SFieldId& field) const;
    // The unit under the cursor: a hit wins over a near miss, the nearest
    // hit over the others; a near miss counts within 900 units. False
    // without a scene, a ray or a candidate.
    bool PickUnit(int32_t x, int32_t y, int32_t& unitIndex, bool visibleOnly);
    bool PickUnitOnRay(const jrx::SVec3& start, const jrx::SVec3& end, int32_t& unitIndex, bool visibleOnly) const;
    // Where the cursor ray meets the plane z = height; false without a
    // scene or ray, or for a ray parallel to the plane.
    bool PickGroundPoint(int32_t x, int32_t y, float height, jrx::SVec3& point) const;
    // The field under the cursor for a known footprint shape.
    bool FieldUnderCursor(int32_t x, int32_t y, int32_t shape, SFieldId& field) const;
    // The select button; nothing while suspended or without units.
    void SelectAtCursor(int32_t x, int32_t y, bool add, bool toggle);
    // The developers' unit move: the main unit, else the inspected enemy,
    // onto the field under the cursor.
    void MoveUnitToCursor(int32_t x, int32_t y);
    void StartFacingDrag(int32_t x, int32_t y);
    void MoveFacingDrag(int32_t x, int32_t y);
    void EndFacingDrag(int32_t x, int32_t y);

    // --- the frame besides the tick (RenderFrame.cpp) ---------------------------------------------
    // The units' and projectiles' per-frame state; nothing while suspended.
    void UpdateFrameObjects();
    // The scene, the units' overlays and the projectiles; without an engine
    // scene nothing more; then the sound listener, the bodies' debug views,
    // the debug overlays in their order and UpdateCursor. Nothing while
    // suspended. Everything after the scene's own frame is drawn with the
    // camera's matrices.
    void RenderFrame();
    // The units' debug bodies and the slow projectiles.
    void DrawFrameOverlays();
    // One debug overlay of the render pass, named after its console switch.
    struct SRenderOverlay {
        const char* name;
        std::function<void()> draw;
    };
    // The overlays the debug switches turn on, in drawing order; the areas'
    // own drawing is always among them.
    std::vector<SRenderOverlay> CollectDebugOverlays();
    // The fields a known footprint shape covers on the hovered field, drawn.
    void ShowShapeCells(int32_t shape);

    // --- developers' operations (DeveloperServices.cpp) ------------------------------------------
    // Without a scene, nothing. Otherwise a new grid from the scene's dummy
    // floors replaces the field grid, with new footprint shapes and their
    // pass words; the map objects, doors, logic nodes and the path finder
    // are tied to the new cells, as at mission load.
    void RebuildFields();
    // The footprint pass words computed again.
    void RecomputePassWords();
    // The grid written to `fileName` and read back in the same form (binary
    // or text), its scene nodes resolved and everything that points into
    // its cells tied to the new ones, as after RebuildFields: 0, or -1
    // without a grid or when the file fails (a grid that could not be
    // written stays, its pass words computed again).
    int SaveAndLoadFields(const char* fileName, bool binary);
    // After the grid's cells were made anew and the map objects tied to
    // them: a new path finder and new footprint shapes with their pass
    // words; the doors and logic nodes tied to the cells; the placed units'
    // plans reserved again.
    void TieToNewCells();
    // The model of `modelFile` added to the scene at `position`; nothing
    // without a scene.
    void LoadModelAt(const char* modelFile, const jrx::SVec3& position);
    // Every placed unit's model takes `on` as its debug-model switch.
    void SetDebugModels(bool on);

    // --- selection, levels and camera services (SelectionServices.cpp) --------------------------
    void SelectSlot(int32_t slot, bool add, bool toggle);
    // The slot alone, the camera on its unit, the focus hint pending.
    void SelectSlotAndFocus(int32_t slot);
    void SelectAllSlots();
    // The camera looks from the slot's placed unit at the next (or
    // previous) unit it sees: the camera's answer, false otherwise.
    bool LookAtSeenUnit(int32_t slot, bool next);
    // The inspected enemy becomes `unitIndex`; the camera points at it when it is already.
    void InspectUnit(int32_t unitIndex);
    TactUnit* GetHoveredUnit() const;
    // The main selected unit, else the inspected enemy, else null.
    TactUnit* GetActiveUnit() const;
    // currentShowMode's position in availableShowModes, -1 when absent.
    int32_t CurrentShowModeIndex() const;
    // The building levels; Up and Down answer `fallback` without the node
    // information manager.
    bool LevelUp(bool fallback);
    bool LevelDown(bool fallback);
    int32_t GetShownLevel() const;
    int32_t GetLevelCount() const;
    // Clamped to 0..3, shown only below the level count.
    void ShowLevel(int32_t level);
    void StopCameraMoves();
    void StopCameraRotation();
    // False without an area or a centre; otherwise the camera looks at the
    // area's centre and a random field's level is shown.
    bool CenterOnArea(const CArea* area);
    // Marks the area "entry" and centres on it, when the map has one.
    void CenterOnEntryArea();
    // The plan markers show the footprint on the field under the cursor.
    void ShowShapeAtCursor(int32_t shape);

    // The mission's suit requirement; set with the mission, a
    // plain value until the mission records give it.
    int32_t missionSuitRequirement = 0;

    CMission* mission = nullptr;  // not owned
    int32_t lastFrameTime = 0;
    bool running = false;
    int32_t gameTick = 0;
    float baseTickRate = kFallbackTickRate;
    float tickRate = 0.0f;
    float tickRatio = 0.0f;
    int32_t gameSpeedBeforePause = 2;
    int32_t gameSpeed = 0;
    int32_t tickLength = 100;
    int32_t lastTickTime = 0;
    float baseTickLength = 1000.0f / kFallbackTickRate;
    int32_t scriptTick = 0;
    int32_t scriptPeriod = kScriptPeriod;
    Logger logger;
    int32_t musicMainStyle = 0, bgMusicStyle = 0;
    std::vector<int32_t> bgEffectIds;
    std::vector<std::string> scriptGlobalFunctions;
    TactControlState controlState;
    int32_t cursorShape = 1;
    int32_t hoveredField[3] = {-1, -1, -1};
    int32_t hoveredUnitIndex = -1;
    int32_t highlightedUnitId = -1;
    // The GUI clock of the current frame in ms, set by the battle window
    // before FrameUpdate: the tutorial manager's reference time is on that
    // clock, not on the application clock the ticks run on.
    int32_t frameGuiTime = 0;
    bool dragActive = false;
    jrx::SVec3 dragStart{0.0f, 0.0f, 0.0f}, dragPoint{0.0f, 0.0f, 0.0f};
    int32_t dragFacing = -1;
    int32_t dragAngle = 0, prevDragAngle = 0;
    jrx::SVec3 dragDirection{0.0f, 0.0f, 0.0f};
    int32_t cursorMode = 4;
    int32_t planModifier = 0;
    // A unit of another side took over a robot of the player's squad.
    bool playerRobotTakenOver = false;
    // The camera's free rotation by mouse is held.
    bool freeRotateActive = false;
    std::vector<int32_t> allShowModes;
    std::vector<int32_t> availableShowModes;
    int32_t currentShowMode = 0;
    bool showModesChanged = true;
    bool autosaveRequested = false;
    std::string minimapPath;
    // Why the battle's map was refused (its file and the rule it broke),
    // until the battle window has told the player; "" when none was.
    std::string mapRefusal;
    std::string vyxAreaStringId;
    // The sniper state: the open target menu (-1 none), its target unit
    // (-1 none), the hovered part and whether a part is hovered.
    int32_t aimTargetIndex = -1, aimTargetUnitId = -1, aimTargetPart = -1;
    bool aimTargetChosen = false;
    // A text the mission script places on the screen: x and y count from
    // the right and bottom edges of the battle window when negative.
    struct SScreenText {
        std::string text;
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool visible = false;
    };
    std::vector<SScreenText> screenTexts;
    bool victoryRequest = false, defeatRequest = false;
    int32_t missionCount = 0;
    int32_t pauseTime = 0;
    bool objectivePending = false;
    bool focusHintPending = false;
    bool tutorialKillObjectiveGiven = false;
    int32_t endRequestTime = 0;
    std::string scriptFile;
    CSoundSet itemSound;
    int32_t missionAquaductDefenseCount = 0;
    TactDebugInfo debugInfo;
    // The collision classes that picking tests for doors.
    std::vector<int32_t> doorPickClasses;

    CTactGameControl* GetGameControl() const { return gameControl.get(); }

protected:
    void OnSuspend() override;
    // Sets up a new battle or resumes a loaded one: a battle without a scene
    // is new and gets fresh managers, then (with a scene configuration) its
    // map, script, squads and camera. Without a mission a fatal report.
    void OnUnSuspend() override;

private:
    // OnUnSuspend's set-up of a new battle.
    void SetUpNewBattle();
    void ShowMissionTutorials() const;
    void ChoosePlayerCamera();
    // The squad's mission marks (tutorial, aqueduct defence).
    void SetMissionFlags();
    void ArmComputerUnits();
    // The end's steps (MissionEnd.cpp).
    bool IsOwnSoldier(const TactUnit& unit) const;
    void CollectLoot();
    void RestoreSavedInventories();
    void CollectCorpses();
    void CollectFallenInventories();
    void ComputeResults();
    void CreditTakedowns();
    CItem* PutIntoSlot(TactUnit& unit, CItem* item, const SubNormalslot* slot, bool asWeapon);
    // PutIntoSlot with the unit's inventory slot itself (null: not placed).
    CItem* PutIntoInventorySlot(TactUnit& unit, CItem* item, InventorySlot* target, bool asWeapon);
    // The units refreshed and the unit's model marked for an update after
    // its equipment changed.
    void RefreshEquippedUnit(TactUnit& unit);
    // The clock's steps (TactGameClock.cpp).
    void RunTicks(int32_t time);
    // One tick; false when it paused the battle and the frame ends.
    bool RunTick();
    // The ten phases in tick order; they need the unit manager.
    void RunUnitPhases();
    // True when every player-squad unit accepts its plan; otherwise pauses.
    bool PlayerUnitsAcceptPlans();
    void RunManagersOfTick();
    void FrameWork();
    void UpdateHoverHighlight();
    void ShowSelectionHint();
    // Sets gameSpeed and the rate of the speed table, then tickLength and lastTickTime.
    void ApplySpeed(int32_t speed);
    void ApplyRate();
    // Speed 0 from a running clock: the stop of Pause and SlowDown.
    void StopClock(int32_t speedToResume);
    bool IsTimeFrozen() const { return debugInfo.timeFrozen; }
    // The application time now: the application clock, or the last frame's
    // time without an application (tests, tools).
    int32_t AppTimeNow() const;
    // DEFAULT_GAME_SPEED, or kFallbackTickRate (reported once) below 1 or
    // not finite.
    static float ConfiguredTickRate();
    // The vision types (bit 1 << type, types 0 to 31) of the player squad's
    // living units.
    uint32_t PlayerSquadVisions() const;
    // The unit phases' helpers (UnitPhases.cpp).
    bool FieldFails(const TactUnit& unit, const SFieldId& field, int32_t shape) const;
    void KillUnit(TactUnit& unit);
    bool ConfusedUnitActs(TactUnit& unit);

    static inline TactGame* instance = nullptr;

    std::unique_ptr<tvk::CRandomLcg> random;
    CStratRandom areaFieldDraws{1};
    CStratRandom areaStandDraws{1};
    std::unique_ptr<CPrecisionTimer> precisionTimer;
    std::unique_ptr<CTactGameControl> gameControl;
    std::unique_ptr<TactScene> tactScene;
    std::unique_ptr<CameraMng> cameraMng;
    std::unique_ptr<FieldMng> fieldMng;
    std::unique_ptr<AreasManager> areasMng;
    std::unique_ptr<UnitMng> unitMng;
    std::unique_ptr<ShapeMng> shapeMng;
    std::unique_ptr<PathFinder> pathFinder;
    std::unique_ptr<GroundMng> groundMng;
    std::unique_ptr<AfterShotFxPool> afterShotFx;
    std::unique_ptr<NodesInfoMng> nodesInfoMng;
    std::unique_ptr<DoorMng> doorMng;
    std::unique_ptr<ScriptManager> scriptMng;
    std::unique_ptr<LogicNodeTree> logicNodeTree;
    std::unique_ptr<SquadMng> squadMng;
    std::unique_ptr<CTactGameSideMng> sideMng;
    std::unique_ptr<VisibilityMng> visibilityMng;
    std::unique_ptr<CSlowProjectileMng> slowProjectileMng;
    std::unique_ptr<CRegisteredAttackMng> registeredAttackMng;
    std::unique_ptr<CAutonomWeaponMng> autonomWeaponMng;
    std::unique_ptr<PlanMarkerPool> planMarkers;
    std::unique_ptr<TactEquipSlots> equipSlots;
    CSelection playerSelection;
    std::unique_ptr<TactPhysicsController> physicsController;
    std::unique_ptr<CUnitModelCache> unitModelCache;
    CShadowResources shadowResources;
};
