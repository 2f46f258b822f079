// Manufacture groups working through their orders in workshops.
#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {
namespace {

// Tests add their extra records first and then call Link(). Those that use Group() call Workshop()
// before it, because placing the building is what brings the group into being.
class ManufactureTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        AddBuilding("Workshop", 1, false, 2);
        // 14 minutes a piece (0.01 days), no assembly; a level-1 technician
        // works 10 x 300 = 3,000 seconds a step.
        gun = AddItem("Gun", 0.01f);
        // A negative time gives the item no manufacture record, so its pieces cost no work.
        plain = AddItem("Free", -1.0f);
        ManufacturingTimeMod = 10.0f;
    }

    int Workshop(int level = 1)
    {
        const int technician = AddPerson(level);
        Put(Place("Workshop", 0, 0, 0, 0), technician);
        return technician;
    }
    // front() on an empty vector is undefined, so a workshop must stand before this is called.
    CManufactureGroup& Group() { return game->GetManufactureManager().groups.front(); }
    CManufacture Order(int item, int quantity)
    {
        CManufacture order;
        order.Init(item);
        order.SetQuantity(quantity);
        return order;
    }

    int gun = -1;
    int plain = -1;
};

TEST_F(ManufactureTest, AnItemWithoutAManufactureRecordIsDeliveredAtOnce)
{
    Link();
    Workshop();
    Group().AddOrder(Order(plain, 3));
    Group().Tick(3.0f);
    EXPECT_EQ(Group().GetFirstOrder(), nullptr);
    EXPECT_EQ(Stored(plain), 3);
}

// 0.01 days are 14.4 minutes, counted as 14 whole ones, hence 840 seconds a piece and not 864. The
// second step needs 360 + 840 = 1,200 of its 3,000 seconds for the guns and so still reaches the
// free item.
TEST_F(ManufactureTest, PiecesAreDeliveredOneByOneAsTheyFinish)
{
    Link();
    const int technician = Workshop();
    Group().AddOrder(Order(gun, 5));
    Group().AddOrder(Order(plain, 1));
    // 3,000 seconds: three pieces of 840 and 480 into the fourth.
    Group().Tick(3.0f);
    EXPECT_EQ(Stored(gun), 3);
    EXPECT_EQ(Group().GetFirstOrder()->GetRemainingQuantity(), 2);
    EXPECT_EQ(Group().GetFirstOrder()->todo.front().secondsRemaining, 360);
    EXPECT_EQ(Experience(technician, CUnitExperience::kTechnician), 103);
    // The next step finishes the order and goes on to the next one.
    Group().Tick(3.0f);
    EXPECT_EQ(Stored(gun), 5);
    EXPECT_EQ(Stored(plain), 1);
    EXPECT_EQ(Group().GetFirstOrder(), nullptr);
    // A message comes with each finished order, not with each piece: five guns give one.
    EXPECT_EQ(Messages("manufacture"), (std::vector<std::string>{"manufacture 1 " + std::to_string(gun),
                                                                 "manufacture 1 " + std::to_string(plain)}));
}

TEST_F(ManufactureTest, TechniciansAwayDoNotWork)
{
    Link();
    const int technician = Workshop();
    Person(technician).location = slTechnicianVehicle;
    Group().AddOrder(Order(gun, 1));
    Group().Tick(3.0f);
    EXPECT_EQ(Stored(gun), 0);
    EXPECT_EQ(Experience(technician, CUnitExperience::kTechnician), 100);
    // The technician still belongs to the workshop but isn't there. IsTechnicianAssigned() takes
    // the location into account, IsTechnicianInWorkshop() does not.
    EXPECT_FALSE(game->GetManufactureManager().IsTechnicianAssigned(technician));
    EXPECT_TRUE(game->GetManufactureManager().IsTechnicianInWorkshop(technician));
}

TEST_F(ManufactureTest, QuantityNeverFallsBelowOnePiece)
{
    Link();
    CManufacture order = Order(gun, 4);
    EXPECT_EQ(order.GetQuantity(), 4);
    // 0 is raised to one piece. The assembly counts as pending although it takes no time, so the
    // total is the 14 minutes of that piece.
    order.SetQuantity(0);
    EXPECT_EQ(order.GetRemainingQuantity(), 1);
    EXPECT_TRUE(order.IsAssemblyPending());
    EXPECT_EQ(order.GetTotalMinutes(), 14);
}

