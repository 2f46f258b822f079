/*
 * Keeps the main menu in step with the profile manager. Refresh rebuilds the profile rows and
 * buttons from it, and choosing a row makes that profile current and decides which buttons are
 * enabled. Clicks arrive through OnNotify and the handler table, keys through OnKeyDown, and both
 * can end in a command posted with this window as its parameter. Refresh has the options window
 * take a snapshot, and Hide has it apply the options.
 */
#include "app/windows/MainMenuWnd.h"

#include <cstring>

#include "VyxLib/sprites/SpriteModel.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/save/SaveInfo.h"
#include "app/shell/GameWndManager.h"
#include "app/windows/FrontEndControls.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

namespace {

constexpr const char* kMainMenuWndClassName = "CMainMenuWnd";
constexpr const char* kBackground = "Interface/Textures/Loading/Loading_01.tga";
constexpr const char* kProfileRow = "GameProfile";

// Yes and No with the alert icon; the Yes answer.
constexpr int kYesNoQuestion = 0x4018;
constexpr int kYes = 8;

constexpr int kKeyL = 'L';
constexpr int kKeyN = 'N';

// Null without a window manager, so callers must test it. The result points into the manager and
// is not owned.
CProfileManager* Profiles()
{
    CGameWndManager* manager = CGameWndManager::Get();
    return manager ? &manager->GetProfileManager() : nullptr;
}

COptionsWnd* OptionsWindow()
{
    CGameWndManager* manager = CGameWndManager::Get();
    return manager ? manager->GetOptionsWindow() : nullptr;
}

}  // namespace

CMainMenuWnd::CMainMenuWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    // The table is filled before the file is read, so a notification sent during loading already
    // finds its handler. Loading is done in this body because the member initialisers have run by
    // then and cannot reset the pointers PostLoadHook stores.
    RegisterHandlers();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    // The base version is named so that the window is only hidden here; this class's Hide would
    // also apply options.
    CGUIWnd::Hide();
}

CMainMenuWnd::~CMainMenuWnd() { DeleteHandlers(); }

void CMainMenuWnd::GetClassName(tvk::CString& name) const { name = kMainMenuWndClassName; }

bool CMainMenuWnd::IsClass(const char* name) const { return name && std::strcmp(name, kMainMenuWndClassName) == 0; }

bool CMainMenuWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CMainMenuWnd::RegisterHandlers()
{
    handlers.Add(this, &CMainMenuWnd::OnResume, gnButtonClicked, "ButtonResume");
    handlers.Add(this, &CMainMenuWnd::OnLoad, gnButtonClicked, "ButtonLoad");
    handlers.Add(this, &CMainMenuWnd::OnDelete, gnButtonClicked, "ButtonDelete");
    handlers.Add(this, &CMainMenuWnd::OnNewGame, gnButtonClicked, "ButtonNewGame");
    handlers.Add(this, &CMainMenuWnd::OnOptions, gnButtonClicked, "ButtonOptions");
    handlers.Add(this, &CMainMenuWnd::OnCredits, gnButtonClicked, "ButtonCredits");
    handlers.Add(this, &CMainMenuWnd::OnVideo, gnButtonClicked, "ButtonVideo");
    handlers.Add(this, &CMainMenuWnd::OnQuit, gnButtonClicked, "ButtonQuit");
    handlers.Add(this, &CMainMenuWnd::OnProfileSelected, gnSelectionChanged, "ListboxGames");
}

void CMainMenuWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CMainMenuWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CMainMenuWnd::PostLoadHook()
{
    SetModel(CreateSpriteModel(kBackground, false, true, 0), false);
    profileList = GetListBox(this, "ListboxGames");
    resumeButton = GetButton(this, "ButtonResume");
    loadButton = GetButton(this, "ButtonLoad");
    deleteButton = GetButton(this, "ButtonDelete");
    // These names fill alwaysEnabled from slot 0 on, so a fifth name needs a larger array in the
    // class.
    const char* const always[] = {"ButtonNewGame", "ButtonVideo", "ButtonCredits", "ButtonQuit"};
    int slot = 0;
    for (const char* name : always) alwaysEnabled[slot++] = GetButton(this, name);
}

void CMainMenuWnd::Show()
{
    CGUIWnd::Show();
    SetDefaultCursor();
    Refresh();
}

void CMainMenuWnd::Hide()
{
    CGUIWnd::Hide();
    COptionsWnd* options = OptionsWindow();
    if (options && options->HasSnapshot()) options->ApplyOptions();
}

