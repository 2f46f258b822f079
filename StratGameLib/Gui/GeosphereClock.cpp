// The geosphere window's strategic clock, speed controls and shortcuts.
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Radio items 1 to 3 are the speed modes sLow to sHigh; item 0 is paused.
constexpr int kPausedItem = 0;
// Indexed by radio item, so the order must follow the buttons: OnSpeedChanged turns item 2 into
// kSpeedMedium, and SpeedItem makes the way back from the game's state to an item.
constexpr int32_t kItemActions[] = {CGeosphere::kPause, CGeosphere::kSpeedLow, CGeosphere::kSpeedMedium,
                                    CGeosphere::kSpeedHigh};

int SpeedItem(const CStratGame& game)
{
    // Pause wins over the stored speed, which the game may keep meanwhile. Otherwise sLow gives
    // item 1 and sHigh item 3, and a speed outside that range is shown as paused.
    if (game.IsPaused()) return kPausedItem;
    const ESpeed speed = game.GetSpeed();
    return speed >= sLow && speed <= sHigh ? int(speed) + 1 : kPausedItem;
}

}  // namespace

void CGeosphereWnd::OnClockTimer(int periods)
{
    CStratGame* game = GStratGame();
    // Periods that arrive while the window is hidden or disabled are dropped, not made up later,
    // so strategic time stands still then. Otherwise several periods are joined into one step: 3
    // periods advance the clock by 3 * kClockPeriodMs.
    if (!game || periods <= 0 || IsHidden() || IsDisabled()) return;
    game->AdvanceClock(periods * kClockPeriodMs);
}

void CGeosphereWnd::PauseClock()
{
    // The stop is a flag, not a count: after two calls of PauseClock a single ResumeClock starts
    // the timer again.
    if (clockStopped) return;
    clockStopped = true;
    StopTimer(clockTimer);
}

void CGeosphereWnd::ResumeClock()
{
    if (!clockStopped) return;
    clockStopped = false;
    RestartTimer(kClockPeriodMs, clockTimer);
}

void CGeosphereWnd::OnSpeedChanged()
{
    CStratGame* game = GStratGame();
    const int item = speedButtons ? speedButtons->GetCheckedIndex() : -1;
    // The index is -1 without the control, and the range test keeps it inside kItemActions.
    if (!game || item < 0 || item >= int(std::size(kItemActions))) return;
    game->GetGeosphere().OnCommand(kItemActions[item], GetGuiTime());
    CStratTutorialState* tutorial = game->GetTutorialState();
    // Zero means that no change has been noted yet, so later changes leave the first moment as it
    // is.
    if (tutorial && tutorial->moments[CStratTutorialState::kFirstSpeedChangeMoment] == 0)
        tutorial->moments[CStratTutorialState::kFirstSpeedChangeMoment] = int(GetGuiTime());
}

void CGeosphereWnd::UpdateDateLabel(CStratGame& game)
{
    tvk::CMLString date;
    game.GetTime().FormatVeskarDateTime(date, -1);
    if (labelTime) labelTime->SetCaption(date, false);
}

void CGeosphereWnd::UpdateClockDisplay(CStratGame& game)
{
    UpdateDateLabel(game);
    // Read once, so the buttons and the indicators below agree on the same item even if the
    // selection changes the game's state in between.
    const int item = SpeedItem(game);
    // Selecting with notification runs OnSpeedChanged for the item, so the
    // buttons follow keys and scripts and snap back after a refusal.
    if (speedButtons && speedButtons->GetCheckedIndex() != item) speedButtons->SetChecked(item, true);
    for (int i = 0; i < int(std::size(speedIndicators)); ++i)
        if (speedIndicators[i]) speedIndicators[i]->SetVisible(i == item);
}

