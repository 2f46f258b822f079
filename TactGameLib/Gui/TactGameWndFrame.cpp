// The battle window's per-frame update: the battle's tick, then the speed,
// level, camera and vision controls, the panel row, the cursor, the edge
// scrolling and the battle's end; with the handlers of those controls, the
// objectives and the abort.
#include <algorithm>
#include <string>

#include "TactGameLib/Gui/BattleTutorials.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/BattleInput.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/FullWidthView.h"
#include "VyxLib/windows/LogConsole.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

// Carries state both ways between the battle and the window's controls. Each frame Update ticks
// the battle, then SyncFrame copies its speed, level, camera kind and vision mode into the radio
// rows and lists. The handlers carry the player's choices back, speed and level as controller
// actions, camera and vision as direct calls. Since writing a control can run its handler, syncing
// mutes the speed and level handlers, and inCameraSync keeps the camera handler from nesting its
// forced step. Remembered values such as lastSpeedIndex and cursorId limit the writes to real
// changes.
constexpr int kSpeedActions[4] = {CTactGameWnd::kActionPause, CTactGameWnd::kActionSpeed1,
                                  CTactGameWnd::kActionSpeed1 + 1, CTactGameWnd::kActionSpeed1 + 2};
// Indexed by the row of levelRadio, which runs from the highest level down: row 0 stands for shown
// level 2, row 2 for level 0. SyncLevels uses the same order when it checks row 2 - index, so both
// must change together.
constexpr int32_t kLevelActions[3] = {CTactGameWnd::kActionAllLevels, CTactGameWnd::kActionLevel1,
                                      CTactGameWnd::kActionLevel0};

// Null for a mode without a text. SyncVisionList still adds its row then, only without setting a
// caption, so row numbers and visionModes stay in step.
const char* VisionTextKey(int32_t mode)
{
    switch (mode) {
    case 0: return "ID_VISION_NORMAL";
    case 3: return "ID_VISION_INFRA";
    case 4: return "ID_VISION_NIGHT";
    case 5: return "ID_VISION_PSI";
    case 6: return "ID_VISION_EMP";
    default: return nullptr;
    }
}

// The text `key` of the battle window's section.
tvk::CMLString Localised(const char* key)
{
    constexpr const char* kTextSection = "TactGameWnd";
    tvk::CMLString text(key);
    const BasicApp* app = BasicApp::GetApp();
    const DesktopWnd* desktop = app ? app->GetMainWindow() : nullptr;
    text.Localize(kTextSection, desktop ? desktop->GetLocalizationPack() : nullptr, true);
    tvk::CMLString shown;
    shown.SetWide(text.GetWide());
    return shown;
}

// The row is the index into kCameraKinds, so kind 5 gives row 1. A kind the list does not offer
// gives -1, and SyncCameraList then leaves the list alone.
int32_t CameraRowOfKind(int32_t kind)
{
    for (int32_t row = 0; row < 3; ++row)
        if (CTactGameWnd::kCameraKinds[row] == kind) return row;
    return -1;
}

}  // namespace

void CTactGameWnd::Show()
{
    if (!IsHidden()) return;
    // Id 0 has no picture, so it differs from whatever UpdateCursor picks and the cursor is set
    // anew in the frame below, even if the id is the one used before.
    cursorId = 0;
    if (DesktopWnd* desktop = GetDesktop()) SetRect(0, 0, desktop->GetGuiWidth(), desktop->GetGuiHeight());
    TactGame* battle = TactGame::GetTactGame();
    if (logConsole) logConsole->SetLogger(battle ? &battle->logger : nullptr);
    // Run while the window is still hidden, so the controls already hold the battle's state when
    // they appear. SyncFrame checks IsHidden before the map refusal and the objectives, which
    // therefore wait for a later frame.
    Update();
    CScrollableWnd::Show();
}

