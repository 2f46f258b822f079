// The strategic clock, the tick and the per-frame update.
#include <algorithm>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/script/StratScripts.h"
#include "StratGameLib/services/SquadSteps.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/story/EntityManager.h"

namespace {

// The entity manager's periodic step: every 6 ticks, by 10.
constexpr uint32_t kEntityStepTicks = 6;
constexpr int kEntityStepAmount = 10;
constexpr uint32_t kDiplomacyCleanUpTicks = 60 * CStratGame::kTicksPerDay;
constexpr unsigned kBoxYesNoExclamation = 0x10004;
constexpr unsigned kBoxOkExclamation = 0x4004;
// The fractions whose reactions a new station can provoke.
constexpr int kFirstReactingSide = gsVeskaran;
constexpr int kLastReactingSide = gsFerals;
constexpr int kStoryTypeFirstSquadReturn = 1;
constexpr int kStoryTypeSecondSquadReturn = 2;
constexpr int kLocationSoldiersCraft = 1;

// Game seconds for `milliseconds` of real time at `speed`, truncated, kept
// within 0..kMaxClockStep. The factors come from the constant table: the
// bounds are applied before converting, so no factor (NaN, huge or
// negative) leaves the int range or turns the clock back.
int ScaleToGameSeconds(int milliseconds, ESpeed speed)
{
    const float factors[] = {GameSpeed1, GameSpeed2, GameSpeed3};
    const bool scaled = speed >= sLow && speed <= sHigh;
    float seconds = static_cast<float>(milliseconds) * (scaled ? factors[speed] : 1.0f);
    if (!(seconds > 0.0f)) seconds = 0.0f;
    seconds = std::min(seconds, static_cast<float>(CStratGame::kMaxClockStep));
    return static_cast<int>(seconds);
}

}  // namespace

void CStratGame::AdvanceClock(int milliseconds)
{
    const int scaled = ScaleToGameSeconds(milliseconds, speed);
    int shown = tickAccumulator;
    if (!paused) tickAccumulator += scaled;
    while (tickAccumulator > kTickSeconds) {
        tickAccumulator -= kTickSeconds;
        // A tick that paused the game drops the rest of this call's ticks.
        if (paused) continue;
        time.SetTime(time.GetTime() + kTickSeconds - shown);
        shown = 0;
        Tick();
        msgList.ProcessList();
    }
    time.SetTime(time.GetTime() + tickAccumulator - shown);
}

void CStratGame::Tick()
{
    if (endOfGameShowing) return;
    ++tick;
    if (missionList.battleResultPending) {
        missionList.battleResultPending = false;
        if (CMissionListItem* active = missionList.GetActiveItem()) active->ReleaseItems();
    }
    vehicleList.Tick();
    missionList.Tick();
    fractions->Tick();
    researchManager.Tick();
    manufactureManager.Tick();
    base.DoOneTick();
    aquaduct.Tick();
    stratBarracks.Tick();
    hostility.Tick();
    CheckEndOfGame();
    CallStratScript("Tick");
    if (tick % kEntityStepTicks == 0) {
        if (CEntityManager* entities = GEntityManager()) entities->Tick(kEntityStepAmount);
    }
    if (tick % kDiplomacyCleanUpTicks == 0) diplomacy.CleanUp();
    if (tick % kTicksPerDay == 0) territoryList.UpdateDaily();
}

void CStratGame::CheckEndOfGame()
{
    const CFraction* ferals = fractions->GetFraction(gsFerals);
    const CFraction* human = fractions->GetFraction(gsHuman);
    if (!ferals->IsMainBaseOwner())
        EndGame(kBoxYesNoExclamation, "ID_GAME_WIN_FERALS_MAIN_BASE_DESTROYED_CAPTION",
                "ID_GAME_WIN_FERALS_MAIN_BASE_DESTROYED_BODY", kCommandOutroWin);
    else if (!human->IsMainBaseOwner())
        EndGame(kBoxYesNoExclamation, "ID_GAME_LOST_HUMAN_MAIN_BASE_DESTROYED_CAPTION",
                "ID_GAME_LOST_HUMAN_MAIN_BASE_DESTROYED_BODY", kCommandOutroLose);
    else if (human->outOfWater)
        EndGame(kBoxYesNoExclamation, "ID_GAME_LOST_HUMAN_OUT_OF_WATER_CAPTION", "ID_GAME_LOST_HUMAN_OUT_OF_WATER_BODY",
                kCommandOutroLose);
    else if (static_cast<float>(time.GetVeskarDay()) > MaxGameDays)
        EndGame(kBoxOkExclamation, "ID_GAME_LOST_HUMAN_OUT_OF_TIME_CAPTION", "ID_GAME_LOST_HUMAN_OUT_OF_TIME_BODY",
                kCommandOutroLose);
}

void CStratGame::EndGame(unsigned flags, const char* captionId, const char* textId, int command)
{
    endOfGameShowing = true;
    paused = true;
    IStratShell& shell = GStratShell();
    shell.MessageBox(flags, kGameMessageDialog, captionId, textId);
    endOfGameShowing = false;
    shell.PostCommand(command, 0);
}

void CStratGame::Update()
{
    ApplyStoryBattleResult();
    vehicleList.UpdateMovement();
    ReactToStationConstruction();
    meetingManager.Update();
    msgList.ProcessDialogs();
    UpdateScriptManagers();
}

void CStratGame::ApplyStoryBattleResult()
{
    CMissionListItem* active = missionList.GetActiveItem();
    if (!missionList.battleResultPending || !active || active->type != mtStory ||
        (active->storyType != kStoryTypeFirstSquadReturn && active->storyType != kStoryTypeSecondSquadReturn))
        return;
    missionList.battleResultPending = false;
    active->ReleaseItems();
    if (!HasActiveSquad()) return;
    store.TakeBackSquad();
    store.DropEmptyComposed();
    RefreshActiveSquadInventory();
    store.ReequipSquad();
    stratBarracks.ReturnToBase(kLocationSoldiersCraft);
    stratBarracks.UpdateSquadAvailability();
}

void CStratGame::ReactToStationConstruction()
{
    CVehicleList::SConstruction& construction = vehicleList.construction;
    if (!construction.started) return;
    if (construction.targetExists) {
        for (int side = kFirstReactingSide; side <= kLastReactingSide; ++side) {
            // Drawn for every side, also when the rest is skipped, so the
            // sequence does not depend on the sides' states.
            const float draw = random.FRand();
            CFraction* fraction = fractions->GetFraction(side);
            if (fraction && ConstructedStationAttack * fraction->GetAggressiveness() >= draw &&
                fraction->BordersTerritory(construction.territory) && fraction->WillAttackPlayer() > 0)
                fraction->AttackTerritory(construction.territory, construction.slot);
        }
    }
    construction.started = false;
}
