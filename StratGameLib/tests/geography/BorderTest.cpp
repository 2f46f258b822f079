#include <algorithm>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace strat_test {
namespace {

class BorderTest : public PlanetTest {
protected:
    // The border between Landing (first) and Dunmoor: its line runs north
    // along the zero meridian with Landing's main slot to the west, on its left.
    CTerritoryBorder& LandingDunmoor() { return game->GetTerritoryBorderList().borders[0]; }
};

TEST_F(BorderTest, SideStylesFollowOwnersVisibilityAndSelection)
{
    const struct {
        const char* name;
        int owner0, owner1;
        int visible0, visible1;  // ETerritoryVisibility
        int selected;            // the selected territory: 0 Landing, 1 Dunmoor, -1 none
        int draw0, draw1;        // the sides of Landing and Dunmoor
    } cases[] = {
        {"both hidden", gsHuman, gsVeskaran, tvInvisible, tvUnexplored, 0, 0, 0},
        {"same owner, nothing selected", gsHuman, gsHuman, tvVisible, tvVisible, -1, 0, 0},
        {"same owner, first selected", gsHuman, gsHuman, tvVisible, tvVisible, 0, 1, 0},
        {"same owner, selected but hidden", gsHuman, gsHuman, tvInvisible, tvVisible, 0, 0, 0},
        {"different owners, both visible", gsVeskaran, gsFerals, tvVisible, tvVisible, -1, 1, 1},
        {"one visible, the player's", gsHuman, gsFerals, tvVisible, tvInvisible, -1, 1, 0},
        {"one visible, another side's", gsVeskaran, gsFerals, tvVisible, tvInvisible, -1, 0, 0},
        {"one visible, selected", gsVeskaran, gsFerals, tvInvisible, tvVisible, 1, 0, 1},
    };
    CTerritory& landing = Territory("Landing");
    CTerritory& dunmoor = Territory("Dunmoor");
    for (const auto& c : cases) {
        landing.owner = c.owner0;
        dunmoor.owner = c.owner1;
        landing.visibility = c.visible0;
        dunmoor.visibility = c.visible1;
        CGeoSelection& selection = game->GetGeoSelection();
        selection.Deselect();
        if (c.selected >= 0) selection.Select({-1, c.selected, -1, CGeoSelection::kTerritory});
        SBorderSideStyle a;
        SBorderSideStyle b;
        LandingDunmoor().ComputeSideStyles(a, b);
        // Landing lies left of the line, so the sides are exchanged unless
        // nothing is drawn at all.
        const bool hidden = c.visible0 != tvVisible && c.visible1 != tvVisible;
        EXPECT_EQ(a.swapped, !hidden) << c.name;
        const SBorderSideStyle& landing = a.swapped ? b : a;
        const SBorderSideStyle& dunmoor = a.swapped ? a : b;
        EXPECT_EQ(landing.draw, c.draw0) << c.name;
        EXPECT_EQ(dunmoor.draw, c.draw1) << c.name;
        EXPECT_EQ(landing.owner, c.owner0) << c.name;
        EXPECT_EQ(VisuallyVisible(&LandingDunmoor()), c.draw0 || c.draw1) << c.name;
    }
}

TEST_F(BorderTest, OrientationFollowsTheFirstMainSlot)
{
    // Move Landing's main slot east of the line: now on its right.
    Territory("Landing").At(tsMain)->position = {5.0f, 5.0f};
    Territory("Dunmoor").At(tsMain)->position = {-5.0f, 5.0f};
    EXPECT_TRUE(LandingDunmoor().IsFirstTerritoryOnRight());
    Territory("Landing").visibility = tvVisible;
    SBorderSideStyle a;
    SBorderSideStyle b;
    LandingDunmoor().ComputeSideStyles(a, b);
    EXPECT_FALSE(a.swapped);
    EXPECT_EQ(a.side, 0);
    EXPECT_EQ(b.side, 1);
    // A border whose territory has no main slot is never on the right.
    EXPECT_FALSE(game->GetTerritoryBorderList().borders[6].IsFirstTerritoryOnRight());
}

TEST_F(BorderTest, AnOwnerFlippedBackReusesTheCachedLook)
{
    Territory("Landing").visibility = tvVisible;
    Territory("Dunmoor").visibility = tvVisible;
    Territory("Landing").owner = gsHuman;
    const CTerritoryBorderRenderer& renderer = LandingDunmoor().renderer;
    Territory("Dunmoor").SetOwner(gsVeskaran, true);
    const size_t meshes = renderer.meshCache.size(), models = renderer.modelCache.size();
    ASSERT_GT(meshes, 0u);
    ASSERT_NE(renderer.modelCache.back().second->parts.front().first, nullptr) << "a real mesh";
    Territory("Dunmoor").SetOwner(gsNobody, true);
    EXPECT_EQ(renderer.modelCache.size(), models + 1) << "a new look";
    const size_t meshesOfBoth = renderer.meshCache.size();
    Territory("Dunmoor").SetOwner(gsVeskaran, true);
    EXPECT_EQ(renderer.meshCache.size(), meshesOfBoth) << "the first look again, from the caches";
    EXPECT_EQ(renderer.modelCache.size(), models + 1);
}

TEST_F(BorderTest, SegmentsContinueIntoVisibleNeighbouringBorders)
{
    // Landing-Marsh starts 0.3 and 0.2 degrees from Landing-Dunmoor's end.
    for (CTerritory& territory : game->GetTerritoryList().territories) territory.visibility = tvVisible;
    Territory("Landing").owner = gsHuman;
    CTerritoryBorder& border = LandingDunmoor();
    CGeoPoint next;
    ASSERT_TRUE(border.FindContinuation({0.0f, 10.0f}, Territory("Landing").borderList, next));
    EXPECT_EQ(next, CGeoPoint(-10.0f, 15.0f));
    EXPECT_FALSE(border.FindContinuation({0.0f, 10.8f}, Territory("Landing").borderList, next)) << "0.6 is too far";

    SBorderSideStyle a;
    SBorderSideStyle b;
    border.ComputeSideStyles(a, b);
    const SBorderSideGeometry geometry = border.BuildSideGeometry(b);
    ASSERT_EQ(geometry.segments.size(), 1u);
    EXPECT_EQ(geometry.segments[0].after, std::list<CGeoPoint>{CGeoPoint(-10.0f, 15.0f)});
    EXPECT_TRUE(geometry.segments[0].before.empty());
}

TEST_F(BorderTest, BordersAttachOnlyToALoadedGlobeScene)
{
    for (CTerritory& territory : game->GetTerritoryList().territories) territory.visibility = tvVisible;
    game->GetTerritoryBorderList().Synchronize();
    EXPECT_EQ(LandingDunmoor().renderer.node, nullptr);
    CGeosphereScene& scene = LoadGlobeScene();
    game->GetTerritoryBorderList().Synchronize();
    const jrx::SceneNode* node = LandingDunmoor().renderer.node;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetParent(), scene.GetBorderNode());
    EXPECT_EQ(node->GetFlags() & 0x4000u, 0x4000u);
    game->GetTerritoryBorderList().Suspend();
    EXPECT_EQ(LandingDunmoor().renderer.node, nullptr);
    EXPECT_EQ(globe_test::CountNodesBelow(scene.GetBorderNode()), 0);
    game.reset();
}

TEST_F(BorderTest, ASaveFillsTheStartUpBordersAndSkipsTheRest)
{
    CTerritoryBorderList saved;
    saved.borders = game->GetTerritoryBorderList().borders;
    saved.borders.push_back(saved.borders[1]);
    saved.borders[0].points[1].position = {1.0f, 11.0f};
    std::string text;
    ASSERT_EQ(db::SaveRecordText(saved, text, jrx::kMDSGroup), 0);
    const CTerritoryBorder* first = &LandingDunmoor();
    ASSERT_EQ(db::LoadRecordText(game->GetTerritoryBorderList(), text, jrx::kMDSGroup), 0);
    EXPECT_EQ(game->GetTerritoryBorderList().borders.size(), 10u);
    EXPECT_EQ(&LandingDunmoor(), first) << "the borders did not move";
    EXPECT_EQ(LandingDunmoor().points[1].position, CGeoPoint(1.0f, 11.0f));
}

}  // namespace
}  // namespace strat_test
