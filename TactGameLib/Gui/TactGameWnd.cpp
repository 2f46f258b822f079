// The battle window: its life, the custom controls of its window file, the
// handler table, the controls it binds and the system menu.
#include "TactGameLib/Gui/TactGameWnd.h"

#include "TactGameLib/Gui/BattleInput.h"

#include <cstring>
#include <memory>

#include "TactGameLib/Gui/BattleTutorials.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/Gui/RadialInfo.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/LogConsole.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/Cursor.h"
#include "tvk/strings/TextOps.h"

namespace {

constexpr char kTactGameWndClassName[] = "CTactGameWnd";
constexpr int kMenuSlideSide = CGUIToolControl::sdTop;
constexpr int kMenuSlidePixelsPerSecond = 1000;
// How far InitControls moves the mission buttons up when the loaded window shows "ButtonNext".
constexpr int kMissionButtonsShift = 25;
constexpr int kCameraTutorial = tiTAltCamera;

// The custom control keywords of the window file and what each builds.
enum ECustomControl { ccNone, ccLogConsole, ccMiniMap, ccUnitPanel, ccUnitInfo, ccPortrait, ccRadialInfo, ccTool };

// Looks the keyword up in a fixed table and gives ccNone for an unknown one. A new custom control
// needs an entry here and a case in MakeCustomControl.
ECustomControl CustomControlOf(const char* keyword)
{
    static const struct {
        const char* name;
        ECustomControl kind;
    } keywords[] = {{"LOG_CONSOLE", ccLogConsole}, {"MINIMAP", ccMiniMap},      {"UNIT_PANEL", ccUnitPanel},
                    {"UNIT_INFO", ccUnitInfo},     {"XICHT_PANEL", ccPortrait}, {"RADIAL_INFO", ccRadialInfo},
                    {"TOOL_WND", ccTool}};
    for (const auto& entry : keywords)
        if (tvk::IsName(keyword, entry.name)) return entry.kind;
    return ccNone;
}

// Builds an empty control that its caller must still read and add to the parent. ccUnitInfo and
// ccPortrait have no case and yield null like ccNone; ReadCustomControl then returns 0.
std::unique_ptr<CGUIControl> MakeCustomControl(ECustomControl kind, CGUIWnd* parent)
{
    switch (kind) {
    case ccLogConsole: return std::make_unique<CLogConsole>(parent);
    case ccMiniMap: return std::make_unique<CMiniMapPanel>(parent);
    case ccUnitPanel: return std::make_unique<CUnitPanel>(parent);
    case ccRadialInfo: return std::make_unique<CRadialInfo>(parent);
    case ccTool: return std::make_unique<CGUIToolControl>(parent);
    default: return nullptr;
    }
}

}  // namespace

// ---- life ----

CTactGameWnd::CTactGameWnd(const char* fileName, DesktopWnd* desktop) : CScrollableWnd(desktop)
{
    SetName(kTactGameWndClassName);
    SetSavesSettings(true);
    // Set before LoadFromFile, since it bears on how the custom controls are read.
    SetDelegateCustomControls(true);
    updateHook = 1;
    InitHandlers();
    BuildMouseActions();
    CreateCommandRoot();
    // Set before the file is loaded, so code that runs during loading already finds the window
    // through it.
    instance = this;
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    // Has to follow the loading, as it looks the controls up by name in the finished tree.
    InitControls();
    // The qualified call runs CGUIWnd's own Hide and bypasses any override below it.
    CGUIWnd::Hide();
    // Registration comes last, so the manager gets to know the window only when it is built and
    // hidden.
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
}

CTactGameWnd::~CTactGameWnd()
{
    // The handlers capture this window, so they are deleted before its members go.
    handlers.DeleteEventHandlers();
    // Cleared only if it still points here; a window created later keeps its place.
    if (instance == this) instance = nullptr;
}

void CTactGameWnd::GetClassName(tvk::CString& name) const { name = kTactGameWndClassName; }

bool CTactGameWnd::IsClass(const char* name) const { return tvk::IsName(name, kTactGameWndClassName); }

bool CTactGameWnd::IsKindOf(const char* name) const
{
    // The two classes in between are named here directly, and the chain then continues at CGUIWnd.
    return tvk::IsName(name, kTactGameWndClassName) || tvk::IsName(name, "CScrollableWnd") ||
           tvk::IsName(name, "CCmdTargetWnd") || CGUIWnd::IsKindOf(name);
}

