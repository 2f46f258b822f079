// Log types, their inherited show and expand choices, the type search, and
// the log manager's root entry, switches and ownership of the registry.
#include <gtest/gtest.h>

#include <memory>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/config/Options.h"
#include "jrxkit/gui/log/LogManager.h"
#include "jrxkit/gui/log/LogType.h"

namespace {

// The registry of these tests: Top / { ROOT / { Net / { Peer }, Disk }, Net2 / { Disk } }.
// The second "Disk" lies deeper in an earlier subtree than the first would
// by plain depth-first order, so the search order shows.
class LogTypes : public ::testing::Test {
protected:
    LogTypes()
    {
        auto top = std::make_unique<CLogType>("Top");
        root = top->AddChild("ROOT");
        net = root->AddChild("Net");
        peer = net->AddChild("Peer");
        disk = root->AddChild("Disk");
        net2 = top->AddChild("Net2");
        disk2 = net2->AddChild("Disk");
        SetLogTypeRegistry(std::move(top));
    }
    ~LogTypes() override { DeleteLogTypeRegistry(); }

    CLogType *root, *net, *peer, *disk, *net2, *disk2;
};

TEST_F(LogTypes, SearchTakesDirectChildrenBeforeSubtrees)
{
    EXPECT_EQ(FindLogType("ROOT", nullptr), root);
    EXPECT_EQ(FindLogType("Net2", nullptr), net2);
    // "Disk" is a direct child of ROOT, found before Net's subtree and
    // before the Disk under Net2.
    EXPECT_EQ(FindLogType("Disk", nullptr), disk);
    EXPECT_EQ(FindLogType("Disk", net2), disk2);
    EXPECT_EQ(FindLogType("Peer", nullptr), peer);
    // The start itself is not a candidate.
    EXPECT_EQ(FindLogType("Top", nullptr), nullptr);
    EXPECT_EQ(FindLogType("Net", disk), nullptr);
    EXPECT_EQ(FindLogType("Missing", nullptr), nullptr);
}

TEST_F(LogTypes, ShownFollowsParentChoicesUpTheChain)
{
    struct SCase {
        int root, net, peer;
        bool peerShown;
    };
    const SCase cases[] = {
        {ltsParent, ltsParent, ltsParent, true},  // the chain ends without a parent: shown
        {ltsNo, ltsParent, ltsParent, false},     // two steps up
        {ltsNo, ltsYes, ltsParent, true},         // the nearest decided ancestor wins
        {ltsYes, ltsNo, ltsParent, false},       {ltsNo, ltsNo, ltsYes, true},  // an own choice ignores the ancestors
        {ltsYes, ltsYes, ltsNo, false},
    };
    for (const SCase& c : cases) {
        root->Settings().showState = c.root;
        net->Settings().showState = c.net;
        peer->Settings().showState = c.peer;
        EXPECT_EQ(IsTypeShown(peer), c.peerShown) << c.root << c.net << c.peer;
        // The expand choice resolves the same way, independently.
        EXPECT_TRUE(IsTypeExpanded(peer));
    }
    net->Settings().expandState = ltsNo;
    EXPECT_FALSE(IsTypeExpanded(peer));
    EXPECT_TRUE(IsTypeShown(nullptr));
}

TEST_F(LogTypes, ManagerRootTakesTheRootTypeAndDeletingItEmptiesTheRegistry)
{
    {
        CLogManager manager(nullptr);
        EXPECT_EQ(GetLogManager(), &manager);
        CLogNode* rootNode = manager.GetRootNode();
        EXPECT_STREQ(rootNode->GetName().CStr(), "ROOT");
        EXPECT_EQ(rootNode->GetType(), root);
        EXPECT_EQ(rootNode->GetValue(), 0);
        EXPECT_TRUE(rootNode->GetFlag(0) && rootNode->GetFlag(1) && rootNode->GetFlag(2));
        EXPECT_EQ(manager.GetCurrentNode(), rootNode);

        // New entries go below the current entry unless a parent is given.
        CLogNode* a = manager.AddNode("a", net, nullptr);
        manager.SetCurrentNode(a);
        CLogNode* b = manager.AddNode("b", peer, nullptr);
        CLogNode* c = manager.AddNode("c", nullptr, rootNode);
        EXPECT_EQ(b->GetParent(), a);
        EXPECT_EQ(c->GetParent(), rootNode);
        EXPECT_EQ(rootNode->GetChildCount(), 2);
        manager.SetCurrentNode(nullptr);
        EXPECT_EQ(manager.GetCurrentNode(), rootNode);
    }
    EXPECT_EQ(GetLogManager(), nullptr);
    EXPECT_EQ(GetLogTypeRegistry(), nullptr);
}

TEST(LogManager, RootHasNoTypeWithoutRegistry)
{
    CLogManager manager(nullptr);
    EXPECT_EQ(manager.GetRootNode()->GetType(), nullptr);
    EXPECT_TRUE(manager.IsLogEnabled());
    EXPECT_TRUE(manager.IsSyslogEnabled());
}

TEST(LogManager, SwitchesAreCreatedTrueAndKeepStoredValues)
{
    ConfigFile config;
    config.AddOrSetBool("syslogEnabled", false);
    CLogManager manager(&config);
    EXPECT_TRUE(manager.IsLogEnabled());
    EXPECT_FALSE(manager.IsSyslogEnabled());
    EXPECT_TRUE(config.IsBool("logEnabled"));
    EXPECT_TRUE(config.GetBool("logEnabled"));
    EXPECT_FALSE(config.GetBool("syslogEnabled"));
    EXPECT_TRUE(manager.GetOptions()->FindOption("logEnabled", ""));
}

}  // namespace
