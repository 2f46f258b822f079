/*
 * Checks what a unit's equipment does to the unit: the weapon animation it gets, the armour it may
 * change, the effects it carries and the items it may use. The fixture adds three race kinds and
 * an effect to the game data, and Armed builds a unit from them with chosen hands. Equipment comes
 * from the unit's own inventory or, while its squad is active, from the squad's member entry.
 * Tests that switch between the two count the effects after each step, so that a missed or doubled
 * one shows.
 */
#include <gtest/gtest.h>

#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/items/ItemFixture.h"

namespace {

using namespace itemtest;

// What the hands hold in a row of the animation table.
enum EHands : int { kEmptyHands, kPistolMain, kRifleDouble, kPistolOff, kTwoPistols, kNoInventory };

class UnitEquipment : public ItemFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the records below are added to the data it sets up.
        ItemFixture::SetUp();
        for (auto [name, kind] :
             {std::pair{"Vorekan", kRaceVorekan}, {"Veskaran", kRaceVeskaran}, {"Feral", kRaceFeral}}) {
            Race& race = AddRecord(data->race.list, name);
            race.raceKind = kind;
            // Sub-races are numbered in the order of this loop, and the animation table relies on
            // that order.
            unittest::AddSubRace(*data, name, 20, race.index);
        }
        ambidexterity = unittest::AddEffect(*data, kEffectAmbidexterity, 1.0f);
    }

    // A unit of `subRace` in its own combat armour, holding `hands`.
    std::unique_ptr<CVYXUnit> Armed(int subRace, int hands)
    {
        std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit(subRace);
        // Leaves before any armour is put on, so the unit has no inventory at all, which differs
        // from empty hands in the table.
        if (hands == kNoInventory) return unit;
        EXPECT_TRUE(unit->EquipArmour(kCombatArmour));
        auto hold = [&](int itemTemplate, const char* slot) {
            CItem* item = Make(itemTemplate);
            int displaced = -1;
            EXPECT_TRUE(unit->GetActiveInventory()->PlaceItemByName(item->id, 0, 0, slot, displaced));
            // The inventory keeps the item by its own use, so the one from Make is returned.
            manager->ReleaseItem(item->id);
        };
        // Two pistols satisfy this test and the one for the off hand, so two separate items are
        // made.
        if (hands == kPistolMain || hands == kTwoPistols) hold(kPistol, "MainHand");
        if (hands == kRifleDouble) hold(kRifle, "DoubleHand");
        if (hands == kPistolOff || hands == kTwoPistols) hold(kPistol, "OffHand");
        return unit;
    }

    int ambidexterity = -1;
};

TEST_F(UnitEquipment, WeaponAnimationTypesFollowRaceKindAndHandling)
{
    const int vorekan = 3;  // sub-races after Man, Woman and RobotWalking
    const int veskaran = 4;
    const int feral = 5;
    // For a man, a two-handed rifle, shotgun or launcher gives 3, 4 or 5 for carrying and shooting
    // alike, and a melee weapon 0 and 1. Two pistols shoot as 2 with ambidexterity and as 1
    // without it or when lying. A Vorekan holds a shotgun like a rifle, 3, and gains nothing from
    // ambidexterity. A Feral shoots as 2 whenever the off hand is filled, whatever the stance or
    // effect. Without an inventory shooting gives 0, with empty hands 1.
    struct Row {
        int subRace;
        int hands;
        int rifleClass;
        bool ambidextrous;
        int stance;
        int carry;
        int shoot;
    } rows[] = {
        {unittest::kMan, kEmptyHands, kWeaponClassRifle, false, 0, 0, 1},
        {unittest::kMan, kNoInventory, kWeaponClassRifle, false, 0, 0, 0},
        {unittest::kMan, kPistolMain, kWeaponClassRifle, false, 0, 0, 1},
        {unittest::kMan, kRifleDouble, kWeaponClassRifle, false, 0, 3, 3},
        {unittest::kMan, kRifleDouble, kWeaponClassShotgun, false, 0, 4, 4},
        {unittest::kMan, kRifleDouble, kWeaponClassRocketLauncher, false, 0, 5, 5},
        {unittest::kMan, kRifleDouble, kWeaponClassMelee, false, 0, 0, 1},
        {unittest::kMan, kPistolOff, kWeaponClassRifle, false, 0, 0, 1},
        {unittest::kMan, kTwoPistols, kWeaponClassRifle, false, 0, 0, 1},
        {unittest::kMan, kTwoPistols, kWeaponClassRifle, true, 0, 0, 2},
        {unittest::kMan, kTwoPistols, kWeaponClassRifle, true, 2, 0, 1},  // lying
        {vorekan, kRifleDouble, kWeaponClassRifle, false, 0, 3, 3},
        {vorekan, kRifleDouble, kWeaponClassShotgun, false, 0, 3, 3},
        {veskaran, kRifleDouble, kWeaponClassMelee, false, 0, 0, 1},
        {veskaran, kPistolMain, kWeaponClassRifle, false, 0, 0, 1},
        {vorekan, kTwoPistols, kWeaponClassRifle, true, 0, 0, 1},
        {feral, kRifleDouble, kWeaponClassRifle, false, 0, 0, 1},
        {feral, kPistolOff, kWeaponClassRifle, false, 0, 0, 2},
        {feral, kTwoPistols, kWeaponClassRifle, true, 2, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "sub-race " << row.subRace << " hands " << row.hands << " class "
                                        << row.rifleClass << " stance " << row.stance);
        // The class lives in the template that all rifles share, so each row sets it anew before
        // its weapon is made.
        data->itemTemplate.list[kRifle].weapon->weaponClass = row.rifleClass;
        std::unique_ptr<CVYXUnit> unit = Armed(row.subRace, row.hands);
        if (row.ambidextrous) unit->GetEffectMng().AddEffectByIndex(ambidexterity, -1);
        EXPECT_EQ(unit->GetWeaponAnimTypeCarry(0), row.carry);
        // Carrying gives the same type for both arguments; in this table the stance matters to
        // shooting alone.
        EXPECT_EQ(unit->GetWeaponAnimTypeCarry(1), row.carry);
        EXPECT_EQ(unit->GetWeaponAnimTypeShoot(row.stance), row.shoot);
        if (Inventory* inventory = unit->GetActiveInventory()) CheckUses({inventory});
    }
}

