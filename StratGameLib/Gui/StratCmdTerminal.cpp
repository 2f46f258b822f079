/*
 * Carries out developers' commands typed into the strategic consoles by changing the running game
 * directly. A handler typically checks its values, fetches the game object it needs through an
 * accessor, answers kRefused when something is missing, then makes the change and refreshes the
 * window that shows it. The helpers at the top hold the shared parts: the refreshes, the work on
 * the selected person's trainings, and the null test for handlers that need a single game object.
 * No state is kept here between commands.
 */
#include "StratGameLib/Gui/StratCmdTerminal.h"

#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/UnitHealth.h"

namespace {

// The sub-race kind the sub-race table names "RobotWheeled".
constexpr int kWheeledRobotKind = 9;

// The people window, when it exists, shows the people's new state; answers
// whether it exists (train_all and its kin then report the line as taken).
int RefreshPeople()
{
    CPeopleWnd* people = CPeopleWnd::GetInstance();
    // The people have already been changed when this runs, so kRefused here undoes nothing. The
    // callers pass the result on as their own.
    if (!people) return CStratCmdTerminal::kRefused;
    people->DismissAdvisor();
    return CStratCmdTerminal::kHandled;
}

// Answers nothing, unlike RefreshPeople: a missing diplomacy window does not turn show_all or
// rand_offer into a refusal.
void RefreshDiplomacy()
{
    if (GDiplomacyWnd) GDiplomacyWnd->DismissAdvisor();
}

void RefreshDrones()
{
    if (CSquadsWnd* squads = CSquadsWnd::GetInstance()) squads->FillDrones();
}

void RefreshArmours()
{
    CSquadsWnd* squads = CSquadsWnd::GetInstance();
    if (!squads) return;
    // The three lists are refilled together because add_item passes on a name and a number without
    // finding out what kind of item it is.
    squads->FillSuits();
    squads->FillArmours();
    squads->FillDeckings();
}

// The people window's selected person's trainings, through `complete`;
// refused without the people window.
template <class Complete>
int OnSelectedPerson(Complete complete)
{
    CPeopleWnd* people = CPeopleWnd::GetInstance();
    if (!people) return CStratCmdTerminal::kRefused;
    // Having no selection and having a selection without a unit both end as a handled line that
    // changes nothing.
    CStratUnit* person = people->HasSelectedUnit() ? people->GetSelectedStratUnit() : nullptr;
    if (!person) return CStratCmdTerminal::kHandled;
    // Runs before this function returns, so the lambda may hold a pointer into the command's
    // values, as train does. The window is refreshed afterwards, when the trainings have already
    // changed.
    complete(person->GetTrainingList());
    people->DismissAdvisor();
    return CStratCmdTerminal::kHandled;
}

// Runs `action` on the game member `member` gives; refused without a game.
template <class Member, class Action>
int WithMember(Member* member, Action action)
{
    // With a null member the action is not run, so this refusal means nothing was changed. Member
    // is deduced from the accessor's pointer type, which lets one helper serve the store, the
    // resources, the fractions and the managers.
    if (!member) return CStratCmdTerminal::kRefused;
    action(*member);
    return CStratCmdTerminal::kHandled;
}

}  // namespace

const char* StringOf(const CmdArgValue& value)
{
    // A value of another kind and a string value with null text both give null, so the handlers
    // need one test before they use a name. The kind is tested first, so GetString is not asked of
    // a number.
    return value.GetKind() == CmdArgValue::kString && value.GetString() ? value.GetString() : nullptr;
}

// ---- People ----

int CStratCmdTerminal::train_all(int, CmdArgValue*)
{
    CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return kRefused;
    barracks->TrainAll();
    // kRefused from the barracks test means nobody was trained, while kRefused from here comes
    // after the training, so the answer alone does not tell whether anything changed.
    return RefreshPeople();
}

int CStratCmdTerminal::train_half(int, CmdArgValue*)
{
    CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return kRefused;
    barracks->TrainHalf();
    return RefreshPeople();
}

