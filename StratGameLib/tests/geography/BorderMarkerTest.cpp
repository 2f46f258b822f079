/*
 * Checks the marker models that a border's points place on the globe: when they appear, how a
 * selection changes them and which point owns which node. The tests flag points as edited, load a
 * scene and call Select, which creates, changes or removes the markers. They then count the
 * children of the scene's mark node, where a leaked or shared marker shows up as a wrong total.
 * Comparing node pointers tells a changed model from a replaced node.
 */
#include <utility>

#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"

namespace strat_test {
namespace {

class BorderMarkerTest : public PlanetTest {
protected:
    // Dunmoor-Kessel, three points; all of them edited.
    CTerritoryBorder& Edited()
    {
        CTerritoryBorder& border = game->GetTerritoryBorderList().borders[2];
        // Select gives a marker only to points with this flag.
        for (CTerritoryBorderPoint& point : border.points) point.editor = true;
        return border;
    }
    // The globe scene with the three marker models.
    CGeosphereScene& ShowGlobe()
    {
        // All three files get the same model text, so the tests tell the sizes apart by the file
        // name that ModelOf reports.
        for (const char* file : {CTerritoryBorderPoint::kSmallMarker, CTerritoryBorderPoint::kMediumMarker,
                                 CTerritoryBorderPoint::kBigMarker}) {
            const std::string text = globe_test::MarkModelText();
            planetFiles.files[file].assign(text.begin(), text.end());
        }
        return LoadGlobeScene();
    }
    // Children of the mark parent: its fixed nodes and the markers.
    static int Markers(const CGeosphereScene& scene) { return scene.GetMarkNode()->GetChildCount(); }
};

TEST_F(BorderMarkerTest, SelectSwapsTheMarkerModelOnTheSameNodes)
{
    CTerritoryBorder& border = Edited();
    border.Select(tselMedium);
    EXPECT_EQ(border.points[0].node, nullptr) << "no globe scene yet";
    CGeosphereScene& scene = ShowGlobe();
    const int before = Markers(scene);
    // The same selection as before the scene was loaded must now create the nodes, so Select
    // cannot return early just because the value is unchanged.
    border.Select(tselMedium);
    ASSERT_EQ(Markers(scene), before + 3);
    std::vector<jrx::SceneNode*> nodes;
    for (const CTerritoryBorderPoint& point : border.points) {
        ASSERT_NE(point.node, nullptr);
        EXPECT_EQ(globe_test::ModelOf(point.node), "Game/Models/Geosphere/medium_08.txt");
        EXPECT_EQ(point.node->GetParent(), scene.GetMarkNode());
        EXPECT_FALSE(point.node->IsHidden());
        EXPECT_EQ(point.node->GetFlags() & CGeosphereScene::kExtraFlags, 0u) << "a mark model";
        // The expected matrix comes from the scene itself, so the check does not repeat the
        // placing arithmetic.
        jrx::SMat4_4 placed;
        scene.GetMarkMatrix(point.position, 1.0f, 0.0f, placed);
        ASSERT_NE(point.node->GetLocalMatrix(), nullptr);
        EXPECT_TRUE(point.node->GetLocalMatrix()->EqualsWithin(placed, 1e-5f));
        nodes.push_back(point.node);
    }
    border.Select(tselSmall);
    border.Select(static_cast<ETerritorySelection>(7));
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(border.points[i].node, nodes[i]) << i;
        EXPECT_EQ(globe_test::ModelOf(nodes[i]), "Game/Models/Geosphere/small_08.txt") << "7 keeps the model; " << i;
    }
    EXPECT_EQ(Markers(scene), before + 3);

    // A suspended border leaves the scene that is destroyed next without markers.
    border.Suspend();
    // The count shows that the nodes really left the scene; cleared pointers alone would not prove
    // it.
    EXPECT_EQ(Markers(scene), before);
    EXPECT_EQ(border.points[0].node, nullptr);
}

TEST_F(BorderMarkerTest, PointsOfUneditedDataShowNoMarker)
{
    CGeosphereScene& scene = ShowGlobe();
    CTerritoryBorder& border = Edited();
    border.points[1].editor = false;
    border.Select(tselBig);
    EXPECT_NE(border.points[0].node, nullptr);
    EXPECT_EQ(border.points[1].node, nullptr);
    const int shown = Markers(scene);
    border.points[0].editor = false;
    // The size is the same as before, so this works only if Select looks at each point's flag
    // again on every call.
    border.Select(tselBig);
    EXPECT_EQ(border.points[0].node, nullptr) << "the flag was cleared: the marker goes";
    EXPECT_EQ(Markers(scene), shown - 1);
}

TEST_F(BorderMarkerTest, CopiedPointsHaveMarkersOfTheirOwn)
{
    CGeosphereScene& scene = ShowGlobe();
    CTerritoryBorder& border = Edited();
    border.Select(tselMedium);
    const int shown = Markers(scene);
    {
        // The copy lives in a block of its own so that its destruction can be counted after it.
        CTerritoryBorder copy(border);
        ASSERT_EQ(Markers(scene), shown + 3);
        for (size_t i = 0; i < copy.points.size(); ++i) {
            ASSERT_NE(copy.points[i].node, nullptr);
            EXPECT_NE(copy.points[i].node, border.points[i].node);
            EXPECT_EQ(globe_test::ModelOf(copy.points[i].node), "Game/Models/Geosphere/medium_08.txt");
        }
        // If copy and source shared nodes, this would turn the source's markers big as well.
        copy.Select(tselBig);
        EXPECT_EQ(globe_test::ModelOf(border.points[0].node), "Game/Models/Geosphere/medium_08.txt")
            << "the source's own";

        // Assigning replaces the target's markers with clones of the source's.
        CTerritoryBorder& other = game->GetTerritoryBorderList().borders[0];
        // The total is the copy's three markers plus three for the target, which had none before.
        other = copy;
        EXPECT_EQ(Markers(scene), shown + 6);
        other = border;
        // Three old markers go and three new ones come; if the old ones stayed, the total would be
        // shown + 9.
        EXPECT_EQ(Markers(scene), shown + 6);
        EXPECT_EQ(globe_test::ModelOf(other.points[2].node), "Game/Models/Geosphere/medium_08.txt");
    }
    EXPECT_EQ(Markers(scene), shown + 3) << "the copy's markers went with it, the assigned border's stay";

    // Growing the point list moves the markers along without new nodes.
    std::vector<jrx::SceneNode*> nodes;
    for (const CTerritoryBorderPoint& point : border.points) nodes.push_back(point.node);
    // Asking for more than the capacity forces a reallocation. A vector moves copyable elements
    // only if their move constructor is noexcept; otherwise it copies them, and each point would
    // end up with a different node.
    border.points.reserve(border.points.capacity() + 8);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(border.points[i].node, nodes[i]) << i;
    EXPECT_EQ(Markers(scene), shown + 3);
}

}  // namespace
}  // namespace strat_test
