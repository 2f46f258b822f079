// The countdown of active missions and the end of an arrival.
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/geography/Territory.h"

namespace {

constexpr unsigned kCountdownStep = 23;
constexpr int kStoryCountdownEnded = 3;

// The side whose arrivals a mission of `type` counts, gsNobody for other types.
int ArrivingSide(int type)
{
    switch (type) {
    case mtRetExpeditionArrive: return gsRetExpedition;
    case mtFeralsArrive: return gsFerals;
    case mtVeskaranArrive: return gsVeskaran;
    default: return gsNobody;
    }
}

}  // namespace

// Missions are counted down in steps: every 23rd call takes 23 ticks off at once. A lifetime of 50
// goes to 27, then 4, and runs out on the third step, after 69 ticks.
void CMissionList::Tick()
{
    // A damaged save's count starts the step over.
    countdownTicks = countdownTicks >= 0 && countdownTicks < int32_t(kCountdownStep) ? countdownTicks + 1 : 1;
    if (countdownTicks < int32_t(kCountdownStep)) return;
    countdownTicks = 0;
    for (const std::unique_ptr<CMissionListItem>& item : missionList) item->CountDown(kCountdownStep);
}

void CMissionListItem::CountDown(int ticks)
{
    // A lifetime below 1 means no countdown. Since expiry leaves 0, a mission cannot run out
    // twice.
    if (state != msActive || lifetime < 1) return;
    lifetime -= ticks;
    if (lifetime > 0) return;
    lifetime = 0;
    switch (type) {
    case mtDefense:
        LoseTerritory();
        End(msLost);
        break;
    case mtStory:
        // Only story type 0 fires the trigger and counts as lost; other story missions are just
        // disabled.
        if (storyType != 0) {
            End(msDisabled);
        } else {
            ActivateStoryTrigger("FirstGateOpened");
            End(msLost);
        }
        break;
    case mtFeralsArrive:
    case mtRetExpeditionArrive:
    case mtVeskaranArrive: ArrivalLost(false); break;
    case mtGateDefense:
    case mtGateDestroy:
        LoseTerritory();
        End(msLost);
        if (CTerritory* territory = MissionTerritory(*this)) territory->hasGateDefenseMission = false;
        break;
    default: End(msDisabled); break;
    }
    // Stands after the switch so that both story outcomes are announced.
    if (type == mtStory) SendMsgMission(kStoryCountdownEnded, missionListIndex);
}

void CMissionListItem::ArrivalLost(bool quiet)
{
    LoseTerritory();
    // The mission must end before ArrivalFinished counts the active ones, or it would count
    // itself.
    End(msLost);
    ArrivalFinished(quiet);
}

void CMissionListItem::ArrivalFinished(bool quiet)
{
    const int side = ArrivingSide(type);
    if (quiet || side == gsNobody) return;
    // Only the last arrival of a type leads to the choice of a main base: with two active, the end
    // of the first changes nothing.
    if (GetMissionCount(type, msActive, gsLast) != 0) return;
    if (CFraction* fraction = FractionOf(side)) fraction->ChooseMainBase();
}
