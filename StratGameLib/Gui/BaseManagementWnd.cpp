// The base management window's frame: construction, the controls bound
// after loading, the handler table, the custom blocks of its window file,
// the saved GUI state, the refresh on entering, the per-frame order of work
// and the cursor.
#include "StratGameLib/Gui/BaseManagementWnd.h"

#include <cstring>
#include <memory>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

// Builds the base window from its file and then keeps it in step with the game's base. The
// constructor fills the handler table, reads the file and has OnLoad find the controls by name, so
// the rest of the code can work with stored pointers. Notifications then come in through OnNotify,
// and the handlers for selecting, closing and placing change only the base mode; the per-frame
// Update brings the panels and the cursor into line with it. DismissAdvisor rebuilds everything
// shown from the base. The static pointer here gives other code the window constructed last.
CBaseManagementWnd* CBaseManagementWnd::instance = nullptr;

namespace {

struct SReportControls {
    const char* panel;
    const char* showButton;
};
// Indexed by EReport, so the rows must follow its order. The last row serves rpConstruction,
// although its controls carry the diplomacy name.
constexpr SReportControls kReports[CBaseManagementWnd::rpCount] = {
    {"ControlGlobeInfo", "ButtonShowGlobeInfo"},
    {"ControlResearchInfo", "ButtonShowResearchInfo"},
    {"ControlManufactureInfo", "ButtonShowManufactureInfo"},
    {"ControlPeopleInfo", "ButtonShowPeopleInfo"},
    {"ControlDiplomacyInfo", "ButtonShowDiplomacyInfo"},
};

// The base view's states that place a building.
constexpr int kPlacingState = 3;
constexpr int kPlacingImpossibleState = 4;

}  // namespace

// The order matters: the handler table is filled and the window's settings are made before the
// file is read, and OnLoad can look up controls only once the file has created them.
CBaseManagementWnd::CBaseManagementWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    instance = this;
    RegisterHandlers();
    SetSavesSettings(true);
    SetDelegateCustomControls(true);
    SetName("BaseManagementWnd");
    // A null file name is passed on as an empty string.
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
    CreateCommandRoot();
    ConnectStateHandler(&PumpMeetingEvents);
    // The drag start begins at the current cursor position instead of the corner of the screen;
    // each press of a camera button sets it again.
    if (const CGUIWndManager* gui = GetManager()) {
        dragStartX = float(gui->GetCursorX());
        dragStartY = float(gui->GetCursorY());
    }
}

CBaseManagementWnd::~CBaseManagementWnd()
{
    DeleteHandlers();
    // Cleared only if it still points here: if a second window was constructed meanwhile, its
    // pointer must survive the end of this one.
    if (instance == this) instance = nullptr;
}

void CBaseManagementWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CBaseManagementWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

// Answers for this class first and then for its bases, so a test for a base class name succeeds as
// well.
bool CBaseManagementWnd::IsKindOf(const char* name) const
{
    return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name);
}

void CBaseManagementWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

