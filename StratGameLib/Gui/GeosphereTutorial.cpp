// The geosphere window's choice of the next strategic tutorial hint: twice a
// second (while the option "tutorial" is on) it reads the tutorial state's
// stamps of what the player and the game did and which hints were
// processed, turns the globe to what the hint is about and asks the game to
// show the first hint whose rule applies.
#include <algorithm>
#include <iterator>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"

namespace {

using State = CStratTutorialState;

// Hint ids of the tutorial-window table.
enum EGeosphereHint : int {
    kStart = tiSIntro,
    kStation = tiSMine,
    kTerritory = tiSTerritory,
    kFreeTerritory = tiSGeosonde,
    kMission = tiSMissionMark,
    kMissionDetail = tiSMission,
    kSpeed = tiSSpeed,
    kVehicle = tiSVehicle,
    kVehicleDetail = tiSPlan,
    kWindows = tiSOther,
    kExperience = tiSLevel,
    kCrystalOffer = tiSNoteThis,
    kNewMission = tiSUrgent,
    kFightable = tiSNight,
    kNewStation = tiSBigMines,
    kSolarCycle = tiSEndTime,
    kOutOfReachHint = tiSVyxRange,
    kVeskarDays = tiSLibrary,
};

constexpr int32_t kStartDelayMs = 2000;
// Compared with a strict "more than", so the hint is due from 5000 ms on. The other delays ending
// in 999 work the same way, while the round ones are compared with "at least".
constexpr int32_t kStationDelayMs = 4999;
constexpr int32_t kOwnTerritoryDelayMs = 19999;
constexpr int32_t kMissionDelayMs = 5000;
constexpr int32_t kFightableDelayMs = 4999;
constexpr int32_t kWindowsDelayMs = 19999;
constexpr int32_t kVehicleSpeedDelayMs = 59999;
constexpr int32_t kVehicleDelayMs = 9999;
constexpr int32_t kNewMissionDelayMs = 1000;
constexpr int32_t kDayHintDelayMs = 10000;
constexpr int kVeskarDaysDay = 4;
constexpr int kSolarCycleDay = 30;
// A vehicle this far (degrees) from the base's geo-sonde slot is under way.
constexpr float kAwayDistance = 1.5f;
constexpr const char* kBaseTerritory = "The Base";

bool Processed(int hint) { return State::IsTutorialProcessed(hint); }

bool ShowHint(int hint) { return ShowStratTutorial(hint, 1); }

// A rule that applies ends the choice, whether or not the game showed its hint.
bool ShowAndStop(int hint)
{
    ShowHint(hint);
    return true;
}

// A vehicle out on the globe away from the base; without the base
// territory or its slot a vehicle counts as near.
bool IsAwayFromBase(CStratGame& game, const CVehicle& vehicle)
{
    // A parked vehicle is ruled out first, so its position is not looked at.
    if (vehicle.IsParkedAtHome()) return false;
    CTerritory* base = game.GetTerritoryList().Get(kBaseTerritory);
    // The base is represented by its first slot; the distance is measured on the sphere from
    // there.
    const CTerritorySlot* slot = base && base->Size() > 0 ? base->At(0) : nullptr;
    return slot &&
           vehicle.GetController().GetCurrentPos().point.GetDistanceOnSphere(slot->GetPosition()) >= kAwayDistance;
}

// The hints' reading of the tutorial state at `now`.
class CHintRules {
public:
    // Lives for one pass only. The time since the last hint is worked out once here, so all rules
    // of the pass judge by the same value.
    CHintRules(CStratGame& running, State& tutorial, int32_t time)
        : game(running), state(tutorial), now(time), sinceLast(time - tutorial.moments[State::kLastTutorialMoment])
    {}

