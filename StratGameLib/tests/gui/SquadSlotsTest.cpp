// The squads window's slots filled by drag and drop, with the rule that a
// squad wears no more of an armour than the store holds.
#include <gtest/gtest.h>

#include "StratGameLib/Gui/SquadRows.h"
#include "StratGameLib/tests/gui/SquadsWndFixture.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace squads_test {
namespace {

// Two squads, the human soldiers in the lists and one combat suit and
// three light vests in store (the suit first in store order).
class SquadSlotsTest : public SquadsWndTest {
protected:
    void SetUp() override
    {
        SquadsWndTest::SetUp();
        suit = Stock("CombatSuit", 1);
        vest = Stock("LightVest", 3);
        ASSERT_LT(suit, vest);
        Found("One");
        Found("Two");
        soldiers = HumanSoldiers();
        ASSERT_GE(soldiers.size(), 3u);
        Enter();
    }
    CUnitSquad& Squad(int i) { return *Squads().GetUnitSquad(i); }
    // A soldier of the list dragged onto a slot.
    void Join(int soldier, int squad, int slot)
    {
        CGUIControl* picture = ListUnit(window->listSoldiers, soldier);
        ASSERT_NE(picture, nullptr) << soldier;
        DragOnto(picture, Slot(squad, slot));
    }
    CGUIControl* ShownUnit(int squad, int slot)
    {
        CGUIControl* slotUnit = UnitSlot(squad, slot);
        for (int i = 0; i < 2; ++i) {
            auto* picture = dynamic_cast<CGUIControl*>(slotUnit->GetChild(i));
            if (!picture->IsHidden()) return picture;
        }
        return nullptr;
    }
    CGUIControl* ShownArmour(int squad, int slot)
    {
        auto* picture = dynamic_cast<CGUIControl*>(ArmourSlot(squad, slot)->GetChild(0));
        return picture->IsHidden() ? nullptr : picture;
    }

    int suit = -1;
    int vest = -1;
    std::vector<int> soldiers;
};

TEST_F(SquadSlotsTest, AUnitJoinsInTheFirstArmourTheSquadCanStillGiveIt)
{
    const int a = soldiers[0], b = soldiers[1];
    Join(a, 0, 2);
    EXPECT_EQ(MembersBySlot(Squad(0))[2], a);
    EXPECT_EQ(ArmoursBySlot(Squad(0))[2], "CombatSuit");
    ASSERT_NE(ShownUnit(0, 2), nullptr);
    EXPECT_EQ(GetListRowValue(*ShownUnit(0, 2)), a);
    ASSERT_NE(ShownArmour(0, 2), nullptr);
    EXPECT_EQ(GetListRowValue(*ShownArmour(0, 2)), suit);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);

    // The only suit is worn in squad 0: the next member there gets a vest,
    // while squad 1 may still dress its first member in the suit.
    Join(b, 0, 3);
    EXPECT_EQ(ArmoursBySlot(Squad(0))[3], "LightVest");
    Join(b, 1, 0);
    EXPECT_EQ(ArmoursBySlot(Squad(1))[0], "CombatSuit");

    // A unit already in the squad is refused, in any slot.
    Join(a, 0, 5);
    EXPECT_EQ(MembersBySlot(Squad(0))[5], -1);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
}

TEST_F(SquadSlotsTest, ArmoursFromTheListObeyTheStockAndTheUnitsAbilities)
{
    const int a = soldiers[0], b = soldiers[1];
    Join(a, 0, 0);
    Join(b, 0, 1);
    ASSERT_EQ(ArmoursBySlot(Squad(0)), (std::vector<std::string>{"CombatSuit", "LightVest", "", "", "", "", ""}));
    // The suit is worn once already: b cannot have it too.
    DragOnto(ListArmour(window->listSuits, suit), Slot(0, 1));
    EXPECT_EQ(ArmoursBySlot(Squad(0))[1], "LightVest");
    EXPECT_FALSE(window->IsArmourErrorPending());
    // A vest onto a: two vests worn now, the suit free for b.
    DragOnto(ListArmour(window->listSuits, vest), Slot(0, 0));
    DragOnto(ListArmour(window->listSuits, suit), Slot(0, 1));
    EXPECT_EQ(ArmoursBySlot(Squad(0)), (std::vector<std::string>{"LightVest", "CombatSuit", "", "", "", "", ""}));
    // An armour onto an empty slot does nothing.
    DragOnto(ListArmour(window->listSuits, vest), Slot(0, 4));
    EXPECT_EQ(MembersBySlot(Squad(0))[4], -1);
}

