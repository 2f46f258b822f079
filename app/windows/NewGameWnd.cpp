/*
 * Collects a profile name, the difficulty and two start choices, creates the profile through the
 * profile manager and posts the start command. The start button follows the name edit, and both
 * the button and Enter lead to Start, which checks the name again before anything is created. The
 * two difficulty sheets share one place, and ArrangeSheets shows the one that belongs to the
 * active tab. A level picked in the single group is copied to the separate groups, but not the
 * other way round.
 */
#include "app/windows/NewGameWnd.h"

#include <cstring>
#include <string>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/windows/FrontEndControls.h"
#include "app/windows/OptionsControls.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr const char* kNewGameWndClassName = "CNewGameWnd";

// The OK button with the ban icon.
constexpr int kErrorMessage = 0x8004;

constexpr int kSingleLevelTab = 0;
constexpr int kDefaultOptionsItem = 0;

}  // namespace

CNewGameWnd::CNewGameWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    RegisterHandlers();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    CGUIWnd::Hide();
}

CNewGameWnd::~CNewGameWnd() { DeleteHandlers(); }

void CNewGameWnd::GetClassName(tvk::CString& name) const { name = kNewGameWndClassName; }

bool CNewGameWnd::IsClass(const char* name) const { return name && std::strcmp(name, kNewGameWndClassName) == 0; }

bool CNewGameWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CNewGameWnd::RegisterHandlers()
{
    // The entries that do nothing keep those notifications from the parent.
    handlers.Add(this, &CNewGameWnd::OnNameChanged, gnEditChanged, "EditboxName");
    handlers.Add(this, &CNewGameWnd::OnNothing, gnEditEscape, "EditboxName");
    handlers.Add(this, &CNewGameWnd::OnNameEnter, gnEditEnter, "EditboxName");
    handlers.Add(this, &CNewGameWnd::OnTabChanged, gnSelectionChanged, "TabSheetDifficulty");
    handlers.Add(this, &CNewGameWnd::OnSingleDifficulty, gnSelectionChanged, "RadioButtonDifficulty");
    handlers.Add(this, &CNewGameWnd::OnNothing, gnSelectionChanged, "RadioButtonStratDifficulty");
    handlers.Add(this, &CNewGameWnd::OnNothing, gnSelectionChanged, "RadioButtonTactDifficulty");
    handlers.Add(this, &CNewGameWnd::OnNothing, gnCheckBoxClicked, "CheckboxTutorial");
    handlers.Add(this, &CNewGameWnd::OnNothing, gnSelectionChanged, "RadioButtonOptions");
    handlers.Add(this, &CNewGameWnd::OnCancel, gnButtonClicked, "ButtonCancel");
    handlers.Add(this, &CNewGameWnd::OnStart, gnButtonClicked, "ButtonStartGame");
}

void CNewGameWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CNewGameWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CNewGameWnd::PostLoadHook()
{
    startButton = GetButton(this, "ButtonStartGame");
    SetControlEnabled(startButton, false);
    nameEdit = GetEdit(this, "EditboxName");
    difficultyTabs = GetTabSheet(this, "TabSheetDifficulty");
    CGUIWnd* first = Sheet(0);
    // Sheet 1 is moved only when both sheets exist. Sharing one position keeps the levels in the
    // same place when the tab changes.
    if (CGUIWnd* second = Sheet(1); first && second) {
        second->SetPosX(first->GetPosX());
        second->SetPosY(first->GetPosY());
    }
    ArrangeSheets();
}

// Null without a tab sheet, past the last sheet, or when the child is not a CGUIWnd. Only the
// upper end is checked, so callers must not pass a negative index.
CGUIWnd* CNewGameWnd::Sheet(int index) const
{
    const CGUIControl* sheets = difficultyTabs ? difficultyTabs->GetSheetList() : nullptr;
    if (!sheets || index >= sheets->GetChildCount()) return nullptr;
    return dynamic_cast<CGUIWnd*>(sheets->GetChild(index));
}

void CNewGameWnd::ArrangeSheets()
{
    const int tab = difficultyTabs ? difficultyTabs->GetActiveTab() : kSingleLevelTab;
    for (int index = 0; index < 2; ++index)
        if (CGUIWnd* sheet = Sheet(index)) {
            // A sheet is hidden when its index equals the tab's: tab 0 hides sheet 0 and shows
            // sheet 1, tab 1 does the reverse.
            if (tab == index)
                sheet->Hide();
            else
                sheet->Show();
        }
}