void CTactGameWnd::Update()
{
    inUpdate = true;
    CScrollableWnd::Update();
    const int32_t guiTime = int32_t(GetGuiTime());
    // The battle's clock (its start, speed changes and pauses) runs on the
    // application clock, so its tick is given that clock: GUI time starts
    // later and stands still while jobs block the frames, which would stall
    // or jump the battle.
    TactGame* battle = TactGame::GetTactGame();
    BasicApp* app = BasicApp::GetApp();
    if (battle) {
        // The controller turns pixels into fractions of this size.
        int viewLeft = 0, viewWidth = 0;
        // Refreshed each frame ahead of the tick, so a size changed since the last frame is in
        // force before the battle runs.
        fullwidth::GuiColumns(*this, viewLeft, viewWidth);
        battle->controlState.SetView(viewLeft, viewWidth, GetHeight());
        battle->frameGuiTime = guiTime;
        battle->FrameUpdate(app ? app->GetTime() : guiTime);
    }
    // Asked after the tick instead of reusing the pointer above, so the frame follows the state
    // the tick left behind. Null leaves the controls as they are for this frame.
    if (TactGame* live = LiveBattle()) {
        // The units' and projectiles' per-frame state, the battle's part of
        // the graphics update.
        live->UpdateFrameObjects();
        SyncFrame(*live, guiTime);
    }
    // Stored last, so code inside SyncFrame still reads the previous frame's time; ActOnEnd falls
    // back on it when there is no application.
    lastGuiTime = guiTime;
    inUpdate = false;
}

void CTactGameWnd::GetWindowRect(int rect[4]) const { fullwidth::ViewportRect(*this, rect); }

void CTactGameWnd::Render3D()
{
    if (TactGame* battle = LiveBattle()) battle->RenderFrame();
}

void CTactGameWnd::SyncFrame(TactGame& battle, int32_t guiTime)
{
    tvk::CString scene;
    // Without a mission or its scene file the whole step is skipped, the end check and the
    // autosave included.
    if (!battle.mission || !battle.mission->GetSceneConfigFile(scene)) return;
    // True only in the frame where the scene file's name changes, so SyncMiniMap considers a load
    // once per change and not on every frame.
    const bool newMap = sceneFile != scene.CStr();
    if (newMap) sceneFile = scene.CStr();
    SyncMiniMap(battle, newMap);
    SyncSpeed(battle);
    SyncLevels(battle);
    SyncCameraList(false);
    SyncVisionList();
    SyncUnitPanels();
    SyncSelectionPanels();
    LayoutUnitPanels(false);
    AnimateUnitPanels(guiTime);
    UpdateCursor();
    SyncSniperMenus(battle);
    UpdateEdgeScroll();
    // Told before the battle ends, which a battle without its map soon does.
    if (!IsHidden() && !battle.mapRefusal.empty() && ShowMapRefusal(battle.mapRefusal)) battle.mapRefusal.clear();
    ActOnEnd(battle);
    // ShowObjectives answers false when it could not show them, which keeps the request pending. A
    // battle already won or lost no longer opens them.
    if (!IsHidden() && battle.objectivePending && !battle.victoryRequest && !battle.defeatRequest)
        battle.objectivePending = !ShowObjectives();
    if (battle.autosaveRequested) {
        // Cleared before the job runs, so one request runs it once and a request raised during the
        // job is kept for the next frame. Without a job the request is dropped.
        battle.autosaveRequested = false;
        if (autosaveJob) autosaveJob();
    }
}

void CTactGameWnd::SyncMiniMap(TactGame& battle, bool newMap)
{
    if (!miniMap) return;
    if (newMap && miniMap->GetLoadedName() != battle.minimapPath)
        miniMap->Load(battle.minimapPath, battle.GetLevelCount());
    if (miniMap->GetLevel() != battle.GetShownLevel()) miniMap->SetLevel(battle.GetShownLevel());
}

