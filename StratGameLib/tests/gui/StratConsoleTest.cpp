// The strategic consoles as typed into the system console: the grammar as
// the consoles use it, matching across the shown windows, and the handlers'
// effects on the campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/GeosphereCmdTerminal.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/Gui/StratConsoles.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/gui/StratConsoleFixture.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitTrainings.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ScenePanel.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/gui/controls/GUIListBox.h"

namespace console_test {
namespace {

using Lines = std::vector<std::string>;
const Lines kUnknown = {"???"};
// What the window manager adds when no console took the line.
constexpr const char* kNobodyTook = "> ???";

// Expected listing built from the console's own row table, in table order, so one helper serves
// the full "?" and the filtered "?prefix". The prefix test is case-sensitive, and an empty prefix
// matches every row.
template <class T, size_t N>
Lines HelpOf(const TStratCmdRow<T> (&rows)[N], const std::string& prefix = "")
{
    Lines lines;
    for (const TStratCmdRow<T>& row : rows)
        if (std::string(row.name).starts_with(prefix))
            lines.push_back(std::string("> ") + row.name + "              [ " + row.help + " ]");
    return lines;
}

int CountOf(const Lines& lines, const std::string& line) { return int(std::count(lines.begin(), lines.end(), line)); }

// An item the store has no entry for counts as 0, so a first delivery compares as before + n just
// like a later one. Needs a running campaign, since the store is used unchecked.
int StoreCount(const char* templateName)
{
    const Store* store = GStore();
    const int entry = store->FindByTemplateName(templateName);
    return entry < 0 ? 0 : store->GetStoreItem(entry)->count;
}

// The person must have a unit: it is dereferenced here, and the caller that walks the whole
// barracks filters for it.
int CompletedTrainings(const CStratUnit& person)
{
    CUnitTrainingList& trainings = person.GetUnit()->GetTrainings();
    int completed = 0;
    for (int i = 0; i < trainings.GetCount(); ++i) completed += trainings.GetTraining(i)->IsCompleted() ? 1 : 0;
    return completed;
}

int CompletedTrainingsOfAll()
{
    int completed = 0;
    // The barracks may hold empty places and people without a unit; both are passed over.
    for (const auto& person : GStratBarracks()->units)
        if (person && person->GetUnit()) completed += CompletedTrainings(*person);
    return completed;
}

// ---- Grammar ----

TEST_F(StratConsoleTest, TheGrammarOfTheGlobeConsoleAsTyped)
{
    Show(mwsGlobe);
    // A token of 2000 characters is refused both as the number itself and as an extra word behind
    // a valid number, although short extra words are accepted.
    const std::string longToken(2000, '7');
    const struct {
        std::string line;
        Lines printed;
        float flood;  // the setup's level after the line
    } cases[] = {
        {"?", HelpOf(CGeosphereCmdTerminal::kRows), 0.0f},
        {"?mission", HelpOf(CGeosphereCmdTerminal::kRows, "mission"), 0.0f},
        {"?zzz", {}, 0.0f},
        {" ?", {"???", kNobodyTook}, 0.0f},
        {"", {"???", kNobodyTook}, 0.0f},
        {"Flood 1", {"???", kNobodyTook}, 0.0f},
        {"flood abc", {"???", kNobodyTook}, 0.0f},
        {"flood 2.5 two words", {}, 2.5f},
        {"  flood 1.5  ", {}, 1.5f},
        {"flood " + longToken, {"???", kNobodyTook}, 1.5f},
        {"flood 1 " + longToken, {"???", kNobodyTook}, 1.5f},
    };
    // The rows run in order on one campaign, so the flood column is cumulative: 2.5 is set, then
    // 1.5, and the two refused lines after that must leave 1.5 standing. Reordering rows means
    // recomputing that column.
    for (const auto& c : cases) {
        // Only the first 40 characters go into the failure message, which keeps the 2000-character
        // token out of it.
        EXPECT_EQ(Type(c.line), c.printed) << c.line.substr(0, 40);
        EXPECT_FLOAT_EQ(GTerritorySetup()->GetFlood(), c.flood) << c.line.substr(0, 40);
    }
    // The expected "?mission" text comes from the same table as the printed one, so both could be
    // empty and still agree; the fixed count rules that out.
    EXPECT_EQ(HelpOf(CGeosphereCmdTerminal::kRows, "mission").size(), 4u);
}

TEST_F(StratConsoleTest, CaseAndQuotesOfTheDiplomacyConsole)
{
    Show(mwsDiplomacy);
    // Command names match by exact case: the first spelling is refused by the console and by the
    // window manager, the second is taken.
    EXPECT_EQ(Type("Show_All"), (Lines{"???", kNobodyTook}));
    EXPECT_EQ(Type("show_all"), Lines{});
    // A quoted name with blanks reaches the handler whole: the item table
    // lacks it, so nothing plays, but the line is taken.
    EXPECT_EQ(Type("meeting_item 'two words'"), Lines{});
    // The argument is required. Without it the row does not match, whereas an unknown item name
    // above still counts as taken.
    EXPECT_EQ(Type("meeting_item"), (Lines{"???", kNobodyTook}));
}

// ---- Matching ----

TEST_F(StratConsoleTest, TheSquadsConsoleListsBothAddItemFormsAndTakesEach)
{
    CSquadsWnd* squads = static_cast<CSquadsWnd*>(Show(mwsSquads));
    const Lines help = Type("?");
    // Must stop the test on a mismatch, because rows 1 and 2 are indexed next.
    ASSERT_EQ(help, HelpOf(CSquadsCmdTerminal::kRows));
    // Two rows share one name and differ in their help text. They are spelled out here because a
    // comparison with the table alone would accept any wording or order.
    EXPECT_EQ(help[1], "> add_item              [ Prida predmet(y). ]");
    EXPECT_EQ(help[2], "> add_item              [ Prida predmet. ]");

    const int before = StoreCount("LightVest");
    // Each form has to reach its own row: with a number the stock grows by 3, without one by a
    // single piece, so the second check is before + 4.
    EXPECT_EQ(Type("add_item LightVest 3"), Lines{});
    EXPECT_EQ(StoreCount("LightVest"), before + 3);
    EXPECT_EQ(Type("add_item LightVest"), Lines{});
    EXPECT_EQ(StoreCount("LightVest"), before + 4);
    // The armour lists were refilled with the new stock.
    bool listed = false;
    // Any of the three lists may be null or empty; one filled list is enough, since the test does
    // not fix which list the vest belongs to.
    for (CGUIListBox* list : {squads->listSuits, squads->listArmours, squads->listDeckings})
        listed = listed || (list && list->GetItemCount() > 0);
    EXPECT_TRUE(listed);
}

TEST_F(StratConsoleTest, ALineReachesEveryShownConsoleAndNoHiddenOne)
{
    for (int kind : {mwsGlobe, mwsPeople, mwsSquads, mwsDiplomacy}) Show(kind);
    // Taken by the diplomacy console; the three others lack it.
    EXPECT_EQ(CountOf(Type("show_all"), "???"), 3);
    // The globe and the people consoles both run it.
    const int vests = StoreCount("LightVest");
    // Two of four consoles refuse, and as the others took the line the window manager adds nothing
    // of its own.
    EXPECT_EQ(Type("full_store"), (Lines{"???", "???"}));
    // Every console that has the command runs it, so the effect doubles: 25 pieces from each of
    // two consoles make 50.
    EXPECT_EQ(StoreCount("LightVest"), vests + 50);

    Hide(mwsDiplomacy);
    // With the diplomacy window hidden nobody has the command: three refusals from the three shown
    // consoles, then the window manager's own line.
    EXPECT_EQ(Type("show_all"), (Lines{"???", "???", "???", kNobodyTook}));
    // A refusing handler lets the line through to "???".
    EXPECT_EQ(CountOf(Type("hit NoSuchPerson 5"), "???"), 3);
}

TEST_F(StratConsoleTest, TheGlobeConsoleShowsTheResolutionHelpAsStored)
{
    Show(mwsGlobe);
    EXPECT_EQ(Type("?resolution"), Lines{"> resolution              [ change desktop resolution (width/height ]"});
    EXPECT_EQ(Type("video_mode 800 600"), (Lines{"???", kNobodyTook}));
    Show(mwsPeople);
    // This row's help text is empty, so the format leaves just its two padding blanks between the
    // brackets.
    EXPECT_EQ(CountOf(Type("?"), "> hit              [  ]"), 1);
}

// ---- Handlers ----

TEST_F(StratConsoleTest, TrainingsCompleteWithAndWithoutThePeopleWindow)
{
    Show(mwsGlobe);
    const int before = CompletedTrainingsOfAll();
    // The printed answer cannot tell whether the trainings were completed, as the handler does its
    // work and still refuses the line. That is why the completed trainings are counted before and
    // after.
    EXPECT_EQ(Type("train_all"), (Lines{"???", kNobodyTook})) << "done, but no people window to show it";
    const int afterAll = CompletedTrainingsOfAll();
    EXPECT_GT(afterAll, before);

    Hide(mwsGlobe);
    CPeopleWnd* people = static_cast<CPeopleWnd*>(Show(mwsPeople));
    EXPECT_EQ(Type("train_all"), Lines{});
    (void)people;
    // Compared with the count from before the first run, not with afterAll: the first run may have
    // left nothing for the second to complete.
    EXPECT_GT(CompletedTrainingsOfAll(), before);
    EXPECT_EQ(Type("add_experience 10"), Lines{});
    EXPECT_EQ(Type("train_half"), Lines{});
}

TEST_F(StratConsoleTest, FinishTrainingsAndTrainActOnThePeopleWindowsSelection)
{
    CPeopleWnd* people = static_cast<CPeopleWnd*>(Show(mwsPeople));
    const CStratUnit* person = nullptr;
    // The loop does not stop at a match, so the last person with a unit who is not a robot is
    // used.
    for (const auto& candidate : GStratBarracks()->units)
        if (candidate && candidate->GetUnit() && !candidate->IsRobot()) person = candidate.get();
    ASSERT_NE(person, nullptr);

    // The window may open with somebody already selected, so the case without a selection is
    // checked only when it exists. The line is taken there as well, but completes nothing.
    if (!people->HasSelectedUnit()) {
        const int before = CompletedTrainingsOfAll();
        EXPECT_EQ(Type("finish_trainings"), Lines{});
        EXPECT_EQ(CompletedTrainingsOfAll(), before) << "no selection: nothing";
    }
    // Refilling the lists with an id also selects that person. The commands below act on the
    // selection, so the assertion has to hold before they are typed.
    people->RefillPeopleLists(person->GetId());
    ASSERT_EQ(people->GetSelectedStratUnit(), person);
    // "train" completes the training of its name only.
    CUnitTrainingList& trainings = person->GetUnit()->GetTrainings();
    bool trained = false;
    for (int i = 0; i < trainings.GetCount() && !trained; ++i) {
        const CUnitTraining* entry = trainings.GetTraining(i);
        // Completed trainings would show no change, and one without a record has no name to type.
        if (entry->IsCompleted() || !entry->GetRecord()) continue;
        // Counted afresh for each candidate, so that a rise of exactly one shows that the named
        // training was completed and no other with it.
        const int before = CompletedTrainings(*person);
        EXPECT_EQ(Type("train " + std::string(entry->GetRecord()->name.CStr())), Lines{});
        trained = entry->IsCompleted();
        if (trained) {
            EXPECT_EQ(CompletedTrainings(*person), before + 1);
        }
    }
    EXPECT_TRUE(trained) << "a training of the person's own was completed by name";
    EXPECT_EQ(Type("finish_trainings"), Lines{});
}

TEST_F(StratConsoleTest, NewPeopleJoinAndAnUnknownPersonIsNotHit)
{
    Show(mwsGlobe);
    Show(mwsSquads);
    CStratBarracks& barracks = *GStratBarracks();
    const int before = barracks.Size();
    // Both shown consoles have add_unit: each adds one.
    EXPECT_EQ(CountOf(Type("add_unit Halvar"), "???"), 0);
    EXPECT_EQ(barracks.Size(), before + 2);
    // An unknown character is not a refusal: both consoles take the line and the barracks stay the
    // same size.
    EXPECT_EQ(CountOf(Type("add_unit NoSuchCharacter"), "???"), 0);
    EXPECT_EQ(barracks.Size(), before + 2);

    // The content's only robots walk; the first of them stands in for the
    // wheeled kind.
    CSubRaceList* subRaces = GetSubRaceList();
    const int walking = subRaces->FindIndex("RobotWalking");
    // A missing subrace gives a negative index, which must not reach the cast to size_t below.
    ASSERT_GE(walking, 0);
    const int kind = subRaces->list[size_t(walking)].kind;
    // This edits the live subrace table, so the old kind has to go back before the test ends.
    subRaces->list[size_t(walking)].kind = 9;
    // Not an assertion that stops the test, so the kind is restored on the next line even when
    // this check fails.
    EXPECT_EQ(CountOf(Type("add_robot"), "???"), 1) << "the globe's console lacks it";
    subRaces->list[size_t(walking)].kind = kind;
    // Two people from the doubled add_unit plus one robot from the single console that has
    // add_robot.
    ASSERT_EQ(barracks.Size(), before + 3);
    EXPECT_TRUE(barracks.units.back()->IsRobot());

    Show(mwsPeople);
    const Lines hit = Type("hit NoSuchPerson 5");
    // Globe, squads and people consoles are shown now. Nobody of that name gives three refusals;
    // for Halvar below, the people console takes the line and two remain.
    EXPECT_EQ(CountOf(hit, "???"), 3);
    CStratUnit* halvar = barracks.Get("Halvar");
    ASSERT_NE(halvar, nullptr);
    // The value is accumulated permanent damage, not remaining health, so a hit of 5 raises it by
    // 5.
    const int health = halvar->GetHealth()->GetDamage(CUnitHealth::kPermanent);
    EXPECT_EQ(CountOf(Type("hit Halvar 5"), "???"), 2);
    EXPECT_EQ(halvar->GetHealth()->GetDamage(CUnitHealth::kPermanent), health + 5);
}

TEST_F(StratConsoleTest, StoreResourcesResearchAndFlood)
{
    Show(mwsGlobe);
    const CItemTemplateList& templates = *GetItemTemplateList();
    std::vector<int> before;
    // Ammunition is recorded too, though it is not compared later, so that before[i] stays in step
    // with the template at index i.
    for (const SubItemTemplate& record : templates.list) before.push_back(StoreCount(record.name.CStr()));
    EXPECT_EQ(Type("full_store"), Lines{});
    for (size_t i = 0; i < templates.list.size(); ++i) {
        if (templates.list[i].ammo) continue;  // counted in rounds
        EXPECT_EQ(StoreCount(templates.list[i].name.CStr()), before[i] + 25) << templates.list[i].name.CStr();
    }

    EXPECT_EQ(Type("resource_avail_all"), Lines{});
    CResourceList& resources = *GResourceList();
    for (int type = 1; type <= 7; ++type) EXPECT_TRUE(resources.GetByType(type)->IsAvailable()) << type;
    EXPECT_EQ(Type("resource_all"), Lines{});
    EXPECT_EQ(resources.GetByType(1)->value, 21);

    EXPECT_EQ(Type("research_all"), Lines{});
    // The walk ends at the first index for which the manager returns null.
    for (int index = 0; CResearch* entry = GResearchManager()->GetResearch(index); ++index)
        EXPECT_TRUE(entry->IsCompleted()) << index;

    EXPECT_EQ(Type("flood 4"), Lines{});
    // The typed 4 ends up as 3.5, while 1.5 and 2.5 in the grammar test come through unchanged.
    EXPECT_FLOAT_EQ(GTerritorySetup()->GetFlood(), 3.5f);

    Hide(mwsGlobe);
    Show(mwsPeople);
    EXPECT_EQ(Type("empty_store"), Lines{});
    EXPECT_EQ(GStore()->Size(), 0);
}

TEST_F(StratConsoleTest, StoryCommandsOfTheGlobeConsole)
{
    Show(mwsGlobe);
    CMsgList& messages = *GMsgList();
    // The same command works as a switch: the first line turns the hold on, the second turns it
    // off again.
    EXPECT_EQ(Type("meeting_forever"), Lines{});
    EXPECT_TRUE(messages.holdSpeech);
    EXPECT_EQ(Type("meeting_forever"), Lines{});
    EXPECT_FALSE(messages.holdSpeech);

    CEntityManager& story = *GEntityManager();
    EXPECT_EQ(Type("trigger FirstContact"), Lines{});
    EXPECT_TRUE(story.IsActive("FirstContact"));
    // A delayed trigger counting down.
    story.ActivateTrigger("MoonTravelRequest");
    ASSERT_TRUE(story.IsPending("MoonTravelRequest"));
    // A pending trigger reports two lines, inactive and counting. Once "entity" has activated it,
    // the first line changes to active.
    EXPECT_EQ(Type("entity_info MoonTravelRequest"),
              (Lines{CGeosphereCmdTerminal::kEntityInactive, CGeosphereCmdTerminal::kTriggerCounting}));
    EXPECT_EQ(Type("entity MoonTravelRequest"), Lines{});
    const Lines active = Type("entity_info MoonTravelRequest");
    ASSERT_FALSE(active.empty());
    EXPECT_EQ(active[0], CGeosphereCmdTerminal::kEntityActive);

    // A played meeting is played again.
    CMeetingManager& meetings = *GMeetingManager();
    EXPECT_EQ(Type("meeting AfterTutorial"), Lines{});
    EXPECT_EQ(Type("meeting AfterTutorial"), Lines{});
    // A name that is not a meeting is still taken, unlike "hit" with an unknown person.
    EXPECT_EQ(Type("meeting NoSuchMeeting"), Lines{});
    (void)meetings;

    // These commands take no argument. Their four names agree with the count the grammar test
    // expects for the prefix, and only their acceptance is checked here.
    for (const char* mission :
         {"mission_gate_excav", "mission_chitan", "mission_rescue_veskaran", "mission_multiphase"})
        EXPECT_EQ(Type(mission), Lines{}) << mission;
}

TEST_F(StratConsoleTest, StatusPrintsTheFactionsRelationship)
{
    Show(mwsGlobe);
    EXPECT_EQ(Type("status NoSuchFaction"), Lines{});
    const Lines veskarans = Type("status Veskarans");
    ASSERT_EQ(veskarans.size(), 1u);
    EXPECT_EQ(veskarans[0], GFractions()->GetFraction(gsVeskaran).GetRelationshipStatus()->name.CStr());
    // A record whose side no fraction has prints nothing.
    SubFaction& record = GetFactionList()->list[size_t(GetFactionList()->FindIndex("Veskarans"))];
    const int side = record.side;
    // The faction table is edited in place, so the side is saved above and put back after the
    // check, which does not stop the test when it fails.
    record.side = 12;
    EXPECT_EQ(Type("status Veskarans"), Lines{});
    record.side = side;
}

TEST_F(StratConsoleTest, DiplomacyCommandsRefreshTheWindow)
{
    Show(mwsDiplomacy);
    EXPECT_EQ(Type("show_all"), Lines{});
    for (int side : {gsVeskaran, gsRetRebel, gsRetExpedition, gsFerals})
        EXPECT_NE(GFractions()->GetFraction(side).relationshipStatusIndex, 0) << side;
    EXPECT_EQ(Type("rand_offer"), Lines{});
}

TEST_F(StratConsoleTest, FieldOfViewOverridesAreTakenByTheirWindows)
{
    Show(mwsGlobe);
    // Typed on the globe, the values wait as pending overrides until the window concerned updates.
    // The three pairs differ, so a value that reached the wrong panel would show.
    EXPECT_EQ(Type("equip_fov 10 20"), Lines{});
    EXPECT_EQ(Type("vyx_fov 11 21"), Lines{});
    EXPECT_EQ(Type("compose_fov 12 22"), Lines{});
    EXPECT_TRUE(game->GetFovOverride(cfoEquipment).pending);
    Hide(mwsGlobe);

    CEquipmentWnd* equipment = static_cast<CEquipmentWnd*>(Show(mwsEquipment));
    // The update consumes the equipment and vyx overrides together and leaves the compose one
    // pending for the storage window.
    equipment->Update();
    EXPECT_FALSE(game->GetFovOverride(cfoEquipment).pending);
    EXPECT_FALSE(game->GetFovOverride(cfoVyx).pending);
    EXPECT_TRUE(game->GetFovOverride(cfoCompose).pending) << "the storage window's";
    // Without a scene panel the angles go unchecked, but the pending flags above are tested in any
    // case.
    if (const CScenePanel* unit = equipment->GetUnitScenePanel()) {
        EXPECT_FLOAT_EQ(unit->GetFovMin(), 10.0f);
        EXPECT_FLOAT_EQ(unit->GetFovMax(), 20.0f);
    }
    // The vehicle panel takes the vyx pair, 11 and 21, and not the equipment pair.
    if (const CScenePanel* craft = equipment->GetVehicleScenePanel()) {
        EXPECT_FLOAT_EQ(craft->GetFovMin(), 11.0f);
        EXPECT_FLOAT_EQ(craft->GetFovMax(), 21.0f);
    }
    Hide(mwsEquipment);

    CStorageWnd* storage = static_cast<CStorageWnd*>(Show(mwsStorage));
    storage->Update();
    EXPECT_FALSE(game->GetFovOverride(cfoCompose).pending);
    if (const CScenePanel* compose = storage->GetScenePanel()) {
        EXPECT_FLOAT_EQ(compose->GetFovMin(), 12.0f);
        EXPECT_FLOAT_EQ(compose->GetFovMax(), 22.0f);
    }
}

TEST_F(StratConsoleTest, WireframeFlipsTheGlobeScene)
{
    Show(mwsGlobe);
    // The starting state is read, not assumed, and the second flip returns the scene to it.
    const bool before = GGeosphereScene()->IsWireframe();
    EXPECT_EQ(Type("wireframe"), Lines{});
    EXPECT_NE(GGeosphereScene()->IsWireframe(), before);
    EXPECT_EQ(Type("wireframe"), Lines{});
    EXPECT_EQ(GGeosphereScene()->IsWireframe(), before);
}

}  // namespace
}  // namespace console_test
