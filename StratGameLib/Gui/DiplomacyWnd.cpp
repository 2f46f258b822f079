// The diplomacy window's frame: construction, the faction panels read from
// "TOOL_WND" blocks and made sliding panels, the dates, the distance and
// the background, the lock while meetings play, the exclusive opening of
// the panels, the key, the saved panel placement, the advisor comments and
// the tutorial hints.
#include "StratGameLib/Gui/DiplomacyWnd.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "StratGameLib/Gui/DiplomacyParts.h"
#include "StratGameLib/Gui/StratConsoles.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/PanelPicture.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/Gui/TutorialHints.h"
#include "StratGameLib/fractions/Diplomacy.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

// Loads the diplomacy window from its file, ties the controls' notifications to handlers and runs
// the frame-by-frame update. Clicks arrive in OnNotify, which looks them up by control name and
// code; since the panels share those names, a handler finds its side from the sender. Update
// settles `busy` first, then lets one sliding panel be open, then refreshes the panels and last
// their dialogues, each step relying on the one before. The panels in `panels` keep the order of
// kPanels, and kSlidable and the hints index into it by number. This pointer gives other code the
// current window and is null when there is none.
CDiplomacyWnd* GDiplomacyWnd = nullptr;

namespace {

constexpr int32_t kSkipMeetingRow = 165;
// "ContainerMain" while a meeting or a dialogue plays, and otherwise.
constexpr float kBusyAlpha = 0.1f, kIdleAlpha = 1.0f;
constexpr int kFitScale = 1;

// The advisor's comments: the stems of this window with the advisor's suffix.
constexpr const char* kDiplomacyComments[] = {
    "BossDiplomacy1AlienOffers_DI", "BossDiplomacy2OrinContacts_DI", "BossDiplomacy3Factions_DI",
    "BossDiplomacy4Peace_DI",       "BossDiplomacy5OrinNews_DI",     "BossDiplomacy6Ferals_DI",
};
// The first four are switched off at every idle moment.
constexpr int kCommentsSwitchedOff = 4;

// The slidable panels in the order of the exclusive opening, with the side
// each makes the active faction (the rebels' panel stands for side 3).
struct SSlidable {
    // Index into `panels`, not a side: the panel at index 0 stands for side 3.
    int panel;
    int side;
};
// Panel 3, the ferals', is absent, so it is not closed when another opens and gets no dialogue
// update. With two panels newly open the earlier row wins.
constexpr SSlidable kSlidable[] = {{0, 3}, {1, 2}, {2, 4}, {4, 8}, {5, 9}};
constexpr int kFeralPanel = 3;

enum EDiplomacyHint : int {
    kFactionsHint = tiSDiplVeskar,
    kRightPanelHint = tiSDiplOrin,
    kServantsHint = tiSLost,
    kFriendsHint = tiSBreakTreaty
};
// Milliseconds that must have passed since the last tutorial moment before the hint may be
// offered.
constexpr int32_t kServantsWaitMs = 1000, kFriendsWaitMs = 5000;

}  // namespace

CDiplomacyWnd::CDiplomacyWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    RegisterHandlers();
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    SetSavesSettings(true);
    // Has to be set before LoadFromFile, so that the panel blocks in the file are handed to
    // ReadCustomControl.
    SetDelegateCustomControls(true);
    SetName("DiplomacyWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    // Looks the controls up by name, so it can run only after the file has been loaded.
    OnLoad();
    CreateCommandRoot();
    SetCommandTable(std::make_unique<CDiplomacyCmdTerminal>());
    GDiplomacyWnd = this;
    ConnectStateHandler(&PumpMeetingEvents);
}

CDiplomacyWnd::~CDiplomacyWnd()
{
    // Cleared only if it still points here: a window built later may already have put itself in
    // its place.
    if (GDiplomacyWnd == this) GDiplomacyWnd = nullptr;
    DeleteHandlers();
}

void CDiplomacyWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CDiplomacyWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CDiplomacyWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

void CDiplomacyWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