// The first matching entry wins, so the entries naming a control come
// before the catch-all ones of the same code.
void CBaseManagementWnd::RegisterHandlers()
{
    // An entry bound to Ignore is not the same as no entry: it matches, so OnNotify answers true
    // and the base class never gets the click.
    AddHandler("ButtonShowGlobeInfo", gnButtonClicked, &CBaseManagementWnd::Ignore);
    AddHandler("ButtonGlobeDetails", gnButtonClicked, &CBaseManagementWnd::OnGlobeDetails);
    AddHandler("ButtonShowResearchInfo", gnButtonClicked, &CBaseManagementWnd::Ignore);
    AddHandler("ButtonResearchDetails", gnButtonClicked, &CBaseManagementWnd::OnResearchDetails);
    AddHandler("ButtonShowManufactureInfo", gnButtonClicked, &CBaseManagementWnd::Ignore);
    AddHandler("ButtonManufactureDetails", gnButtonClicked, &CBaseManagementWnd::OnManufactureDetails);
    AddHandler("ButtonShowPeopleInfo", gnButtonClicked, &CBaseManagementWnd::Ignore);
    AddHandler("ButtonPeopleDetails", gnButtonClicked, &CBaseManagementWnd::OnPeopleDetails);
    AddHandler("ButtonShowDiplomacyInfo", gnButtonClicked, &CBaseManagementWnd::Ignore);
    AddHandler("ButtonDiplomacyDetails", gnButtonClicked, &CBaseManagementWnd::OnDiplomacyDetails);
    AddHandler("ListboxPeopleSlots", gnSelectionChanged, &CBaseManagementWnd::Ignore);
    AddHandler("ButtonUpgrade", gnButtonClicked, &CBaseManagementWnd::OnUpgrade);
    AddHandler("ButtonDestroy", gnButtonClicked, &CBaseManagementWnd::OnDestroy);
    AddHandler("ButtonOtherWindow", gnButtonClicked, &CBaseManagementWnd::Ignore);
    AddHandler("ButtonBuilidngClose", gnButtonClicked, &CBaseManagementWnd::OnBuildingClose);
    AddHandler("ListboxExteriorBuildings", gnSelectionChanged, &CBaseManagementWnd::OnExteriorSelected);
    AddHandler("ListboxInteriorBuildings", gnSelectionChanged, &CBaseManagementWnd::OnInteriorSelected);
    AddHandler("ButtonNewBuildingClose", gnButtonClicked, &CBaseManagementWnd::OnNewBuildingClose);
    AddHandler("ButtonNew", gnButtonClicked, &CBaseManagementWnd::OnNew);
    // An empty control name stands for any control, so every drop reported to the window reaches
    // HandleDrop, which sorts out the target by name itself.
    AddHandler("", gnDropped, &CBaseManagementWnd::OnDropped);
    AddHandler("BuildingSlot", gnLeftRelease, &CBaseManagementWnd::OnSlotClicked);
    AddHandler("BuildingSlotXicht", gnLeftRelease, &CBaseManagementWnd::OnSlotClicked);
    // Must stay below the two slot entries: placed above them, it would take their releases too
    // and OnSlotClicked would never run.
    AddHandler("", gnLeftRelease, &CBaseManagementWnd::OnOtherClicked);
    AddHandler("BuildingSlotXicht", gnLeftDouble, &CBaseManagementWnd::OnPersonDoubleClicked);
    AddHandler("ControlUnit", gnLeftDouble, &CBaseManagementWnd::OnPersonDoubleClicked);
    // The press and the double click of a face or portrait have separate codes, so both entries
    // for the same control can be reached.
    AddHandler("BuildingSlotXicht", gnLeftPress, &CBaseManagementWnd::OnPersonPressed);
    AddHandler("ControlUnit", gnLeftPress, &CBaseManagementWnd::OnPersonPressed);
}

void CBaseManagementWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

// An entry in this window's table hides whatever the base class does for the same control and
// code, because the base is asked only when nothing here matched.
bool CBaseManagementWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

// A nested block joins the control being read (the target the engine's
// reader set), a top-level one the window.
int CBaseManagementWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    // The keyword is already taken from the stream when it is compared, so a block answered with 0
    // has lost its first word.
    const char* keyword = stream.ReadString();
    if (!keyword || std::strcmp(keyword, CGUIToolControl::kFileKeyword) != 0) return 0;
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    // Held by the unique_ptr while it reads, so a block that fails to read is deleted with the -1
    // return. Only a complete control is released to its parent by AddChild.
    std::unique_ptr<CGUIToolControl> tool(new CGUIToolControl(parent));
    if (tool->Read(stream) != 0) return -1;
    parent->AddChild(tool.release(), true);
    return 1;
}