void CTactGameWnd::SetKeyMapping(CKeyMappingTable* table)
{
    keyMapping = table;
    // The command table is made on the first call only; a later change of the key mapping keeps
    // the existing one.
    if (!GetCommandTable()) SetCommandTable(std::make_unique<TactCmdTerminal>());
}

// A nested block joins the control being read (the target the engine's
// reader set), a top-level one the window.
int CTactGameWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    const ECustomControl kind = CustomControlOf(stream.ReadString());
    std::unique_ptr<CGUIControl> control;
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    control = MakeCustomControl(kind, parent);
    // Zero tells the reader that this window built nothing for the keyword.
    if (!control) return 0;
    // A control that fails to read is deleted with `control`. The members below are set only after
    // this test, so they never point at a deleted one.
    if (control->Read(stream) != 0) return -1;
    // The casts rest on MakeCustomControl having built that type for that kind. The members are
    // plain pointers; the control tree takes ownership in AddChild just after.
    if (kind == ccLogConsole) logConsole = static_cast<CLogConsole*>(control.get());
    if (kind == ccMiniMap) miniMap = static_cast<CMiniMapPanel*>(control.get());
    if (kind == ccRadialInfo) radialTemplate = static_cast<CRadialInfo*>(control.get());
    parent->AddChild(control.release(), true);
    return 1;
}

bool CTactGameWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // Before the window is initialised notifications are answered with false and do not reach the
    // base class either.
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CScrollableWnd::OnNotify(name, code, sender);
}

// The log console's layout is all that this window keeps in the settings; without a console or a
// node the result is 0 and nothing is read.
int CTactGameWnd::LoadSettings(ConfigFile* node) { return logConsole && node ? logConsole->LoadLayout(*node) : 0; }

int CTactGameWnd::SaveSettings(ConfigFile* node) { return logConsole && node ? logConsole->SaveLayout(*node, -1) : 0; }

void CTactGameWnd::PostCommand(int32_t command)
{
    // Without a desktop the command is dropped silently.
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(command, this);
}

CUnitInfoPanel* CTactGameWnd::GetCurrentInfoPanel() const
{
    return currentPanel ? currentPanel->GetInfoPanel() : nullptr;
}

// ---- the handler table ----