TEST_F(ManufactureTest, RemovedOrdersLeaveHolesThatRanksSkip)
{
    Link();
    Workshop();
    CManufactureGroup& group = Group();
    for (int quantity : {1, 2, 3}) group.AddOrder(Order(gun, quantity));
    // The quantities become {1, null, 3}: the slot stays, so index 2 still names the last order.
    // GetOrderChecked() also accepts an index past the end and gives null.
    group.RemoveOrder(1);
    ASSERT_EQ(group.queue.size(), 3u);
    EXPECT_EQ(group.GetOrder(1), nullptr);
    EXPECT_EQ(group.GetOrderChecked(5), nullptr);
    group.MoveOrder(2, 0);
    EXPECT_EQ(group.GetFirstOrder()->GetQuantity(), 3);
    // The first argument is a queue index, the second a rank that counts existing orders only.
    // Rank 1 puts the order of 3 right behind the order of 1, whatever holes there are.
    group.MoveOrder(group.GetFirstIndex(), 1);
    std::vector<int> quantities;
    for (const auto& order : group.queue)
        if (order) quantities.push_back(order->GetQuantity());
    EXPECT_EQ(quantities, (std::vector<int>{1, 3}));
    // Taking out the last order clears the holes as well, so the queue ends up empty and not as a
    // row of nulls.
    group.RemoveFirst();
    group.RemoveFirst();
    EXPECT_TRUE(group.queue.empty());
}

TEST_F(ManufactureTest, ARobotBodyBecomesAPersonNeverAStoreItem)
{
    // list[9] needs ten races; these eight extend those the fixture already holds.
    for (int race = 2; race <= 9; ++race) unittest::AddRecord(data->race.list, "Race" + std::to_string(race));
    data->race.list[9].raceKind = kRaceRobot;
    SubSubrace& drone = unittest::AddSubRace(*data, "Drone", 7, 9);
    SubCharacter& character = data->character.list.emplace_back();
    character.name = "Drone";
    character.subraceIndex = drone.ownIndex;
    const int robot = AddItem("RobotBody", -1.0f);
    Link();
    Workshop();
    // Counted after Workshop(), which adds a technician. The two robots then take the indices
    // people and people + 1.
    const int people = game->GetStratBarracks().Size();
    Group().AddOrder(Order(robot, 2));
    Group().Tick(3.0f);
    EXPECT_EQ(game->GetStore().Size(), 0);
    ASSERT_EQ(game->GetStratBarracks().Size(), people + 2);
    EXPECT_TRUE(Unit(people + 1).IsRobot());
}

TEST_F(ManufactureTest, ListingShowsWhatCanBeOrdered)
{
    AddBuilding("Forge", 1);
    AddEntity("Forge", "Building");
    AddEntity("T_Guns", "Technology");
    const int knifeTech = AddEntity("KnifeTech", "Group");
    data->entity.list[static_cast<size_t>(knifeTech)].ListOfSource.push_back({2, 8, 3, 8});
    const int shield = AddItem("Shield", 0.1f);
    const int knife = AddItem("Knife", 0.1f);
    // Dereferences the manufacture record, so it can't be used on an item without one, such as
    // `plain`.
    const auto needs = [this](int item, const char* entity) {
        data->itemTemplate.list[static_cast<size_t>(item)].manufacturable->ListOfPrerequisity = {entity};
    };
    needs(gun, "T_Guns");
    needs(shield, "Forge");
    needs(knife, "KnifeTech");
    Link();
    entities->Activate("KnifeTech");
    std::vector<SManufacturable> listed;
    game->GetManufactureManager().ListManufacturable(listed);
    // The gun is left out because T_Guns isn't active, the free item because it has no manufacture
    // record. The shield is listed without its building, but as unavailable.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].itemIndex, shield);
    EXPECT_EQ(listed[0].available, 0);
    EXPECT_EQ(listed[1].itemIndex, knife);
    EXPECT_EQ(listed[1].available, 0);
    EXPECT_EQ(listed[1].resourcesMissing, 1);
    Place("Forge", 1, 1, 0, 0);
    // The call has to replace the old contents: had it appended, listed[0] would still be the
    // shield with available 0.
    game->GetManufactureManager().ListManufacturable(listed);
    EXPECT_EQ(listed[0].available, 1);
    EXPECT_TRUE(game->GetManufactureManager().IsItemUnlocked("Knife", false));
    EXPECT_FALSE(game->GetManufactureManager().IsItemUnlocked("Knife", true));
    EXPECT_FALSE(game->GetManufactureManager().IsItemUnlocked("Gun", false));
    EXPECT_FALSE(game->GetManufactureManager().IsItemUnlocked("Free", false));
}

TEST_F(ManufactureTest, SavedOrdersOfUnknownItemsAreDropped)
{
    Link();
    Workshop();
    Group().AddOrder(Order(gun, 1));
    Group().AddOrder(Order(gun, 1));
    // 999 lies past the item table. AfterLoad() empties the slot without closing the gap, so the
    // intact order keeps index 1.
    Group().queue[0]->itemOffs = 999;
    game->GetManufactureManager().AfterLoad();
    EXPECT_EQ(Group().GetFirstIndex(), 1);
}

}  // namespace
}  // namespace strat_test
