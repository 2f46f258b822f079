#include <utility>

#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/services/GlobeScene.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"

namespace strat_test {
namespace {

class BorderMarkerTest : public PlanetTest {
protected:
    // Dunmoor-Kessel, three points; all of them edited.
    CTerritoryBorder& Edited()
    {
        CTerritoryBorder& border = game->GetTerritoryBorderList().borders[2];
        for (CTerritoryBorderPoint& point : border.points) point.editor = true;
        return border;
    }
    void ShowGlobe()
    {
        scene.sceneLoaded = true;
        SetGeosphereScene(&scene);
    }
    void TearDown() override
    {
        game.reset();
        PlanetTest::TearDown();
    }

    CGeosphereScene scene;
};

TEST_F(BorderMarkerTest, SelectSwapsTheMarkerModelOnTheSameNodes)
{
    CTerritoryBorder& border = Edited();
    border.Select(tselMedium);
    EXPECT_EQ(border.points[0].node, nullptr) << "no globe scene yet";
    ShowGlobe();
    const int before = scene.CountNodes();
    border.Select(tselMedium);
    ASSERT_EQ(scene.CountNodes(), before + 3);
    std::vector<SGlobeNode*> nodes;
    for (const CTerritoryBorderPoint& point : border.points) {
        ASSERT_NE(point.node, nullptr);
        EXPECT_EQ(point.node->model, "Game/Models/Geosphere/medium_08.txt");
        EXPECT_EQ(point.node->parent, CGeosphereScene::kMarkParent);
        EXPECT_FALSE(point.node->hidden);
        EXPECT_EQ(point.node->renderFlags, 0u);
        jrx::SMat4_4 placed;
        scene.GetMarkMatrix(point.position, 1.0f, 0.0f, placed);
        EXPECT_TRUE(point.node->matrix.EqualsWithin(placed, 1e-5f));
        nodes.push_back(point.node);
    }
    border.Select(tselSmall);
    border.Select(static_cast<ETerritorySelection>(7));
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(border.points[i].node, nodes[i]) << i;
        EXPECT_EQ(nodes[i]->model, "Game/Models/Geosphere/small_08.txt") << "7 keeps the model; " << i;
    }
    EXPECT_EQ(scene.CountNodes(), before + 3);

    // A suspended border leaves the scene that is destroyed next without markers.
    border.Suspend();
    EXPECT_EQ(scene.CountNodes(), before);
    EXPECT_EQ(border.points[0].node, nullptr);
}

TEST_F(BorderMarkerTest, PointsOfUneditedDataShowNoMarker)
{
    ShowGlobe();
    CTerritoryBorder& border = Edited();
    border.points[1].editor = false;
    border.Select(tselBig);
    EXPECT_NE(border.points[0].node, nullptr);
    EXPECT_EQ(border.points[1].node, nullptr);
    const int shown = scene.CountNodes();
    border.points[0].editor = false;
    border.Select(tselBig);
    EXPECT_EQ(border.points[0].node, nullptr) << "the flag was cleared: the marker goes";
    EXPECT_EQ(scene.CountNodes(), shown - 1);
}

TEST_F(BorderMarkerTest, CopiedPointsHaveMarkersOfTheirOwn)
{
    ShowGlobe();
    CTerritoryBorder& border = Edited();
    border.Select(tselMedium);
    const int shown = scene.CountNodes();
    {
        CTerritoryBorder copy(border);
        ASSERT_EQ(scene.CountNodes(), shown + 3);
        for (size_t i = 0; i < copy.points.size(); ++i) {
            ASSERT_NE(copy.points[i].node, nullptr);
            EXPECT_NE(copy.points[i].node, border.points[i].node);
            EXPECT_EQ(copy.points[i].node->model, "Game/Models/Geosphere/medium_08.txt");
        }
        copy.Select(tselBig);
        EXPECT_EQ(border.points[0].node->model, "Game/Models/Geosphere/medium_08.txt") << "the source's own";

        // Assigning replaces the target's markers with clones of the source's.
        CTerritoryBorder& other = game->GetTerritoryBorderList().borders[0];
        other = copy;
        EXPECT_EQ(scene.CountNodes(), shown + 6);
        other = border;
        EXPECT_EQ(scene.CountNodes(), shown + 6);
        EXPECT_EQ(other.points[2].node->model, "Game/Models/Geosphere/medium_08.txt");
    }
    EXPECT_EQ(scene.CountNodes(), shown + 3) << "the copy's markers went with it, the assigned border's stay";

    // Growing the point list moves the markers along without new nodes.
    std::vector<SGlobeNode*> nodes;
    for (const CTerritoryBorderPoint& point : border.points) nodes.push_back(point.node);
    border.points.reserve(border.points.capacity() + 8);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(border.points[i].node, nodes[i]) << i;
    EXPECT_EQ(scene.CountNodes(), shown + 3);
}

}  // namespace
}  // namespace strat_test
