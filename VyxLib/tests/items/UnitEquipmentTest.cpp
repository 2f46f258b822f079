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
        ItemFixture::SetUp();
        for (auto [name, kind] :
             {std::pair{"Vorekan", kRaceVorekan}, {"Veskaran", kRaceVeskaran}, {"Feral", kRaceFeral}}) {
            Race& race = AddRecord(data->race.list, name);
            race.raceKind = kind;
            unittest::AddSubRace(*data, name, 20, race.index);
        }
        ambidexterity = unittest::AddEffect(*data, kEffectAmbidexterity, 1.0f);
    }

    // A unit of `subRace` in its own combat armour, holding `hands`.
    std::unique_ptr<CVYXUnit> Armed(int subRace, int hands)
    {
        std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit(subRace);
        if (hands == kNoInventory) return unit;
        EXPECT_TRUE(unit->EquipArmour(kCombatArmour));
        auto hold = [&](int itemTemplate, const char* slot) {
            CItem* item = Make(itemTemplate);
            int displaced = -1;
            EXPECT_TRUE(unit->GetActiveInventory()->PlaceItemByName(item->id, 0, 0, slot, displaced));
            manager->ReleaseItem(item->id);
        };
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
        data->itemTemplate.list[kRifle].weapon->weaponClass = row.rifleClass;
        std::unique_ptr<CVYXUnit> unit = Armed(row.subRace, row.hands);
        if (row.ambidextrous) unit->GetEffectMng().AddEffectByIndex(ambidexterity, -1);
        EXPECT_EQ(unit->GetWeaponAnimTypeCarry(0), row.carry);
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

}  // namespace