bool CGeosphereWnd::TakeMenuOrMeetingKey(int key, int modifiers, bool pressed)
{
    const CKeyMappingTable* keys = GetKeyMapping();
    const bool busy = meetingActive || dialogActive;
    // A true answer means the key is used up and goes no further. The menu key is used up even
    // when neither command is posted, for example while the button is disabled and the menu panel
    // is minimised.
    if (keys && pressed && !busy && keys->IsActionKey(kSystemMenuRow, key, modifiers)) {
        if (buttonSystem && !buttonSystem->IsDisabled())
            PostCommand(22);
        else if (systemButtons && !systemButtons->IsMinimized() && !systemButtons->IsMaximized())
            PostCommand(26);
        return true;
    }
    if (keys && pressed && busy && keys->IsActionKey(kMeetingSkipRow, key, modifiers)) {
        if (pausedByMeeting) unpauseAfterMeeting = true;
        if (CStratGame* game = GStratGame()) game->GetMeetingManager().SkipMeetingItem();
        return true;
    }
    // During a meeting or with the system menu open, all remaining keys are swallowed, releases
    // included. A dialog alone does not do this: it blocks the menu key and allows the skip key,
    // but other keys pass on.
    return meetingActive || IsSystemMenuOpen();
}

bool CGeosphereWnd::RunShortcuts(int key, int modifiers, bool pressed)
{
    const CKeyMappingTable* keys = GetKeyMapping();
    CStratGame* game = GStratGame();
    if (!keys || !game) return false;
    bool matched = false;
    for (const int32_t action : shortcuts) {
        if (!keys->IsActionKey(action, key, modifiers)) continue;
        matched = true;
        // The territory panel receives both press and release through one call. For other rows the
        // two part: a press runs a command, a release goes to the globe's OnKeyUp.
        if (action >= CTerritoryPanel::kFirstKeyAction && action <= CTerritoryPanel::kLastKeyAction)
            territoryPanel.OnActionKey(action, pressed);
        else if (pressed)
            RunPressedAction(*game, action);
        else
            game->GetGeosphere().OnKeyUp(action);
    }
    return matched;
}

void CGeosphereWnd::RunPressedAction(CStratGame& game, int32_t action)
{
    CGeosphere& globe = game.GetGeosphere();
    // Taken before the command, which may change the state; the last line needs the old value to
    // tell that this very key paused the game.
    const bool wasPaused = game.IsPaused();
    const uint32_t now = GetGuiTime();
    // Guards only against leaving a pause too soon after it began. The unsigned difference stays
    // right when the clock wraps: from 0xFFFFFFF0 to 0x10 it is 32 ms.
    if (wasPaused && action == kTogglePauseRow && now - globe.GetLastPauseTime() < uint32_t(kPauseGuardMs)) return;
    globe.OnCommand(action, now);
    // A key that paused the game leaves no stamp (a pause at time 0 of the
    // paused game clears it): the radio buttons' pause on the next frame
    // sets it.
    if (!wasPaused && game.IsPaused()) globe.OnCommand(CGeosphere::kPause, 0);
}

int CGeosphereWnd::OnKeyDown(int key, int count, int flags)
{
    const int modifiers = GetModifierState();
    // The menu and meeting test precedes the base, so a key taken there reaches neither the base
    // nor the shortcuts. After that the base runs first, and its answer counts only if no shortcut
    // matched.
    if (TakeMenuOrMeetingKey(key, modifiers, true)) return 0;
    const int answer = CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    return RunShortcuts(key, modifiers, true) ? 0 : answer;
}

int CGeosphereWnd::OnKeyUp(int key)
{
    const int modifiers = GetModifierState();
    if (TakeMenuOrMeetingKey(key, modifiers, false)) return 0;
    const int answer = CBasicGeosphereWnd::OnKeyUp(key);
    return RunShortcuts(key, modifiers, false) ? 0 : answer;
}

void CGeosphereWnd::OnMouseButtonKey(int virtualKey, bool pressed)
{
    // Mouse buttons share the key mapping and take the same path as keys, but without a call to
    // the base.
    const int modifiers = GetModifierState();
    if (!TakeMenuOrMeetingKey(virtualKey, modifiers, pressed)) RunShortcuts(virtualKey, modifiers, pressed);
}