TEST_F(UnitEquipment, AUnitWithoutRaceHasNoWeaponAnimation)
{
    CVYXUnit unit(0);
    EXPECT_EQ(unit.GetWeaponAnimTypeCarry(0), 0);
    EXPECT_EQ(unit.GetWeaponAnimTypeShoot(0), 0);
}

TEST_F(UnitEquipment, OwnArmourIsExchangedOnceAndRefusedInsideASquad)
{
    std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit();
    // A pistol's template is no armour, so the call is refused and the unit stays bare.
    EXPECT_FALSE(unit->EquipArmour(kPistol));
    ASSERT_TRUE(unit->EquipArmour(kCombatArmour));
    // Putting on the same armour again replaces it: the first effect has to go, or the count would
    // be 2.
    ASSERT_TRUE(unit->EquipArmour(kCombatArmour));
    EXPECT_EQ(OwnUses(*unit, effects.armour), 1);
    EXPECT_EQ(unit->GetActiveArmourIndex(), kCombatArmour);
    EXPECT_EQ(unit->GetDefaultArmour(), Template(kCombatArmour));
    ASSERT_TRUE(unit->SetArmour(kRobotArmour));
    EXPECT_EQ(OwnUses(*unit, effects.armour), 0);
    EXPECT_NE(unit->GetActiveInventory()->GetRobotHandSlot(), nullptr);

    CBarracks barracks;
    // The barracks takes ownership and `unit` is null from here on, so the unit is fetched again
    // by its id.
    barracks.AddUnit(unit.release());
    CVYXUnit* member = barracks.Get(0);
    CUnitSquad* squad = barracks.CreateNewSquad(tvk::CMLString("Alpha"));
    ASSERT_TRUE(squad->AddUnit(0));
    squad->GetSquadUnit(0)->SetArmourId(kCombatArmour);
    barracks.SetActiveSquadIndex(0, true);
    Inventory* squadInventory = member->squadInventory;
    ASSERT_NE(squadInventory, nullptr);
    // While the squad's inventory is worn, the unit's own armour cannot be changed, and the
    // refusal leaves the active inventory as it was.
    EXPECT_FALSE(member->EquipArmour(kCombatArmour));
    EXPECT_EQ(member->GetActiveInventory(), squadInventory);
    ASSERT_TRUE(member->SetArmour(kRobotArmour));  // the member entry's armour
    EXPECT_EQ(squad->GetSquadUnit(0)->GetArmourId(), kRobotArmour);
    // Compared with the entry's current inventory and not with squadInventory, because a change of
    // armour can replace the object that pointer names.
    EXPECT_EQ(member->GetActiveInventory(), squad->GetSquadUnit(0)->GetInventory());
    EXPECT_TRUE(member->modelDirty);
}