void CTactGameWnd::InitHandlers()
{
    // Emptied first, so a repeated call does not leave two entries for one button.
    handlers.Clear();
    using Self = CTactGameWnd;
    // Makes a handler that posts one fixed command. It holds the window pointer and the number by
    // value, so it stays valid after InitHandlers has returned.
    const auto post = [this](int32_t command) {
        return [this, command](CGUICmdTarget*) {
            PostCommand(command);
            return 0;
        };
    };
    handlers.Add(this, post(kOptionsCommand), gnButtonClicked, "ButtonOptions", false);
    handlers.Add(this, post(kSaveCommand), gnButtonClicked, "ButtonSave", false);
    handlers.Add(this, post(kLoadCommand), gnButtonClicked, "ButtonLoad", false);
    // Handlers return an int while the methods they call need not; the comma expression runs the
    // call and then returns 0.
    handlers.Add(
        this, [this](CGUICmdTarget*) { return Confirm("ID_EXIT_CONFIRM_CAPTION3", kQuitCommand), 0; }, gnButtonClicked,
        "ButtonQuit", false);
    handlers.Add(
        this, [this](CGUICmdTarget*) { return Confirm("ID_EXIT_CONFIRM_CAPTION4", kMainMenuCommand), 0; },
        gnButtonClicked, "ButtonMainMenu", false);
    handlers.Add(this, post(kCloseSystemMenu), gnButtonClicked, "ButtonResume", false);
    handlers.AddAction(this, &Self::OnAbort, gnButtonClicked, "ButtonAbort");
    handlers.Add(
        this, [this](CGUICmdTarget*) { return ShowObjectives(), 0; }, gnButtonClicked, "ButtonObjectives", false);
    // An entry that does nothing still counts as a match, so the notification is not passed on to
    // CScrollableWnd.
    const auto nothing = [](CGUICmdTarget*) { return 0; };
    handlers.Add(this, nothing, gnSelectionChanged, "ListboxConsole", false);
    handlers.AddAction(this, &Self::OnLevelChanged, gnSelectionChanged, "RadioButtonLevels");
    handlers.Add(
        this, [this](CGUICmdTarget*) { return OnLevelStep(kActionLevelUp), 0; }, gnButtonClicked, "ButtonUp", false);
    handlers.Add(
        this, [this](CGUICmdTarget*) { return OnLevelStep(kActionLevelDown), 0; }, gnButtonClicked, "ButtonDown",
        false);
    handlers.AddAction(this, &Self::OnVisionSelected, gnSelectionChanged, "ListboxVisions");
    handlers.Add(
        this,
        [this](CGUICmdTarget*) {
            // Toggles the list: while "ControlVision" is visible the list is closed, so it is
            // opened, otherwise it is closed. A missing control counts as open.
            ShowVisionList(visionClosed && !visionClosed->IsHidden());
            if (TutorialManager* tutorials = GetTutorialManager())
                tutorials->Show(kVisionTutorial, false, 0, 0, false, -1, jrx::SVec3{0, 0, 0}, 0);
            return 0;
        },
        gnButtonClicked, "ButtonVision", false);
    handlers.AddAction(this, &Self::OnCameraSelected, gnSelectionChanged, "ListboxCameras");
    handlers.Add(
        this,
        [this](CGUICmdTarget*) {
            ShowCameraList(cameraClosed && !cameraClosed->IsHidden());
            TutorialManager* tutorials = GetTutorialManager();
            // No tutorial is shown while inUpdate is set, so a notification raised during an
            // update changes the list but does not bring one up.
            if (tutorials && !inUpdate)
                tutorials->Show(kCameraTutorial, false, 0, 0, false, -1, jrx::SVec3{0, 0, 0}, 0);
            return 0;
        },
        gnButtonClicked, "ButtonCameras", false);
    handlers.Add(
        this,
        [this](CGUICmdTarget*) {
            // The camera is stopped and the cursor brought back before the menu command is posted.
            // ToggleSystemMenu takes the same two steps.
            StopCameraAndShowCursor(true);
            PostCommand(kOpenSystemMenu);
            return 0;
        },
        gnButtonClicked, "ButtonSystemMenu", false);
    handlers.AddAction(this, &Self::OnSpeedChanged, gnSelectionChanged, "RadioButtonSpeed");
    // Registers both map buttons from one body: 0 belongs to "ButtonMapHorizontal", 1 to
    // "ButtonMapVertical". The value is captured by copy, so each handler keeps its own.
    for (int32_t orientation : {0, 1})
        handlers.Add(
            this,
            [this, orientation](CGUICmdTarget*) {
                // The comma keeps both calls under the one test for the map.
                if (miniMap) miniMap->SetOrientation(orientation), miniMap->SetIgnoreClick(true);
                return 0;
            },
            gnButtonClicked, orientation == 0 ? "ButtonMapHorizontal" : "ButtonMapVertical", false);
    handlers.Add(
        this, [this](CGUICmdTarget* sender) { return OnPortraitClick(sender, false), 0; }, gnLeftRelease,
        "ControlXichtWindow", false);
    handlers.Add(
        this, [this](CGUICmdTarget* sender) { return OnPortraitClick(sender, true), 0; }, gnRightRelease,
        "ControlXichtWindow", false);
    handlers.Add(this, nothing, gnActivated, "UnitPanel", false);
    handlers.Add(this, nothing, gnDeactivated, "UnitPanel", false);
    handlers.Add(
        this, [this](CGUICmdTarget* sender) { return OnPointerCrossing(sender, false), 0; }, gnMouseLeft, "", false);
    handlers.Add(
        this, [this](CGUICmdTarget* sender) { return OnPointerCrossing(sender, true), 0; }, gnMouseEntered, "", false);
}

// ---- controls ----