// The names are those inside the faction panels, so one row serves the same button in several
// panels.
void CDiplomacyWnd::RegisterHandlers()
{
    // A row bound to Ignore still counts as a match: the notification ends in OnNotify and is not
    // passed to the base window.
    AddHandler("ButtonShowRace", gnButtonClicked, &CDiplomacyWnd::Ignore);
    AddHandler("ListboxStatusText", gnSelectionChanged, &CDiplomacyWnd::Ignore);
    AddHandler("ButtonAccept", gnButtonClicked, &CDiplomacyWnd::OnAccept);
    AddHandler("ButtonRefuse", gnButtonClicked, &CDiplomacyWnd::OnRefuse);
    AddHandler("ButtonDeclareWar", gnButtonClicked, &CDiplomacyWnd::OnDeclareWar);
    AddHandler("ButtonOfferResources", gnButtonClicked, &CDiplomacyWnd::OnOfferResources);
    AddHandler("ButtonRequestResources", gnButtonClicked, &CDiplomacyWnd::OnRequestResources);
    AddHandler("ButtonSuggestPeace", gnButtonClicked, &CDiplomacyWnd::OnSuggestPeace);
    AddHandler("ButtonOfferTerritory", gnButtonClicked, &CDiplomacyWnd::OnOfferTerritory);
    AddHandler("ButtonRequestTerritory", gnButtonClicked, &CDiplomacyWnd::OnRequestTerritory);
    AddHandler("ButtonSuggestAlliance", gnButtonClicked, &CDiplomacyWnd::OnSuggestAlliance);
    AddHandler("ButtonOfferEquipment", gnButtonClicked, &CDiplomacyWnd::OnOfferEquipment);
    AddHandler("ButtonRequestEquipment", gnButtonClicked, &CDiplomacyWnd::OnRequestEquipment);
    AddHandler("ButtonShareTechnology", gnButtonClicked, &CDiplomacyWnd::OnShareTechnology);
    AddHandler("ButtonRequestSupplies", gnButtonClicked, &CDiplomacyWnd::OnRequestSupplies);
    AddHandler("ButtonRequestReinforcement", gnButtonClicked, &CDiplomacyWnd::OnRequestReinforcement);
}

void CDiplomacyWnd::DeleteHandlers()
{
    // Empties this window's own table first, then lets the base class drop its handlers.
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CDiplomacyWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // The handlers are registered before the file is loaded, so notifications raised during
    // loading are turned away here.
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

// Answers 0 for a keyword that is not a tool control's, -1 when the block cannot be read and 1
// when the control was added.
int CDiplomacyWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    const char* keyword = stream.ReadString();
    if (!keyword || std::strcmp(keyword, CGUIToolControl::kFileKeyword) != 0) return 0;
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    std::unique_ptr<CGUIToolControl> tool(new CGUIToolControl(parent));
    if (tool->Read(stream) != 0) return -1;
    // Ownership passes to the parent here. Until then the unique_ptr holds the control, so a
    // failed read deletes it.
    parent->AddChild(tool.release(), true);
    return 1;
}

// The part of a panel that stays in view when it slides in: all but its
// extended part.
void CDiplomacyWnd::OnLoad()
{
    containerMain = GetControl(this, "ContainerMain");
    labelOrinTime = GetControl(this, "LabelOrinTimeNumber");
    labelVeskarTime = GetControl(this, "LabelVeskarTimeNumber");
    labelDistance = GetControl(GetControl(this, "ContainerTimes"), "LabelOrinVeskarDistanceNumber");
    background = GetControl(this, "Background");
    for (int i = 0; i < kPanelCount; ++i) {
        // Keeps a null for a panel the file does not have, which the updates then skip.
        CGUIToolControl* panel = panels[size_t(i)] = GetToolControl(this, kPanels[i].name);
        if (!panel) continue;
        CGUIButton* handle = GetButton(panel, "ButtonShowRace");
        const CGUIWnd* advanced = FindControl(panel, "ControlRaceAdvancedWnd");
        // The first four panels slide at the left edge, the remaining ones at the right;
        // OnIdleHint splits them at the same index.
        panel->SetSlideSide(i < 4 ? CGUIToolControl::sdLeft : CGUIToolControl::sdRight);
        panel->SetSlideEnabled(1);
        panel->SetSlideHandle(handle);
        // With a panel 600 wide and an extended part of 400, 200 stay in view. Without an extended
        // part the handle's width stays, and without a handle either, 0.
        const int visible = advanced ? panel->GetWidth() - advanced->GetWidth() : handle ? handle->GetWidth() : 0;
        panel->SetVisibleSize(visible, 0);
        for (const char* unfilled : {"LabelRace", "LabelRaceName", "ControlRaceIcon", "ControlRaceWnd"})
            GetControl(panel, unfilled);
        // The ferals' panel is left open, and its handle is disabled below, so the player cannot
        // slide it.
        if (i != kFeralPanel) panel->Minimize(true, true);
    }
    if (background) background->SetModelScaleType(kFitScale);
    if (CGUIButton* feralHandle = GetButton(panels[kFeralPanel], "ButtonShowRace")) feralHandle->Disable(false);
}

