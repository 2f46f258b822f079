// A move goal's save record over the test map's logic nodes: the nodes are
// saved by id and found again in the battle's node tree.
#include <gtest/gtest.h>

#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/tests/nodes/MapFixture.h"
#include "TactGameLib/tests/units/RecordText.h"
#include "TactGameLib/units/Target.h"

namespace nodestest {
namespace {

class TargetRecord : public MapWorld {
protected:
    void SetUp() override
    {
        MapWorld::SetUp();
        game->GetFieldMng()->ApplyNodeLogicTypes();
        game->GetLogicNodeTree()->Rebuild(true);
    }
    LogicNode* Node(int id) const { return game->GetLogicNodeTree()->GetNode(id); }
};

TEST_F(TargetRecord, NodesAreSavedByIdAndIdsNamingNoNodeAreDropped)
{
    ASSERT_EQ(game->GetLogicNodeTree()->Nodes().size(), 3u);
    Target goal;
    goal.enterOnlyLogicNodes = {Node(1), nullptr};
    goal.doNotEnterLogicNodes = {Node(2)};
    const std::string text = recordtest::Saved(goal);
    EXPECT_NE(recordtest::Lines(text).find("enterOnlyLogicNodesIds ARRAY 1\nINT 1\nEND_OF_enterOnlyLogicNodesIds\n"
                                           "doNotEnterLogicNodesIds ARRAY 1\nINT 2\n"),
              std::string::npos)
        << text;

    // Ids 1 and 7 over nodes 0 to 2.
    std::string other = text;
    other.replace(other.find("ARRAY 1"), 7, "ARRAY 2");
    other.insert(other.find("END_OF_enterOnlyLogicNodesIds"), "INT 7\r\n");
    Target loaded;
    ASSERT_EQ(recordtest::Loaded(loaded, other), 0);
    EXPECT_EQ(loaded.enterOnlyLogicNodes, std::vector<LogicNode*>{Node(1)});
    EXPECT_EQ(loaded.enterOnlyLogicNodesIds, (std::vector<int32_t>{1, 7})) << "the ids stay";
    EXPECT_EQ(loaded.doNotEnterLogicNodes, std::vector<LogicNode*>{Node(2)});
}

}  // namespace
}  // namespace nodestest