TEST_F(SquadSlotsTest, AnArmourTheUnitMayNotUseRaisesTheErrorOnceNoDialogIsUp)
{
    Join(soldiers[0], 0, 0);
    const int plating = Stock("RobotPlating", 1);
    window->FillDeckings();
    // A robot's plating: not wearable and not usable by a human.
    DragOnto(ListArmour(window->listDeckings, plating), Slot(0, 0));
    EXPECT_EQ(ArmoursBySlot(Squad(0))[0], "CombatSuit");
    const bool usable = Squad(0).GetSquadUnit(0)->CanUseItem(TemplateOf("RobotPlating"));
    ASSERT_FALSE(usable) << "the content lets humans use the plating";
    EXPECT_TRUE(window->IsArmourErrorPending());
    harness.AnswerWithKey(plat::VK_RETURN);
    harness.StepFrames(1);
    EXPECT_FALSE(window->IsArmourErrorPending());
    EXPECT_FALSE(harness.HasPendingAnswers());
}

TEST_F(SquadSlotsTest, SlotPicturesMoveAndSwapMembersAndArmours)
{
    const int a = soldiers[0], b = soldiers[1], c = soldiers[2];
    Join(a, 0, 0);  // suit
    Join(b, 0, 1);  // vest
    Join(c, 1, 0);  // suit in squad 1
    const struct {
        const char* move;
        int fromSquad, fromSlot, toSquad, toSlot;
        bool armourOnly;
        std::vector<int> squad0, squad1;
        std::vector<std::string> armours0;
    } cases[] = {
        // Within a squad a unit moves to a free slot, keeping its armour.
        {"move",
         0,
         0,
         0,
         3,
         false,
         {-1, b, -1, a, -1, -1, -1},
         {c, -1, -1, -1, -1, -1, -1},
         {"", "LightVest", "", "CombatSuit", "", "", ""}},
        // Two units swap slots.
        {"swap",
         0,
         1,
         0,
         3,
         false,
         {-1, a, -1, b, -1, -1, -1},
         {c, -1, -1, -1, -1, -1, -1},
         {"", "CombatSuit", "", "LightVest", "", "", ""}},
        // Only the armours swap.
        {"armours",
         0,
         1,
         0,
         3,
         true,
         {-1, a, -1, b, -1, -1, -1},
         {c, -1, -1, -1, -1, -1, -1},
         {"", "LightVest", "", "CombatSuit", "", "", ""}},
        // b in the suit cannot join squad 1, whose only suit c wears.
        {"refused",
         0,
         3,
         1,
         1,
         false,
         {-1, a, -1, b, -1, -1, -1},
         {c, -1, -1, -1, -1, -1, -1},
         {"", "LightVest", "", "CombatSuit", "", "", ""}},
        // a in a vest can.
        {"between",
         0,
         1,
         1,
         1,
         false,
         {-1, -1, -1, b, -1, -1, -1},
         {c, a, -1, -1, -1, -1, -1},
         {"", "", "", "CombatSuit", "", "", ""}},
        // Onto its own slot nothing happens.
        {"own slot",
         1,
         1,
         1,
         1,
         false,
         {-1, -1, -1, b, -1, -1, -1},
         {c, a, -1, -1, -1, -1, -1},
         {"", "", "", "CombatSuit", "", "", ""}},
    };
    for (const auto& step : cases) {
        CGUIControl* picture =
            step.armourOnly ? ShownArmour(step.fromSquad, step.fromSlot) : ShownUnit(step.fromSquad, step.fromSlot);
        ASSERT_NE(picture, nullptr) << step.move;
        DragOnto(picture, Slot(step.toSquad, step.toSlot));
        EXPECT_EQ(window->GetDraggedControl(), nullptr) << step.move;
        EXPECT_EQ(MembersBySlot(Squad(0)), step.squad0) << step.move;
        EXPECT_EQ(MembersBySlot(Squad(1)), step.squad1) << step.move;
        EXPECT_EQ(ArmoursBySlot(Squad(0)), step.armours0) << step.move;
        // The pictures follow the squads.
        for (int squad = 0; squad < 2; ++squad)
            for (int slot = 0; slot < CUnitSquad::kMaxMembers; ++slot) {
                const CGUIControl* shown = ShownUnit(squad, slot);
                EXPECT_EQ(shown ? GetListRowValue(*shown) : -1, MembersBySlot(Squad(squad))[size_t(slot)])
                    << step.move << " " << squad << " " << slot;
            }
    }
}

