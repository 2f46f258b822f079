/*
 * Runs the Veskaran story: their arrival, offers to the player, rescue and capture missions, and
 * the effects of war and peace. A story event starts the arrival, which asks a script whether it
 * means war and moves the state from 0 to 1. From then on the regular tick makes due offers and
 * works through three rescue missions in a fixed order. The progress flags and times are saved, so
 * the sequence continues after a load.
 */
#include <cstdint>
#include <variant>
#include <vector>

#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib//database/GameConstants.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

// The story characters of the content's character table.
const char* const CFractionVeskaran::kRescueCharacters[3] = {"VeskaranRescue1", "VeskaranRescue2", "VeskaranRescue3"};

namespace {

// Indexed by cs - 1: 1 is the soldier, 2 the commander.
const char* const kVeskaranCaptives[] = {"VeskaranSoldierCaptive", "VeskaranCommanderCaptive"};
// Ten game days between two rescue missions.
constexpr uint32_t kRescueInterval = 8640;
constexpr int kRescueSlot = 10;

}  // namespace

// Shared arrival step, which works once per fraction. The script must return exactly one boolean;
// otherwise the result is false, `war` is untouched and no main base is chosen.
bool ArriveThroughScript(CFraction& fraction, int& state, const char* function, bool& war)
{
    if (state != 0) return false;
    // Set before the script runs, so a further call ends at the test above, even if the script
    // gave no usable answer.
    state = 1;
    lua_utils::param_vec results;
    CallStratScript(function, {}, &results);
    if (results.size() != 1 || !std::holds_alternative<bool>(results.front())) return false;
    war = std::get<bool>(results.front());
    fraction.ChooseMainBase();
    return true;
}

// The comparison is strict: an offer set for tick 500 is due from tick 501. Both values are
// widened to 64 bits so that a signed and an unsigned tick compare by their real values.
bool AutoOfferDue(const CFraction& fraction)
{
    return static_cast<int64_t>(fraction.GetNextAutoOfferTick()) < static_cast<int64_t>(GetStratTick());
}

CFractionVeskaran::CFractionVeskaran() : CFraction(gsVeskaran)
{
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
}

// Any value of cs other than 1 or 2 gives an empty name, which also keeps the array index in
// range.
const char* CFractionVeskaran::GetCaptiveName() const { return cs == 1 || cs == 2 ? kVeskaranCaptives[cs - 1] : ""; }

void CFractionVeskaran::NextCaptive()
{
    using namespace fractions;
    if (cs == kNoCaptive) return;
    cs = IsEntityActive("VeskaranSoldierCaptive") ? 1 : kNoCaptive;
}

void CFractionVeskaran::Tick()
{
    CFraction::Tick();
    // Before the arrival only the base class's tick runs.
    if (state != 1) return;
    if (AutoOfferDue(*this)) MakeOffer(true, okUnsolicited);
    Rescue();
}

// Works through the rescues in order, each later one waiting for more than kRescueInterval ticks
// after the one before. If the first is created at tick 1000, the second can come from tick 9641.
// A failed creation leaves its flag false and is tried again on a later tick.
void CFractionVeskaran::Rescue()
{
    using namespace fractions;
    // A new rescue needs peace or alliance and ferals at a distance of at most 1 from the player;
    // losing either pauses the sequence without resetting it.
    const bool friendly = Friendly(GetRelationshipType()) && GetSideDistance(gsFerals, gsHuman, false) <= 1;
    const uint32_t now = GetStratTick();
    if (!rescue1) {
        if (friendly) {
            rescue1 = CreateRescueMission(kRescueCharacters[0]);
            rescue1Time = static_cast<int>(now);
        }
        // Without this return a later rescue could start before the first exists.
        if (!rescue1) return;
    }
    if (!rescue2) {
        if (now > static_cast<uint32_t>(rescue1Time) + kRescueInterval && friendly) {
            rescue2 = CreateRescueMission(kRescueCharacters[1]);
            rescue2Time = static_cast<int>(now);
        }
        if (!rescue2) return;
    }
    // No time is kept for the third rescue, because no later one waits for it.
    if (!rescue3 && now > static_cast<uint32_t>(rescue2Time) + kRescueInterval && friendly)
        rescue3 = CreateRescueMission(kRescueCharacters[2]);
}

// Creates the first rescue still outstanding at once, without the waiting time or the friendship
// test of Rescue. The time is noted on success, so the wait for the following rescue counts from
// here. False means the creation failed or all three exist.
bool CFractionVeskaran::CreateNextRescueMission()
{
    bool* const created[] = {&rescue1, &rescue2, &rescue3};
    int* const times[] = {&rescue1Time, &rescue2Time, nullptr};
    for (int stage = 0; stage < 3; ++stage) {
        if (*created[stage]) continue;
        *created[stage] = CreateRescueMission(kRescueCharacters[stage]);
        if (*created[stage] && times[stage]) *times[stage] = static_cast<int>(GetStratTick());
        return *created[stage];
    }
    return false;
}