// Reads values[0] without looking at the count, so its row's format must supply a value, as "i"
// does.
int CStratCmdTerminal::add_experience(int, CmdArgValue* values)
{
    CStratBarracks* barracks = GStratBarracks();
    if (!barracks || values[0].GetKind() != CmdArgValue::kInteger) return kRefused;
    barracks->AddExperienceToAll(values[0].GetInt());
    return RefreshPeople();
}

int CStratCmdTerminal::finish_trainings(int, CmdArgValue*)
{
    // The ready trainings are those the training rules let start: soldier
    // trainings whose prerequisite training is done.
    return OnSelectedPerson([](CStratUnitTrainingList& trainings) { trainings.CompleteAllSoldier(); });
}

int CStratCmdTerminal::train(int, CmdArgValue* values)
{
    const char* name = StringOf(values[0]);
    if (!name) return kRefused;
    return OnSelectedPerson([name](CStratUnitTrainingList& trainings) { trainings.CompleteNamed(name); });
}

int CStratCmdTerminal::hit(int count, CmdArgValue* values)
{
    // The count guards values[1] too: with fewer than two values the name stays null, and the test
    // below stops at !name before it reads values[1].
    const char* name = count >= 2 ? StringOf(values[0]) : nullptr;
    const CStratBarracks* barracks = GStratBarracks();
    if (!name || values[1].GetKind() != CmdArgValue::kInteger || !barracks) return kRefused;
    const CStratUnit* person = barracks->Get(name);
    CUnitHealth* health = person ? person->GetHealth() : nullptr;
    // Covers an unknown person as well as one without health, because a null person leaves health
    // null.
    if (!health) return kRefused;
    health->AddDamage(values[1].GetInt(), 0, 0);
    return kHandled;
}

int CStratCmdTerminal::add_unit(int, CmdArgValue* values)
{
    const char* name = StringOf(values[0]);
    CStratBarracks* barracks = GStratBarracks();
    if (!name || !barracks) return kRefused;
    // The result of the lookup is not reported back, so the line counts as handled even when
    // nobody joins.
    barracks->AddNewCharacter(name);
    RefreshDrones();
    return kHandled;
}

int CStratCmdTerminal::add_robot(int, CmdArgValue*)
{
    CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return kRefused;
    const CSubRaceList* subRaces = GetSubRaceList();
    const CCharacterList* characters = GetCharacterList();
    // Two lookups in turn: the kind gives a sub-race index, and that gives a character index. -1
    // stands for not found and is carried through, so a missing table or an absent kind leaves
    // character at -1, nobody is added and the line still counts as handled.
    const int subRace = subRaces ? subRaces->FindIndexByKind(kWheeledRobotKind) : -1;
    const int character = characters && subRace >= 0 ? characters->FindIndexBySubRace(subRace) : -1;
    if (character >= 0) barracks->AddNewCharacter(character);
    RefreshDrones();
    return kHandled;
}

// ---- Store, resources and research ----

int CStratCmdTerminal::full_store(int, CmdArgValue*)
{
    return WithMember(GStore(), [](Store& store) { store.AddAllTemplates(); });
}

int CStratCmdTerminal::empty_store(int, CmdArgValue*)
{
    return WithMember(GStore(), [](Store& store) { store.Clear(); });
}

int CStratCmdTerminal::add_item(int count, CmdArgValue* values)
{
    const char* name = StringOf(values[0]);
    Store* store = GStore();
    if (!name || !store) return kRefused;
    // The counted form's second value is an integer; the one-word form's is
    // its trailing string.
    const int items = count >= 2 && values[1].GetKind() == CmdArgValue::kInteger ? values[1].GetInt() : 1;
    // A name followed by 5 adds five items; a name alone adds one.
    store->AddItemsByName(name, items);
    RefreshArmours();
    return kHandled;
}

int CStratCmdTerminal::resource_all(int, CmdArgValue*)
{
    return WithMember(GResourceList(), [](CResourceList& resources) { resources.EnterDebugAllMode(); });
}