// After PostLoad: the engine's post-load hook also runs while the window's
// properties are read, before its controls exist.
void CBaseManagementWnd::OnLoad()
{
    // Both panels bind their own controls first, because GetPanel and GetInfoPanel are used
    // further down to configure and minimize them.
    newBuilding.Bind();
    buildingInfo.Bind();
    containerMain = GetControl(this, "ContainerMain");
    for (int i = 0; i < rpCount; ++i) reports[i] = GetToolControl(this, kReports[i].panel);
    containerSlots = GetControl(this, "ContainerSlots");
    notice.Bind(*this);
    // Looked up inside containerSlots, which therefore has to be found before it.
    slotPanelTemplate = GetControl(containerSlots, "ContainerBuildingSlots");
    // Each report slides to the left edge and keeps its show button as the handle, so the button
    // remains reachable when the report is tucked away.
    for (int i = 0; i < rpCount; ++i)
        ConfigureSlidingPanel(reports[i], CGUIToolControl::sdLeft,
                              reports[i] ? GetButton(reports[i], kReports[i].showButton) : nullptr);
    ConfigureSlidingPanel(GetToolControl(this, "ControlBossInfo"), CGUIToolControl::sdLeft, nullptr);
    ConfigureSlidingPanel(GetToolControl(this, "ControlButtonNew"), CGUIToolControl::sdRight, nullptr);
    ConfigureSlidingPanel(newBuilding.GetPanel(), CGUIToolControl::sdRight, nullptr);
    ConfigureSlidingPanel(newBuilding.GetInfoPanel(), CGUIToolControl::sdRight, nullptr);
    if (slotPanelTemplate) slotPanelTemplate->Hide();
    // Minimizing comes after the side and visible size are set, as those decide where a panel
    // slides and how much of it remains.
    for (CGUIToolControl* panel : reports)
        if (panel) panel->Minimize(true, true);
    for (CGUIToolControl* panel : {newBuilding.GetPanel(), newBuilding.GetInfoPanel()})
        if (panel) panel->Minimize(true, true);
}

// What stays visible of a minimized panel is the width of its handle: a handle 24 units wide
// leaves 24, and no handle leaves 0, so the panel disappears completely. A null panel is skipped.
void CBaseManagementWnd::ConfigureSlidingPanel(CGUIToolControl* panel, int side, CGUIWnd* handle)
{
    if (!panel) return;
    panel->SetSlideSide(side);
    panel->SetSlideEnabled(1);
    panel->SetSlideHandle(handle);
    panel->SetVisibleSize(handle ? handle->GetWidth() : 0, 0);
}

void CBaseManagementWnd::Show()
{
    CBasicGeosphereWnd::Show();
    UpdateSquadsButton(*this);
}

// Covers the report panels only; the new-building panels start minimized whatever was saved.
// Without a manager or a node nothing is loaded, and the answer is still 0.
int CBaseManagementWnd::LoadSettings(ConfigFile* node)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    if (!manager || !node) return 0;
    for (CGUIToolControl* panel : reports) manager->LoadToolControlPlacement(panel, node, false, false, false);
    return 0;
}

int CBaseManagementWnd::SaveSettings(ConfigFile* node)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    if (!manager || !node) return 0;
    // The panels and the three flags must match those in LoadSettings, so that what is written
    // here is read back the same way.
    for (CGUIToolControl* panel : reports) manager->SaveToolControlPlacement(panel, node, false, false, false);
    return 0;
}

// The mode lives inside the base, so the pointer is good only as long as that base. Callers fetch
// it anew each time and do not store it.
CBaseMode* CBaseManagementWnd::Mode()
{
    CBase* base = GBase();
    return base ? &base->GetMode() : nullptr;
}

// Works as the full refresh: each report is written again and, given true, slides into view if it
// has something to say. The advisor comments are registered last, after the base class has done
// its own part.
void CBaseManagementWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    UpdateGlobeReport(true);
    UpdateResearchReport(true);
    UpdateManufactureReport(true);
    UpdatePeopleReport(true);
    UpdateConstructionReport(true);
    RebuildSlotPanels();
    // Rebuilt slot panels have no place over the scene yet; this makes the next UpdateGraphicsTree
    // apply the camera and place them.
    viewDirty = true;
    if (CBase* base = GBase()) {
        // The mode is reset before the platforms are refreshed, so the scene is not redrawn with
        // an old selection.
        base->GetMode().Reset();
        base->GetScene().RefreshAllPlatforms(true);
    }
    RegisterAdvisorComments();
}