void CMainMenuWnd::Refresh()
{
    // These three stay disabled until OnProfileSelected runs for a valid row, so with no profiles
    // they remain off.
    for (CGUIWnd* button : {resumeButton, loadButton, deleteButton}) SetControlEnabled(button, false);
    for (CGUIWnd* button : alwaysEnabled) SetControlEnabled(button, true);
    CProfileManager* profiles = Profiles();
    if (profileList) {
        profileList->Clear();
        // Rows are added in profile order, so row 2 shows profile 2 and OnProfileSelected can pass
        // the list index straight to SelectProfile. Sorting or leaving out rows here would make a
        // click choose the wrong profile.
        for (int i = 0; profiles && i < profiles->GetProfileCount(); ++i)
            if (CGUIControl* row = profileList->InsertItem(kProfileRow, kProfileRow, "", false, false, -1))
                row->SetCaption(profiles->GetProfile(i).name, false);
        profileList->UpdateLayout(false, false);
        if (profiles && profiles->GetCurrentIndex() >= 0) {
            profileList->SelectItem(profiles->GetCurrentIndex(), true);
            profileList->ScrollToItem(profileList->GetSelectedItem(), false);
        }
        ShowPickedRow(profileList);
    }
    const BasicApp* app = BasicApp::GetApp();
    const char* title = app ? app->GetVersionTitle() : nullptr;
    SetControlPlainText(GetControl(this, "LabelVersion"), title ? title : "");
    // Taken last, after the current profile's row has been selected, so Hide works from the state
    // at this point.
    if (COptionsWnd* options = OptionsWindow()) options->TakeSnapshot();
}

int CMainMenuWnd::OnKeyDown(int key, int, int)
{
    switch (key) {
    case plat::VK_RETURN:
        // The button's state need not be checked: OnResume posts nothing when no save can be
        // resumed.
        OnResume(nullptr);
        return 0;
    case kKeyL:
        if (IsControlEnabled(loadButton)) OpenLoadWindow();
        return 0;
    case kKeyN:
        Leave(kNewGameCommand);
        return 0;
    default:
        return 1;
    }
}

void CMainMenuWnd::OpenLoadWindow() { Leave(kLoadCommand); }

void CMainMenuWnd::Leave(int command)
{
    // Hiding comes first so that changed options are applied before the command is posted.
    Hide();
    PostWindowCommand(*this, command);
}

// ---- Handlers ----

int CMainMenuWnd::OnResume(CGUICmdTarget*)
{
    CProfileManager* profiles = Profiles();
    int32_t saveType = -1;
    // The call picks the save and reports its type through saveType, which decides the command
    // below. When it fails, nothing is posted and the menu stays.
    if (!profiles || !profiles->SelectResumableSave(saveType)) return 1;
    if (saveType == stStrategic) PostWindowCommand(*this, kResumeStrategicCommand);
    if (saveType == stTactical) PostWindowCommand(*this, kResumeTacticalCommand);
    return 1;
}

int CMainMenuWnd::OnLoad(CGUICmdTarget*)
{
    OpenLoadWindow();
    return 1;
}

int CMainMenuWnd::OnDelete(CGUICmdTarget*)
{
    // Any answer but Yes keeps the profile, including the 0 that AskPlayer gives without a window
    // manager.
    if (AskPlayer(*this, kYesNoQuestion, "MSG_CAPTION_WARNING", "MSG_PROFILE_DELETION") != kYes) return 1;
    if (CProfileManager* profiles = Profiles()) profiles->DeleteProfile(profiles->GetCurrentIndex());
    Refresh();
    return 1;
}

int CMainMenuWnd::OnNewGame(CGUICmdTarget*)
{
    Leave(kNewGameCommand);
    return 1;
}

int CMainMenuWnd::OnOptions(CGUICmdTarget*)
{
    // The command's handler hides the window.
    PostWindowCommand(*this, kOptionsCommand);
    return 1;
}

int CMainMenuWnd::OnCredits(CGUICmdTarget*)
{
    Leave(kCreditsCommand);
    return 1;
}

int CMainMenuWnd::OnVideo(CGUICmdTarget*)
{
    Leave(kVideoCommand);
    return 1;
}

int CMainMenuWnd::OnQuit(CGUICmdTarget*)
{
    if (AskPlayer(*this, kYesNoQuestion, "ID_EXIT_CONFIRM_CAPTION3", "ID_EXIT_CONFIRM_BODY") == kYes)
        Leave(kQuitCommand);
    return 1;
}

int CMainMenuWnd::OnProfileSelected(CGUICmdTarget*)
{
    CProfileManager* profiles = Profiles();
    const int index = profileList ? profileList->GetSelectedIndex() : -1;
    // Done before the early return, so the rows' faces follow the selection even when no row is
    // selected.
    ShowPickedRow(profileList);
    if (!profiles || index < 0) return 1;
    // Must come before the button updates: the resumable save and the save list are asked for
    // without an index, so they are those of the current profile.
    profiles->SelectProfile(index);
    SetControlEnabled(resumeButton, profiles->HasResumableSave());
    SetControlEnabled(loadButton, !profiles->GetLoadSave().GetSaveInfos().empty());
    SetControlEnabled(deleteButton, true);
    return 1;
}
