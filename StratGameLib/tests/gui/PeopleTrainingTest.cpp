// The people window's training, upgrade, healing and repair sheets on a new
// campaign with the training buildings and a ward built.
#include <gtest/gtest.h>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/tests/gui/PeopleWndFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitTrainings.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace people_test {
namespace {

// Training table rows of the content.
constexpr int kBasicDrill = 0;
constexpr int kMarksman = 2;
constexpr int kLabMethods = 3;
constexpr int kOpenLecture = 5;
constexpr int kPlating = 6;
constexpr int kNightWatch = 7;

// Each test starts with `first` selected: a living person without work, with levels 3, 3 and 0 in
// experience kinds 0, 1 and 2. The tests change people, buildings and the store directly, then
// call `Select` so that the sheets are filled again from the new state.
class PeopleTrainingTest : public PeopleWndTest {
protected:
    void SetUp() override
    {
        PeopleWndTest::SetUp();
        people = RowIds(window->listAvailablePeople);
        // `first` is taken out of this list and `Crowd` draws on the rest, so a roster of one or
        // two people would not do.
        ASSERT_GE(people.size(), 5u);
        // A person the campaign put to no work yet.
        for (const int id : people)
            if (!first && Roster().Get(id)->IsInLivingQuarters()) first = Roster().Get(id);
        ASSERT_NE(first, nullptr);
        // With `first` gone from the list, `Crowd` can never seat the tested person, and a later
        // `HasUnit` on that id tells only of what the window did.
        std::erase(people, first->id);
        for (int kind = 0; kind < 3; ++kind) first->GetExperience(kind)->SetLevel(kind == 2 ? 0 : 3);
        ASSERT_NE(BuildOuter("Training-m", 0, 0), nullptr);
        ASSERT_NE(BuildOuter("Training-s", 0, 1), nullptr);
        ward = BuildOuter("Ward", 0, 3);
        ASSERT_NE(ward, nullptr);
        // Selected last, so that the refill already sees the levels and the three buildings.
        Select(*first);
    }
    // Goes through the window's own refill instead of a row click, so it also picks up whatever a
    // test changed behind the window's back.
    void Select(const CStratUnit& person) { window->RefillPeopleLists(person.id); }
    void ShowSheet(const char* name)
    {
        // `ActionNames` gives one name per row of the action list, hidden or not, so the index of
        // a name is also the row to select. A name that isn't offered selects nothing.
        const std::vector<std::string> names = ActionNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) window->listActions->SelectItem(int(i), true);
    }
    CGUIListBox* Available(CGUIControl* sheet) { return GetListBox(sheet, "ListboxAvailableTrainings"); }
    CGUIListBox* Finished(CGUIControl* sheet) { return GetListBox(sheet, "ListboxTrainings"); }
    void SelectTraining(CGUIControl* sheet, int index)
    {
        // The row is looked up by training id because ids aren't positions: `kNightWatch` is 7 but
        // sits second in the soldier list. A failed assertion returns from this helper only, and
        // the calling test goes on.
        CGUIControl* row = RowOf(Available(sheet), index);
        ASSERT_NE(row, nullptr) << index;
        Available(sheet)->SelectItemControl(row, true);
    }
    // A control that the sheet lacks counts as not shown.
    static bool Shown(CGUIWnd* control) { return control && !control->IsHidden(); }
    CGUIButton* Train(CGUIControl* sheet) { return GetButton(sheet, "ButtonTrain"); }
    CGUIButton* Stop(CGUIControl* sheet) { return GetButton(sheet, "ButtonStopTrain"); }

    // Fills the building's free slots with others without moving them.
    void Crowd(CBasePlatBuilding& building)
    {
        // Advances only when a free slot is filled, so people already in the building keep their
        // places. `at` throws if the free slots outnumber the others. Only the building's slots
        // are written; the records of the people stay as they were.
        size_t next = 0;
        for (unsigned& slot : building.people)
            if (slot == CBasePlatBuilding::kFreeSlot) slot = unsigned(people.at(next++));
    }

    std::vector<int> people;  // the others
    // Not owned here; the tests rely on the pointer staying good even after `Bury` moves the
    // person to the dead.
    CStratUnit* first = nullptr;
    CBasePlatBuilding* ward = nullptr;
};

}  // namespace