void CTactGameWnd::SyncSpeed(const TactGame& battle)
{
    const int32_t speed = battle.gameSpeed;
    // Speeds 1 to 3 are their own rows; any other value shows row 0, whose action is the pause.
    const int32_t index = speed >= 1 && speed <= 3 ? speed : 0;
    // Showing the battle's speed sends nothing (the handler sees `syncing`).
    if (speed != lastSpeedIndex && speedRadio) {
        syncing = true;
        speedRadio->SetChecked(index, true);
        syncing = false;
    }
    lastSpeedIndex = speed;
    for (int32_t i = 0; i < 4; ++i)
        if (speedAnimations[i]) speedAnimations[i]->SetHidden(i != index);
}

void CTactGameWnd::SyncLevels(TactGame& battle)
{
    const int32_t index = std::clamp(battle.GetShownLevel(), 0, 2);
    // lastLevelIndex is not updated while the camera shows all levels, so a level changed in the
    // meantime is still written to the row once another camera kind is in force.
    if (CameraShowsAllLevels() || index == lastLevelIndex) return;
    syncing = true;
    if (levelRadio) levelRadio->SetChecked(2 - index, true);
    syncing = false;
    lastLevelIndex = index;
}

bool CTactGameWnd::CameraShowsAllLevels() const
{
    const CameraMng* cameras = TactGame::Exists() ? TactGame::GetCameraMng() : nullptr;
    return cameras && cameras->GetCameraType() == kAllLevelsCamera;
}

void CTactGameWnd::ActOnEnd(TactGame& battle)
{
    const CGUIWndManager* manager = GetManager();
    // A running dialog holds the end back, so the window does not leave the battle underneath an
    // open question or message.
    if ((manager && manager->IsDialogRunning()) || !(battle.victoryRequest || battle.defeatRequest)) return;
    BasicApp* app = BasicApp::GetApp();
    const int32_t now = app ? app->GetTime() : lastGuiTime;
    // A clock gone back counts as waited long enough.
    const int32_t waited = now - battle.endRequestTime;
    // With a request at 10000, the frame at 11500 still waits and one at 11501 leaves.
    if (waited >= 0 && waited <= kEndDelayMs) return;
    LeaveBattle(battle);
}

// Shared by the battle's own end and the abort. It only posts the command and leaves the ending
// itself to the command's handler.
void CTactGameWnd::LeaveBattle(TactGame& battle)
{
    StopCameraAndShowCursor(false);
    // A mission started outside the campaign is a stand-alone one.
    PostCommand(battle.mission && battle.mission->isTutorial ? kStandAloneEndCommand : kCampaignEndCommand);
}

// ---- speed and level handlers ----

void CTactGameWnd::OnSpeedChanged()
{
    const int32_t row = speedRadio ? speedRadio->GetCheckedIndex() : -1;
    if (row < 0 || row > 3 || syncing) return;
    TactGame* battle = TactGame::GetTactGame();
    if (battle && battle->gameSpeed != row) CBattleInput::Current().Dispatch(kSpeedActions[row], 0, 0);
    // Recorded at once, so the next SyncSpeed writes the row only if the battle did not follow.
    // After a click on row 2 with the battle still at speed 1, it sees 1 against 2 and puts the
    // row back to 1.
    lastSpeedIndex = row;
}

// Unlike the speed handler this leaves lastLevelIndex alone: SyncLevels notices the battle's new
// level and checks the matching row under syncing, which sends nothing.
void CTactGameWnd::OnLevelChanged()
{
    const int32_t row = levelRadio ? levelRadio->GetCheckedIndex() : -1;
    if (row < 0 || row > 2 || syncing || CameraShowsAllLevels()) return;
    CBattleInput::Current().Dispatch(kLevelActions[row], 0, 0);
}

void CTactGameWnd::OnLevelStep(int32_t action)
{
    if (CameraShowsAllLevels()) return;
    CBattleInput::Current().Dispatch(action, 0, 0);
}

// ---- camera list ----

