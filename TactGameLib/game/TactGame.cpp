/*
 * Holds the battle's object together: its construction and destruction, the making and freeing of
 * its managers, and the small entry points for input, time and show modes. The constructor makes
 * only what outlives a single map, while CreateManagers builds the managers in order of dependence
 * and OnSuspend or the destructor takes them down. Static accessors reach the battle through the
 * shared instance pointer, so they follow whichever battle was constructed last. Input handlers
 * pass their events to controlState, but not while the battle is suspended. The show modes on
 * offer are derived from what the player's living squad can detect.
 */
#include "TactGameLib/game/TactGame.h"

#include "TactGameLib/perception/UnitVisibilityMng.h"

#include <algorithm>
#include <limits>
#include <cmath>

#include "TactGameLib/animation/TactPhysicsController.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/input/TactGameControl.h"
#include "TactGameLib/units/ActionParam.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "jrxkit/core/timers/PrecisionTimer.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/windows/UnitModelCache.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/bindings/RootControlBinding.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/script/ScriptManager.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/report/LogFacility.h"

namespace {

// The binding node the input-binding root holds as its own, which the
// battle's controller hangs under; null without a root or such a node.
CBindingGroup* RootBindingNode()
{
    CRootControlBinding* root = GetRootControlBinding();
    return root ? dynamic_cast<CBindingGroup*>(root->GetTargetObject()) : nullptr;
}

constexpr int32_t kCycledShowModes[] = {0, 3, 4, 5, 6};
constexpr int32_t kDoorPickClass = 8192;

// The vision type a show mode needs (mode 0 needs none).
int32_t VisionTypeOfShowMode(int32_t mode)
{
    // Modes 4 and 5 cross over: mode 4 needs type 5 and mode 5 needs type 4, so a mode number
    // cannot stand in for its type.
    switch (mode) {
    case 3: return 3;
    case 4: return 5;
    case 5: return 4;
    case 6: return 6;
    default: return 1;
    }
}

// The list as a decimal number, first entry most significant.
int64_t EncodeShowModes(const std::vector<int32_t>& modes)
{
    // The modes {0, 3, 5} give 0, then 3, then 35. Each mode has to be a single digit, and the
    // order of the list counts.
    int64_t code = 0;
    for (const int32_t mode : modes) code = code * 10 + mode;
    return code;
}

std::unique_ptr<tvk::CRandomLcg> NewBattleRandom()
{
    // When the application, its window, the GUI or the generator is missing, the battle gets a
    // generator built with 0 and so the same sequence each time.
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    CGUIWndManager* gui = window ? window->GetGUI() : nullptr;
    std::unique_ptr<tvk::CRandomLcg> made = gui ? gui->NewRandom() : nullptr;
    return made ? std::move(made) : std::make_unique<tvk::CRandomLcg>(0);
}

// Replaces `slot` with a fresh `T`, the old one destroyed first.
template <typename T>
T& Renew(std::unique_ptr<T>& slot)
{
    // Assigning directly would construct the new object while the old one still lives; the reset
    // ensures the two never exist together. T must be default-constructible.
    slot.reset();
    slot = std::make_unique<T>();
    return *slot;
}

}  // namespace

// The instance pointer is set first, so code called by the later steps can already reach this
// battle through it. No managers exist until CreateManagers runs.
TactGame::TactGame()
    : allShowModes(std::begin(kCycledShowModes), std::end(kCycledShowModes)), doorPickClasses{kDoorPickClass}
{
    instance = this;
    random = NewBattleRandom();
    CActionParam::lastId = CActionParam::kFirstId;
    precisionTimer = std::make_unique<CPrecisionTimer>();
    logger.SetEventTypesFile(kEventTypesFile);
    // The battle's events are stamped with the battle's time.
    logger.SetClock([this] { return static_cast<int32_t>(static_cast<float>(gameTick) * baseTickLength); });
    gameControl = std::make_unique<CTactGameControl>(this, RootBindingNode(), false);
    itemSound.SetFile("Sound/environment/ItemUniversal.wav");
}

