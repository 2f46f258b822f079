// Setting a battle up from its mission: the map with its side files and
// managers, the mission script, the player's squad and the battle music.
#include <cstdio>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/GlobalFiles.h"
#include "TactGameLib/game/MapFiles.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldGridInput.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/MapObjectBuilder.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/map/AreasManager.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/timers/PrecisionTimer.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int32_t kFocusCameraType = 6, kPlayerCameraType = 7;

// The camera the battle window's camera list chose, unless the player has
// the camera reset for every battle or there is no window.
int32_t WindowCameraType()
{
    const CGameOptions* options = GetGameOptions();
    const CTactOptions* tact = options && options->game ? options->game->tact : nullptr;
    CTactGameWnd* window = CTactGameWnd::Get();
    if (!window || (tact && tact->autoResetCamera)) return kPlayerCameraType;
    return window->GetSelectedCameraKind();
}

CGUIWndManager* Gui()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetGUI() : nullptr;
}

// The music engine while sound is on, else null: without sound the battle
// neither starts nor stops music.
CMusicEngine* SoundingMusic()
{
    CGUIWndManager* gui = Gui();
    CNewSoundEngine* sound = gui ? gui->GetSoundEngine() : nullptr;
    return sound && sound->IsStarted() ? gui->GetMusicEngine() : nullptr;
}

// A seed of three draws of the battle's generator, which the game's seed
// started, so a battle's map and its field grid's draws repeat with the
// game; 0 would mean "none" to the map generator, so it becomes 1.
uint32_t DrawBattleSeed()
{
    tvk::CRandomLcg& random = TactGame::GetRandom();
    uint32_t seed = 0;
    for (int i = 0; i < 3; ++i) seed = (seed << 15) ^ random.Next();
    return seed ? seed : 1u;
}

void DressSkyBox(VyxUScene& scene, const LightProfile& profile)
{
    if (!profile.skyBoxFile.empty() && scene.LoadSkyBox(profile.skyBoxFile.c_str()) == 0) {
        scene.ApplySkyBoxLight(profile.fadeColor);
        scene.SetSkyBoxColourAlpha(0, profile.skyBoxMainIntensity);
        scene.SetSkyBoxColourAlpha(1, profile.skyBoxAmbientIntensity);
        scene.SetSkyBoxColourAlpha(2, profile.skyBoxFogMixCoef);
        scene.ApplySkyBoxColour(3, profile.skyColor);
        scene.ShowSkyBox(true);
    }
    scene.SetSurroundColour(profile.fadeColor);
}

}  // namespace

std::string TactGame::GetScriptFile() const
{
    if (!mission) return {};
    if (mission->useHackForTactApp) return kTestScript;
    // The first battle of a mission fought on two maps is the first map's
    // "reach" battle, with that objective's script.
    const SObjective* objective = mission->GetCurrentMapObjective();
    if (objective && objective->scriptfile.GetLength() > 0) return objective->scriptfile.CStr();
    return kErrorScript;
}

void TactGame::OnUnSuspend()
{
    if (!mission) {
        TVK_REPORT("TactGame::OnUnSuspend - no mission to fight!");
        return;
    }
    logger.RefreshEventTypes();
    if (!tactScene) SetUpNewBattle();
    if (nodesInfoMng) nodesInfoMng->ShowLevel(nodesInfoMng->actualMainLevel);
    ResumeBattleMusic();
    ShowMissionTutorials();
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get()) manager->OnBattleShown();
}

// The second battle of a game explains the battle's first tools, the third
// two more.
void TactGame::ShowMissionTutorials() const
{
    TutorialManager* tutorials = GetTutorialManager();
    if (!tutorials) return;
    const jrx::SVec3 nowhere{0.0f, 0.0f, 0.0f};
    const std::vector<int> pages = missionCount == 2   ? std::vector<int>{tiTMinimap}
                                   : missionCount == 3 ? std::vector<int>{tiTAltCamera, tiTDamageType}
                                                       : std::vector<int>{};
    for (const int page : pages) tutorials->Show(page, false, 0, 0, false, -1, nowhere, 0);
}

void TactGame::SetUpNewBattle()
{
    mission->victory = false;
    CreateManagers(AppTimeNow());
    tvk::CString configPath;
    if (!mission->GetSceneConfigFile(configPath)) return;
    mission->mapSeed = DrawBattleSeed();
    LoadMap(configPath.CStr(), mission->dayTime);
    if (CItemManager* items = GetItemManager()) items->RenumberTags();
    StartScript();
    pauseTime = AppTimeNow();
    // A player who wants a pause whenever a soldier finishes his plan gets
    // the battle running: the first plan check then stops it on its own.
    if (TactUnit::EventSwitches(teFinished).pause)
        Unpause();
    else
        Pause();
    ChoosePlayerCamera();
    ++missionCount;
    objectivePending = true;
    UpdateShowModes();
    SetShowMode(0);
    showModesChanged = true;
}