int32_t CTactGameWnd::GetSelectedCameraKind()
{
    if (!cameraList || !TactGame::Exists() || !TactGame::GetCameraMng()) return kCameraKinds[0];
    const int32_t row = cameraList->GetSelectedIndex();
    return row >= 0 && row < 3 ? kCameraKinds[row] : kCameraKinds[0];
}

void CTactGameWnd::SyncCameraList(bool forced)
{
    CameraMng* cameras = TactGame::Exists() ? TactGame::GetCameraMng() : nullptr;
    if (!cameras || !cameraList) return;
    const int32_t row = CameraRowOfKind(cameras->GetCameraType());
    if (row < 0 || row >= cameraList->GetItemCount()) return;
    // A click has already selected the row, so this test would end the step early.
    // OnCameraSelected passes forced to get the level action and the list's refresh all the same.
    if (!forced && cameraList->GetSelectedIndex() == row) return;
    if (row == 1) {
        CBattleInput::Current().Dispatch(kActionAllLevels, 0, 0);
    } else if (levelRadio) {
        // Read before UncheckAll, which would lose it. The row is checked again without syncing
        // set, so OnLevelChanged is free to send that level to a battle that may have been showing
        // all of them.
        const int checked = levelRadio->GetCheckedIndex();
        levelRadio->UncheckAll();
        if (checked >= 0) levelRadio->SetChecked(checked, true);
    }
    cameraList->SelectItem(row, true);
    // A hidden closed control means the list is open, so this passes the present state back in:
    // height and caption are refreshed and nothing opens or closes.
    ShowCameraList(cameraClosed && cameraClosed->IsHidden());
}

void CTactGameWnd::OnCameraSelected()
{
    CameraMng* cameras = TactGame::Exists() ? TactGame::GetCameraMng() : nullptr;
    const int32_t row = cameraList ? cameraList->GetSelectedIndex() : -1;
    // The camera changes before the forced step, because SyncCameraList takes its row from the
    // camera and would otherwise select the old kind again.
    if (cameras && row >= 0 && row < 3 && cameras->GetCameraType() != kCameraKinds[row])
        cameras->SetCameraType(kCameraKinds[row]);
    // Selecting the row again from the forced step notifies once more; the
    // kinds agree then and nothing repeats.
    if (!inCameraSync) {
        inCameraSync = true;
        SyncCameraList(true);
        inCameraSync = false;
    }
}

// ---- list open and close ----

void CTactGameWnd::ShowList(CGUIListBox* list, CGUIControl* container, CGUIControl* closed, int loadedHeight, bool open)
{
    if (!list || !container || !closed) return;
    CGUIButton* toggle = list == cameraList ? cameraButton : visionButton;
    closed->SetHidden(open);
    list->SetHidden(!open);
    // Without its toggle button an open list falls through to the loaded height, since the open
    // height is measured from that button.
    if (open && toggle) {
        // Adds the distance from the button's top to the list's bottom. With a loaded height of
        // 30, the list at 40 and 60 high and the button at 10, the container becomes 120 high.
        container->SetHeight(loadedHeight + list->GetPosY() + list->GetHeight() - toggle->GetPosY(), false);
        return;
    }
    container->SetHeight(loadedHeight, false);
    // The closed control shows the chosen row's caption; with nothing selected it keeps the one it
    // had.
    if (CGUIControl* selected = list->GetSelectedItem()) closed->SetCaption(selected->GetCaption(), false);
}

void CTactGameWnd::ShowCameraList(bool open)
{
    ShowList(cameraList, cameraContainer, cameraClosed, cameraHeight, open);
}

void CTactGameWnd::ShowVisionList(bool open)
{
    ShowList(visionList, visionContainer, visionClosed, visionHeight, open);
}

// ---- vision list ----