void CTactGameWnd::InitControls()
{
    // A name not found in the window file leaves its pointer null, hence the tests before the
    // pointers are used, here and in the other methods.
    containerMain = GetControl(this, "ContainerMain");
    controlScreen = GetControl(this, "ControlScreen");
    infoPanels = GetControl(this, "ContainerInfoPanels");
    systemButtons = GetToolControl(this, "ContainerSystemButtons");
    missionButtons = GetControl(this, "ContainerMissionButtons");
    visionContainer = GetControl(this, "ContainerVisionControls");
    visionList = GetListBox(this, "ListboxVisions");
    visionClosed = GetControl(this, "ControlVision");
    visionButton = GetButton(this, "ButtonVision");
    cameraContainer = GetControl(this, "ContainerCameraControls");
    cameraList = GetListBox(this, "ListboxCameras");
    cameraClosed = GetControl(this, "ControlCamera");
    cameraButton = GetButton(this, "ButtonCameras");
    systemMenuButton = GetButton(this, "ButtonSystemMenu");
    speedRadio = GetRadioButton(this, "RadioButtonSpeed");
    levelRadio = GetRadioButton(this, "RadioButtonLevels");
    // The position in this array is the index in speedAnimations, so the order must be kept; the
    // loop below counts on four names.
    const char* const animations[] = {"TimeAnimaceP", "TimeAnimace", "TimeAnimace1", "TimeAnimace2"};
    for (int i = 0; i < 4; ++i) speedAnimations[i] = GetControl(this, animations[i]);
    // The casts give null if a control of another type carries the name, and the window then works
    // without that panel.
    panelTemplate = dynamic_cast<CUnitPanel*>(FindControl(this, "UnitPanel"));
    enemyPanel = dynamic_cast<CUnitPanel*>(FindControl(this, "EnemyPanel"));
    nextButton = GetButton(this, "ButtonNext");
    groundItems = GetControl(this, "ContainerItems");

    // IsSystemMenuOpen reads this control's visibility, so hiding it is what makes the menu start
    // out closed.
    SetControlShownFlag(controlScreen, false);
    if (systemButtons) {
        systemButtons->SetPos(0, 0);
        systemButtons->SetSlideSide(kMenuSlideSide);
        systemButtons->SetSlideEnabled(1);
        systemButtons->SetSlideHandle(nullptr);
        systemButtons->SetVisibleSize(0, 0);
        systemButtons->SetSlideSpeed(kMenuSlidePixelsPerSecond);
        systemButtons->Show();
        // After its slide is set up the menu is put away, so that the first Restore in
        // SetSystemMenuOpen has something to bring in.
        systemButtons->Minimize(true, false);
    }
    // This has to come before nextButton is hidden further down, because it asks whether the
    // loaded layout shows it. Buttons at y 100 then move to 75.
    if (missionButtons && nextButton && !nextButton->IsHidden())
        missionButtons->SetPosY(missionButtons->GetPosY() - kMissionButtonsShift);
    if (visionList) visionList->Clear();
    // The heights are noted from the loaded layout, before either list has been opened or closed.
    if (visionContainer) visionHeight = visionContainer->GetHeight();
    if (cameraContainer) cameraHeight = cameraContainer->GetHeight();
    // The list is made just high enough for its rows, taking the first row's height for each: five
    // rows of 20 give 100. The count is tested first because row 0 must exist.
    if (cameraList && cameraList->GetItemCount() > 0)
        cameraList->SetHeight(cameraList->GetItem(0)->GetHeight() * cameraList->GetItemCount(), false);
    SetControlShownFlag(GetControl(this, "ContainerIcons"), false);
    // Both panels start hidden and without a unit; a missing one is skipped.
    for (CUnitPanel* panel : {panelTemplate, enemyPanel})
        if (panel) panel->SetUnit(nullptr), panel->Hide();
    SetControlShownFlag(nextButton, false);
    if (groundItems) groundItems->SetTypeLabel(), groundItems->Hide();
    const char* const itemParts[] = {"ControlItems", "ControlItem", "LabelItemsNumber"};
    // The parts are looked up inside groundItems, not in the whole window, and are all null when
    // that container is missing.
    for (int i = 0; i < 3; ++i) groundItemParts[i] = groundItems ? GetControl(groundItems, itemParts[i]) : nullptr;
    if (radialTemplate) radialTemplate->Hide();
    BuildSniperMenus();
    // This container does not come from the window file. It covers the window's size at this
    // moment, and AddChild hands it to the control tree, so it is not deleted here.
    screenTexts = new CGUIControl(this);
    screenTexts->SetName("ContainerScreenTexts");
    screenTexts->SetTypeContainer();
    screenTexts->SetRect(0, 0, GetWidth(), GetHeight());
    AddChild(screenTexts, true);
    // The parent's loaded size becomes its minimum, so it cannot later be made smaller than the
    // layout drew it.
    if (miniMap) {
        if (auto* parent = dynamic_cast<CGUIDrawable*>(miniMap->GetParent()))
            parent->SetMinSize(parent->GetWidth(), parent->GetHeight());
    }
}

