// The battle clock and its fixed-step tick.
#include <algorithm>
#include <cmath>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/script/ScriptManager.h"
#include "jrxkit/core/app/BasicApp.h"
#include "tvk/report/LogFacility.h"

namespace {

// The order is relied on: SpeedUp and SlowDown move by adding or subtracting one, and SetSpeed
// uses kStopped and kResume as its range limits. kResume is only a request. SetSpeed swaps it for
// gameSpeedBeforePause before it reaches ApplySpeed, because RateOfSpeed would give it a rate of
// 0.
constexpr int32_t kStopped = 0, kSlow = 1, kNormal = 2, kFast = 3, kResume = 4;
// The multiple-selection hint: shown from the second mission on, once two
// units are selected and the last tutorial window closed over 5 s ago.
constexpr int kSelectionHintTutorial = tiTFormation2;
constexpr int32_t kSelectionHintDelayMs = 5000;

// Ticks per second of `speed` at the base rate.
float RateOfSpeed(int32_t speed, float baseRate)
{
    // With a base rate of 30 this gives 7.5, 30 and 60 ticks per second; a stopped clock or an
    // unknown speed gives 0.
    switch (speed) {
    case kSlow: return baseRate * 0.25f;
    case kNormal: return baseRate;
    case kFast: return baseRate * 2.0f;
    default: return 0.0f;
    }
}

}  // namespace

// DEFAULT_GAME_SPEED comes from a table that mods replace; a value below 1,
// not a number or infinite would divide by zero or make ticks of no or
// absurd length, so the clock runs at the fallback rate and says so once
// per run.
float TactGame::ConfiguredTickRate()
{
    // Both tests are needed: infinity would pass the comparison, while exactly 1 is allowed and
    // gives ticks of 1000 ms.
    if (std::isfinite(DEFAULT_GAME_SPEED) && DEFAULT_GAME_SPEED >= 1.0f) return DEFAULT_GAME_SPEED;
    static bool reported = false;
    if (!reported)
        tvk::LogPrintf(
            "DEFAULT_GAME_SPEED %g in \"%s\" is below 1 or not finite; the battle clock runs at %g ticks per second\n",
            static_cast<double>(DEFAULT_GAME_SPEED), kConstantsFile, static_cast<double>(kFallbackTickRate));
    reported = true;
    return kFallbackTickRate;
}

int32_t TactGame::AppTimeNow() const
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetTime() : lastFrameTime;
}

void TactGame::ResetClock(int32_t time)
{
    // Both times start equal, so the first frame measures its elapsed time from here.
    lastFrameTime = lastTickTime = time;
    gameSpeed = kStopped;
    gameSpeedBeforePause = kNormal;
    baseTickRate = ConfiguredTickRate();
    tickRate = 0.0f;
    tickRatio = 0.0f;
    baseTickLength = 1000.0f / baseTickRate;
    // Rounded up to whole milliseconds: at 30 ticks per second 33.33 becomes 34. baseTickLength
    // keeps the fraction.
    tickLength = static_cast<int32_t>(std::ceil(1000.0f / baseTickRate));
    gameTick = 0;
    scriptTick = 0;
    running = false;
    scriptPeriod = kScriptPeriod;
}

// After a rate change the shown fraction of a tick is kept.
void TactGame::ApplyRate()
{
    // Rounding up keeps the length at 1 ms or more for any positive rate. A length of 0 means
    // stopped, and RunTicks must test for it before it divides.
    tickLength = tickRate > 0.0f ? static_cast<int32_t>(std::ceil(1000.0f / tickRate)) : 0;
    // Setting the last tick back keeps units from jumping on screen. With a new length of 34 ms
    // and a ratio of 0.5, the last tick is placed 17 ms before the last frame, so the ratio comes
    // out at 0.5 again.
    lastTickTime = lastFrameTime - static_cast<int32_t>(static_cast<float>(tickLength) * tickRatio);
}

// Leaves `running` alone; callers set it to match the speed.
void TactGame::ApplySpeed(int32_t speed)
{
    gameSpeed = speed;
    tickRate = RateOfSpeed(speed, baseTickRate);
    ApplyRate();
}

// tickRatio is kept on purpose: the picture stays frozen between two ticks, and ApplyRate
// continues from that fraction when the clock starts again.
void TactGame::StopClock(int32_t speedToResume)
{
    gameSpeedBeforePause = speedToResume;
    running = false;
    gameSpeed = kStopped;
    tickRate = 0.0f;
    tickLength = 0;
    lastTickTime = lastFrameTime;
}