TEST_F(PeopleTrainingTest, OnlyTrainingsOfTheRaceWithACostAndABuildingAreOffered)
{
    // The vectors compare element by element, so the order of the rows is checked along with the
    // ids.
    EXPECT_EQ(RowIds(Available(window->soldierTraining)), (std::vector<int>{kMarksman, kNightWatch}))
        << "not entry 0, not the free lecture, not the drones' upgrade";
    EXPECT_EQ(RowIds(Available(window->scienceTraining)), std::vector<int>{kLabMethods});
    // The 3 is the level that `SetUp` gave experience kind 0.
    EXPECT_EQ(TextOf(GetControl(window->soldierTraining, "LabelLvl")), "3");

    // A dead person keeps the trainings done and is offered none.
    CVYXUnit* unit = first->GetUnit();
    // Both trainings are completed before the burial, and row 0 is one of them, so the finished
    // list below has something to leave out.
    unit->GetTrainings().CompleteTraining(kMarksman);
    unit->GetTrainings().CompleteTraining(kBasicDrill);
    Bury(*first);
    // `Bury` changes only the roster; the activation refresh brings the dead person into the
    // window's inactive list.
    Enter();
    // The person buried last is expected in the last row, and the assertion on the selected unit
    // confirms it before the sheet is read.
    window->listInactive->SelectItem(int(RowIds(window->listInactive).size()) - 1, true);
    ASSERT_EQ(window->GetSelectedStratUnit(), first);
    EXPECT_EQ(RowIds(Available(window->soldierTraining)), std::vector<int>{});
    EXPECT_EQ(RowIds(Finished(window->soldierTraining)), std::vector<int>{kMarksman}) << "entry 0 is never listed";
    (void)kOpenLecture;
}

TEST_F(PeopleTrainingTest, OneRunningTrainingDecidesTheButtons)
{
    // Button names repeat across the sheets, so the soldier sheet has to be in front before the
    // harness clicks by name.
    ShowSheet("ControlSoldierTraining");
    CGUIControl* sheet = window->soldierTraining;
    SelectTraining(sheet, kNightWatch);
    EXPECT_TRUE(Shown(Train(sheet)));
    EXPECT_FALSE(Shown(Stop(sheet)));
    EXPECT_TRUE(Shown(GetControl(sheet, "LabelTimeNumber")));

    ASSERT_TRUE(harness.Click("ButtonTrain"));
    // One click has to do three things: set the person's current training, seat the person in the
    // building and mark the window's lists as dirty.
    EXPECT_EQ(first->GetTrainingList().currentTraining, kNightWatch);
    EXPECT_TRUE(game->GetBase().FindBuilding("Training-m")->HasUnit(unsigned(first->id)));
    EXPECT_FALSE(Shown(Train(sheet)));
    EXPECT_TRUE(Shown(Stop(sheet)));
    EXPECT_TRUE(window->AreListsDirty());

    // With Night Watch running, Marksman gets neither button: a second training can't start, and
    // there is nothing of its own to stop. Going back to Night Watch brings the stop button again.
    SelectTraining(sheet, kMarksman);
    EXPECT_FALSE(Shown(Train(sheet)));
    EXPECT_FALSE(Shown(Stop(sheet)));
    SelectTraining(sheet, kNightWatch);
    EXPECT_FALSE(Shown(Train(sheet)));
    EXPECT_TRUE(Shown(Stop(sheet)));

    ASSERT_TRUE(harness.Click("ButtonStopTrain"));
    EXPECT_FALSE(first->GetTrainingList().IsTraining());
    EXPECT_TRUE(Shown(Train(sheet)));
    EXPECT_FALSE(Shown(Stop(sheet)));
    std::string offer = TextOf(GetControl(RowOf(Available(sheet), kNightWatch), "LabelAvailableTrainingProgress"));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the rest of the text is left open and printed on failure.
    EXPECT_EQ(offer.rfind("Stopped at", 0), 0u) << offer;
}