int CStratCmdTerminal::resource_avail_all(int, CmdArgValue*)
{
    return WithMember(GResourceList(), [](CResourceList& resources) { resources.SetAllAvailable(); });
}

int CStratCmdTerminal::research_all(int, CmdArgValue*)
{
    // Completing everything also releases the stored captives whose entity
    // became active.
    return WithMember(GResearchManager(), [](CResearchManager& research) { research.CompleteAll(); });
}

int CStratCmdTerminal::flood(int, CmdArgValue* values)
{
    const float level = values[0].GetFloat();
    return WithMember(GTerritorySetup(), [level](CTerritorySetup& setup) { setup.SetFlood(level); });
}

// ---- Diplomacy ----

int CStratCmdTerminal::show_all(int, CmdArgValue*)
{
    // The result is kept so that the window can be refreshed after the change. Without a game the
    // refresh still runs and the refusal is returned.
    const int result = WithMember(GFractions(), [](CFractions& fractions) { fractions.SetNeutralWhereUnknown(); });
    RefreshDiplomacy();
    return result;
}

int CStratCmdTerminal::rand_offer(int, CmdArgValue*)
{
    const int result = WithMember(GFractions(), [](CFractions& fractions) { fractions.MakeAnyOffer(); });
    RefreshDiplomacy();
    return result;
}

// ---- Story ----

int CStratCmdTerminal::meeting(int, CmdArgValue* values)
{
    const char* name = StringOf(values[0]);
    if (!name) return kRefused;
    return WithMember(GMeetingManager(), [name](CMeetingManager& meetings) { meetings.PlayMeeting(name, true); });
}

int CStratCmdTerminal::meeting_item(int, CmdArgValue* values)
{
    const char* name = StringOf(values[0]);
    if (!name) return kRefused;
    return WithMember(GMsgList(), [name](CMsgList& messages) { messages.PlayMeetingItem(name, false, true); });
}

int CStratCmdTerminal::meeting_forever(int, CmdArgValue*)
{
    // This flips the switch and does not set it, so entering the command twice restores the
    // earlier state.
    return WithMember(GMsgList(), [](CMsgList& messages) { messages.holdSpeech = !messages.holdSpeech; });
}

int CStratCmdTerminal::trigger(int, CmdArgValue* values)
{
    const char* name = StringOf(values[0]);
    if (!name) return kRefused;
    return WithMember(GEntityManager(), [name](CEntityManager& entities) { entities.FireTrigger(name); });
}

int CStratCmdTerminal::entity(int, CmdArgValue* values)
{
    const char* name = StringOf(values[0]);
    if (!name) return kRefused;
    return WithMember(GEntityManager(), [name](CEntityManager& entities) { entities.Activate(name); });
}

int CStratCmdTerminal::mission_gate_excav(int, CmdArgValue*)
{
    CFractions* fractions = GFractions();
    CTerritoryList* territories = GTerritoryList();
    if (!fractions || !territories) return kRefused;
    // Takes the first territory in list order that the player owns; the break keeps later ones
    // from getting a mission too. With owners other, player, player, the mission goes to index 1.
    // When the player owns none, no mission is made and the line is still handled.
    for (unsigned index = 0; index < territories->Size(); ++index) {
        if (territories->At(index).GetOwner() != gsHuman) continue;
        fractions->ferals.CreateFirstGateMission(int(index));
        break;
    }
    return kHandled;
}

int CStratCmdTerminal::mission_chitan(int, CmdArgValue*)
{
    // The chitan mission is asked for by opening the first moon: the globe
    // then offers the flight to it.
    return WithMember(GFractions(), [](CFractions& fractions) { fractions.human.SetFirstMoonAvailable(); });
}

int CStratCmdTerminal::mission_rescue_veskaran(int, CmdArgValue*)
{
    return WithMember(GFractions(), [](CFractions& fractions) { fractions.veskaran.CreateNextRescueMission(); });
}

int CStratCmdTerminal::mission_multiphase(int, CmdArgValue*)
{
    return WithMember(GFractions(), [](CFractions& fractions) { fractions.human.StartRebelAttack(); });
}
