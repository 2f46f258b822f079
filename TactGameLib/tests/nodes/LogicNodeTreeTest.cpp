// The logic node graph over the test map: regions, merges, names,
// passages and their updates.
#include <gtest/gtest.h>

#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/tests/nodes/MapFixture.h"

namespace nodestest {
namespace {

// Each test works on the shared map: yard in columns 0 to 3, doorway in column 3 on rows 3 and 4,
// house in columns 4 to 7.
class LogicGraph : public MapWorld {
protected:
    void SetUp() override
    {
        // The base has to run first: it builds the map and gives each field its scene node, so the
        // logic types are applied to a map that is already complete.
        MapWorld::SetUp();
        game->GetFieldMng()->ApplyNodeLogicTypes();
    }
    LogicNodeTree& Graph() { return *game->GetLogicNodeTree(); }
    LogicNode* Named(const char* name) { return Graph().FindNodeByName(name); }
};

TEST_F(LogicGraph, NodesFollowTheMapObjects)
{
    Graph().Rebuild(true);
    // The map, the yard and the house make three nodes. The door and the storeys get none of their
    // own here.
    ASSERT_EQ(Graph().Nodes().size(), 3u);
    LogicNode* root = Graph().GetRoot();
    EXPECT_EQ(Named("map"), root);
    LogicNode* yard = Named("ground");
    LogicNode* house = Named("house");
    ASSERT_TRUE(yard && house);
    EXPECT_EQ(yard->index, 1);
    EXPECT_EQ(yard->depth, 1);
    // Columns 0 to 3 over 8 rows are 32 fields, less the two doorway fields.
    EXPECT_EQ(yard->OwnFieldCount(), 30) << "one region: left as it is";
    EXPECT_EQ(At(0, 0).logicNode, yard);
    EXPECT_EQ(house->OwnFieldCount(), 32) << "the storey of no type belongs to the building";
    EXPECT_EQ(At(3, 3).logicNode, nullptr) << "door fields belong to no node";
    // The yard's 30 and the house's 32 fields; the two doorway fields are missing from the total
    // because they have no node.
    EXPECT_EQ(root->fieldCount, 62);
    EXPECT_EQ(house->minX, 4);
    // Columns 4 to 7 give 3, so sizeX is the distance from the first to the last column, not the
    // number of columns.
    EXPECT_EQ(house->sizeX, 3);
    // With three nodes the valid indices are 0 to 2; the first index past the end gives null.
    EXPECT_EQ(Graph().GetNode(3), nullptr);
    EXPECT_EQ(ground->logicNode, yard);
    EXPECT_EQ(lowerStorey->logicNode, house);
}

TEST_F(LogicGraph, AWallSplitsTheBuildingIntoTwoChildren)
{
    // The blocked column 6 cuts the house into columns 4 and 5 on one side and column 7 on the
    // other.
    for (int y = 0; y < kGridSide; ++y) At(6, y).passable = 0;
    Graph().Rebuild(true);
    LogicNode* house = Named("house");
    ASSERT_TRUE(house);
    ASSERT_EQ(house->children.size(), 2u);
    EXPECT_EQ(house->OwnFieldCount(), 0);
    // 16 open fields plus the 8 blocked ones: a blocked field joins a neighbouring region and
    // forms none of its own. Column 7 keeps 8, which leaves the house with no field of its own.
    EXPECT_EQ(house->children[0]->OwnFieldCount(), 24) << "columns 4 and 5 with the wall";
    EXPECT_EQ(house->children[1]->OwnFieldCount(), 8);
    // The children take their base name from the storey on which their fields lie, not from the
    // building; the second one is numbered.
    EXPECT_EQ(house->children[0]->name, "lower");
    EXPECT_EQ(house->children[1]->name, "lower_1");
    EXPECT_EQ(At(7, 0).logicNode, house->children[1].get());
    Graph().Rebuild(false);
    EXPECT_TRUE(Named("house")->children.empty()) << "without subdivision";
}

TEST_F(LogicGraph, EqualBaseNamesAreNumbered)
{
    ground->name = "B";
    building->name = "B";
    lowerStorey->name = "B";
    // With a logic type of its own the storey becomes a node instead of part of the building,
    // which yields the third "B".
    lowerStorey->logInfo = NodeInfo::ltGround;
    Graph().Rebuild(true);
    std::vector<std::string> names;
    for (const LogicNode* node : Graph().Nodes()) names.push_back(node->name);
    // The first node with a name keeps it bare, and numbering starts with _1 at the second.
    EXPECT_EQ(names, (std::vector<std::string>{"map", "B", "B_1", "B_2"}));
}

TEST_F(LogicGraph, SmallChildrenMergeIntoTheirParent)
{
    std::vector<Field> fields(9);
    NodeInfo info;
    LogicNode parent(nullptr, 3);
    // Child 0 gets fields 0 to 3 and child 1 fields 4 to 8. The sizes lie on either side of the
    // merge limit: four fields are merged, five stay.
    for (const size_t count : {4u, 5u}) {
        auto child = std::make_unique<LogicNode>(&parent, 3);
        for (size_t i = 0; i < count; ++i) child->AddFields({&fields[count == 4 ? i : 4 + i]});
        parent.children.push_back(std::move(child));
    }
    // The object points at the child that is about to be destroyed, so the merge has to redirect
    // it or the pointer would dangle.
    info.logicNode = parent.children[0].get();
    // Taken before the merge because the surviving child moves from position 1 to position 0.
    LogicNode* kept = parent.children[1].get();
    parent.MergeSmallChildren(&info);
    ASSERT_EQ(parent.children.size(), 1u);
    EXPECT_EQ(parent.children[0].get(), kept);
    EXPECT_EQ(parent.OwnFieldCount(), 4);
    EXPECT_EQ(fields[0].logicNode, &parent);
    EXPECT_EQ(info.logicNode, &parent) << "redirected to the node that took the fields";
}

TEST_F(LogicGraph, PassagesRunAlongTheBorder)
{
    Graph().Rebuild(true);
    LogicNode* yard = Named("ground");
    LogicNode* house = Named("house");
    ASSERT_EQ(yard->passageGroups.size(), 1u);
    const PassageGroup& toHouse = *yard->passageGroups[0];
    EXPECT_EQ(toHouse.to, house);
    // Column 3 borders column 4 on rows 0..2 and 5..7; the doorway is no node's.
    ASSERT_EQ(toHouse.passages.size(), 2u);
    const Passage& lower = *toHouse.passages[0];
    // Here direction 2 leads from column 3 to column 4, and axis 2 means that the passage's fields
    // follow one another along y.
    EXPECT_EQ(lower.direction, 2);
    EXPECT_EQ(lower.axis, 2);
    EXPECT_EQ(lower.fields, (std::vector<Field*>{&At(3, 0), &At(3, 1), &At(3, 2)}));
    EXPECT_EQ(toHouse.passages[1]->indexInGroup, 1);
    // A passage's index is its position in the graph's list; squads store that number as
    // actPassageId.
    for (size_t i = 0; i < Graph().Passages().size(); ++i) EXPECT_EQ(Graph().Passages()[i]->index, int(i));
    // Both nodes keep a passage for the same stretch of border, each seen from its own side.
    EXPECT_TRUE(house->passageGroups[0]->passages[0]->IsReverseOf(lower));
    EXPECT_FALSE(lower.IsBlockedAt(10));
    // The reserved field is (4, 1), on the house's side. The passage's own fields stay free, so
    // the block can only come from looking across the border.
    At(4, 1).AddReservation(0, 100, 0, 3);
    EXPECT_TRUE(lower.IsBlockedAt(10)) << "the neighbour across is locked";
}

TEST_F(LogicGraph, AOneFieldPassageIsFiftyUnitsLong)
{
    // Axis 1 runs along x and axis 2 along y. A single field must still give a segment one full
    // field long, not a point.
    for (const int axis : {1, 2}) {
        Passage passage(nullptr, nullptr, axis == 1 ? 0 : 2, axis);
        passage.fields = {&At(2, 2)};
        jrx::SVec3 origin, direction;
        passage.GetSegment(origin, direction);
        EXPECT_FLOAT_EQ(direction.Length(), 50.0f) << axis;
        EXPECT_FLOAT_EQ(axis == 1 ? direction.x : direction.y, 50.0f) << axis;
        // Halfway along the segment lies the middle of field (2, 2): 2 * 50 + 25 = 125.
        const jrx::SVec3 centre = origin + direction * 0.5f;
        EXPECT_FLOAT_EQ(centre.x, 125.0f);
        EXPECT_FLOAT_EQ(centre.y, 125.0f);
    }
}

TEST_F(LogicGraph, AChangeRebuildsThePassagesOfTheNodesBesideIt)
{
    // The wall makes a chain of yard, lower and lower_1, so lower_1 has a passage but no border
    // with the yard.
    for (int y = 0; y < kGridSide; ++y) At(6, y).passable = 0;
    Graph().Rebuild(true);
    LogicNode* yard = Named("ground");
    LogicNode* lower = Named("lower");
    LogicNode* far = Named("lower_1");
    size_t rebuilt = 0;
    for (const LogicNode* node : {yard, lower})
        for (const auto& group : node->passageGroups) rebuilt += group->passages.size();
    // Compared by address later: the object itself must survive the update, not be replaced by an
    // equal one.
    const Passage* untouched = far->passageGroups.at(0)->passages.at(0).get();
    SquadAI& ai = *TactGame::GetSquadMng()->GetSquad(0)->AI;
    // Both squads start out initialized, so that a reset shows on the first and its absence on the
    // second.
    ai.initialized = true;
    ai.actNodeId = yard->index;
    ai.actPassageId = yard->passageGroups.at(0)->passages.at(0)->index;
    SquadAI& other = *TactGame::GetSquadMng()->GetSquad(1)->AI;
    other.initialized = true;
    other.actPassageId = untouched->index;
    // Field (3, 0) belongs to the yard and touches the house at (4, 0), so the passages of both
    // neighbours are affected.
    Graph().UpdateAfterChange({&At(3, 0)});
    EXPECT_GT(rebuilt, 0u);
    EXPECT_FALSE(ai.initialized) << "a squad that crossed a rebuilt passage starts over";
    EXPECT_EQ(ai.actNodeId, -1);
    EXPECT_TRUE(other.initialized) << "a squad on an untouched passage goes on";
    EXPECT_EQ(far->passageGroups.at(0)->passages.at(0).get(), untouched);
    // Replacing some passages must leave no gap: index and position still agree over the whole
    // list.
    for (size_t i = 0; i < Graph().Passages().size(); ++i) EXPECT_EQ(Graph().Passages()[i]->index, int(i));
    const size_t passages = Graph().Passages().size();
    // Field (0, 0) lies inside the yard, away from any other node.
    Graph().UpdateAfterChange({&At(0, 0)});
    EXPECT_EQ(Graph().Passages().size(), passages) << "no link between nodes changed";
    EXPECT_TRUE(other.initialized);
}

TEST_F(LogicGraph, ASpreadDrawCanFindNothing)
{
    std::vector<Field> fields(11);
    LogicNode parent(nullptr, 3);
    // Ten fields belong to the parent itself and one to its child, so a spread draw has just one
    // field it can return.
    for (size_t i = 0; i < 10; ++i) parent.AddFields({&fields[i]});
    parent.children.push_back(std::make_unique<LogicNode>(&parent, 3));
    parent.children[0]->AddFields({&fields[10]});
    parent.ComputeCountsAndBounds();
    // A fixed seed makes the 20 draws repeat exactly, so the number of empty ones does not vary
    // between runs.
    game->GetRandom().Seed(1);
    int nulls = 0;
    for (int i = 0; i < 20; ++i) {
        const Field* drawn = parent.GetRandomField(true);
        if (!drawn) {
            ++nulls;
            continue;
        }
        EXPECT_EQ(drawn, &fields[10]) << "only the child's own fields can be drawn";
    }
    EXPECT_GT(nulls, 0);
    // Without the spread the parent's own fields count too, and a field is found.
    EXPECT_NE(parent.GetRandomField(false), nullptr);
    EXPECT_EQ(parent.GetRandomStandField(0, 180, false, 10), nullptr) << "no field has its stand bit";
}

}  // namespace
}  // namespace nodestest