// ---- system menu ----

bool CTactGameWnd::IsSystemMenuOpen() const { return controlScreen && !controlScreen->IsHidden(); }

void CTactGameWnd::SetSystemMenuOpen(bool open)
{
    // The open state is not stored but read from controlScreen. A call for the state already
    // reached returns here, so the slide is not started twice.
    if (!controlScreen || open == IsSystemMenuOpen()) return;
    if (systemButtons && open)
        systemButtons->Restore(false, true);
    else if (systemButtons)
        systemButtons->Minimize(false, false);
    // This changes what IsSystemMenuOpen reports, so it stands after the test above.
    SetControlShownFlag(controlScreen, open);
    // The menu slides in over the top left corner, where the log stands:
    // the log steps aside while the menu is open.
    SetControlShownFlag(logConsole, !open);
    // The soldiers' panels answer nothing while the menu is open: they are
    // hidden with it rather than left as controls that do not answer.
    SetControlShownFlag(containerMain, !open);
    EnableControlAndChildren(containerMain, !open);
    // The button's disabled state has a second use: ToggleSystemMenu takes it as the sign that the
    // menu is open.
    EnableControlAndChildren(systemMenuButton, !open);
}

// Only posts the open or close command and changes no control itself; the visible change is made
// in SetSystemMenuOpen.
void CTactGameWnd::ToggleSystemMenu()
{
    if (systemMenuButton && systemMenuButton->IsDisabled()) {
        // While the menu is still sliding the request to close is dropped, so a second quick press
        // does not turn it round midway. Without the sliding control it closes at once.
        if (!systemButtons || !systemButtons->IsSliding()) PostCommand(kCloseSystemMenu);
        return;
    }
    StopCameraAndShowCursor(true);
    PostCommand(kOpenSystemMenu);
}

// With `all` the battle stops its camera moves; without it a single release is passed to the
// battle input. The cursor is dealt with in both cases, even without a battle.
void CTactGameWnd::StopCameraAndShowCursor(bool all)
{
    if (TactGame* battle = TactGame::GetTactGame()) {
        if (all)
            battle->StopCameraMoves();
        else
            CBattleInput::Current().Release(16, 0, 0);
    }
    // Only up to shown: the count must not climb, or the next hide of the
    // cursor would leave it visible.
    if (plat::ShowCursor(true) > 0) plat::ShowCursor(false);
}

bool CTactGameWnd::AskYesNo(const char* captionKey, const char* textKey)
{
    constexpr int kYesNoQuestion = 0x4018, kGameDialog = 3, kYes = 8;
    // Anything but the yes answer, a closed dialog included, counts as no.
    return MessageBox(kYesNoQuestion, kGameDialog, captionKey, textKey, nullptr, true) == kYes;
}

void CTactGameWnd::Confirm(const char* captionKey, int32_t command)
{
    // The questions differ in their caption only; the body text is shared. The command is posted
    // only after a yes.
    if (AskYesNo(captionKey, "ID_EXIT_CONFIRM_BODY")) PostCommand(command);
}

void CTactGameWnd::BuildMouseActions()
{
    // The order matters: every matching action of a press runs, in this order.
    const struct {
        // Both ends belong to the run, so {18, 18} is a single action.
        int32_t first, last;
    } runs[] = {{1, 17},  {19, 19}, {18, 18},  {20, 30},   {32, 32},   {31, 31},   {33, 85},  {87, 89},
                {92, 93}, {90, 91}, {94, 135}, {142, 147}, {151, 151}, {174, 175}, {168, 170}};
    // Emptied first, so building the list again does not make an action run twice.
    mouseActions.clear();
    // The runs are written out in table order, not by number: 19 comes before 18, 32 before 31, 92
    // and 93 before 90 and 91, and 168 to 170 stand last. Numbers in no run, such as 86 or 136 to
    // 141, are not mouse actions.
    for (const auto& run : runs)
        for (int32_t action = run.first; action <= run.last; ++action) mouseActions.push_back(action);
}