void TactGame::SetSpeed(int32_t speed)
{
    if (speed == gameSpeed || speed < kStopped || speed > kResume) return;
    // While time is frozen, a stop is the only change let through.
    if (IsTimeFrozen() && speed != kStopped) return;
    if (speed == kStopped) {
        // Must be read before ApplySpeed overwrites gameSpeed. Stopping at kFast and then asking
        // for kResume leads back to kFast.
        gameSpeedBeforePause = gameSpeed;
        running = false;
    } else if (speed == kResume) {
        speed = gameSpeedBeforePause;
        running = true;
    } else if (gameSpeed == kStopped) {
        running = true;
    }
    ApplySpeed(speed);
}

void TactGame::Unpause()
{
    // A running clock must not get here, since gameSpeedBeforePause may be older than the current
    // speed.
    if (running || IsTimeFrozen()) return;
    running = true;
    ApplySpeed(gameSpeedBeforePause);
}

void TactGame::Pause()
{
    // A second pause would otherwise move pauseTime.
    if (!running) return;
    if (gameSpeed != kStopped) StopClock(gameSpeed);
    pauseTime = AppTimeNow();
}

void TactGame::TogglePause()
{
    if (running)
        Pause();
    else
        Unpause();
}

void TactGame::SpeedUp()
{
    if (IsTimeFrozen() || gameSpeed >= kFast) return;
    // From a stop this starts at kSlow (0 + 1), not at the remembered speed.
    if (gameSpeed == kStopped) running = true;
    ApplySpeed(gameSpeed + 1);
}

void TactGame::SlowDown()
{
    // Slowing down from kSlow is a stop that remembers kSlow. It is tested before the frozen
    // check, so it works while time is frozen too.
    if (gameSpeed == kSlow) {
        StopClock(kSlow);
        return;
    }
    if (IsTimeFrozen() || gameSpeed == kStopped) return;
    ApplySpeed(gameSpeed - 1);
}

// Runs once per frame. The scene gets the real time passed plus the speed as a factor of normal (0
// when stopped, 0.25, 1 or 2). lastFrameTime moves last, because the scene's difference and a
// pause raised inside RunTicks both need the previous frame's time.
void TactGame::FrameUpdate(int32_t time)
{
    if (suspended) return;
    if (cameraMng) cameraMng->UpdateCurrentCamera();
    if (tactScene && tactScene->GetEngineScene())
        tactScene->Update(time - lastFrameTime, baseTickRate > 0.0f ? tickRate / baseTickRate : 0.0f);
    RunTicks(time);
    lastFrameTime = time;
}

void TactGame::RunTicks(int32_t time)
{
    if (running) {
        const float speedFactor = tickRate / baseTickRate;
        // Limits how much lost time one frame catches up: one tick at slow, four at normal, eight
        // at fast. At a base rate of 30 that is 134 to 136 ms for each speed. The lower bound of
        // one tick guards against the float product being cut just below it.
        const int32_t budget =
            std::max(static_cast<int32_t>(speedFactor * static_cast<float>(4 * tickLength)), tickLength);
        // 64 bits: a clock that jumped (backwards or far ahead) must not overflow.
        int64_t elapsed = static_cast<int64_t>(time) - lastTickTime;
        // Time beyond the budget is dropped. After a 1000 ms hitch with a budget of 136, four
        // ticks of 34 ms run and the other 864 ms never happen in the battle.
        if (elapsed > budget) {
            lastTickTime = time - budget;
            elapsed = budget;
        }
        // `running` and tickLength are read again for each tick, since a tick can pause the clock
        // and set the length to 0.
        while (running && tickLength > 0 && elapsed >= tickLength) {
            // The pause has already set lastTickTime, so it must not be advanced here.
            if (!RunTick()) return;
            lastTickTime += tickLength;
            elapsed = static_cast<int64_t>(time) - lastTickTime;
        }
        // A clock that went backwards leaves a negative remainder: no part
        // of the next tick is shown then.
        tickRatio = tickLength > 0 && elapsed > 0
                        ? static_cast<float>(elapsed % tickLength) / static_cast<float>(tickLength)
                        : 0.0f;
    }
    // Reached while the clock is stopped as well, so hints and hover marks still respond during a
    // pause.
    FrameWork();
}

