#pragma once
// The campaign's small world of the fast field checks: a new campaign over
// the packed content with an order of each kind under way, so that its
// save writes every kind of record a campaign's save can hold.
struct CGameContext;

namespace plat {
class ManualClock;
}

namespace savetest {

// Runs the new campaign of `context` over its opening meeting (the globe
// must be the player's window), then gives it what its start does not:
// research and manufacture under way, a technician crewed and sent to
// build, a building deploying, a source and an offer of diplomacy, a
// mission whose debriefing holds a unit, a logged event, a tutorial
// waiting to be shown; the globe runs on a few frames so that the orders
// are taken. `scriptClock`, the clock the scripts' sleeps were made on,
// moves with the frames as the program's frame clock moves it: on the wall
// clock a sleep would end in a frame that depends on the machine's load.
void PutCampaignOrdersUnderWay(CGameContext& context, plat::ManualClock& scriptClock);

}  // namespace savetest