// A saved battle is built from the save alone: the script's set-up made
// the squads, units, records and items the save holds already, and running
// it again would add a second set to the barracks and the item registry.
void TactGame::SetUpSavedBattle()
{
    if (!mission) return;
    CreateManagers(AppTimeNow());
    tvk::CString configPath;
    if (mission->GetSceneConfigFile(configPath)) LoadMap(configPath.CStr(), mission->dayTime);
    CreateTactScene();
}

// Focusing the first soldier with both unit cameras leaves each of them
// looking at the squad, whichever the player picks later.
void TactGame::ChoosePlayerCamera()
{
    if (!cameraMng) return;
    const int32_t remembered = cameraMng->GetCameraType();
    TactSquad* player = squadMng ? squadMng->GetPlayerSquad() : nullptr;
    TactUnit* first = player && unitMng && !player->unitIds.empty() ? unitMng->GetUnit(player->unitIds[0]) : nullptr;
    if (first) {
        for (const int32_t type : {kFocusCameraType, kPlayerCameraType}) {
            cameraMng->SetCameraType(type);
            cameraMng->FocusOnUnit(first, false, true);
        }
    }
    if (remembered != kFocusCameraType && remembered != kPlayerCameraType)
        cameraMng->SetCameraType(WindowCameraType());
    else if (remembered != cameraMng->GetCameraType())
        cameraMng->SetCameraType(remembered);
}

void TactGame::LoadMap(const std::string& path, int32_t dayTime)
{
    if (!mission) return;
    int64_t loadStamp = CPrecisionTimer::ReadStamp();
    TactScene& scene = *CreateTactScene();
    scene.Init(true);
    VyxUScene* engine = scene.GetScene();
    if (!engine) return;
    auto generator = std::make_unique<Generator>();
    if (mission->mapSeed != 0) generator->SetMapSeed(mission->mapSeed);
    // A configuration that cannot be opened or is refused leaves the battle
    // without a map, as a mission without one does; the player is told why.
    if (!generator->LoadConfig(path, dayTime)) {
        mapRefusal = generator->GetRefusal();
        return;
    }
    generator->ApplyVariantString(generator->ChooseVariants());
    scene.SetMapRootNode(generator->BuildScene(scene));
    if (!generator->GetRefusal().empty()) {
        mapRefusal = generator->GetRefusal();
        return;
    }
    ReportLoadingProgress(40);
    const int32_t profileIndex = dayTime == 2 ? 1 : 0;
    DressSkyBox(*engine, generator->GetLightProfile(profileIndex));
    scene.PrepareNodesForRendering();
    engine->ComputeSceneBounds();

    shapeMng.reset();  // the shapes refer to the old grid
    fieldMng.reset();
    std::unique_ptr<NodeInfo> mapObjects = BuildMapObjects(*generator, scene);
    generator->BuildCollision(scene);
    BuildFieldGrid(*generator, scene, *engine, fieldMng);
    if (!fieldMng) fieldMng = std::make_unique<FieldMng>();
    fieldMng->Random().Seed(DrawBattleSeed());
    generator->AddParticleVariants(scene);
    const SMapFiles files = MapFilesOf(path, generator->IsSceneConfig());
    if (GlobalFileExists(files.areas)) areasMng->LoadAreaFile(files.areas.c_str());
    if (GlobalFileExists(files.logic)) fieldMng->LoadLogicFieldsFile(files.logic.c_str());
    minimapPath = files.minimap;
    ReportLoadingProgress(60);

    shapeMng = std::make_unique<ShapeMng>(*fieldMng);
    shapeMng->BuildShapes();
    if (!cameraMng) cameraMng = std::make_unique<CameraMng>();
    cameraMng->Init();
    cameraMng->SetCameraLimits(generator->GetCameraLimits().box);
    cameraMng->SetCameraType(0);
    nodesInfoMng = std::make_unique<NodesInfoMng>();
    if (mapObjects) nodesInfoMng->SetRoot(std::move(mapObjects));
    nodesInfoMng->Init();
    fieldMng->ApplyNodeLogicTypes();
    fieldMng->ApplyClosedCells();
    shapeMng->ComputePassWords();
    doorMng = std::make_unique<DoorMng>();
    doorMng->CreateDoors();
    doorMng->UpdateAllVisuals();
    doorMng->MarkDoorFields();
    logicNodeTree->Rebuild(true);
    engine->SetLightMap(generator->GetLightMap(), dayTime);
    PlayBattleMusic(generator.get(), profileIndex);
    generator.reset();
    engine->SetLightData(nullptr);
    engine->ApplyMapLightTweaks(tvk::CString(files.name.c_str()), dayTime == 1);
    SetMissionFlags();
    scene.GetCutAwayWalls().Collect(scene.GetMapRootNode());
    const int64_t loadMs = precisionTimer->Elapsed(loadStamp) / 1000;
    tvk::LogPrintf("Map \"%s\" loaded in %lld ms\n", path.c_str(), static_cast<long long>(loadMs));
}

