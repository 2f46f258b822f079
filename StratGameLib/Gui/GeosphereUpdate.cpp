// The geosphere window's per-frame update and meetings and
// its system menu.
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The confirmation box of the main menu and quit buttons: its flags and
// kind (the kind's localisation package translates the keys).
constexpr int kConfirmFlags = 16408;
constexpr int kMainMenuCommand = 24;
constexpr int kQuitCommand = 1;
// The tutorial hint about changing windows, no longer due once a script
// changed the window.
constexpr int kWindowsHint = tiSOther;

}  // namespace

void CGeosphereWnd::Update()
{
    CBasicGeosphereWnd::Update();
    notice.Update(GetGuiTime());
    // A globe left shown after its game went (a refused load) has nothing to follow.
    if (IsSystemMenuOpen() || !GStratGame()) return;
    ApplyDimming();
    if (skipFrames > 0) {
        --skipFrames;
        return;
    }
    CStratGame* game = GStratGame();
    if (!game) return;
    // The window a finished battle asked for (the equipment window, to take
    // the loot from the ground) opens once the globe is shown.
    if (requestedPanel > 0) {
        const int kind = requestedPanel;
        requestedPanel = -1;
        SwitchToWindow(kind);
        return;
    }
    dialogActive = game->GetMsgList().IsAnyDialogPlaying(false);
    meetingActive = game->GetMeetingManager().IsMeetingRunning();
    if ((dialogActive || meetingActive) && GetDraggedControl()) return;
    if (!IsTutorialWndShown())
        for (const int panel : {rpDiplomacy, rpManufacture, rpOther, rpEvent, rpResearch})
            UpdateReportPanel(reportPanels[panel]);
    FollowMeeting(*game);
    ServeWindowRequest(game->GetMsgList());
    game->Update();
    EnableControl(buttonSquads, IsSquadsAvailable(*game));
    if (dragArmed && !IsRightButtonDown() && !IsMiddleButtonDown()) EndGlobeDrag();
    UpdateCrystalOffer(*game);
    CHostility& hostility = game->GetHostility();
    if (hostility.changed) {
        hostility.changed = false;
        UpdateSolarPanel();
    }
    // The description of a mission out of reach changes once the fuel allows the trip.
    const CGUIToolControl* mission = missionPanel.GetTool();
    if (mission && !mission->IsMinimized() && !mission->IsMaximized() && missionPanel.IsOutOfReach())
        missionPanel.FillInfo();
}

// A table without the hint's row still gets its window: only the marking
// is skipped.
void CGeosphereWnd::ServeWindowRequest(CMsgList& messages)
{
    if (!messages.IsGoToActive()) return;
    CTutorialWindowList* hints = GetTutorialWindowList();
    const int row = hints ? hints->GetRowOfId(kWindowsHint) : -1;
    if (row >= 0) hints->list[size_t(row)].SetProcessed(true);
    messages.ClearGoTo();
    SwitchToWindow(messages.GetGoToDest());
}

// The moons' crystals: the button shows while the soldier transport may fly
// to an open moon; the moment it appears is the tutorial's.
void CGeosphereWnd::UpdateCrystalOffer(CStratGame& game)
{
    const CFractions* fractions = game.GetFractions();
    if (!buttonChitan || !fractions) return;
    const bool open = fractions->human.CanTravelToFirstMoon() || fractions->human.CanTravelToSecondMoon();
    if (open && buttonChitan->IsHidden())
        if (CStratTutorialState* state = game.GetTutorialState())
            state->moments[CStratTutorialState::kCrystalOfferMoment] = int(GetGuiTime());
    SetControlVisible(buttonChitan, open);
}

void CGeosphereWnd::OnCrystalButton()
{
    CStratGame* game = GStratGame();
    if (CFractions* fractions = game ? game->GetFractions() : nullptr) fractions->human.CreateMoonMission();
}

void CGeosphereWnd::ApplyDimming()
{
    const float wanted = meetingActive ? kMeetingAlpha : 1.0f;
    if (wanted == uiAlpha) return;
    uiAlpha = wanted;
    if (containerMain) containerMain->SetModelAlpha(uiAlpha, true, false);
}

// During a meeting the game is paused and the globe's controls locked; the
// first frame after it undoes both (unpausing only after a skip).
void CGeosphereWnd::FollowMeeting(CStratGame& game)
{
    if (meetingActive) {
        if (!game.IsPaused()) {
            pausedByMeeting = true;
            game.Pause();
            UpdateClockDisplay(game);
        }
        UpdateDateLabel(game);
    } else {
        if (unpauseAfterMeeting) {
            unpauseAfterMeeting = false;
            game.UnPause();
        }
        pausedByMeeting = false;
        UpdateClockDisplay(game);
        UpdateHover();
        UpdateSelectionPanels();
    }
    EnableControl(containerMain, !meetingActive);
    EnableControl(systemButtons, !meetingActive);
    SetControlVisible(controlMeetingCover, meetingActive);
}

void CGeosphereWnd::OnPanelVideoClicked()
{
    CStratGame* game = GStratGame();
    if (!game || !meetingActive) return;
    if (pausedByMeeting) unpauseAfterMeeting = true;
    game->GetMeetingManager().SkipMeetingItem();
}

// ---- System menu ----

bool CGeosphereWnd::IsSystemMenuOpen() const { return controlCover && !controlCover->IsHidden(); }

void CGeosphereWnd::ShowSystemMenu(bool show, bool immediate)
{
    if (show == IsSystemMenuOpen()) return;
    if (systemButtons && show)
        systemButtons->Restore(false, true);
    else if (systemButtons)
        systemButtons->Minimize(immediate, false);
    SetControlVisible(controlCover, show);
    // The cover lies over the navigation bar's faces, but every text of the
    // window is drawn after its faces: the buttons go with the bar.
    ShowNavigationButtons(!show);
    for (CGUIWnd* control : {static_cast<CGUIWnd*>(containerMain), static_cast<CGUIWnd*>(containerMeetings),
                             static_cast<CGUIWnd*>(buttonSystem)})
        EnableControl(control, !show);
}

void CGeosphereWnd::ConfirmThenPost(EStratBox question, int command)
{
    if (ShowStratBox(*this, kConfirmFlags, question) == kConfirmAnswer) PostCommand(command);
}

void CGeosphereWnd::OnMainMenuButton() { ConfirmThenPost(sbLeaveToMainMenu, kMainMenuCommand); }

void CGeosphereWnd::OnQuitButton() { ConfirmThenPost(sbQuit, kQuitCommand); }
