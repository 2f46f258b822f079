// The overview window's frame: construction, the panels it binds, the
// handler table, the refresh when the window is entered, the advisor
// comments and the tutorial pages.
#include "StratGameLib/Gui/OverviewWnd.h"

#include <cstring>

#include "StratGameLib/Gui/AdvisorComments.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

// Sorting by name applies until OnSortChanged or SetSortOption stores another option.
int COverviewWnd::territorySortOption = 0;

namespace {

// These three comments have constants because OnAdvisorIdle looks them up by name again after
// DismissAdvisor has registered them; the other two are only registered.
constexpr const char* kComputerComment = "BossOverview1Computer_OV";
constexpr const char* kMoreMinesComment = "BossOverview5MoreMines_OV";
constexpr const char* kMineUpgradesComment = "BossOverview6MineUpgrades_OV";
// Name, priority and the inactive flag. The three that start inactive are the ones OnAdvisorIdle
// adjusts from the state of the game.
constexpr SAdvisorComment kOverviewComments[] = {
    {kComputerComment, 3, true},  {"BossOverview3Figures_OV", 1, false}, {"BossOverview4Evidence_OV", 2, false},
    {kMoreMinesComment, 3, true}, {kMineUpgradesComment, 2, true},
};

// The hints in the order OnIdleHint tests them.
enum EOverviewHint : int { kOverviewHint = tiSOverview, kPanelsHint = tiSResource, kSortHint = tiSDoubleClick };
// Both waits are measured from the last tutorial moment, not from when the window was entered.
constexpr int32_t kPanelsWaitMs = 5000, kSortWaitMs = 20000;
// The mines' slot positions: fuel, metal, rare materials, chemicals, crystals.
constexpr int kFirstMineSlot = 2, kLastMineSlot = 6;

}  // namespace

// The order matters: OnLoad looks the panels up by name, so it has to follow LoadFromFile, and
// until then the panel pointers are null.
COverviewWnd::COverviewWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    RegisterHandlers();
    SetSavesSettings(true);
    SetName("OverviewWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
    ConnectStateHandler(&PumpMeetingEvents);
}

// Within a destructor this call runs this class's own DeleteHandlers, which clears the table and
// then passes on to the base.
COverviewWnd::~COverviewWnd() { DeleteHandlers(); }

void COverviewWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool COverviewWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

// Accepts this class's name and, through the base, the names of the classes it derives from.
bool COverviewWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

void COverviewWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

void COverviewWnd::RegisterHandlers()
{
    AddHandler("RadioButtonTerritoriesSort", gnSelectionChanged, &COverviewWnd::OnSortChanged);
    AddHandler("ListboxTerritories", gnSelectionChanged, &COverviewWnd::OnTerritorySelected);
    // The handler does nothing, but its entry gives OnNotify a match in this window's table, so a
    // selection in the people list is not passed on to the base class.
    AddHandler("ListboxPeople", gnSelectionChanged, &COverviewWnd::Ignore);
    AddHandler("ItemTerritory", gnLeftDoubleAlways, &COverviewWnd::OnTerritoryDoubleClicked);
}

void COverviewWnd::DeleteHandlers()
{
    // The entries were added with this window as their target, so they are removed before the base
    // drops its own.
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool COverviewWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    // The window's own table goes first; a match ends the search, so an entry here hides the
    // base's handling of the same control and code.
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

void COverviewWnd::OnLoad()
{
    iconsPanel = GetControl(this, "ContainerIcons");
    territoriesPanel = GetControl(this, "ControlTerritories");
    materialsPanel = GetControl(this, "ContainerMaterials");
    statisticsPanel = GetControl(this, "ContainerStats");
    // The icons' container is a leftover of the layout: never shown.
    if (iconsPanel) iconsPanel->Hide();
}

void COverviewWnd::Show()
{
    CBasicGeosphereWnd::Show();
    UpdateSquadsButton(*this);
    // Both OnAdvisorIdle and OnIdleHint tell a first visit from a later one by this count, so it
    // must rise once per show.
    ++showCount;
}

void COverviewWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    // The base's part runs first, then the three panels are refilled from the current state of the
    // game, and the comments are registered again on each entry.
    UpdateTerritories();
    UpdateMaterials();
    UpdateStatistics();
    for (const SAdvisorComment& comment : kOverviewComments)
        RegisterAdvisorComment(comment.name, comment.priority, comment.inactive);
}

void COverviewWnd::OnAdvisorIdle(int32_t)
{
    if (SAdvisorMessage* computer = FindAdvisorComment(kComputerComment)) {
        // Once played it stays eligible at a lower priority; it first
        // becomes eligible on the second visit.
        if (computer->lastShown != 0)
            computer->priority = 1;
        else if (showCount == 2)
            computer->priority = 3;
    }
    // The flags are collected over all mine slots of all territories the player owns, so one slot
    // is enough to set a flag for the whole window.
    bool unbuilt = false, built = false, upgrading = false;
    if (const CTerritoryList* territories = GTerritoryList()) {
        for (unsigned i = 0; i < territories->Size(); ++i) {
            const CTerritory& territory = territories->At(i);
            if (territory.GetOwner() != gsHuman) continue;
            // The size test ends the loop early for a territory with fewer slots: with 5 slots
            // only positions 2 to 4 are looked at.
            for (int position = kFirstMineSlot; position <= kLastMineSlot && unsigned(position) < territory.Size();
                 ++position) {
                const CTerritorySlot* slot = territory.At(position);
                const CTSBuildable* mine = slot ? slot->AsBuildable() : nullptr;
                if (!mine) continue;
                unbuilt |= mine->GetState() == tsbsNone;
                built |= mine->GetState() == tsbsBuilt;
                upgrading |= mine->GetState() == tsbsUpgrading;
            }
        }
    }
    // A built fuel mine beside an empty metal slot enables both comments. One upgrade running in
    // any owned territory silences the second but leaves the first alone.
    EnableAdvisorComment(kMoreMinesComment, unbuilt, 0);
    EnableAdvisorComment(kMineUpgradesComment, built && !upgrading, 0);
}

void COverviewWnd::OnIdleHint(int32_t now)
{
    const CStratTutorialState* state = GetStratTutorialState();
    // Without a tutorial state the last moment counts as 0, so the waits run against the clock
    // value itself.
    const int32_t last = state ? state->moments[CStratTutorialState::kLastTutorialMoment] : 0;
    // At most one page is opened per call, and nothing else is considered until the overview page
    // has been processed.
    if (!CStratTutorialState::IsTutorialProcessed(kOverviewHint)) {
        ShowStratTutorial(kOverviewHint, 1);
        return;
    }
    // With the last moment at 10000, this page may appear from 15000 on.
    if (!CStratTutorialState::IsTutorialProcessed(kPanelsHint) && now - last >= kPanelsWaitMs) {
        ShowStratTutorial(kPanelsHint, 1);
        return;
    }
    if (CStratTutorialState::IsTutorialProcessed(kSortHint)) return;
    // On the first visit the sort hint waits 20000 ms after the last moment; from the second show
    // on it needs no wait.
    if (showCount < 2 && now - last < kSortWaitMs) return;
    ShowStratTutorial(kSortHint, 1);
}
