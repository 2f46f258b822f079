/*
 * Answers small questions of the strategic windows from the game object, the entity manager and
 * the shell, and turns a number of seconds into localised text. Nothing is kept here between
 * calls: each function fetches the global objects it needs anew.
 */
#include "StratGameLib/game/StratHelpers.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/strings/StringUtils.h"

namespace {

constexpr int kSecondsPerHour = 3600;

}  // namespace

int GetGlobeDispatchState()
{
    CStratGame* game = GStratGame();
    // Tested first, so a waiting result gives 2 even while the craft is parked.
    if (game->GetMissionList().battleResultPending) return 2;
    return game->GetVehicleList().soldier.IsParkedAtHome() ? 0 : 1;
}

bool AreEntitiesActive(const std::vector<int>& entities, bool withResources)
{
    const CEntityManager* manager = GEntityManager();
    for (int entity : entities) {
        // The manager is tested inside the loop, so an empty list answers true even without one.
        if (!manager || !manager->IsActive(entity)) return false;
        if (withResources && !GStratGame()->GetResourceList().MeetsRequirements(entity)) return false;
    }
    return true;
}

bool ShowStratTutorial(int tutorialRow, int once)
{
    CStratGame* game = GStratGame();
    IStratShell& shell = GStratShell();
    if (game->GetMeetingManager().IsMeetingRunning() || !shell.CanShowTutorial() ||
        !shell.IsTutorialDue(tutorialRow, once))
        return false;
    // By the shell's contract this returns once the hint is closed, so the time recorded below is
    // that of the closing.
    shell.ShowTutorial(tutorialRow, once);
    game->Pause();
    if (CStratTutorialState* state = game->GetTutorialState())
        state->moments[CStratTutorialState::kLastTutorialMoment] = static_cast<int>(GetGuiTime());
    return true;
}

void FormatTimeSpan(int seconds, tvk::CMLString& text)
{
    // 93784 seconds give 1 day and a rest of 7384, hence 2 hours and 3 minutes; the text then
    // shows 1 and 2, and the minutes are dropped.
    const int days = seconds / kSecondsPerDay;
    const int rest = seconds % kSecondsPerDay;
    const int hours = rest / kSecondsPerHour;
    const int minutes = rest % kSecondsPerHour / kSecondsPerMinute;
    const char* key = days == 0 ? "TIME_HM" : "TIME_DH";
    text = jrx::LocalizeString(key, "Common");
    if (days == 0)
        text.SetWide(db::FormatChecked(text.GetWide(), {hours, minutes}, key));
    else
        text.SetWide(db::FormatChecked(text.GetWide(), {days, hours}, key));
}