TEST_F(SquadSlotsTest, SlotPicturesDroppedOnTheBackground)
{
    const int a = soldiers[0], b = soldiers[1];
    Join(a, 0, 0);
    Join(b, 0, 1);
    DragOnto(ListArmour(window->listSuits, vest), Slot(0, 0));
    ASSERT_EQ(ArmoursBySlot(Squad(0))[0], "LightVest");
    // An armour picture gives the member the first armour available, here the suit.
    DragOnto(ShownArmour(0, 0), window);
    EXPECT_EQ(ArmoursBySlot(Squad(0))[0], "CombatSuit");
    EXPECT_EQ(GetListRowValue(*ShownArmour(0, 0)), suit);
    // A unit picture takes the unit out of its squad.
    DragOnto(ShownUnit(0, 1), window);
    EXPECT_EQ(MembersBySlot(Squad(0)), (std::vector<int>{a, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(ShownUnit(0, 1), nullptr);
    EXPECT_EQ(ShownArmour(0, 1), nullptr);
    // A list picture on the background goes back to its list.
    CGUIControl* listed = ListUnit(window->listSoldiers, b);
    CGUIWnd* row = dynamic_cast<CGUIWnd*>(listed->GetParent());
    DragOnto(listed, window);
    EXPECT_EQ(listed->GetParent(), row);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
}

// Seven slots hold seven members: a soldier dropped on a full squad's
// slot takes the place of its member, and the squad never holds an eighth.
TEST_F(SquadSlotsTest, AFullSquadTakesNoEighthMember)
{
    Stock("LightVest", 8);
    std::vector<int> units;
    while (units.size() <= size_t(CUnitSquad::kMaxMembers)) {
        units.clear();
        for (int i = 0; i < barracks->Size(); ++i)
            if (barracks->Get(i)) units.push_back(i);
        if (units.size() <= size_t(CUnitSquad::kMaxMembers)) {
            ASSERT_NE(game->GetStratBarracks().AddNewCharacter("Robot"), nullptr);
        }
    }
    for (int slot = 0; slot < CUnitSquad::kMaxMembers; ++slot) ASSERT_TRUE(Squad(0).AddUnit(units[size_t(slot)], slot));
    EXPECT_FALSE(Squad(0).AddUnit(units.back(), 0));
    Enter();
    const int newcomer = soldiers.back();
    const bool member = Squad(0).HasUnitWithUnitId(newcomer);
    Join(newcomer, 0, 6);
    EXPECT_EQ(Squad(0).GetSize(), CUnitSquad::kMaxMembers);
    if (!member) {
        EXPECT_EQ(MembersBySlot(Squad(0))[6], newcomer);
    }
}

TEST_F(SquadSlotsTest, ASlotOpensTheEquipmentWindowOnItsMember)
{
    Join(soldiers[0], 1, 4);
    window->OnNotify("ControlSquadUnit", 42, Slot(1, 3));
    EXPECT_EQ(preselectedSlot, -1) << "an empty slot does nothing";
    window->OnNotify("ControlSquadUnit", 37, Slot(1, 4));
    EXPECT_EQ(preselectedUnitId, 1);
    EXPECT_EQ(preselectedSlot, 4);
}

}  // namespace
}  // namespace squads_test