TEST_F(UnitEquipment, LeavingAndRetakingTheSquadMovesEveryEquipmentEffect)
{
    CBarracks barracks;
    barracks.AddUnit(unittest::MakeBareUnit().release());
    CVYXUnit* unit = barracks.Get(0);
    CUnitSquad* squad = barracks.CreateNewSquad(tvk::CMLString("Alpha"));
    ASSERT_TRUE(squad->AddUnit(0));
    CUnitSquadUnit* member = squad->GetSquadUnit(0);
    // The armour is chosen before the inventory is fetched, since choosing it can exchange the
    // inventory.
    member->SetArmourId(kCombatArmour);
    Inventory* inventory = member->GetInventory();
    CItem* rifle = Make(kRifle);
    CItem* lamp = Make(kHelmetLamp);
    int displaced = -1;
    ASSERT_TRUE(inventory->PlaceItemByName(rifle->id, 0, 0, "DoubleHand", displaced));
    EXPECT_EQ(inventory->FitAddon(lamp->id, -1), -1);
    manager->ReleaseItem(rifle->id);
    manager->ReleaseItem(lamp->id);

    // The items were placed while nobody wore the inventory. Activation is what casts the three
    // effects and names the unit as holder of the rifle.
    barracks.SetActiveSquadIndex(0, false);
    const int equipment[] = {effects.armour, effects.lamp, effects.rifle};
    for (int effect : equipment) EXPECT_EQ(OwnUses(*unit, effect), 1) << effect;
    EXPECT_EQ(rifle->weapon.GetHoldingUnit(), unit);
    unit->SetActiveSquad(-1, false, true);
    EXPECT_EQ(unit->activeUnitSquadId, -1);
    // This unit has no armour of its own, so outside the squad nothing is left to fall back on.
    EXPECT_EQ(unit->GetActiveInventory(), nullptr);
    for (int effect : equipment) EXPECT_EQ(OwnUses(*unit, effect), 0) << effect;
    EXPECT_EQ(rifle->weapon.unitHoldingWeaponId, -1);
    unit->SetActiveSquad(0, false, true);
    for (int effect : equipment) EXPECT_EQ(OwnUses(*unit, effect), 1) << effect;
    // Linking a unit that is already linked must not cast again: the counts stay 1 instead of
    // rising to 2.
    unit->RelinkActiveSquad();
    for (int effect : equipment) EXPECT_EQ(OwnUses(*unit, effect), 1) << effect;
    EXPECT_EQ(unit->GetActiveInventory(), inventory);
    CheckUses({inventory});
}

TEST_F(UnitEquipment, ItemsNeedTheirHandlingGroupAndStoryEntity)
{
    // Pistol becomes entity 0 and Rifle entity 1.
    for (const char* name : {"Pistol", "Rifle"}) data->entity.list.emplace_back().name.Assign(name);
    data->itemTemplate.list[kPistol].allowEntityIndex = 0;
    data->itemTemplate.list[kRifle].allowEntityIndex = 1;
    data->itemTemplate.list[kRifle].equiphandlinggroupIndex = kCommonGroup;
    data->itemTemplate.list[kGrenade].equiphandlinggroupIndex = 9;
    SubCharacter& character = AddRecord(data->character.list, "Ada");
    character.subraceIndex = unittest::kMan;
    const int heavyHandling = unittest::AddEffect(*data, kEffectEquipHandlingNew, 1.0f);
    data->effect.list[static_cast<size_t>(heavyHandling)].atomic->equiphandlinggroupIndex = kHeavyGroup;
    std::unique_ptr<CVYXUnit> soldier = unittest::MakeBareUnit();
    soldier->CreateFromCharacterTemplate(0);
    std::unique_ptr<CVYXUnit> recruit = unittest::MakeBareUnit();
    CEntityManager story;
    // With entity 0 alone activated, the pistol's condition holds and the rifle's does not.
    story.Activate(0);

    EXPECT_TRUE(soldier->CanUseItem(Template(kPistol), true));
    EXPECT_FALSE(soldier->CanUseItem(Template(kRifle), true));  // its entity is not active
    // The second argument asks for the entity check; without it the handling group decides.
    EXPECT_TRUE(soldier->CanUseItem(Template(kRifle), false));
    EXPECT_TRUE(recruit->CanUseItem(Template(kRifle), true));  // no character: the group alone
    data->itemTemplate.list[kRifle].allowEntityIndex = 7;      // out of range
    EXPECT_FALSE(soldier->CanUseItem(Template(kRifle), true));
    EXPECT_FALSE(soldier->CanUseItem(Template(kGrenade), false));  // group out of range
    // The cast picks the overload, as a bare nullptr would fit both the template and the item
    // version.
    EXPECT_FALSE(soldier->CanUseItem(static_cast<const SubItemTemplate*>(nullptr), false));

    data->itemTemplate.list[kRifle].equiphandlinggroupIndex = kHeavyGroup;
    // The common group was open to this unit without any effect, but the heavy one needs the
    // handling effect added next.
    EXPECT_FALSE(recruit->CanUseItem(Template(kRifle), false));
    recruit->GetEffectMng().AddEffectByIndex(heavyHandling, -1);
    EXPECT_TRUE(recruit->CanUseItem(Template(kRifle), false));
    EXPECT_TRUE(recruit->CanUseItem(Make(kRifle), false));
    EXPECT_FALSE(recruit->CanUseItem(static_cast<const CItem*>(nullptr), false));
}

}  // namespace