void CNewGameWnd::Show()
{
    CGUIWnd::Show();
    // An already checked tab sends no notification: the sheets are arranged
    // here as well.
    if (difficultyTabs) difficultyTabs->SelectTab(kSingleLevelTab, true);
    ArrangeSheets();
    if (nameEdit) {
        nameEdit->SetCaption(tvk::CMLString(""), false);
        nameEdit->ActivateChain(true);
    }
}

// ---- Start ----

void CNewGameWnd::Start()
{
    CGameWndManager* manager = CGameWndManager::Get();
    if (!manager) return;
    CProfileManager& profiles = manager->GetProfileManager();
    const std::u16string typed = nameEdit ? nameEdit->GetWideText() : std::u16string();
    tvk::CMLString name;
    name.SetWide(tvk::CWString(typed.c_str()));
    // The start button may still be enabled from an earlier name, because Show empties the edit
    // without a notification, so the name is checked here again. ShowError returns nothing;
    // returning it just ends Start before a command is posted.
    if (typed.empty()) return ShowError("MSG_MISSING_PROFILE_NAME");
    // A free name gives a negative index; 0 already stands for an existing profile.
    if (profiles.FindProfileByName(name) >= 0) return ShowError("MSG_PROFILE_EXISTS");

    int strategic = CheckedIndex(GetRadioButton(this, "RadioButtonDifficulty"));
    // On tab 0 one level serves both layers: item 2 gives 2 and 2. On the other tab both values
    // are replaced, so items 0 and 2 give strategic 0 and tactical 2, whatever the single group
    // shows.
    int tactical = strategic;
    if (difficultyTabs && difficultyTabs->GetActiveTab() != kSingleLevelTab) {
        strategic = CheckedIndex(GetRadioButton(this, "RadioButtonStratDifficulty"));
        tactical = CheckedIndex(GetRadioButton(this, "RadioButtonTactDifficulty"));
    }
    const CGUICheckBox* tutorial = GetCheckBox(this, "CheckboxTutorial");
    // Written before CreateProfile, so the game options already hold the player's choice while the
    // profile is made.
    if (CGameOptions* options = GetGameOptions(); options && tutorial) options->game->tutorial = tutorial->IsChecked();
    // With no item checked the index is -1, not 0, so the profile is not created with default
    // options.
    const bool defaultOptions = CheckedIndex(GetRadioButton(this, "RadioButtonOptions")) == kDefaultOptionsItem;
    // Without a profile the game would start with nowhere to save.
    if (!profiles.CreateProfile(name, strategic, tactical, defaultOptions))
        return ShowError("MSG_PROFILE_NOT_CREATED");
    PostWindowCommand(*this, kStartCommand);
}

void CNewGameWnd::ShowError(const char* textId) { AskPlayer(*this, kErrorMessage, "MSG_CAPTION_ERROR", textId); }

// ---- Handlers ----

int CNewGameWnd::OnNothing(CGUICmdTarget*) { return 1; }

int CNewGameWnd::OnNameChanged(CGUICmdTarget*)
{
    SetControlEnabled(startButton, nameEdit && !nameEdit->GetWideText().empty());
    return 1;
}

int CNewGameWnd::OnNameEnter(CGUICmdTarget*)
{
    // Enter does what a click on the button would: nothing while it is disabled.
    if (IsControlEnabled(startButton)) Start();
    return 1;
}

int CNewGameWnd::OnTabChanged(CGUICmdTarget*)
{
    ArrangeSheets();
    return 1;
}

int CNewGameWnd::OnSingleDifficulty(CGUICmdTarget*)
{
    const int level = CheckedIndex(GetRadioButton(this, "RadioButtonDifficulty"));
    // The single level becomes the starting point of the separate ones: picking item 1 checks item
    // 1 in both groups. Their notifications end in OnNothing, so a later change there leaves the
    // single group alone.
    for (const char* group : {"RadioButtonStratDifficulty", "RadioButtonTactDifficulty"})
        if (CGUIRadioButton* separate = GetRadioButton(this, group)) separate->SetChecked(level, true);
    return 1;
}

int CNewGameWnd::OnCancel(CGUICmdTarget*)
{
    PostWindowCommand(*this, kCancelCommand);
    return 1;
}

int CNewGameWnd::OnStart(CGUICmdTarget*)
{
    Start();
    return 1;
}