// While the tutorial window is up the whole step is skipped, so the scene's hover, the panels, the
// cursor and the notice's timing all stand still.
void CBaseManagementWnd::Update()
{
    if (IsTutorialWndShown()) return;
    CBasicGeosphereWnd::Update();
    if (CBaseScene* scene = GBaseScene()) {
        const CGUIWndManager* gui = GetManager();
        const int x = gui ? gui->GetCursorX() : 0, y = gui ? gui->GetCursorY() : 0;
        // The scene takes window coordinates, so the cursor's GUI position is converted first, the
        // same way PickAt does it for clicks.
        scene->MouseMove(GetRelativeX(x), GetRelativeY(y, false));
    }
    buildingInfo.Update();
    newBuilding.Update();
    // Comes after both panels, so a mode change they make shows in the cursor within the same
    // frame.
    UpdateCursor();
    notice.Update(GetGuiTime());
}

void CBaseManagementWnd::OnBuildingPlaced()
{
    UpdateConstructionReport(true);
    notice.Show("ID_NOTICE_BUILDING_PLACED");
}

// The cursor is set only when its state changes, so that an animated
// cursor is not restarted every frame.
void CBaseManagementWnd::UpdateCursor()
{
    const CBaseMode* mode = Mode();
    // Without a base the state is 0, which is no placing state, so the cursor falls back to the
    // default.
    const int state = mode ? mode->baseMode : 0;
    CGUIWndManager* gui = GetManager();
    if (state == kPlacingState || state == kPlacingImpossibleState) {
        // When the mode goes from 3 to 4, wanted changes from csBuild to csBuildNotPossible and
        // the cursor is set once; later frames in state 4 return at the next line.
        const int wanted = state == kPlacingState ? csBuild : csBuildNotPossible;
        if (cursorState == wanted) return;
        if (gui) gui->SetCursor(wanted == csBuild ? "BuildBuilding" : "BuildBuildingNotPossible");
        cursorState = wanted;
        return;
    }
    // The default cursor is restored only if this window had changed it, so it does not override a
    // cursor set elsewhere on every frame.
    if (cursorState == csDefault) return;
    SetDefaultCursor();
    cursorState = csDefault;
}

// Closing works through the mode: the reset drops the selection and the next Update lets the panel
// follow. The person shown by OnPersonPressed is forgotten too, which OnNewBuildingClose does not
// do.
void CBaseManagementWnd::OnBuildingClose(CGUICmdTarget*)
{
    if (CBaseMode* mode = Mode()) mode->Reset();
    newBuilding.ForgetPerson();
}

void CBaseManagementWnd::OnNewBuildingClose(CGUICmdTarget*)
{
    if (CBaseMode* mode = Mode()) mode->Reset();
}

void CBaseManagementWnd::OnNew(CGUICmdTarget*)
{
    if (CBaseMode* mode = Mode()) mode->SelectPlat(true);
}

void CBaseManagementWnd::OnPersonDoubleClicked(CGUICmdTarget* sender)
{
    const auto* control = dynamic_cast<const CGUIWnd*>(sender);
    if (!control) return;
    // Tool window value 1 of a face or portrait holds the unit's id. It is stored before the
    // switch, so it is already in place when the people window comes up.
    preselectedUnitId = control->GetToolWindowInt(1);
    SwitchToWindow(mwsPeople);
}

// Bound to the press and not the release, so the person's info appears even when the press turns
// into a drag.
void CBaseManagementWnd::OnPersonPressed(CGUICmdTarget* sender)
{
    if (const auto* control = dynamic_cast<const CGUIWnd*>(sender))
        newBuilding.ShowPersonInfo(control->GetToolWindowInt(1));
}
