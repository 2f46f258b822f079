// Long random sequences of building, erasing, upgrading, assigning people
// and ticking over a full base keep the base's invariants; and a base with
// laboratories and workshops gets through a Veskar day of ticks.
#include <random>
#include <set>

#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {
namespace {

// The random test dereferences what Find returns for these names without a check, so each one must
// also be added in SetUp.
const char* const kTemplates[] = {"Living", "Lab", "Workshop", "Bay-c", "Ward", "Hut", "Hut2", "Cupola", "Inner"};

// Adds a small set of templates, two technologies and an item to the economy fixture, and a check
// over the whole base that the random test repeats after each step.
class BaseSequenceTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        AddBuilding("Living", 2, false, 4);
        AddBuilding("Lab", 1, false, 2);
        AddBuilding("Workshop", 1, false, 2);
        AddBuilding("Bay-c", 1, false, 2);
        AddBuilding("Ward", 1, false, 1);
        AddBuilding("Hut", 1, false, 3, 0.5f);
        // AddBuilding returns a reference to the new record, so the extra field is set in place.
        // Hut2 is the one template here that gets an upgrade target; the random test also tries
        // Upgrade on buildings without one.
        AddBuilding("Hut2", 1, false, 1, 0.5f).upgradebuilding = "Hut";
        AddBuilding("Cupola", 1, false, 0, 0.5f).type = "cupola";
        AddBuilding("Inner", 1, true, 2);
        for (const char* name : kTemplates) AddEntity(name, "Building");
        AddTechnology("T_A", 0.05f);
        AddTechnology("T_B", 0.05f);
        AddItem("Gun", 0.01f, 0.01f);
        ResearchTimeMod = 10.0f;
        ManufacturingTimeMod = 10.0f;
    }

    // Every id resolves to its record, no person holds two slots, people's
    // homes and the queue name buildings, and the groups stand on built
    // buildings of their kind.
    void CheckInvariants()
    {
        // The set spans all platforms, so a person is caught whether the two slots lie in one
        // building or in two that are far apart.
        std::set<unsigned> seated;
        for (int p = 0; p < CBase::kPlats; ++p) {
            // The flat index splits into row and column: 13 gives Plat(2, 3).
            CBasePlat& plat = Plat(p / 5, p % 5);
            for (unsigned offset = 0; offset < plat.Size(); ++offset) {
                CBasePlatBuilding& building = plat.GetBuilding(offset);
                // Addresses are compared, not contents: a building's own id must lead back to that
                // very record.
                ASSERT_EQ(Base().GetBuildingById(building.GetBuildingId()), &building);
                for (unsigned id : building.people)
                    if (id != CBasePlatBuilding::kFreeSlot) {
                        ASSERT_TRUE(seated.insert(id).second) << id;
                    }
            }
            for (const CBasePlat::SSlot& cell : plat.slots)
                if (cell.filled) {
                    // The cast lets one comparison cover both ends, because an offset of -1
                    // becomes a huge unsigned number and fails too.
                    ASSERT_LT(static_cast<unsigned>(cell.offset), plat.Size());
                }
        }
        for (const STimer& timer : Base().GetDeployTimers()) {
            ASSERT_NE(Base().GetBuildingById({timer.platX, timer.platY, timer.buildingOffs}), nullptr);
            ASSERT_GE(timer.ticksTotal, 0);
        }
        for (int id = 0; id < game->GetStratBarracks().Size(); ++id) {
            const SBasePlatBuildingId& home = Person(id).home;
            // Having no home is allowed, but a home that is set must still lead to a building
            // after erasures.
            ASSERT_TRUE(home.IsNone() || Base().GetBuildingById(home)) << id;
        }
        // GetLab is tested first, so a group without a building fails the assertion instead of
        // being followed through a null pointer.
        for (const CResearchGroup& group : game->GetResearchManager().groups)
            ASSERT_TRUE(group.GetLab() && group.GetLab()->IsOf("Lab") &&
                        group.GetLab()->GetMode() == CBasePlatBuilding::emBuilt);
        for (const CManufactureGroup& group : game->GetManufactureManager().groups)
            ASSERT_TRUE(group.GetLab() && group.GetLab()->IsOf("Workshop"));
        for (const char* name : kTemplates)
            ASSERT_GE(Base().GetBuildingCount(name, CBasePlatBuilding::emBuilt, true, true), 0);
    }
};