    // The first rule that applies shows its hint.
    void Run();

private:
    int32_t Moment(int index) const { return state.moments[size_t(index)]; }
    // A stamp of 0 means the event has not happened, which is why Older tests this before
    // subtracting.
    bool Set(int index) const { return Moment(index) != 0; }
    // Set and more than `ms` ago.
    bool Older(int index, int32_t ms) const { return Set(index) && now - Moment(index) > ms; }
    void TurnTo(const CGeoPoint& point) { game.GetGeosphere().GetController().Rotate(point, uint32_t(now)); }
    // Turns to the last place clicked on the globe, whichever kind of object the click met.
    void TurnToClick() { TurnTo(CGeoPoint(state.lastGlobeClick.longitude, state.lastGlobeClick.lattitude)); }
    bool Territories();
    bool Missions();
    bool Vehicles();
    bool Days();

    CStratGame& game;
    State& state;
    const int32_t now;
    const int32_t sinceLast;
};

// The order of the tests is the priority of the hints, and a pass asks for one hint at most. A
// rule drops out once its hint is processed; until then it applies again on the next pass and
// holds back those after it.
void CHintRules::Run()
{
    if (!Processed(kStart)) {
        if (sinceLast >= kStartDelayMs) ShowHint(kStart);
        // Until the opening hint is processed no other rule is looked at, even while its delay is
        // still running.
        return;
    }
    // Each group returns true when one of its rules applied, and the short circuit then keeps the
    // later groups from running.
    if (Territories() || Missions() || Vehicles()) return;
    if (!Processed(kCrystalOffer) && Set(State::kCrystalOfferMoment)) {
        ShowHint(kCrystalOffer);
        return;
    }
    if (!Processed(kNewMission) && Set(State::kNewMissionMoment) &&
        now - Moment(State::kNewMissionMoment) >= kNewMissionDelayMs) {
        // Turns to the stored place of the new mission, not to the last click, since the player
        // need not have clicked anything.
        TurnTo(CGeoPoint(state.newMissionLongitude, state.newMissionLattitude));
        ShowHint(kNewMission);
        return;
    }
    if (!Processed(kExperience) && Set(State::kLastLevelUpMoment)) {
        ShowHint(kExperience);
        return;
    }
    Days();
}

bool CHintRules::Territories()
{
    if (!Processed(kStation) && state.done[State::kStationTerritoryClickedDone]) return ShowAndStop(kStation);
    if (!Processed(kNewStation) && state.done[State::kMajorSourceClaimedDone]) return ShowAndStop(kNewStation);
    // A click on free territory suffices at once, while clicks on the station or own territory
    // must have aged 5 and 20 seconds first.
    if (!Processed(kTerritory) &&
        (Set(State::kFreeTerritoryClickMoment) || Older(State::kStationTerritoryClickMoment, kStationDelayMs) ||
         Older(State::kOwnTerritoryClickMoment, kOwnTerritoryDelayMs)))
        return ShowAndStop(kTerritory);
    // The same click also satisfies the rule above, so this hint waits until kTerritory is
    // processed.
    if (!Processed(kFreeTerritory) && Set(State::kFreeTerritoryClickMoment)) {
        TurnToClick();
        return ShowAndStop(kFreeTerritory);
    }
    if (Processed(kMission)) return false;
    if (Set(State::kMissionClickMoment)) {
        TurnToClick();
        return ShowAndStop(kMission);
    }
    // Without a click on a mission the hint still comes, 5 seconds after the click on free
    // territory.
    if (!Set(State::kFreeTerritoryClickMoment) || now - Moment(State::kFreeTerritoryClickMoment) < kMissionDelayMs)
        return false;
    const CMissionList& missions = game.GetMissionList();
    // Shows the player a real mission mark, the first in the list; with an empty list the globe
    // goes back to the last click.
    if (missions.Size() > 0)
        TurnTo(missions.At(0).mark.GetPosition());
    else
        TurnToClick();
    return ShowAndStop(kMission);
}

bool CHintRules::Missions()
{
    const bool clicked = Set(State::kMissionClickMoment);
    // The same click first triggers kMission in Territories, so this hint follows once that one is
    // processed.
    if (!Processed(kMissionDetail) && clicked) {
        TurnToClick();
        return ShowAndStop(kMissionDetail);
    }
    // The flag describes the mission last stamped as clicked, hence the test for the click as
    // well. The delay runs from the last hint, not from the click.
    if (!Processed(kFightable) && clicked && state.done[State::kClickedMissionFightable] &&
        sinceLast > kFightableDelayMs)
        return ShowAndStop(kFightable);
    if (!Processed(kOutOfReachHint) && clicked && state.done[State::kClickedMissionOutOfReach])
        return ShowAndStop(kOutOfReachHint);
    if (!Processed(kSpeed) && (Set(State::kFirstSpeedChangeMoment) || Set(State::kVyxDepartureMoment)))
        return ShowAndStop(kSpeed);
    // Comes after a window switch or a click on the main base, or on its own 20 seconds after the
    // last hint once the speed hint is processed.
    if (!Processed(kWindows) && (Set(State::kWindowSwitchMoment) || Set(State::kMainBaseClickMoment) ||
                                 (sinceLast > kWindowsDelayMs && Processed(kSpeed))))
        return ShowAndStop(kWindows);
    return false;
}

bool CHintRules::Vehicles()
{
    if (!Processed(kVehicle)) {
        if (Set(State::kVehicleClickMoment)) {
            TurnToClick();
            return ShowAndStop(kVehicle);
        }
        CVehicleList& list = game.GetVehicleList();
        // The order decides which vehicle the globe turns to when several are out: technician,
        // scientist, then soldier.
        const CVehicle* const order[] = {&list.technician, &list.scientist, &list.soldier};
        const bool anyAway = std::any_of(std::begin(order), std::end(order),
                                         [this](const CVehicle* v) { return IsAwayFromBase(game, *v); });
        // For a player who has not clicked a vehicle: the speed was first changed a minute ago,
        // the last hint is 10 seconds old and some vehicle is away from the base.
        if (Older(State::kFirstSpeedChangeMoment, kVehicleSpeedDelayMs) && sinceLast > kVehicleDelayMs && anyAway) {
            for (const CVehicle* vehicle : order) {
                if (vehicle->IsParkedAtHome()) continue;
                TurnTo(vehicle->GetController().GetCurrentPos().point);
                break;
            }
            return ShowAndStop(kVehicle);
        }
    }
    // Needs the same click as kVehicle, which is tested first, so the two hints appear one after
    // the other.
    if (!Processed(kVehicleDetail) && Set(State::kVehicleClickMoment)) return ShowAndStop(kVehicleDetail);
    return false;
}

bool CHintRules::Days()
{
    // Both hints apply from their day onwards, not on that day alone. On day 30 with neither
    // processed, the one for day 4 still comes first.
    const int day = game.GetTime().GetVeskarDay();
    if (!Processed(kVeskarDays) && day >= kVeskarDaysDay && sinceLast >= kDayHintDelayMs)
        return ShowAndStop(kVeskarDays);
    if (!Processed(kSolarCycle) && day >= kSolarCycleDay && sinceLast >= kDayHintDelayMs)
        return ShowAndStop(kSolarCycle);
    return false;
}

}  // namespace

void CGeosphereWnd::OnIdleHint(int32_t now)
{
    CStratGame* game = GStratGame();
    State* state = game ? game->GetTutorialState() : nullptr;
    // While a meeting, a dialog or the system menu is open no hint is chosen. The stamps stay, so
    // the rules apply again afterwards.
    if (!state || meetingActive || dialogActive || IsSystemMenuOpen()) return;
    CHintRules(*game, *state, now).Run();
}

void CGeosphereWnd::SwitchToWindow(int32_t kind)
{
    CStratGame* game = GStratGame();
    if (State* state = game ? game->GetTutorialState() : nullptr) {
        // Stamped before the switch. If the hint asked for below is not processed, the stamp lets
        // the rule in Missions ask again on a later pass.
        state->moments[State::kWindowSwitchMoment] = int(GetGuiTime());
        if (!Processed(kWindows)) ShowHint(kWindows);
    }
    CBasicGeosphereWnd::SwitchToWindow(kind);
}
