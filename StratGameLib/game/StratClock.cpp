// The strategic clock, the tick and the per-frame update.
#include <algorithm>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/people/PeopleSteps.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"

namespace {

// The entity manager's periodic step: every 6 ticks, by 10.
constexpr uint32_t kEntityStepTicks = 6;
constexpr int kEntityStepAmount = 10;
constexpr uint32_t kDiplomacyCleanUpTicks = 60 * CStratGame::kTicksPerDay;
// The fractions whose reactions a new station can provoke.
constexpr int kFirstReactingSide = gsVeskaran;
constexpr int kLastReactingSide = gsFerals;
constexpr int kStoryTypeFirstSquadReturn = 1;
constexpr int kStoryTypeSecondSquadReturn = 2;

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
    // A call from the frames of a box that a tick of this call shows would
    // drop the seconds this call still holds from a date that never showed
    // them, turning it back: the clock stands until this call is done.
    if (clockAdvancing) return;
    clockAdvancing = true;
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
    clockAdvancing = false;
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
    stratBarracks.DoOneTick(tick);
    hostility.Tick();
    CheckEndOfGame();
    CallStratScript("Tick");
    if (tick % kEntityStepTicks == 0) {
        if (CEntityManager* entities = GEntityManager()) entities->Tick(kEntityStepAmount);
    }
    if (tick % kDiplomacyCleanUpTicks == 0) diplomacy.RemoveVorekanAndVeskaranOffers();
    if (tick % kTicksPerDay == 0) territoryList.UpdateDaily();
}

void CStratGame::CheckEndOfGame()
{
    const CFractionFerals& ferals = fractions->ferals;
    const CFractionHuman& human = fractions->human;
    if (!ferals.IsMainBaseOwner())
        EndGame(IStratShell::kBoxYesNoExclamation, sbWon, kCommandOutroWin);
    else if (!human.IsMainBaseOwner())
        EndGame(IStratShell::kBoxYesNoExclamation, sbBaseLost, kCommandOutroLose);
    else if (human.outOfWater)
        EndGame(IStratShell::kBoxYesNoExclamation, sbOutOfWater, kCommandOutroLose);
    else if (static_cast<float>(time.GetVeskarDay()) > MaxGameDays)
        EndGame(IStratShell::kBoxOkExclamation, sbOutOfTime, kCommandOutroLose);
}

void CStratGame::EndGame(unsigned flags, EStratBox box, int command)
{
    endOfGameShowing = true;
    paused = true;
    ShowStratBox(flags, box);
    endOfGameShowing = false;
    GStratShell().PostCommand(command, 0);
}

void CStratGame::Update()
{
    ApplyStoryBattleResult();
    vehicleList.Update();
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
    CUnitSquadMng* squads = GSquads();
    CUnitSquad* squad = squads ? squads->GetActiveSquad() : nullptr;
    if (!squad) return;
    store.TakeBackSquad(*squad);
    store.DropEmptyComposed();
    squad->RestoreEquipment();
    store.ReequipSquad(*squad);
    ReturnToBase(slSoldierCraft);
}

void CStratGame::ReactToStationConstruction()
{
    CVehicleTechnician& technician = vehicleList.technician;
    if (!technician.constructionStarted) return;
    if (const STask* target = technician.GetCurrent()) {
        for (int side = kFirstReactingSide; side <= kLastReactingSide; ++side) {
            // Drawn for every side, also when the rest is skipped, so the
            // sequence does not depend on the sides' states.
            const float draw = random.FRand();
            CFraction& fraction = fractions->GetFraction(side);
            const SubFaction* faction = fraction.GetFaction();
            if (faction && ConstructedStationAttack * faction->aggresiveness >= draw &&
                Neighbouring(target->territory, fraction.GetSide()) && fraction.GetWillingnessToAttackHuman() > 0)
                fraction.AttackTerritory(target->territory, target->slot);
        }
    }
    technician.constructionStarted = false;
}