// Returns false when the tick was cut short. gameTick has not advanced then, so the next call
// starts over with the same tick number.
bool TactGame::RunTick()
{
    if (unitMng) RunUnitPhases();
    // The constant comes from a table that mods replace: held within range
    // before it becomes an integer.
    const int64_t ticksPerSecond = static_cast<int64_t>(std::min(baseTickRate, 1.0e9f));
    // Once per second of battle time, whatever the speed: a base rate of 30.5 is cut to 30, giving
    // ticks 0, 30, 60 and so on.
    if (unitMng && ticksPerSecond > 0 && gameTick % ticksPerSecond == 0) CheckSuits();
    if (debugInfo.aiEnabled && squadMng) squadMng->Step();
    if (unitMng) unitMng->ClearPlannedFlags();
    // Also false without a unit manager, which is why the code below uses unitMng unchecked.
    if (!PlayerUnitsAcceptPlans()) return false;
    if (scriptPeriod > 0 && gameTick % scriptPeriod == 0) {
        if (scriptMng) scriptMng->CallGlobal("main", 0);
        ++scriptTick;
        // Items the script gave or took weigh at once, pause or no pause.
        unitMng->FollowCarriedWeights();
        if (!PlayerUnitsAcceptPlans()) return false;
    }
    // The script may have paused the battle; the managers must not move then.
    if (!running) return false;
    RunManagersOfTick();
    return true;
}

// The order matters. Missiles already dead lose `placed` first, so HandleDeaths passes over them.
// Units killed for their ground are handled as deaths in the same tick, and StartFalls then sees
// them as fallen.
void TactGame::RunUnitPhases()
{
    RemoveExplodedMissiles();
    DropItemsOfFallen();
    CheckStandingGround();
    HandleDeaths();
    StartFalls();
    FinishFalls();
    EndPetrifiedControl();
    CloseEndlessWaits();
    NotifyFamilyOfFallen();
    ActConfused();
}

bool TactGame::PlayerUnitsAcceptPlans()
{
    const bool accepted = unitMng && unitMng->CheckPlayerPlans(false);
    if (!accepted) Pause();
    return accepted;
}

// Needs a unit manager, which RunTick has checked through PlayerUnitsAcceptPlans. gameTick goes up
// only after the other managers have stepped, so they all work with the same tick number, while
// FinishTick sees the new one.
void TactGame::RunManagersOfTick()
{
    unitMng->Update();
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits())
        if (unit->placed && unit->IsConscious()) unit->GetSounds()->UpdateAmbient(unit->planner->current.stance.move);
    if (visibilityMng) visibilityMng->Step();
    if (doorMng) doorMng->Update();
    if (slowProjectileMng) slowProjectileMng->Update();
    if (registeredAttackMng) registeredAttackMng->Update();
    if (autonomWeaponMng) autonomWeaponMng->Step();
    UpdateShowModes();
    ++gameTick;
    unitMng->FinishTick();
}

void TactGame::FrameWork()
{
    debugInfo.UpdatePanelTexts();
    if (unitMng) unitMng->AdvanceAnimationQueues();
    ShowSelectionHint();
    UpdateHoverHighlight();
}

void TactGame::ShowSelectionHint()
{
    TutorialManager* tutorials = GetTutorialManager();
    if (!tutorials || missionCount < 2 || playerSelection.GetUnitCount() < 2) return;
    if (frameGuiTime - tutorials->referenceTime <= kSelectionHintDelayMs) return;
    if (tutorials->IsProcessed(kSelectionHintTutorial) || !tutorials->IsNoneQueued(tlTactical)) return;
    tutorials->Show(kSelectionHintTutorial, false, 0, 0, false, -1, jrx::SVec3{0.0f, 0.0f, 0.0f}, 0);
}

void TactGame::UpdateHoverHighlight()
{
    if (!unitMng) return;
    const TactUnit* hovered = unitMng ? unitMng->GetUnit(hoveredUnitIndex) : nullptr;
    // A unit that is unplaced or not in the player's squad counts as no hover.
    if (hovered && !(hovered->placed && hovered->IsInPlayerSquad())) hovered = nullptr;
    const int32_t hoveredId = hovered ? hovered->id : -1;
    // The walk below runs only when the hovered unit changes, not every frame.
    if (hoveredId == highlightedUnitId) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->placed || !unit->IsInPlayerSquad()) continue;
        // 0 is plain, 1 selected, 2 hovered and 3 both.
        const int32_t highlight = (unit.get() == hovered ? 2 : 0) + (playerSelection.IsSelected(unit->id) ? 1 : 0);
        if (unit->GetMarkerState() != highlight) unit->SetMarkerState(highlight);
    }
    highlightedUnitId = hoveredId;
}