TEST_F(BaseSequenceTest, RandomOperationsKeepTheInvariants)
{
    Link();
    game->GetResearchManager().NewGame();
    for (int i = 0; i < 16; ++i)
        AddPerson(i % 3, (i + 1) % 3, i % 2, i % 5 == 4 ? unittest::kRobotWalking : unittest::kMan);
    std::minstd_rand draw(87);
    // Gives 0 to n - 1, so n must be above zero. The fixed seed makes a failing step number
    // repeatable.
    const auto pick = [&draw](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
    const int people = game->GetStratBarracks().Size();
    for (int step = 0; step < 4000; ++step) {
        CBasePlat& plat = Plat(pick(5), pick(5));
        // On an empty platform the offset is 0 and names no building. Erase and Upgrade still get
        // it, while seating people needs a building to call and is skipped.
        const unsigned offset = plat.Size() ? static_cast<unsigned>(pick(static_cast<int>(plat.Size()))) : 0;
        switch (pick(8)) {
        case 0: {
            const SubBuilding& t = *data->building.Find(kTemplates[pick(std::size(kTemplates))]);
            const int x = pick(4), y = pick(4);
            if (plat.CanBuild(t, x, y)) plat.Build(t, x, y, pick(2) == 0);
            break;
        }
        case 1:
            // The second draw cuts erasing to about one step in 32, against one in eight for
            // building, so platforms get a chance to fill up.
            if (pick(4) == 0) plat.Erase(offset);
            break;
        case 2: plat.Upgrade(offset); break;
        case 3:
        case 4:
            if (plat.Size()) plat.GetBuilding(offset).AddStratUnitToEmptySlot(static_cast<unsigned>(pick(people)));
            break;
        case 5: Base().RemoveUnitFromBuildings(static_cast<unsigned>(pick(people))); break;
        case 6: Person(pick(people)).location = pick(3) == 0 ? slScientistVehicle : slBase; break;
        // The remaining draw, 7, gives work to the first research and manufacture groups, where
        // there are any, and runs 20 ticks. Over 4,000 steps that makes roughly 500 rounds, or
        // 10,000 ticks.
        default: {
            CResearchManager& research = game->GetResearchManager();
            if (!research.groups.empty()) research.groups.front().Append(pick(2));
            CManufactureManager& manufacture = game->GetManufactureManager();
            if (!manufacture.groups.empty()) {
                CManufacture order;
                order.Init(0);
                order.SetQuantity(1 + pick(3));
                manufacture.groups.front().AddOrder(order);
            }
            for (int tick = 0; tick < 20; ++tick) game->Tick();
        }
        }
        CheckInvariants();
        // An ASSERT inside CheckInvariants leaves only that function, so the loop has to stop
        // itself here, and it adds the step number to the report.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "after step " << step;
            return;
        }
    }
}

TEST_F(BaseSequenceTest, LaboratoriesAndWorkshopsWorkThroughAVeskarDay)
{
    Link();
    game->NewGame();
    const SBasePlatBuildingId living = Place("Living", 2, 2, 0, 0);
    const SBasePlatBuildingId lab = Place("Lab", 2, 2, 2, 0);
    const SBasePlatBuildingId workshop = Place("Workshop", 2, 2, 2, 1);
    const SBasePlatBuildingId bay = Place("Bay-c", 2, 2, 3, 0);
    const SBasePlatBuildingId hut = Place("Hut", 1, 1, 0, 0, false);
    for (const SBasePlatBuildingId& work : {lab, workshop, bay}) {
        const int id = AddPerson(1, 1);
        Put(living, id);
        Put(work, id);
    }
    // front() needs a group to exist, so the laboratory and the workshop have to be placed before
    // this point.
    game->GetResearchManager().groups.front().Append(0);
    game->GetResearchManager().groups.front().Append(1);
    CManufacture order;
    order.Init(0);
    order.SetQuantity(4);
    game->GetManufactureManager().groups.front().AddOrder(order);
    // 88,740 game seconds make a Veskar day.
    for (int tick = 0; tick < 888; ++tick) game->Tick();
    EXPECT_TRUE(game->GetResearchManager().researches[0].IsCompleted());
    EXPECT_TRUE(game->GetResearchManager().researches[1].IsCompleted());
    EXPECT_EQ(Stored(0), 4);
    // The hut was the one building placed with false; the ticks have to finish it.
    EXPECT_EQ(At(hut).GetMode(), CBasePlatBuilding::emBuilt);
    EXPECT_EQ(Messages("research").size(), 2u);
    // The whole order of four pieces leaves a single message, not one for each piece.
    EXPECT_EQ(Messages("manufacture"), std::vector<std::string>{"manufacture 1 0"});
}

}  // namespace
}  // namespace strat_test
