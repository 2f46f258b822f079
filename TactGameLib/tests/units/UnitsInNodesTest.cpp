// Units placed in and found in the logic nodes of the map objects' test map.
#include <gtest/gtest.h>

#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/tests/nodes/MapFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"

namespace nodestest {
namespace {

// Places soldiers by node name or by field and asks the unit manager which logic nodes hold them.
// SetUp gives the fields their node types and rebuilds the tree before a test starts; the tests
// then compare the answers with the node found by name.
class UnitsInNodes : public MapWorld {
protected:
    void SetUp() override
    {
        MapWorld::SetUp();
        game->GetFieldMng()->ApplyNodeLogicTypes();
        game->GetLogicNodeTree()->Rebuild(true);
    }
    UnitMng& Units() { return *game->GetUnitMng(); }
    const LogicNode* Named(const char* name) const { return game->GetLogicNodeTree()->FindNodeByName(name); }
};

TEST_F(UnitsInNodes, AUnitGoesToAFreeFieldOfTheNamedNode)
{
    TactUnit& first = AddUnit();
    ASSERT_TRUE(Units().PlaceUnitInNode(first.id, "house"));
    ASSERT_TRUE(first.placed);
    EXPECT_EQ(first.GetField()->logicNode, Named("house"));
    // The first unit gets its endless wait before the second is placed, so the second has to pick
    // another field of the same node.
    WaitEndlessly(first);
    TactUnit& second = AddUnit();
    ASSERT_TRUE(Units().PlaceUnitInNode(second.id, "house"));
    EXPECT_FALSE(second.GetFieldId() == first.GetFieldId()) << "the first one claims its field";
    EXPECT_EQ(second.GetField()->logicNode, Named("house"));

    TactUnit& third = AddUnit();
    EXPECT_FALSE(Units().PlaceUnitInNode(third.id, "cellar")) << "no such node";
    EXPECT_FALSE(third.placed);
    EXPECT_FALSE(Units().PlaceUnitInNode(99, "house")) << "no such unit";
}

TEST_F(UnitsInNodes, AUnitStandsInItsNodeAndEveryNodeAroundIt)
{
    TactUnit& unit = AddUnit();
    EXPECT_FALSE(Units().IsUnitInNode(unit.id, "ground")) << "not placed";
    ASSERT_TRUE(unit.Place(SFieldId{1, 1, 0}, 0, false, false));
    EXPECT_TRUE(Units().IsUnitInNode(unit.id, "ground"));
    // A comparison with the field's own node alone would pass the check above and fail here; the
    // nodes around it must count too.
    EXPECT_TRUE(Units().IsUnitInNode(unit.id, "map")) << "the root holds every node";
    EXPECT_FALSE(Units().IsUnitInNode(unit.id, "house"));
    EXPECT_FALSE(Units().IsUnitInNode(unit.id, "cellar"));
    // An unknown unit id is answered with false, like an unknown node name.
    EXPECT_FALSE(Units().IsUnitInNode(99, "ground"));
}

}  // namespace
}  // namespace nodestest
