// Placing, erasing and upgrading buildings on the base's platforms, and
// the people slots of buildings.
#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {
namespace {

class BasePlacementTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The order of the first two matters: a test below reaches "Big" and "Pair" as entries 0
        // and 1 of the building list.
        AddBuilding("Big", 4);
        AddBuilding("Pair", 2);
        AddBuilding("Inside", 1, true);
        AddBuilding("Lab", 1, false, 2);
        AddBuilding("Living", 2, false, 2);
        // `upgradebuilding` names the template an upgrade starts from, so the chain runs Lab,
        // Lab2, Lab3. The slots go 2, 1, 3, which makes the first upgrade too small for a full
        // laboratory.
        AddBuilding("Lab2", 1, false, 1).upgradebuilding = "Lab";
        AddBuilding("Lab3", 1, false, 3).upgradebuilding = "Lab2";
        // "Gated" depends on the entity "Key", which a test activates by hand.
        AddBuilding("Gated", 1).ListOfPrerequisity = {"Key"};
        AddEntity("Key", "Group");
        AddEntity("Gated", "Building");
        AddEntity("Lab", "Building");
    }
};

TEST_F(BasePlacementTest, CanBuildAndBuildAgreeOnPlacement)
{
    Link();
    Plat(1, 1).SetType(bptInner);
    Plat(2, 2).SetType(bptDisabled);
    Place("Pair", 3, 3, 2, 2);  // fills (2..3, 2..3) of platform (3, 3)
    // A platform is 4 by 4 cells. "Big" fits only at (0, 0), since 1 + 4 passes the edge; "Pair"
    // fits at (2, 2) but not at column 3. An inner platform takes "Inside" and refuses "Pair", an
    // ordinary one refuses "Inside", and a disabled one refuses both. On platform (3, 3) a pair at
    // (1, 1) would share cell (2, 2) with the one already there, while one at (0, 0) touches
    // nothing.
    const struct {
        const char* name;
        int px, py, x, y;
        bool fits;
    } cases[] = {
        {"Big", 0, 0, 0, 0, true},     {"Big", 0, 1, 0, 1, false},    {"Big", 0, 2, -1, 0, false},
        {"Pair", 0, 3, 3, 0, false},   {"Pair", 0, 3, 2, 2, true},    {"Pair", 0, 4, 0, 3, false},
        {"Inside", 1, 1, 3, 3, true},  {"Inside", 1, 2, 0, 0, false}, {"Pair", 1, 1, 0, 0, false},
        {"Inside", 2, 2, 0, 0, false}, {"Pair", 2, 2, 0, 0, false},   {"Pair", 3, 3, 1, 1, false},
        {"Pair", 3, 3, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.px) + std::to_string(c.py) + " " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        CBasePlat& plat = Plat(c.px, c.py);
        const SubBuilding& t = *data->building.Find(c.name);
        EXPECT_EQ(plat.CanBuild(t, c.x, c.y), c.fits);
        // Build is tried only for the places that leave the grid, where it must add no record.
        // Places refused for the platform's type or for an overlap are checked through CanBuild
        // alone.
        if (!c.fits && (c.x < 0 || c.x + t.size > 4 || c.y + t.size > 4)) {
            const unsigned before = plat.Size();
            plat.Build(t, c.x, c.y, true);
            EXPECT_EQ(plat.Size(), before);
        }
    }
}

TEST_F(BasePlacementTest, MaxbuildsAndPrerequisitesDecideTheChoices)
{
    // The limit of one is already used up by the starting quantity of one, so "Pair" is not
    // offered.
    data->building.list[1].maxbuilds = 1;  // "Pair"
    data->building.list[1].startquantity = 1;
    data->building.list[0].type = "construction";  // "Big"
    Link();
    const SubBuilding& gated = *data->building.Find("Gated");
    EXPECT_FALSE(IsExteriorChoice(*data->building.Find("Pair")));
    EXPECT_FALSE(IsExteriorChoice(*data->building.Find("Big")));
    // An unmet prerequisite does not take a building off the list of choices; ArePrerequisitesMet
    // answers that question separately.
    EXPECT_TRUE(IsExteriorChoice(gated));
    EXPECT_FALSE(IsInteriorChoice(gated));
    EXPECT_TRUE(IsInteriorChoice(*data->building.Find("Inside")));
    EXPECT_FALSE(ArePrerequisitesMet(gated, false));
    entities->Activate("Key");
    EXPECT_TRUE(ArePrerequisitesMet(gated, true));
}

TEST_F(BasePlacementTest, ErasedBuildingsKeepTheirRecordsAndOffsets)
{
    Link();
    const SBasePlatBuildingId first = Place("Lab", 0, 0, 0, 0);
    Place("Lab", 4, 4, 0, 0);
    EXPECT_TRUE(entities->IsActive("Lab"));
    CBasePlat& plat = Plat(0, 0);
    EXPECT_EQ(plat.Erase(0), 0);
    EXPECT_EQ(plat.Erase(7), -1);
    // Ids and timers name a building by its offset, so an erased record stays in the list;
    // removing it would shift the ones behind it.
    EXPECT_EQ(plat.Size(), 1u);
    EXPECT_EQ(plat.Get(0, 0), nullptr);
    EXPECT_EQ(At(first).GetMode(), CBasePlatBuilding::emNone);
    EXPECT_EQ(Base().GetBuildingCount("Lab", CBasePlatBuilding::emNone, false, false), 1);
    // The other platform's laboratory keeps the story entity active.
    EXPECT_TRUE(entities->IsActive("Lab"));
    const SBasePlatBuildingId second = Place("Lab", 0, 0, 0, 0);
    // The cell is used again but the record is not: the new laboratory gets offset 1 and the id of
    // the erased one never comes to mean it.
    EXPECT_EQ(second.buildingOffs, 1);
    EXPECT_EQ(plat.GetOffs(0, 0), 1);
    // With the last laboratory gone from both platforms the entity goes inactive.
    plat.Erase(1);
    Plat(4, 4).Erase(0);
    EXPECT_FALSE(entities->IsActive("Lab"));
}