TactGame::~TactGame()
{
    DestroyManagers();
    // A battle that ends without its suspension still gives back the
    // shadows' model and materials, which the next battle makes anew.
    shadowResources.Release();
    unitModelCache.reset();
    tactScene.reset();
    // The animation system was given a raw pointer to the controller, so it is told to let go
    // before the controller is freed.
    if (physicsController) {
        if (CBasicAnimSystem* front = CBasicAnimSystem::Get()) front->SetActivePhysics(nullptr);
        physicsController.reset();
    }
    gameControl.reset();
    precisionTimer.reset();
    // A battle constructed before this one ended has already taken the pointer over, and must keep
    // it.
    if (instance == this) instance = nullptr;
}

// Needs a living battle: instance is used without a test, unlike in GetGameTimeMs.
jrx::UScene* TactGame::GetEngineScene()
{
    return instance->tactScene ? instance->tactScene->GetEngineScene() : nullptr;
}

// The report does not stop the call: the scene pointer is still returned, and it can be null.
TactScene* TactGame::GetActiveScene()
{
    if (!GetEngineScene()) TVK_REPORT("No scene is active, cannot return active scene!");
    return instance->tactScene.get();
}

// Counts whole ticks plus the part of the current one: 100 ticks with a tickRatio of 0.5 at a rate
// of 20 give 100.5 * 1000 / 20 = 5025. Without a battle or a positive rate the answer is 0, which
// also avoids dividing by zero.
int32_t TactGame::GetGameTimeMs()
{
    if (!instance || instance->baseTickRate <= 0.0f) return 0;
    const double ms = (instance->gameTick + static_cast<double>(instance->tickRatio)) * 1000.0 /
                      static_cast<double>(instance->baseTickRate);
    // A tick count from a save can lie past what milliseconds hold.
    constexpr double kLeast = std::numeric_limits<int32_t>::min(), kMost = std::numeric_limits<int32_t>::max();
    // The clamp has to precede the cast, because converting a double outside the range of int32_t
    // is undefined.
    return static_cast<int32_t>(std::clamp(ms, kLeast, kMost));
}

void TactGame::CreateManagers(int32_t time)
{
    scriptFile.clear();
    ResetClock(time);
    cursorMode = 4;
    victoryRequest = defeatRequest = objectivePending = false;
    mapRefusal.clear();
    endRequestTime = 0;
    Renew(fieldMng);
    Renew(areasMng);
    shapeMng.reset();
    // ShapeMng takes the grid by reference, so the new grid must exist first; the constructor
    // argument is also why Renew cannot be used here.
    shapeMng = std::make_unique<ShapeMng>(*fieldMng);
    shapeMng->BuildShapes();
    Renew(cameraMng);
    Renew(unitMng);
    Renew(groundMng);
    Renew(pathFinder);
    Renew(afterShotFx);
    Renew(nodesInfoMng);
    Renew(doorMng);
    Renew(scriptMng);
    // Runs the script file at once, not just the registration. The managers above are already new
    // by then, while those below have not been renewed yet, so moving this line changes what a
    // script finds.
    RegisterScriptInterface();
    Renew(logicNodeTree);
    Renew(squadMng);
    Renew(sideMng);
    Renew(visibilityMng);
    Renew(slowProjectileMng);
    Renew(registeredAttackMng);
    Renew(planMarkers);
    Renew(autonomWeaponMng);
    Renew(equipSlots);
    Renew(physicsController);
    // Renew has just destroyed the previous controller, so the animation system needs the new
    // pointer before it uses physics again.
    if (CBasicAnimSystem* front = CBasicAnimSystem::Get()) front->SetActivePhysics(physicsController.get());
    Renew(unitModelCache);
    shadowResources.Init();
}

// Leaves the scene, the physics controller, the model cache and the shadow resources to the
// callers. Resetting an empty pointer does nothing, so the destructor may run this again after
// OnSuspend.
void TactGame::DestroyManagers()
{
    slowProjectileMng.reset();
    unitMng.reset();
    cameraMng.reset();
    // The shapes refer to the grid: they go first.
    shapeMng.reset();
    fieldMng.reset();
    areasMng.reset();
    pathFinder.reset();
    groundMng.reset();
    afterShotFx.reset();
    nodesInfoMng.reset();
    doorMng.reset();
    scriptMng.reset();
    logicNodeTree.reset();
    squadMng.reset();
    sideMng.reset();
    visibilityMng.reset();
    registeredAttackMng.reset();
    planMarkers.reset();
    autonomWeaponMng.reset();
    equipSlots.reset();
}