void TactGame::SetMissionFlags()
{
    CBarracks* barracks = GBarracks();
    CUnitSquad* squad = barracks && mission->squadIdValid ? barracks->GetUnitSquad(mission->squadId) : nullptr;
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        CVYXUnit* unit = squad->GetUnit(i);
        if (!unit) continue;
        if (mission->isTutorial) {
            unit->missionMarks[CVYXUnit::kFirstExcavation] = true;
        } else if (mission->type == mtAquaductAttack && ++missionAquaductDefenseCount == 1) {
            unit->missionMarks[CVYXUnit::kAquaductDefence] = true;
        }
    }
}

void TactGame::StartScript()
{
    if (!unitMng || !squadMng) return;
    squadMng->CreateHomingMissilesSquad(*sideMng);
    CTactGameSide* playerSide = sideMng->GetSide(CTactGameSideMng::GetDefaultSideId(kSidePlayer));
    TactSquad& player = squadMng->CreateSquad(playerSide, true, "player");
    CBarracks* barracks = GBarracks();
    CUnitSquad* squad =
        barracks && mission && mission->squadIdValid ? barracks->GetUnitSquad(mission->squadId) : nullptr;
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        const CUnitSquadUnit* member = squad->GetSquadUnit(i);
        CVYXUnit* record = member ? member->GetUnit() : nullptr;
        if (!record) continue;
        record->SetActiveSquad(mission->squadId, false, false);
        if (TactUnit* unit = unitMng->CreateUnit(record, "", member->GetSlotIndex()))
            player.AddUnit(unit->id, member->GetSlotIndex());
    }
    if (scriptMng) scriptMng->CallGlobal("init", 0);
    for (const std::unique_ptr<TactSquad>& each : squadMng->squads)
        if (each && each->AI) each->AI->Init();
    unitMng->RefreshAll();
    ArmComputerUnits();
}

// Computer units that come without a weapon get the standard rifle, so that
// every enemy the script created can fight. Without that template nobody is
// armed.
void TactGame::ArmComputerUnits()
{
    CSharedData* data = GSharedData();
    CItemManager* items = GetItemManager();
    const int rifle = data ? data->itemTemplate.GetIndex(kComputerRifle) : -1;
    if (rifle < 0 || !items) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        CVYXUnit* record = unit->GetVYXUnit();
        Inventory* inventory = record ? record->GetActiveInventory() : nullptr;
        if (!inventory || unit->IsInPlayerSquad()) continue;
        InventorySlot* target = nullptr;
        if (InventorySlot* robotHand = inventory->GetRobotHandSlot())
            target = robotHand->GetItemCount() == 0 ? robotHand : nullptr;
        else if (!inventory->GetMainHandItem() && !inventory->GetOffHandItem())
            target = inventory->GetMainHandSlot();
        if (!target) continue;
        CItem* weapon = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(rifle)]);
        int displaced = -1;
        if (weapon && target->PutItem(weapon->id, 0, 0, displaced)) {
            record->AssignHeldWeapons();
            record->modelDirty = true;
        }
        items->ReleaseItemRef(weapon);
    }
    if (UnitMng* units = GetUnitMng()) units->RefreshModels();
}

void TactGame::PlayBattleMusic(Generator* generator, int32_t profileIndex)
{
    CMusicEngine* music = SoundingMusic();
    if (!generator || !music) return;
    music->SetEffectSourceVolume(0.3f * SFXVolumeBackground);
    musicMainStyle = music->FindMainStyle(kBattleMainStyle);
    if (musicMainStyle < 0) musicMainStyle = music->AddMainStyle(kBattleMainStyle);
    music->SelectMainStyle(musicMainStyle);
    bgMusicStyle = music->FindStyle(kBattleStyle);
    if (bgMusicStyle < 0) bgMusicStyle = music->AddStyle(kBattleStyle);
    music->SelectStyle(bgMusicStyle, true);
    music->SetRepeat(true);
    for (const int32_t id : bgEffectIds) music->RemoveEffect(id);
    bgEffectIds.clear();
    const LightProfile& profile = generator->GetLightProfile(profileIndex);
    for (size_t i = 0; i < profile.soundFiles.size(); ++i) {
        if (!GlobalFileExists(profile.soundFiles[i])) continue;
        char name[32];
        std::snprintf(name, sizeof name, "bgEffect%d", static_cast<int>(i));
        const int id = music->AddEffect(name, true);
        music->SetEffectFile(id, profile.soundFiles[i].c_str());
        bgEffectIds.push_back(id);
    }
}

void TactGame::ResumeBattleMusic()
{
    CMusicEngine* music = SoundingMusic();
    if (!music) return;
    music->SelectMainStyle(musicMainStyle);
    music->SelectStyle(bgMusicStyle, false);
}

void TactGame::StopBattleMusic()
{
    CMusicEngine* music = SoundingMusic();
    if (!music) return;
    musicMainStyle = bgMusicStyle = 0;
    music->SetMainStyle("Strategic");
    music->PlayStyle("Globe", false);
}
