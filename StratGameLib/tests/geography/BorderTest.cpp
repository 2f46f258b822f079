/*
 * Checks what a border between two territories draws, where it attaches and what it saves. The
 * drawing tests set owners, visibility, selection or main slots on the fixture's planet, then have
 * the border work out its two side styles, from which the side geometry is built. Other tests
 * follow the renderer through its caches and on and off the globe scene. The last two read and
 * write the border list as text, once with the save group and once with the file group, which
 * carry different fields.
 */
#include <algorithm>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace strat_test {
namespace {

// The fixture's layout matters here: since Landing lies on the left, the computed sides come out
// exchanged whenever something can be drawn.
class BorderTest : public PlanetTest {
protected:
    // The border between Landing (first) and Dunmoor: its line runs north
    // along the zero meridian with Landing's main slot to the west, on its left.
    CTerritoryBorder& LandingDunmoor() { return game->GetTerritoryBorderList().borders[0]; }
};

TEST_F(BorderTest, SideStylesFollowOwnersVisibilityAndSelection)
{
    // Together the rows give the rule. A hidden territory's side is not drawn. Between territories
    // of one owner, only a selected, visible one gets its side. Between different owners, both
    // sides are drawn if both are visible; if just one is, it must be the player's or selected.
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
        // All rows share one game, so without this the selection of one row would carry over into
        // a row with -1.
        selection.Deselect();
        if (c.selected >= 0) selection.Select({-1, c.selected, -1, CGeoSelection::kTerritory});
        SBorderSideStyle a;
        SBorderSideStyle b;
        LandingDunmoor().ComputeSideStyles(a, b);
        // Landing lies left of the line, so the sides are exchanged unless
        // nothing is drawn at all.
        const bool hidden = c.visible0 != tvVisible && c.visible1 != tvVisible;
        EXPECT_EQ(a.swapped, !hidden) << c.name;
        // Undoes the exchange so that the results can be compared by territory: when swapped,
        // Landing's style is in b.
        const SBorderSideStyle& landing = a.swapped ? b : a;
        const SBorderSideStyle& dunmoor = a.swapped ? a : b;
        EXPECT_EQ(landing.draw, c.draw0) << c.name;
        EXPECT_EQ(dunmoor.draw, c.draw1) << c.name;
        // The owner is filled in even for a side that is not drawn.
        EXPECT_EQ(landing.owner, c.owner0) << c.name;
        // The border as a whole counts as visible as soon as either side is drawn.
        EXPECT_EQ(VisuallyVisible(&LandingDunmoor()), c.draw0 || c.draw1) << c.name;
    }
}

TEST_F(BorderTest, OrientationFollowsTheFirstMainSlot)
{
    // Move Landing's main slot east of the line: now on its right.
    Territory("Landing").At(tsMain)->position = {5.0f, 5.0f};
    // Dunmoor's slot goes west, so the two territories stay on opposite sides of the line.
    Territory("Dunmoor").At(tsMain)->position = {-5.0f, 5.0f};
    EXPECT_TRUE(LandingDunmoor().IsFirstTerritoryOnRight());
    // One territory has to be visible, because with both hidden the sides are left unexchanged
    // anyway and the check of a.swapped would prove nothing.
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
    // Owners are changed through SetOwner from here on, so that the border brings its look up to
    // date; the cache sizes taken next are the baseline.
    Territory("Dunmoor").SetOwner(gsVeskaran, true);
    const size_t meshes = renderer.meshCache.size(), models = renderer.modelCache.size();
    ASSERT_GT(meshes, 0u);
    // Without a real mesh the size comparisons below could pass although nothing had been built.
    ASSERT_NE(renderer.modelCache.back().second->parts.front().first, nullptr) << "a real mesh";
    Territory("Dunmoor").SetOwner(gsNobody, true);
    EXPECT_EQ(renderer.modelCache.size(), models + 1) << "a new look";
    // The test does not fix how many meshes the new look adds, so it just notes the total.
    const size_t meshesOfBoth = renderer.meshCache.size();
    Territory("Dunmoor").SetOwner(gsVeskaran, true);
    EXPECT_EQ(renderer.meshCache.size(), meshesOfBoth) << "the first look again, from the caches";
    // Still models + 1: going back to the first owner added no third look.
    EXPECT_EQ(renderer.modelCache.size(), models + 1);
}

TEST_F(BorderTest, SegmentsContinueIntoVisibleNeighbouringBorders)
{
    // Landing-Marsh starts 0.3 and 0.2 degrees from Landing-Dunmoor's end.
    for (CTerritory& territory : game->GetTerritoryList().territories) territory.visibility = tvVisible;
    Territory("Landing").owner = gsHuman;
    CTerritoryBorder& border = LandingDunmoor();
    CGeoPoint next;
    // The point returned lies farther along the neighbouring border; it is not the neighbour's
    // nearby start.
    ASSERT_TRUE(border.FindContinuation({0.0f, 10.0f}, Territory("Landing").borderList, next));
    EXPECT_EQ(next, CGeoPoint(-10.0f, 15.0f));
    // The neighbour starts at lattitude 10.2, so 10.8 is 0.6 away and no longer joins, while the
    // 0.3 and 0.2 degrees above did.
    EXPECT_FALSE(border.FindContinuation({0.0f, 10.8f}, Territory("Landing").borderList, next)) << "0.6 is too far";

    SBorderSideStyle a;
    SBorderSideStyle b;
    border.ComputeSideStyles(a, b);
    // Landing lies on the left, so the sides are exchanged and b is Landing's side, the one whose
    // border list was searched above.
    const SBorderSideGeometry geometry = border.BuildSideGeometry(b);
    ASSERT_EQ(geometry.segments.size(), 1u);
    EXPECT_EQ(geometry.segments[0].after, std::list<CGeoPoint>{CGeoPoint(-10.0f, 15.0f)});
    // Nothing joins at the line's start, so only its end has a continuation.
    EXPECT_TRUE(geometry.segments[0].before.empty());
}