// Draws a feral territory near the player for the rescue. Unsuitable ones are removed before the
// draw, so one draw is enough, and an empty remainder gives false.
bool CFractionVeskaran::CreateRescueMission(const char* character)
{
    using namespace fractions;
    std::vector<int> list;
    CollectNearestTerritories(list, gsHuman, gsFerals);
    RemoveInvisibleTerritories(list);
    RemoveTerritoriesWithMission(list);
    const CFractions* all = GFractions();
    const int feralsBase = all ? all->ferals.GetMainBaseTerritoryOffs() : -1;
    // The ferals' main base and Solmere Peak are kept out. Without the fractions the base is -1,
    // which matches no real territory offset.
    std::erase_if(list, [feralsBase](int t) { return t == feralsBase || TemplateIs(t, "Solmere Peak"); });
    CStratRandom* random = GRandom();
    // Unlike DrawFrom in the general missions, a missing generator ends the attempt here instead
    // of giving the first entry.
    if (list.empty() || !random) return false;
    const int t = list[static_cast<size_t>(random->NRand(static_cast<int>(list.size())))];
    CMission mission =
        MakeMission(mtAttack, gsHuman, gsFerals, t, kRescueSlot, "FeralScientific", "save_captured_alien");
    mission.SetCharacterPerson(character);
    return AddMission(mission, &MissionLifetimeVeskaranRescue);
}

// Offers the player the present captive in a Veskaran territory; without a captive, a target or a
// generator nothing is created.
bool CFractionVeskaran::CreateCaptureMission()
{
    using namespace fractions;
    if (!HasCaptive()) return false;
    std::vector<int> list;
    CollectTargetTerritories(list, gsHuman, gsVeskaran);
    CStratRandom* random = GRandom();
    if (list.empty() || !random) return false;
    size_t drawn = static_cast<size_t>(random->NRand(static_cast<int>(list.size())));
    // The main base is no place for this mission: if drawn, it is taken out and the draw repeated.
    // When it was the one target, the list is then empty and the result is false.
    if (list[drawn] == GetMainBaseTerritoryOffs()) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(drawn));
        if (list.empty()) return false;
        drawn = static_cast<size_t>(random->NRand(static_cast<int>(list.size())));
    }
    CMission mission = MakeMission(mtAttack, gsHuman, gsVeskaran, list[drawn], 0, "VeskaranBase", "capture");
    mission.SetCaptureTriggerStringId(GetCaptiveName());
    return AddMission(mission, &MissionLifetimeCapture);
}

// The last argument is ignored and the base class receives true in its place. The type is read
// after the base call because it must be that of the new status. War retires the side's race from
// the barracks, peace and alliance activate the story trigger, and these three also bring an
// offer; other types end early.
void CFractionVeskaran::SetRelationshipStatus(int statusIndex, bool offerAgain, bool)
{
    using namespace fractions;
    CFraction::SetRelationshipStatus(statusIndex, offerAgain, true);
    const int type = GetRelationshipType();
    if (type == rtWar) {
        if (CStratBarracks* barracks = GStratBarracks()) barracks->RetireRaceOfSide(gsVeskaran);
    } else if (type == rtPeace || type == rtAlliance) {
        ActivateStoryTrigger("VeskaranPeace");
    } else {
        return;
    }
    MakeOffer(offerAgain, okUnsolicited);
}

void CFractionVeskaran::LoseWar()
{
    CFraction::LoseWar();
    // Takes back what a peace or alliance activated in SetRelationshipStatus.
    if (CEntityManager* entities = GEntityManager()) entities->Deactivate("VeskaranPeace");
}

bool CFractionVeskaran::UpdateWarStatus()
{
    using namespace fractions;
    // While the terraforming is active without its friendly counterpart, the war status stays as
    // it is and the base class is not asked.
    if (IsEntityActive("VeskaranTerraform") && !IsEntityActive("T_VeskaranfriendlyTerraforming")) return false;
    return CFraction::UpdateWarStatus();
}

// The capture mission comes after the script step because that step chooses the main base, which
// CreateCaptureMission leaves out. Its failure does not change the result.
bool CFractionVeskaran::Arrive(bool& war)
{
    if (!ArriveThroughScript(*this, state, "VeskaranArrive", war)) return false;
    CreateCaptureMission();
    return true;
}

void CFractionVeskaran::OnStory(const tvk::CString& name)
{
    if (name == "VeskaransArrive") {
        // Arrive's result is not looked at: when it fails, `war` keeps this false and the peace
        // trigger fires.
        bool war = false;
        Arrive(war);
        ActivateStoryTrigger(war ? "VeskaransArriveWas" : "VeskaransArrivePeace");
    } else if (name == "VeskaranTerraform") {
        SetRelationshipStatusByName("WildWar", true);
    }
}

int CFractionVeskaran::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    CFraction& base = *this;
    // Both rescue times are saved beside the flags; without them the wait for the next rescue
    // could not continue after a load.
    return jrx::MDSRecordOf(this, flags, archive, "CFractionVeskaran", fieldName, objFlags,
                            jrx::MDSRecordField("(CFraction&)(*this)", base), MDSField("(int&)state", state),
                            MDSField("(int&)cs", cs), MDSField("rescue1", rescue1), MDSField("rescue2", rescue2),
                            MDSField("rescue3", rescue3), MDSField("rescue1Time", rescue1Time),
                            MDSField("rescue2Time", rescue2Time));
}