TEST_F(PeopleTrainingTest, AFullTrainingBuildingRefusesWithAMessage)
{
    // Night Watch is taught in `Training-m`, as the button test shows, so this is the building to
    // fill.
    CBasePlatBuilding* school = game->GetBase().FindBuilding("Training-m");
    Crowd(*school);
    Select(*first);
    ShowSheet("ControlSoldierTraining");
    SelectTraining(window->soldierTraining, kNightWatch);
    // Queued before the click, because the message box opens during it. An answer that has been
    // used up afterwards is the proof that a box appeared.
    harness.AnswerWithKey(plat::VK_RETURN);
    ASSERT_TRUE(harness.Click("ButtonTrain"));
    EXPECT_FALSE(harness.HasPendingAnswers()) << "the message box was shown";
    EXPECT_FALSE(first->GetTrainingList().IsTraining());
    // The refusal has to come before the cost is taken, so the training's points are still
    // unspent.
    EXPECT_FALSE(first->GetUnit()->GetTrainings().GetTraining(kNightWatch)->ArePointsSpent());
}

TEST_F(PeopleTrainingTest, ARobotUpgradeUsesOneSparePart)
{
    CStratUnit* robot = Join("Robot");
    ASSERT_NE(robot, nullptr);
    robot->GetExperience(0)->SetLevel(2);
    Select(*robot);
    ShowSheet("ControlUpgrade");
    CGUIControl* sheet = window->upgrade;
    // The upgrade is listed even with no part in store; the lack of one shows only in the count
    // and in the hidden button.
    ASSERT_EQ(RowIds(Available(sheet)), std::vector<int>{kPlating});
    EXPECT_EQ(TextOf(GetControl(sheet, "LabelAvailablePiecesNumber")), "0");
    SelectTraining(sheet, kPlating);
    EXPECT_FALSE(Shown(Train(sheet))) << "no spare part in store";

    Store& store = game->GetStore();
    store.AddItemsByName("SpareParts", 1);
    // The store was changed directly, so the sheet is filled again before its text is read, and
    // the plating is picked anew in the refilled list.
    Select(*robot);
    const std::string offer = TextOf(GetControl(RowOf(Available(sheet), kPlating), "LabelAvailableTrainingProgress"));
    EXPECT_NE(offer.find("  1 spare part in store"), std::string::npos) << offer;
    SelectTraining(sheet, kPlating);
    ASSERT_TRUE(Shown(Train(sheet)));
    // Clicks this very control, since `ButtonTrain` is the name of a button on several sheets.
    ClickOn(Train(sheet));
    // No game time passes between the click and this check: unlike a person's training, the
    // upgrade is complete at once.
    EXPECT_TRUE(robot->GetUnit()->GetTrainings().IsTrainingCompleted(kPlating));
    // The store entry is still found after its last part is used, with a count of 0.
    EXPECT_EQ(store.GetStoreItem(store.FindByTemplateName("SpareParts"))->count, 0);
    EXPECT_EQ(RowIds(Finished(sheet)), std::vector<int>{kPlating});
}

TEST_F(PeopleTrainingTest, TheRemainingTimeReadsInHoursOrDays)
{
    // `TrainingSpeed` is shared by the whole program, so the old value is put back at the end. The
    // body uses only EXPECT checks, as an ASSERT here would return before that line.
    const float speed = TrainingSpeed;
    TrainingSpeed = 0.5f;
    // Ticks left: (1 - progress) x 1 point x 864 / 0.5; a tick is 100 s.
    const struct {
        float ticks;
        const char* shown;
    } cases[] = {{75.5f, "2 h 05 min"}, {972.5f, "1 d 3 h"}, {864.5f, "1 d 0 h"}};
    ShowSheet("ControlSoldierTraining");
    for (const auto& c : cases) {
        // The full training is 864 / 0.5 = 1728 ticks. With 75.5 left, 7550 s remain, or 2 h 5 min
        // 50 s, and the seconds are dropped; 972.5 ticks are 97250 s, or 1 d 3 h and 50 s. The
        // half tick keeps each case off an exact boundary, where float rounding could tip 864
        // ticks to just under a day.
        first->GetUnit()->GetTrainings().GetTraining(kNightWatch)->SetProgress(1.0f - c.ticks / 1728.0f);
        // Every case picks the same row, so the selection is cleared first to make the pick a new
        // one.
        Available(window->soldierTraining)->SelectItem(-1, false);
        SelectTraining(window->soldierTraining, kNightWatch);
        EXPECT_EQ(TextOf(GetControl(window->soldierTraining, "LabelTimeNumber")), c.shown) << c.ticks;
    }
    TrainingSpeed = speed;
}