TEST_F(BorderTest, BordersAttachOnlyToALoadedGlobeScene)
{
    for (CTerritory& territory : game->GetTerritoryList().territories) territory.visibility = tvVisible;
    game->GetTerritoryBorderList().Synchronize();
    EXPECT_EQ(LandingDunmoor().renderer.node, nullptr);
    CGeosphereScene& scene = LoadGlobeScene();
    // The first call had no scene to attach to, so the borders must be synchronised again once it
    // is loaded.
    game->GetTerritoryBorderList().Synchronize();
    const jrx::SceneNode* node = LandingDunmoor().renderer.node;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetParent(), scene.GetBorderNode());
    EXPECT_EQ(node->GetFlags() & 0x4000u, 0x4000u);
    game->GetTerritoryBorderList().Suspend();
    EXPECT_EQ(LandingDunmoor().renderer.node, nullptr);
    EXPECT_EQ(globe_test::CountNodesBelow(scene.GetBorderNode()), 0);
    // The borders are destroyed here after Suspend, when their nodes have already left the scene.
    game.reset();
}

// Uses the save group, which leaves out the geometry. The check is an EXPECT because gtest's
// ASSERT macros need a function that returns void.
std::string SaveBorders(CTerritoryBorderList& list)
{
    std::string text;
    EXPECT_EQ(db::SaveRecordText(list, text, jrx::kMDSGroup), 0);
    return text;
}

// A save holds the editor flags only; it is read into the start-up borders
// in order, and records past them are skipped.
TEST_F(BorderTest, ASaveCarriesTheEditorFlagsIntoTheStartUpBorders)
{
    CTerritoryBorderList& list = game->GetTerritoryBorderList();
    list.borders[1].editor = true;
    list.borders[0].points[1].position = {1.0f, 11.0f};
    // No territory has this id, so the save sets the matching index to -1. Neither this nor the
    // moved point may reach the saved text.
    list.borders[0].territoryId[1] = "Atlantis";
    list.editor = true;
    std::string saved = SaveBorders(list);
    for (const char* word : {"points", "territoryIndex", "territoryId", "position", "CTerritoryBorderPoint"})
        EXPECT_EQ(saved.find(word), std::string::npos) << word << "\n" << saved;
    EXPECT_EQ(list.borders[0].territoryIndex[1], -1) << "the index follows the id before saving";
    EXPECT_EQ(list.borders[0].territoryIndex[0], 0);

    Rebuild();
    // The list is fetched again after the rebuild, and `list` is not used any more.
    CTerritoryBorderList& fresh = game->GetTerritoryBorderList();
    // Noted before loading, to show that the load leaves the start-up geometry alone.
    const CGeoPoint second = fresh.borders[0].points[1].position;
    ASSERT_EQ(db::LoadRecordText(fresh, saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(SaveBorders(fresh), saved);
    EXPECT_TRUE(fresh.borders[1].editor);
    EXPECT_TRUE(fresh.editor);
    EXPECT_EQ(fresh.borders[0].points[1].position, second) << "the geometry is the file's";
    EXPECT_EQ(fresh.borders[0].territoryId[1], "Dunmoor");

    // One record more than the planet has.
    const std::string count = "borders ARRAY " + std::to_string(fresh.borders.size());
    // The declared count and the records both grow by one, so the text stays consistent and simply
    // holds more than the planet has borders.
    saved.replace(saved.find(count), count.size(), "borders ARRAY " + std::to_string(fresh.borders.size() + 1));
    saved.insert(saved.find("END_OF_borders"), "TerritoryBorder RECORD\neditor BOOL TRUE\nEND_OF_TerritoryBorder\n");
    // Compared by address because resizing the vector could move the borders and leave pointers to
    // them dangling.
    const CTerritoryBorder* first = &LandingDunmoor();
    const size_t size = fresh.borders.size();
    ASSERT_EQ(db::LoadRecordText(fresh, saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(fresh.borders.size(), size);
    EXPECT_EQ(&LandingDunmoor(), first) << "the borders did not move";
}

// The border file read without a border's second index: it keeps the -1
// of a new border.
TEST_F(BorderTest, TheFileWithoutASecondIndexLeavesItUnset)
{
    std::string text(planetFiles.files[CTerritoryBorderList::kFile].begin(),
                     planetFiles.files[CTerritoryBorderList::kFile].end());
    // The first match belongs to the first border. The erase runs from the name through the
    // newline, which removes that one entry.
    const size_t at = text.find("territoryIndex[1]");
    ASSERT_NE(at, std::string::npos) << text;
    text.erase(at, text.find('\n', at) + 1 - at);
    // A bare list, not the game's: reading with the file group creates the borders, whereas a save
    // only updates existing ones.
    CTerritoryBorderList list;
    ASSERT_EQ(db::LoadRecordText(list, text, CTerritoryBorderList::kFileGroup), 0);
    ASSERT_FALSE(list.borders.empty());
    EXPECT_EQ(list.borders[0].territoryIndex[1], -1);
    // Reading alone does not match the index to the territory id; in the running game the same
    // index is 0.
    EXPECT_EQ(list.borders[0].territoryIndex[0], 5) << "as the file gives it";
    EXPECT_FALSE(list.borders[0].points.empty());
}

}  // namespace
}  // namespace strat_test
