/*
 * Exercises a barracks: which slot a unit gets in a squad, which squad stays active, when a squad
 * is ready, and how units are found, deleted and loaded. Unit ids double as positions in the
 * barracks, so the tests predict them from the order of the AddUnit calls. Activating a squad puts
 * the member entry's inventory on the unit beside the unit's own equipment, and the counts from
 * OwnUses show whether that is undone exactly once.
 */
#include <gtest/gtest.h>

#include "VyxLib/tests/items/SquadFixture.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"

namespace {

using namespace itemtest;

class Squads : public SquadFixture {
protected:
    // A unit wearing its own combat armour with a lamp, then a member of the
    // active squad 0 in combat armour of the squad's.
    CVYXUnit* OwnArmourUnitInActiveSquad()
    {
        CVYXUnit* unit = barracks->Get(AddUnit(-1));
        EXPECT_TRUE(unit->EquipArmour(kCombatArmour));
        CItem* lamp = Make(kHelmetLamp);
        EXPECT_EQ(unit->GetActiveInventory()->FitAddon(lamp->id, -1), -1);
        // The armour now holds the lamp by a use of its own, so the use that came with Make is
        // given back.
        manager->ReleaseItem(lamp->id);
        // The armour was already worn when the lamp went in, so the lamp's effect is put on the
        // unit by this separate call.
        Inventory::ApplyAddonEffect(lamp->id, unit);
        barracks->CreateNewSquad(tvk::CMLString("Alpha"))->AddUnit(unit->GetId());
        barracks->SetActiveSquadIndex(0, true);
        // One use comes from the unit's own armour and one from the squad's. The count has to fall
        // to 1, not 0, once the squad's inventory comes off.
        EXPECT_EQ(OwnUses(*unit, effects.armour), 2);
        return unit;
    }
};

TEST_F(Squads, SevenMembersInDistinctSlots)
{
    CUnitSquad* squad = barracks->CreateNewSquad(tvk::CMLString("Alpha"));
    for (int i = 0; i < 8; ++i) AddUnit(0);
    for (int id = 0; id < 7; ++id) EXPECT_TRUE(squad->AddUnit(id)) << id;
    EXPECT_EQ(squad->GetSquadUnit(0)->GetSlotIndex(), 0);
    EXPECT_FALSE(squad->AddUnit(7));  // an eighth member
    // Slot 2 belongs to unit 2. Units 0, 1, 3, 4, 5 and 6 stay, so unit 7 is appended at list
    // position 6 while it takes the free slot 2: position and slot are separate numbers.
    squad->RemoveUnitBySlot(2);
    EXPECT_FALSE(squad->AddUnit(3));  // already a member
    EXPECT_TRUE(squad->AddUnit(7));
    EXPECT_EQ(squad->GetSquadUnitByUnitId(7)->GetSlotIndex(), 2);
    EXPECT_EQ(squad->GetSquadUnitIndexBySlot(2), 6);
    EXPECT_FALSE(squad->AddUnit(2));  // slots 0 to 6 are taken
    EXPECT_NE(squad->GetSquadUnit(0)->GetInventory(), nullptr);
    EXPECT_EQ(squad->CountArmour(kCombatArmour), 7);
    CheckUses(MemberInventories());
}

TEST_F(Squads, RemovingSquadsKeepsAnActiveSquadWhileAnyRemain)
{
    // With squads 0, 1, 2 and 2 active, removing 0 shifts the active one to 1. Removing the active
    // squad 0 makes its successor, now 0, active. With none active, removing one of two activates
    // the squad that is left; with no squad left the index is -1.
    struct Row {
        int squads;
        int active;
        int removed;
        int expectActive;
    } rows[] = {{3, 0, 0, 0}, {3, 2, 0, 1}, {3, 1, 2, 1}, {1, 0, 0, -1}, {2, -1, 1, 0}, {1, -1, 0, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.squads << " squads, active " << row.active << ", removed "
                                        << row.removed);
        barracks->Clear();
        // The squads are emptied by a call of their own, with the base class named, and the index
        // is reset next so that no row starts from the state of the row before.
        barracks->CUnitSquadMng::Clear();
        barracks->SetActiveSquadIndex(-1, false);
        // The same unit joins each squad of the row, so its activeUnitSquadId tells which of them
        // became active.
        const int unit = AddUnit(0);
        for (int i = 0; i < row.squads; ++i) barracks->CreateNewSquad(tvk::CMLString("Squad"))->AddUnit(unit);
        barracks->SetActiveSquadIndex(row.active, true);
        barracks->RemoveSquad(row.removed);
        EXPECT_EQ(barracks->GetActiveSquadIndex(), row.expectActive);
        EXPECT_EQ(barracks->Get(unit)->activeUnitSquadId, row.expectActive);
        EXPECT_EQ(barracks->Get(unit)->squadInventory != nullptr, row.expectActive != -1);
    }
    barracks->RemoveSquad(5);  // out of range: nothing
}

TEST_F(Squads, ReadinessNeedsHealthArmsRoomAndANonRobot)
{
    // The new template is appended, so its index is the size of the list before the call.
    const int kAnvil = static_cast<int>(data->itemTemplate.list.size());
    AddTemplate(*data, "Anvil", 5000.0f);
    struct Row {
        const char* what;
        bool robots;
        bool armed;
        bool noSlots;
        bool heavy;
        bool deleted;
        bool ready;
    } rows[] = {
        {"armed humans", false, true, false, false, false, true},
        {"unarmed humans", false, false, false, false, false, false},
        {"robots only", true, true, false, false, false, false},
        {"no slots", false, false, true, false, false, true},
        {"overweight", false, true, false, true, false, false},
        {"a unit gone", false, true, false, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        barracks = std::make_unique<CBarracks>();
        CUnitSquad* squad = barracks->CreateNewSquad(tvk::CMLString("Alpha"));
        const int first = AddUnit(row.robots ? -1 : 0, row.robots ? unittest::kRobotWalking : unittest::kMan);
        // This one has no character in any row, so DeleteUnitsWithoutCharacter takes it away,
        // while the human made from character 0 stays.
        const int second = AddUnit(-1, row.robots ? unittest::kRobotWalking : unittest::kMan);
        for (int id : {first, second}) {
            ASSERT_TRUE(squad->AddUnit(id));
            CUnitSquadUnit* member = squad->GetSquadUnitByUnitId(id);
            // The plain armour offers no place for a weapon. Such a squad counts as ready although
            // AllMembersArmed is false.
            member->SetArmourId(row.noSlots ? static_cast<int>(unittest::kArmour) : kCombatArmour);
            if (row.armed && !row.noSlots) Give(*member, kPistol, "MainHand");
            if (row.heavy) Give(*member, kAnvil, "BagLarge");
            // A precondition of the table: with less capacity the ordinary kit could decide a row
            // that is meant to turn on the anvil's 5000.
            ASSERT_GT(barracks->Get(id)->GetCombatValues().GetCarryCapacity(), 11.0f);
        }
        if (row.deleted) barracks->DeleteUnitsWithoutCharacter();
        EXPECT_EQ(squad->IsReady(), row.ready);
        // Being armed is judged by the member entries, so the row with a deleted unit still
        // answers true here while IsReady is false.
        EXPECT_EQ(squad->AllMembersArmed(), row.armed && !row.noSlots);
        barracks->SetActiveSquadIndex(0, true);  // a member without unit is skipped
        CheckUses(MemberInventories());
    }
}

TEST_F(Squads, UnitsAreFoundByWholeCharacterNames)
{
    // Takes id 0, which makes Ada 1 and Adam 2; id 3 below is then the first one past the end.
    AddUnit(-1);
    const int ada = AddUnit(0);
    const int adam = AddUnit(1);
    EXPECT_EQ(barracks->Get("Ada"), barracks->Get(ada));
    EXPECT_EQ(barracks->Get("Adam"), barracks->Get(adam));
    EXPECT_EQ(barracks->Get("Ad"), nullptr);
    EXPECT_EQ(barracks->Get(-1), nullptr);
    EXPECT_EQ(barracks->Get(3), nullptr);
    CUnitSquad* squad = barracks->CreateNewSquad(tvk::CMLString("Alpha"));
    squad->AddUnit(adam);
    EXPECT_EQ(squad->GetSquadUnitByCharacterName("Adam"), squad->GetSquadUnit(0));
    EXPECT_EQ(squad->GetSquadUnitByCharacterName("Ada"), nullptr);
}

TEST_F(Squads, UnitsWithoutCharacterLeaveNullEntries)
{
    const int plain = AddUnit(-1);
    const int ada = AddUnit(0);
    barracks->DeleteUnitsWithoutCharacter();
    // The deleted unit leaves a null entry instead of closing the gap, because closing it would
    // shift Ada from position 1 to 0 and break her id.
    EXPECT_EQ(barracks->Size(), 2);
    EXPECT_EQ(barracks->Get(plain), nullptr);
    EXPECT_NE(barracks->Get(ada), nullptr);
    EXPECT_EQ(barracks->Get(ada)->GetId(), ada);
    EXPECT_EQ(GBarracks(), barracks.get());
    EXPECT_EQ(GSquads(), barracks->GetSquads());
}

TEST_F(Squads, LoadRatioCountsCreaturesInventoriesAndCargo)
{
    CUnitSquad* squad = barracks->CreateNewSquad(tvk::CMLString("Alpha"));
    squad->AddUnit(AddUnit(0));
    CItem* crate = Make(unittest::kArmour);
    int displaced = -1;
    ASSERT_TRUE(squad->GetTransport().inventory.PlaceItemByName(crate->id, 0, 0, "Vyx12x16", displaced));
    manager->ReleaseItem(crate->id);
    // 90 of 1000 gives 0.09, far from an overload.
    EXPECT_FLOAT_EQ(squad->GetLoadRatio(), (80.0f + 10.0f + 0.0f) / 1000.0f);
    EXPECT_FALSE(squad->IsOverloaded());
    // A capacity of zero must give a ratio of 0, not a division by zero.
    VYXcapacity = 0.0f;
    EXPECT_FLOAT_EQ(squad->GetLoadRatio(), 0.0f);
    CheckUses({squad->GetSquadUnit(0)->GetInventory(), &squad->GetTransport().inventory});
}

TEST_F(Squads, ReplacingAWornMemberInventoryLeavesTheUnitsOwnEquipment)
{
    CVYXUnit* unit = OwnArmourUnitInActiveSquad();
    CUnitSquadUnit* member = barracks->GetUnitSquad(0)->GetSquadUnitByUnitId(unit->GetId());
    // The inventory is exchanged while the unit wears it, so its effects have to come off and the
    // unit's pointer has to move to the new one.
    member->SetArmourId(unittest::kArmour);
    EXPECT_EQ(unit->squadInventory, member->GetInventory());
    EXPECT_EQ(unit->GetActiveArmourIndex(), static_cast<int>(unittest::kArmour));
    barracks->SetActiveSquadIndex(-1, false);
    // Out of the squad, the unit's own armour and lamp act once each.
    EXPECT_EQ(OwnUses(*unit, effects.armour), 1);
    EXPECT_EQ(OwnUses(*unit, effects.lamp), 1);
}

TEST_F(Squads, ClearingTheSquadsTakesTheirInventoriesOffTheUnits)
{
    CVYXUnit* unit = OwnArmourUnitInActiveSquad();
    barracks->CUnitSquadMng::Clear();
    EXPECT_EQ(unit->squadInventory, nullptr);
    EXPECT_EQ(unit->activeUnitSquadId, -1);
    EXPECT_EQ(OwnUses(*unit, effects.armour), 1);
    // The squad's inventory is already off. Taking it off again here would drop the count from 1
    // to 0 and strip the unit's own armour.
    barracks->SetActiveSquadIndex(-1, true);
    EXPECT_EQ(OwnUses(*unit, effects.armour), 1);
    EXPECT_EQ(OwnUses(*unit, effects.lamp), 1);
}

TEST_F(Squads, LoadedUnitsTakeTheIdOfTheirPosition)
{
    AddUnit(0);
    AddUnit(1);
    std::string text = unittest::SaveRecord(*barracks);
    // The line end is part of the search, so that an id such as 10 cannot match.
    const size_t at = text.find(" id INT 1\r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, " id INT 0");  // two units saved with one id
    barracks = std::make_unique<CBarracks>();
    ASSERT_EQ(unittest::LoadRecord(*barracks, text), 0);
    ASSERT_EQ(barracks->Size(), 2);
    // Loading numbers the units by position, so the two equal ids in the text become 0 and 1
    // again.
    EXPECT_EQ(barracks->Get(0)->GetId(), 0);
    EXPECT_EQ(barracks->Get(1)->GetId(), 1);
}

}  // namespace