void CTactGameWnd::SyncVisionList()
{
    TactGame* battle = TactGame::GetTactGame();
    if (!visionList || !battle) return;
    const std::vector<int32_t>& offered = battle->availableShowModes;
    bool changed = false;
    // The count is compared as well as the flag, so a list of the wrong length is rebuilt even
    // when no change was announced. visionModes is copied in the same step, because the row
    // numbers index it.
    if (battle->showModesChanged || size_t(visionList->GetItemCount()) != offered.size()) {
        visionList->Clear();
        visionModes = offered;
        for (const int32_t mode : offered) {
            CGUIControl* item = visionList->AddItem("Item", false);
            const char* key = VisionTextKey(mode);
            if (item && key) item->SetCaption(Localised(key), false);
        }
        visionList->UpdateLayout(false, false);
        CGUIControl* first = visionList->GetItem(0);
        // Takes the first row's height for all of them: three rows of 20 give 60, and an empty
        // list gives 0.
        visionList->SetHeight(first ? first->GetHeight() * visionList->GetItemCount() : 0, false);
        battle->showModesChanged = false;
        changed = true;
    }
    TutorialManager* tutorials = GetTutorialManager();
    // Offered only when there are at least two modes to choose from. The processed and queued
    // checks keep this per-frame step from asking for the tutorial over and over.
    if (offered.size() >= 2 && tutorials && !tutorials->IsProcessed(kVisionTutorial) &&
        tutorials->IsNoneQueued(kTutorialGroup))
        tutorials->Show(kVisionTutorial, false, 0, 0, false, -1, jrx::SVec3{0, 0, 0}, 0);
    const int32_t selected = visionList->GetSelectedIndex();
    if (selected < 0 || size_t(selected) >= visionModes.size() ||
        visionModes[size_t(selected)] != battle->currentShowMode) {
        const auto found = std::find(visionModes.begin(), visionModes.end(), battle->currentShowMode);
        // Selected without a notification, as OnVisionSelected would only hand the battle the mode
        // it already has. A current mode that is not offered leaves the selection untouched.
        if (found != visionModes.end()) visionList->SelectItem(int(found - visionModes.begin()), false);
        changed = true;
    }
    if (changed) ShowVisionList(visionClosed && visionClosed->IsHidden());
}

void CTactGameWnd::OnVisionSelected()
{
    const int32_t row = visionList ? visionList->GetSelectedIndex() : -1;
    TactGame* battle = TactGame::GetTactGame();
    if (battle && row >= 0 && size_t(row) < visionModes.size()) battle->SetShowMode(visionModes[size_t(row)]);
}

// ---- cursor ----

const char* CTactGameWnd::GetCursorName(int32_t id)
{
    static const char* const names[] = {nullptr,
                                        "Default",
                                        "Busy",
                                        "MoveImpassable",
                                        "MoveWalkRunCrawl_3",
                                        "MoveWalkRunCrawl_2",
                                        "MoveWalkRunCrawl_3",
                                        "MoveWalkRunCrawl_2",
                                        "MoveWalkRunCrawl_3",
                                        "MoveWalkRunCrawl_2",
                                        "MoveWalkRunCrawl_3",
                                        "MoveWalkRunCrawl_2",
                                        "Turn",
                                        "Turn",
                                        "AttackUnit_3",
                                        "AttackUnit_2",
                                        "AttackGround_3",
                                        "AttackGround_2",
                                        "HealRepairUnit_3",
                                        "HealRepairUnit_2",
                                        "HealRepairUnit_3",
                                        "HealRepairUnit_2",
                                        "Manipulate_3",
                                        "Manipulate_2",
                                        "PlaceMine_3",
                                        "PlaceMine_2"};
    // The table has 26 entries with null at 0, so ids 1 to 25 are valid. Testing for a positive id
    // first keeps a negative one from turning into a huge index.
    return id > 0 && size_t(id) < std::size(names) ? names[id] : nullptr;
}