void CDiplomacyWnd::Show()
{
    CBasicGeosphereWnd::Show();
    UpdateSquadsButton(*this);
    // With nobody active, the next OpenExclusively takes up a panel that is already open, instead
    // of passing it over as the active one.
    if (CDiplomacy* diplomacy = GDiplomacy()) diplomacy->activeFraction = gsNobody;
    for (CGUIToolControl* panel : panels)
        SetSingleRowText(GetListBox(panel, "ListboxStatusText"), "ItemStatusText", {});
}

int CDiplomacyWnd::OnKeyDown(int key, int count, int flags)
{
    // The base window sees the key first, but its answer is dropped for the skip key: that returns
    // 0 even when there is no meeting manager.
    const int answer = CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    CKeyMappingTable* keys = GetKeyMapping();
    if (!keys || !keys->IsActionKey(kSkipMeetingRow, key, GetModifierState())) return answer;
    if (CMeetingManager* meetings = GMeetingManager()) meetings->SkipMeetingItem();
    return 0;
}

void CDiplomacyWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    // The dates, the distance and the background are refreshed here, not in Update, so they stand
    // still between calls.
    UpdateTimes();
    UpdateBackground();
    for (const char* comment : kDiplomacyComments) RegisterAdvisorComment(comment, 3, true);
}

void CDiplomacyWnd::OnAdvisorIdle(int32_t)
{
    // Goes by position, so the order of kDiplomacyComments matters: moving an entry changes which
    // comments are switched off.
    for (int i = 0; i < kCommentsSwitchedOff; ++i) EnableAdvisorComment(kDiplomacyComments[i], false, 0);
}

void CDiplomacyWnd::UpdateTimes()
{
    const CTimeAndDate* time = GTimeAndDate();
    if (!time) return;
    tvk::CMLString text;
    time->FormatOrinDateTime(text);
    SetControlCaption(labelOrinTime, text);
    time->FormatVeskarDateTime(text, -1);
    SetControlCaption(labelVeskarTime, text);
    tvk::CMLString unit("ID_MILLION_KM");
    unit.Localize(kDiplomacyTexts, GetDesktop() ? GetDesktop()->GetLocalizationPack() : nullptr, true);
    tvk::CString narrow;
    // The unit is localised as wide text but the line is built with a narrow format, so it is
    // converted first.
    unit.GetWideAsNarrow(narrow);
    char distance[96];
    // A distance of 225 with the unit "Mio. km" gives "225 Mio. km". A longer unit is cut at the
    // buffer's end, not written past it.
    std::snprintf(distance, sizeof distance, "%d %s", time->GetOrinVeskarDistance(-1), narrow.CStr());
    if (labelDistance) labelDistance->SetCaptionText(distance);
}

const char* CDiplomacyWnd::BackgroundFor(float terraformProgress)
{
    static constexpr const char* kPictures[] = {
        "Interface/Textures/Diplomacy/Diplomacy_background.tga",
        "Interface/Textures/Diplomacy/Diplomacy_background_terraform1.tga",
        "Interface/Textures/Diplomacy/Diplomacy_background_terraform2.tga",
        "Interface/Textures/Diplomacy/Diplomacy_background_terraform3.tga",
        "Interface/Textures/Diplomacy/Diplomacy_background_terraform4.tga",
    };
    static constexpr float kSteps[] = {0.2f, 0.4f, 0.6f, 0.8f};
    // Counts the steps reached: 0.45 passes 0.2 and 0.4, so index 2 is chosen, and exactly 0.4
    // counts as reached. The bound of 4 keeps kSteps in range and ends at the fifth picture.
    int index = 0;
    while (index < 4 && terraformProgress >= kSteps[index]) ++index;
    return kPictures[index];
}

void CDiplomacyWnd::UpdateBackground()
{
    const CTerritorySetup* setup = GTerritorySetup();
    // Without a territory setup the progress counts as 0, which gives the first picture.
    ShowPanelPicture(background, BackgroundFor(setup ? setup->GetFloodLevel() : 0.0f));
}