TEST_F(PeopleTrainingTest, TheWardTakesTheWoundedWhileItHasRoom)
{
    ShowSheet("ControlHeal");
    CGUIControl* heal = window->heal;
    CGUIButton* toWard = GetButton(heal, "ButtonHeal");
    CGUIButton* leave = GetButton(heal, "ButtonStopHeal");
    EXPECT_FALSE(Shown(toWard)) << "undamaged";
    EXPECT_FALSE(Shown(leave));
    EXPECT_FALSE(Shown(GetControl(heal, "LabelHealTimeNumber")));

    // A tenth of the maximum wounds the person without killing.
    first->GetHealth()->AddDamage(first->GetHealth()->GetMaximum() / 10, 0, 0);
    // Damage decides whether the button is shown and location whether it can be used, so a wounded
    // person who is away sees it greyed out.
    first->location = slSoldierCraft;
    Select(*first);
    EXPECT_TRUE(Shown(toWard));
    EXPECT_TRUE(toWard->IsDisabled()) << "away";
    first->location = slBase;
    Select(*first);
    EXPECT_FALSE(toWard->IsDisabled());
    EXPECT_TRUE(Shown(GetControl(heal, "LabelHealTimeNumber")));

    ASSERT_TRUE(harness.Click("ButtonHeal"));
    EXPECT_TRUE(ward->HasUnit(unsigned(first->id)));
    EXPECT_FALSE(Shown(toWard));
    EXPECT_TRUE(Shown(leave));
    EXPECT_EQ(TextOf(GetControl(heal, "LabelDamageText")), "Being cared for in the ward");
    ASSERT_TRUE(harness.Click("ButtonStopHeal"));
    EXPECT_FALSE(ward->HasUnit(unsigned(first->id)));

    // Every ward full: the warning, and no way in.
    Crowd(*ward);
    // Leaving the ward freed the person's slot, and the crowd has taken it. The person is still
    // wounded and at the base, so only the lack of room can disable the button now.
    Select(*first);
    EXPECT_TRUE(Shown(GetControl(heal, "ControlWarning")));
    EXPECT_TRUE(Shown(GetControl(heal, "ControlRedOver")));
    EXPECT_TRUE(toWard->IsDisabled());
}

TEST_F(PeopleTrainingTest, ARepairUsesASparePartOfTheRobotsKind)
{
    CStratUnit* robot = Join("Robot");
    ASSERT_NE(robot, nullptr);
    // The subrace record is reached through a const pointer and isn't the robot's own, so its kind
    // is saved here and restored at the end, as is the global repair rate.
    auto& subrace = const_cast<SubSubrace&>(*robot->GetUnit()->GetSubRace());
    const int kind = subrace.kind;
    const float rate = RobotRepair;
    RobotRepair = 0.25f;
    subrace.kind = 9;  // wheeled: "SpareParts"
    CUnitHealth& health = *robot->GetHealth();
    health.SetMaximum(120);
    // Cleared after the maximum is set and before the new damage, so that the damage is exactly
    // 100 of 120.
    health.ClearDamage();
    health.AddDamage(100, 0, 0);
    Store& store = game->GetStore();
    store.AddItemsByName("SpareParts", 1);
    Select(*robot);
    ShowSheet("ControlRepair");
    CGUIControl* repair = window->repair;
    EXPECT_EQ(TextOf(GetControl(repair, "LabelAvailablePiecesNumber")), "1");
    ASSERT_TRUE(harness.Click("ButtonRepair"));
    // One part repairs a share of the maximum, not of the damage: 0.25 x 120 = 30, and 100 - 30 =
    // 70.
    EXPECT_EQ(health.GetDamage(CUnitHealth::kPermanent), 70);
    EXPECT_EQ(TextOf(GetControl(repair, "LabelAvailablePiecesNumber")), "0");
    EXPECT_TRUE(GetButton(repair, "ButtonRepair")->IsDisabled());

    subrace.kind = 10;  // no spare parts of its own
    // A part is put in store on purpose: the 0 shown below then comes from the robot's kind and
    // not from an empty store.
    store.AddItemsByName("SpareParts", 1);
    Select(*robot);
    EXPECT_EQ(TextOf(GetControl(repair, "LabelAvailablePiecesNumber")), "0");
    EXPECT_TRUE(GetButton(repair, "ButtonRepair")->IsDisabled());
    subrace.kind = kind;
    RobotRepair = rate;
}

}  // namespace people_test