void CTactGameWnd::UpdateCursor()
{
    CGUIWndManager* manager = GetManager();
    const TactGame* battle = TactGame::GetTactGame();
    int32_t id = 1;
    if (battle && !(manager && manager->IsDialogRunning()) && !IsPointerOverGui()) id = battle->cursorShape;
    if (id == cursorId) return;
    if (const char* name = GetCursorName(id); name && manager) manager->SetCursor(name);
    // Stored even if the id has no picture: the cursor then keeps its last look and the lookup is
    // not repeated each frame.
    cursorId = id;
}

// ---- objectives and abort ----

bool CTactGameWnd::ShowObjectives()
{
    const CGUIWndManager* manager = GetManager();
    TactGame* battle = TactGame::GetTactGame();
    if ((manager && manager->IsDialogRunning()) || !battle || !battle->mission) return false;
    constexpr int kEventOk = 0x10004, kGameDialog = 3;
    StopCameraAndShowCursor(false);
    // Paused before the message opens, so the battle stands still while the player reads. Nothing
    // here resumes it.
    battle->Pause();
    tvk::CMLString text;
    battle->mission->GetDescription(text, false, false);
    ShowMessage(kEventOk, kGameDialog, tvk::CMLString("ID_OBJECTIVE_CAPTION"), text, nullptr);
    return true;
}

bool CTactGameWnd::ShowMapRefusal(const std::string& refusal)
{
    const CGUIWndManager* manager = GetManager();
    if (manager && manager->IsDialogRunning()) return false;
    constexpr int kEventOk = 0x10004, kGameDialog = 3;
    StopCameraAndShowCursor(false);
    // Translated here and not left to the message as a key, because the reason has to be joined to
    // the finished text.
    tvk::CWString text = Localised("ID_MAP_REFUSED").GetWide();
    tvk::CMLString reason(refusal.c_str());
    reason.WidenPlain();
    text.AppendString(reason.GetWide());
    tvk::CMLString shown;
    shown.SetWide(text);
    ShowMessage(kEventOk, kGameDialog, tvk::CMLString("ID_MAP_REFUSED_CAPTION"), shown, nullptr);
    return true;
}

void CTactGameWnd::OnAbort()
{
    TactGame* battle = TactGame::GetTactGame();
    if (!battle) return;
    std::vector<TactUnit*> left;
    battle->GetUnitsLeftBehind(left);
    // With nobody left behind a plain question is enough, and any answer but Yes changes nothing.
    // Otherwise the question below names the units that leaving would cost.
    if (left.empty()) {
        if (AskYesNo("ID_EXIT_CONFIRM_CAPTION1", "ID_EXIT_CONFIRM_BODY")) LeaveBattle(*battle);
        return;
    }
    // The names are joined as plain text, never used as a format.
    const DesktopWnd* desktop = GetDesktop();
    LocalizationPack* pack = desktop ? desktop->GetLocalizationPack() : nullptr;
    tvk::CMLString caption("ABORT_CAPTION"), info("ABORT_INFO");
    caption.Localize("DialogWnd", pack, true);
    info.Localize("DialogWnd", pack, true);
    tvk::CWString text = info.GetWide();
    for (size_t i = 0; i < left.size(); ++i) {
        // Two units A and B give the info text followed by " A, B".
        text.AppendCStr(i == 0 ? u" " : u", ");
        if (const CVYXUnit* record = left[i]->GetVYXUnit()) text.AppendString(record->GetNick().GetWide());
    }
    tvk::CMLString shownCaption, shownText;
    shownCaption.SetWide(caption.GetWide());
    shownText.SetWide(text);
    constexpr int kYesNoQuestion = 0x4018, kGameDialog = 3, kYes = 8;
    if (ShowMessage(kYesNoQuestion, kGameDialog, shownCaption, shownText, nullptr) == kYes) {
        // The units are killed before the end command is posted, so the losses already stand when
        // that command is handled.
        battle->KillUnitsLeftBehind();
        LeaveBattle(*battle);
        return;
    }
    // Any answer but Yes keeps the battle running and turns to the entry area.
    battle->CenterOnEntryArea();
}