void CDiplomacyWnd::Update()
{
    CBasicGeosphereWnd::Update();
    // While a tutorial window is up, nothing below runs: scripts, panels and dialogues all wait.
    if (IsTutorialWndShown()) return;
    UpdateScriptManagers();
    const CMeetingManager* meetings = GMeetingManager();
    const CMsgList* messages = GMsgList();
    // Kept as a member because UpdateRaceDialog uses it later in the same update to lock the
    // panels' handles.
    busy = (meetings && meetings->IsMeetingRunning()) || (messages && messages->IsAnyDialogPlaying(false));
    // Leaves the window as it is until the drag has ended, so the container is not disabled while
    // one of the controls is being dragged.
    if (busy && GetDraggedControl()) return;
    if (containerMain) {
        if (busy)
            containerMain->Disable(false);
        else
            containerMain->Enable();
        const float alpha = busy ? kBusyAlpha : kIdleAlpha;
        // The alpha is set only when it changes, not on each frame.
        if (alpha != mainAlpha) {
            mainAlpha = alpha;
            containerMain->SetModelAlpha(alpha, true, false);
        }
    }
    // Comes before the dialogues, which may open a panel themselves; such a panel is dealt with on
    // the next update.
    OpenExclusively();
    UpdateRacePanels();
    for (const SSlidable& slidable : kSlidable) UpdateRaceDialog(panels[size_t(slidable.panel)]);
}

// The first open panel that is not the active faction's becomes it; the
// others close.
void CDiplomacyWnd::OpenExclusively()
{
    CDiplomacy* diplomacy = GDiplomacy();
    if (!diplomacy) return;
    for (const SSlidable& opened : kSlidable) {
        CGUIToolControl* panel = panels[size_t(opened.panel)];
        // With side 3 active and panel 1 just opened, panel 0 is passed over as the active one and
        // panel 1 is taken: the others close and side 2 becomes active. Closing the active panel
        // leaves activeFraction unchanged, so opening it again passes here without effect.
        if (!panel || panel->IsMinimized() || opened.side == diplomacy->activeFraction) continue;
        for (const SSlidable& other : kSlidable)
            if (other.panel != opened.panel && panels[size_t(other.panel)])
                panels[size_t(other.panel)]->Minimize(false, true);
        diplomacy->activeFraction = opened.side;
        // One change per update is enough, as the others have just been told to close.
        return;
    }
}

int CDiplomacyWnd::LoadSettings(ConfigFile* node)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    // Nothing is restored without a manager or a node, yet the answer is 0 as on success, so
    // callers cannot tell the two apart.
    if (!manager || !node) return 0;
    for (CGUIToolControl* panel : panels) manager->LoadToolControlPlacement(panel, node, false, false, false);
    return 0;
}

int CDiplomacyWnd::SaveSettings(ConfigFile* node)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    if (!manager || !node) return 0;
    for (CGUIToolControl* panel : panels) manager->SaveToolControlPlacement(panel, node, false, false, false);
    return 0;
}

void CDiplomacyWnd::OnIdleHint(int32_t now)
{
    const CStratTutorialState* state = GetStratTutorialState();
    // Without a tutorial state the last moment counts as 0, so the waits below are measured
    // against `now` itself.
    const int32_t last = state ? state->moments[CStratTutorialState::kLastTutorialMoment] : 0;
    bool anyLeft = false;
    for (int i = 0; i < 4; ++i) anyLeft |= IsControlShown(panels[size_t(i)]);
    bool rightActs = false;
    // A right-hand panel counts only if its row value is set, which UpdateSpecialRacePanel does
    // once the requests are available.
    for (int i = 4; i < kPanelCount; ++i)
        rightActs |= IsControlShown(panels[size_t(i)]) && GetListRowValue(*panels[size_t(i)]) != 0;
    // At most one hint per call: the first one offered ends the method, so the order of these
    // lines is their priority.
    if (OfferUnseen(kFactionsHint, anyLeft)) return;
    if (OfferUnseen(kRightPanelHint, rightActs)) return;
    // With the last moment at 10000, 10999 is too early and 11000 is enough, provided the panel at
    // index 5 is not shown.
    if (OfferUnseen(kServantsHint, !IsControlShown(panels[5]) && now - last >= kServantsWaitMs)) return;
    OfferUnseen(kFriendsHint, friendlyShown && now - last >= kFriendsWaitMs);
}