void TactGame::OnSuspend()
{
    StopBattleMusic();
    DestroyManagers();
    tactScene.reset();
    logger.ClearEvents();
    // The mission is only referred to here, not owned, so the pointer is dropped without freeing
    // anything.
    mission = nullptr;
    dragActive = false;
    dragFacing = -1;
    controlState.Reset();
    shadowResources.Release();
    // The selected units were destroyed above, so the selection must not go on naming them.
    playerSelection.Clear();
    if (unitModelCache) unitModelCache->Clear();
    unitModelCache.reset();
    if (const CUnitSquadMng* squads = GSquads()) squads->AfterBattleInventory();
    if (CBasicAnimSystem* front = CBasicAnimSystem::Get()) front->SetActivePhysics(nullptr);
    physicsController.reset();
}

void TactGame::OnActionPressed(int32_t action, int32_t x, int32_t y)
{
    if (!suspended) controlState.OnActionPressed(action, x, y);
}

void TactGame::OnActionReleased(int32_t action, int32_t x, int32_t y)
{
    if (!suspended) controlState.OnActionReleased(action, x, y);
}

void TactGame::OnCursorMoved(int32_t action, int32_t x, int32_t y)
{
    if (!suspended) controlState.OnCursorMoved(action, x, y);
}

void TactGame::OnActionValue(int32_t action, int32_t value)
{
    if (!suspended) controlState.OnActionValue(action, value);
}

// While suspended the answer is true and controlState is not asked.
bool TactGame::OnCameraKey(int32_t action) { return suspended || controlState.OnCameraKey(action); }

// Goes through the same suspension check as real input, with the position given as 0, 0.
void TactGame::StartAction(int32_t action) { OnActionPressed(action, 0, 0); }

// Makes the scene on first use and returns the same one until OnSuspend frees it. The battle keeps
// ownership.
TactScene* TactGame::CreateTactScene()
{
    if (!tactScene) tactScene = std::make_unique<TactScene>();
    return tactScene.get();
}

// Bit k is set when at least one living squad member can detect kind k. If one detects kinds 1 and
// 3 and another kind 5, the result is 2 + 8 + 32 = 42. The limit of 32 keeps the shift within the
// width of the mask.
uint32_t TactGame::PlayerSquadVisions() const
{
    uint32_t visions = 0;
    if (!unitMng) return visions;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->IsInPlayerSquad() || !unit->IsAlive()) continue;
        const UnitVisibilityMng& visibility = *unit->GetVisMng();
        for (int32_t kind = 0; kind < static_cast<int32_t>(visibility.visibilityTables.size()) && kind < 32; ++kind)
            if (visibility.CanDetect(kind)) visions |= 1u << kind;
    }
    return visions;
}

// Rebuilds the list in the order of allShowModes, with mode 0 needing no vision. For visions of
// 42, mode 3 finds type 3 and mode 4 finds type 5, while modes 5 and 6 lack types 4 and 6, so the
// list becomes {0, 3, 4}.
void TactGame::UpdateShowModes()
{
    const int64_t before = EncodeShowModes(availableShowModes);
    availableShowModes.clear();
    bool currentAvailable = false;
    const uint32_t visions = PlayerSquadVisions();
    for (const int32_t mode : allShowModes) {
        if (mode != 0 && !(visions & (1u << VisionTypeOfShowMode(mode)))) continue;
        availableShowModes.push_back(mode);
        currentAvailable = currentAvailable || mode == currentShowMode;
    }
    // The flag is only raised here, never lowered, so a change stays noted through later calls
    // that find none.
    if (EncodeShowModes(availableShowModes) != before) showModesChanged = true;
    const bool zeroAvailable =
        std::find(availableShowModes.begin(), availableShowModes.end(), 0) != availableShowModes.end();
    // The mode in use can vanish, for instance when the last squad member with its vision dies;
    // the view then returns to mode 0.
    if (!currentAvailable && zeroAvailable) {
        currentShowMode = 0;
        if (tactScene) tactScene->SetShowMode(0);
    }
}

// A mode outside the current list is ignored, so UpdateShowModes must have filled the list first.
// The mode is stored even when no scene exists to show it.
void TactGame::SetShowMode(int32_t mode)
{
    if (std::find(availableShowModes.begin(), availableShowModes.end(), mode) == availableShowModes.end()) return;
    currentShowMode = mode;
    if (tactScene) tactScene->SetShowMode(mode);
}