TEST_F(BasePlacementTest, UpgradesFollowTheChainAndCarryPeopleOver)
{
    Link();
    const SubBuilding& lab = *data->building.Find("Lab");
    const SubBuilding& lab3 = *data->building.Find("Lab3");
    // Lab3 names only Lab2 directly, so the answer has to come from walking the chain down to Lab.
    EXPECT_TRUE(UpgradesFrom(lab3, lab));
    EXPECT_FALSE(UpgradesFrom(lab, lab3));
    // The living quarters must stand before the upgrade, because they take in the person who loses
    // a slot.
    const SBasePlatBuildingId living = Place("Living", 1, 0, 0, 0);
    const SBasePlatBuildingId id = Place("Lab", 0, 0, 0, 0);
    const int a = AddPerson(0, 1);
    const int b = AddPerson(0, 1);
    Put(id, a);
    Put(id, b);
    bool met = false;
    EXPECT_TRUE(At(id).IsUpgradeable(&met));
    EXPECT_TRUE(met);
    EXPECT_EQ(Plat(0, 0).Upgrade(0), 0);
    EXPECT_TRUE(At(id).IsOf("Lab2"));
    EXPECT_EQ(At(id).GetMode(), CBasePlatBuilding::emInConstruction);
    // Lab2 has a single slot: the first person keeps it and the second moves to the living
    // quarters, with `home` following.
    EXPECT_EQ(At(id).people, std::vector<unsigned>{static_cast<unsigned>(a)});
    EXPECT_TRUE(At(living).HasUnit(static_cast<unsigned>(b)));
    EXPECT_EQ(Person(b).home, living);
    ASSERT_EQ(Base().GetDeployTimers().size(), 1u);
    // The building is a Lab2 now. With the first flag it counts for Lab, which it was upgraded
    // from; with the second it counts for Lab3, which it can still become; with neither only the
    // exact name matches.
    EXPECT_EQ(Base().GetBuildingCount("Lab", CBasePlatBuilding::emInConstruction, true, false), 1);
    EXPECT_EQ(Base().GetBuildingCount("Lab3", CBasePlatBuilding::emInConstruction, false, true), 1);
    EXPECT_EQ(Base().GetBuildingCount("Lab", CBasePlatBuilding::emInConstruction, false, false), 0);
    // No crew works in this test, so the construction is ended by hand before the next upgrade.
    At(id).mode = CBasePlatBuilding::emBuilt;
    Plat(0, 0).Upgrade(0);
    EXPECT_TRUE(At(id).IsOf("Lab3"));
    // No template continues the chain after Lab3, so another call leaves it as it is.
    Plat(0, 0).Upgrade(0);
    EXPECT_TRUE(At(id).IsOf("Lab3"));
    // Offset 3 names no building on this platform.
    EXPECT_EQ(Plat(0, 0).Upgrade(3), -1);
}

TEST_F(BasePlacementTest, PeopleMoveBetweenWorkAndLivingQuarters)
{
    Link();
    const SBasePlatBuildingId living = Place("Living", 1, 0, 0, 0);
    const SBasePlatBuildingId lab = Place("Lab", 0, 0, 0, 0);
    const int person = AddPerson(0, 1);
    Put(living, person);
    // The person is not taken out of the living quarters first; entering the laboratory has to
    // free the old slot and change `home`.
    Put(lab, person);
    EXPECT_FALSE(At(living).HasUnit(static_cast<unsigned>(person)));
    EXPECT_EQ(Person(person).home, lab);

    // With one living quarters a person leaving work goes home; a second
    // removal leaves it in no building.
    EXPECT_TRUE(Base().RemoveUnitFromBuildings(static_cast<unsigned>(person)));
    EXPECT_TRUE(At(living).HasUnit(static_cast<unsigned>(person)));
    EXPECT_TRUE(Base().RemoveUnitFromBuildings(static_cast<unsigned>(person)));
    EXPECT_FALSE(Base().RemoveUnitFromBuildings(static_cast<unsigned>(person)));

    // With two the removal is refused: the person is back in the laboratory.
    const SBasePlatBuildingId secondLiving = Place("Living", 2, 0, 0, 0);
    Put(lab, person);
    EXPECT_EQ(At(lab).RemoveUnitById(static_cast<unsigned>(person)), -1);
    EXPECT_TRUE(At(lab).HasUnit(static_cast<unsigned>(person)));
    EXPECT_FALSE(At(secondLiving).HasUnit(static_cast<unsigned>(person)));

    // Moving within one building never gives a person two slots.
    At(lab).AddStratUnitToSlot(1, static_cast<unsigned>(person));
    // The laboratory has two slots, so one free slot shows that the move gave up the old one.
    EXPECT_EQ(At(lab).GetFreeSlotCount(), 1);

    // A walking robot offered to the slot the person was just given leaves that slot not full.
    const int robot = AddPerson(1, 0, 1, unittest::kRobotWalking);
    At(lab).AddStratUnitToSlot(1, static_cast<unsigned>(robot));
    EXPECT_FALSE(At(lab).IsSlotFull(1));
}

}  // namespace
}  // namespace strat_test
