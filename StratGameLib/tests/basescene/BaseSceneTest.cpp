// The base scene over a test-made anchor model and small templates: the
// cupolas with their doors and roofs, the pedestals, the building entries
// with their models, pipes and tint, picking and clicks in every mode, the
// placement preview and the deploy marker, and missing anchors.
#include <algorithm>

#include "StratGameLib/tests/basescene/BaseSceneFixture.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace strat_test {
namespace {

// The constants below are built from this one when the program starts, in the order they are
// written, so it has to stay first.
const std::string kBuildings = "Game/Models/Strategic/Base/Buildings/";
const std::string kWall = kBuildings + "kopule_0_v01.txt";
const std::string kDoor = kBuildings + "kopule_door_0_v01.txt";
const std::string kWallTop = kBuildings + "kopule_1_v01.txt";
const std::string kDoorTop = kBuildings + "kopule_door_1_v01.txt";
const std::string kPedestalFree = kBuildings + "podstavec_1.txt";
const std::string kPedestalCovered = kBuildings + "podstavec_2.txt";
const std::string kSite1 = kBuildings + "Building site-10x10.txt";
const std::string kDeploy = "Game/Models/Strategic/building_1x1_deploy.txt";

// A point of the view well away from the base (beyond its last row).
const jrx::SVec3 kFarAway{0.0f, 20000.0f, 0.0f};

// Without a node or a matrix the result is (-1, -1, -1), where no anchor stands, so a position
// check fails instead of crashing.
jrx::SVec3 Translation(const jrx::SceneNode* node)
{
    const jrx::SMat4_4* m = node ? node->GetLocalMatrix() : nullptr;
    return m ? m->GetTranslation() : jrx::SVec3{-1.0f, -1.0f, -1.0f};
}

// The material of the first model leaf below `node`, or -1.
int LeafMaterial(const jrx::SceneNode* node)
{
    // Only direct children are searched, and a null node falls through to -1.
    for (int i = 0; node && i < node->GetChildCount(); ++i)
        if (auto* leaf = dynamic_cast<const jrx::SceneModelLeaf*>(node->GetChild(i))) return leaf->GetMaterial();
    return -1;
}

TEST_F(BaseSceneTest, CupolasShowDoorsTowardsInnerNeighboursAndNeverTowardsACorner)
{
    Open();
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> inner;
        int px, py;
        // Indexed by side: 0 faces the previous column, 1 the previous row, 2 the next column and
        // 3 the next row. Platform (1, 1) with inner neighbours (1, 0) and (0, 1) therefore has
        // doors on sides 0 and 1.
        bool doors[4];
    } cases[] = {
        {"between two inner neighbours", {{2, 1}, {2, 2}, {2, 3}}, 2, 2, {true, false, true, false}},
        {"above and left", {{0, 1}, {1, 0}, {1, 1}}, 1, 1, {true, true, false, false}},
        {"alone", {{3, 3}}, 3, 3, {false, false, false, false}},
        // The corners are made inner here, so only the rule keeps the doors out.
        {"facing a corner", {{0, 0}, {0, 1}, {1, 1}}, 0, 1, {false, false, false, true}},
        {"facing corners on two sides", {{4, 4}, {3, 4}, {4, 3}, {2, 4}}, 3, 4, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from outer platforms only, so nothing inner is carried over from the
        // case before. This also lifts the disabled state of the corners.
        for (int p = 0; p < CBase::kPlats; ++p) Plat(p / 5, p % 5).SetType(bptOuter);
        for (auto [x, y] : c.inner) Plat(x, y).SetType(bptInner);
        Scene().RefreshAllPlatforms(true);
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(ModelOf(PlatObject(c.px, c.py).GetWallNode(side, false)), c.doors[side] ? kDoor : kWall) << side;
            EXPECT_EQ(ModelOf(PlatObject(c.px, c.py).GetWallNode(side, true)), c.doors[side] ? kDoorTop : kWallTop)
                << "far from the base the roofs are up";
        }
    }
    EXPECT_EQ(PlatObject(2, 0).GetWallNode(0, false), nullptr) << "an outer platform has no cupola";
    // A platform that turns inner opens the door of its inner neighbour.
    for (int p = 0; p < CBase::kPlats; ++p) Plat(p / 5, p % 5).SetType(bptOuter);
    Plat(2, 1).SetType(bptInner);
    Scene().RefreshAllPlatforms(true);
    EXPECT_EQ(ModelOf(PlatObject(2, 1).GetWallNode(2, false)), kWall);
    Plat(2, 2).SetType(bptInner);
    // Only platform (2, 2) changed its type, and the refresh is not forced; it still has to
    // replace the wall of (2, 1).
    Scene().RefreshAllPlatforms(false);
    EXPECT_EQ(ModelOf(PlatObject(2, 1).GetWallNode(2, false)), kDoor);
}

TEST_F(BaseSceneTest, RoofsFollowTheMouseDistanceTheModeAndTheTemplate)
{
    Open();
    Plat(2, 2).SetType(bptInner);
    const SBasePlatBuildingId lab = Place("Lab", 2, 2, 0, 0);
    const SBasePlatBuildingId hut = Place("Hut", 1, 1, 0, 0);
    Scene().RefreshAllPlatforms(true);
    CBaseMode& mode = Base().GetMode();
    const struct {
        const char* what;
        // The mode is entered through a callback because the cases need different calls, with the
        // offsets of the buildings placed above.
        std::function<void()> enter;
        bool nearShown, farShown;
    } cases[] = {
        {"nothing selected", [&] { mode.Reset(); }, false, true},
        {"placing an outer template", [&] { mode.StartPlacing(false, TemplateIndex("Hut")); }, true, true},
        {"placing an inner template", [&] { mode.StartPlacing(true, TemplateIndex("Lab")); }, false, false},
        {"an inner building selected", [&] { mode.SelectBuilding(lab.platX, lab.platY, lab.buildingOffs); }, false,
         false},
        {"an outer building selected", [&] { mode.SelectBuilding(hut.platX, hut.platY, hut.buildingOffs); }, false,
         true},
        {"a platform selected", [&] { mode.SelectPlat(true); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        // Near comes before far, so with nothing selected the roofs go from hidden to shown by the
        // mouse movement alone, without a change of mode.
        for (const bool near : {true, false}) {
            float x = 0.0f, y = 0.0f;
            // The near point lies on platform (3, 3) while the cupola stands on (2, 2): what
            // counts is the distance to the base, not to the cupola.
            ScreenOf(near ? CellCentre(3, 3, 1, 1) : kFarAway, x, y);
            // No Pick comes first, so there is no click to carry out and the mode under test stays
            // as entered.
            Scene().MouseMove(x, y);
            const bool shown = near ? c.nearShown : c.farShown;
            EXPECT_EQ(Scene().GetHighlight().roofsShown, shown ? 1 : 0) << (near ? "near" : "far");
            EXPECT_EQ(PlatObject(2, 2).GetWallNode(0, true) != nullptr, shown) << "the upper parts follow";
            // The lower walls stay in place whatever the roofs do.
            EXPECT_NE(PlatObject(2, 2).GetWallNode(0, false), nullptr);
        }
    }
}

// A building under construction shows its site; under a closed cupola the
// roof shows it, in another colour than the roof over a finished one, and
// once the building stands the roof looks like every other.
TEST_F(BaseSceneTest, AClosedCupolaOverAnUnfinishedBuildingLooksUnfinished)
{
    // The side both platforms wall off (a neighbour that is no cupola): the
    // same models on both.
    constexpr int kWallSide = 1;
    Open();
    // Side 1 faces the previous row. Platforms (1, 2) and (1, 1) stay outer, so both cupolas have
    // a plain wall there, while the sides between the two have doors.
    Plat(2, 2).SetType(bptInner);
    Plat(2, 1).SetType(bptInner);
    Place("Lab", 2, 2, 0, 0, false);
    Place("Lab", 2, 1, 0, 0);
    // Set by hand, as no mouse movement here decides about the roofs; the forced refresh then
    // creates the upper parts that are compared.
    Scene().GetHighlight().roofsShown = 1;
    Scene().RefreshAllPlatforms(true);
    ASSERT_TRUE(PlatObject(2, 2).HoldsUnfinishedBuilding());
    ASSERT_FALSE(PlatObject(2, 1).HoldsUnfinishedBuilding());
    jrx::SceneNode* unfinishedRoof = PlatObject(2, 2).GetWallNode(kWallSide, true);
    jrx::SceneNode* finishedRoof = PlatObject(2, 1).GetWallNode(kWallSide, true);
    ASSERT_NE(unfinishedRoof, nullptr);
    ASSERT_NE(finishedRoof, nullptr);
    // Both roofs use the same model file, so a different material can only come from the
    // colouring.
    EXPECT_NE(LeafMaterial(unfinishedRoof), LeafMaterial(finishedRoof));
    EXPECT_EQ(LeafMaterial(PlatObject(2, 2).GetWallNode(kWallSide, false)),
              LeafMaterial(PlatObject(2, 1).GetWallNode(kWallSide, false)))
        << "the walls below the roof stay as they are";
}

TEST_F(BaseSceneTest, PedestalsByKindPositionAndFirstCell)
{
    Open();
    Plat(3, 3).SetType(bptInner);
    Plat(2, 2).SetType(bptInner);
    Place("Hut", 1, 3, 0, 0);
    // This hut leaves cell (0, 0) free, so its platform keeps the free pedestal, while the hut on
    // (1, 3) takes that cell and gets the covered one. The inner platforms (2, 2) and (3, 3) are
    // covered even when empty.
    Place("Hut", 1, 1, 1, 1);
    Scene().RefreshAllPlatforms(true);
    const struct {
        int px, py;
        std::string model;
    } cases[] = {
        {1, 1, kPedestalFree},
        {1, 3, kPedestalCovered},
        {3, 3, kPedestalCovered},
        {0, 2, kPedestalFree},
        {2, 2, kPedestalCovered},
        {1, 2, ""},
        {2, 1, ""},
        {3, 2, ""},
        {2, 3, ""},
    };
    // In these cases the platforms with a pedestal have an even sum of row and column, such as (1,
    // 3), and those with an odd sum, such as (1, 2), have none.
    for (const auto& c : cases) {
        EXPECT_EQ(ModelOf(PlatObject(c.px, c.py).GetPedestalNode()), c.model) << c.px << ", " << c.py;
        // An empty name stands for a null node, which has no parent to ask for.
        if (c.model.empty()) continue;
        EXPECT_EQ(PlatObject(c.px, c.py).GetPedestalNode()->GetParent(), PlatObject(c.px, c.py).GetPlatNode());
    }
    EXPECT_EQ(PlatObject(0, 0).GetPlatNode(), nullptr) << "a corner has nothing";
}

TEST_F(BaseSceneTest, BuildingEntriesKeepTheirOffsetsAndShowTheirState)
{
    Open();
    Place("Bay-c", 1, 1, 3, 3);
    const SBasePlatBuildingId erased = Place("Hut", 1, 1, 0, 0);
    Place("Big", 1, 1, 1, 0);
    Place("Hut", 1, 1, 0, 3, false);
    // The four buildings got offsets 0 to 3 in the order of placing. Erasing offset 1 must not
    // move the later ones, or the ids held elsewhere would name the wrong building.
    Plat(1, 1).Erase(static_cast<unsigned>(erased.buildingOffs));
    // No refresh is called by hand; placing and erasing have to bring the entries up to date
    // themselves.
    const std::vector<jrx::SceneNode*>& nodes = PlatObject(1, 1).GetBuildingNodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1], nullptr) << "the erased building's entry stays empty";
    EXPECT_EQ(ModelOf(nodes[2]), kBuilt2);
    EXPECT_EQ(ModelOf(nodes[3]), kSite1);
    EXPECT_EQ(ModelOf(nodes[0]), kBusy) << "the bay works while a construction waits";
    // A two-cell template stands at the anchor of its first cell, not at the middle of its area:
    // cell (1, 0) of platform (1, 1) is at (-5500, -6500).
    const jrx::SVec3 at = Translation(nodes[2]), cell = CellCentre(1, 1, 1, 0);
    EXPECT_EQ(at.x, cell.x);
    EXPECT_EQ(at.y, cell.y);
    EXPECT_EQ(nodes[2]->GetName(), "Budova");
}

TEST_F(BaseSceneTest, EveryAqueductBuildingHasAPipeAndNoneIsLeftBehind)
{
    Open();
    Place("Aqua", 3, 1, 0, 0);
    const SBasePlatBuildingId second = Place("Aqua", 3, 1, 2, 2);
    Scene().RefreshAllPlatforms(false);
    EXPECT_EQ(PlatObject(3, 1).GetPipeNodes().size(), 2u);
    // The count is the baseline for both checks below: a forced refresh must come back to exactly
    // this number, and an erase must fall below it.
    const int nodes = CountNodes();
    Scene().RefreshAllPlatforms(true);
    EXPECT_EQ(CountNodes(), nodes) << "a forced refresh replaces every node";
    Plat(3, 1).Erase(static_cast<unsigned>(second.buildingOffs));
    // Unlike the building entries, the pipe list keeps no empty place for an erased building.
    ASSERT_EQ(PlatObject(3, 1).GetPipeNodes().size(), 1u);
    EXPECT_EQ(ModelOf(PlatObject(3, 1).GetPipeNodes()[0]), kBuildings + "aquaduct.txt");
    EXPECT_LT(CountNodes(), nodes);
}

TEST_F(BaseSceneTest, TheSelectedBuildingIsTintedAndLetGoAgain)
{
    Open();
    const SBasePlatBuildingId hut = Place("Hut", 1, 1, 0, 0);
    Place("Hut", 1, 1, 3, 3);
    Scene().RefreshAllPlatforms(false);
    jrx::SceneNode* node = PlatObject(1, 1).GetBuildingNodes()[0];
    const int plain = LeafMaterial(node);
    // LeafMaterial gives -1 when it finds no leaf, and the comparisons after this would then say
    // nothing about colour.
    ASSERT_GE(plain, 0);
    Base().GetMode().SelectBuilding(hut.platX, hut.platY, hut.buildingOffs);
    // The node is the same one as before: selecting recolours it in place, without a refresh.
    const int tinted = LeafMaterial(node);
    EXPECT_NE(tinted, plain);
    Base().GetMode().Reset();
    // Only a change away from the tinted material is required, not a return to the number in
    // plain.
    EXPECT_NE(LeafMaterial(node), tinted) << "the plain colour mixed in again";
    // A refresh of the platform tints the new node of the selection only:
    // the other hut shows the same model untinted.
    const std::vector<jrx::SceneNode*>& nodes = PlatObject(1, 1).GetBuildingNodes();
    Base().GetMode().SelectBuilding(hut.platX, hut.platY, hut.buildingOffs);
    // The flag makes an unforced refresh rebuild this platform. Its nodes may be replaced, so the
    // checks read them again through the list and no longer use the pointer taken earlier.
    Plat(1, 1).changed = 1;
    Scene().RefreshAllPlatforms(false);
    EXPECT_NE(LeafMaterial(nodes[0]), LeafMaterial(nodes[1]));
    Base().GetMode().SelectPlat(false);
    Plat(1, 1).changed = 1;
    Scene().RefreshAllPlatforms(false);
    // With the platform selected instead of the hut, the rebuilt nodes carry no tint and the two
    // huts match again.
    EXPECT_EQ(LeafMaterial(nodes[0]), LeafMaterial(nodes[1]));
}

TEST_F(BaseSceneTest, PicksTurnIntoBuildingAndCellHits)
{
    Open();
    const SBasePlatBuildingId big = Place("Big", 1, 3, 2, 2);
    float x = 0.0f, y = 0.0f;
    // The template covers cells (2, 2) to (3, 3). Aiming at its last cell shows that the whole
    // area leads to the building and not just its anchor cell.
    ScreenOf(CellCentre(1, 3, 3, 3), x, y);
    Scene().Pick(x, y);
    EXPECT_EQ(Scene().hoverKind, CBaseScene::kHoverBuilding);
    EXPECT_EQ(Scene().hoverPlatX, 1);
    EXPECT_EQ(Scene().hoverPlatY, 3);
    EXPECT_EQ(Scene().hoverBuildingOffs, big.buildingOffs);
    // Pick only records the click; the mode changes with the next MouseMove.
    EXPECT_EQ(Scene().clickPending, 1);
    // Steps of 5 walk the diagonal: 0, 5, 10 and 15 are cells (0, 0), (1, 1), (2, 2) and (3, 3).
    for (int cell = 0; cell < 16; cell += 5) {
        ScreenOf(CellCentre(3, 2, cell / 4, cell % 4), x, y);
        Scene().Pick(x, y);
        EXPECT_EQ(Scene().hoverKind, CBaseScene::kHoverCell);
        EXPECT_EQ(std::make_pair(Scene().hoverPlatX, Scene().hoverPlatY), std::make_pair(3, 2));
        EXPECT_EQ(std::make_pair(Scene().hoverCellX, Scene().hoverCellY), std::make_pair(cell / 4, cell % 4));
    }
    ScreenOf(kFarAway, x, y);
    Scene().Pick(x, y);
    EXPECT_EQ(Scene().hoverKind, CBaseScene::kHoverNothing);
    // The pair mixes platform row and cell x on purpose: both are 3 from the last cell hit, (3, 3)
    // of platform (3, 2), and only the kind is cleared.
    EXPECT_EQ(std::make_pair(Scene().hoverPlatX, Scene().hoverCellX), std::make_pair(3, 3)) << "a miss keeps them";
}

TEST_F(BaseSceneTest, ClicksDriveTheBaseModeInEveryMode)
{
    Open();
    Plat(3, 3).SetType(bptInner);
    const SBasePlatBuildingId hut = Place("Hut", 1, 1, 2, 2);
    CBaseMode& mode = Base().GetMode();
    enum EWhere { kOnBuilding, kOnFreeCell, kOnInnerCell, kNowhere };
    // The mode numbers are those of the switch below: 0 nothing, 1 building, 2 platform, 3
    // placing, 4 unavailable. Placing the inner Lab over the outer platform's hut finds no room,
    // so mode 3 stays. A click beside the base leaves mode 1 alone, but from mode 0 it selects the
    // platform of the last hit, which is the inner one.
    const struct {
        int modeBefore;
        EWhere where;
        int modeAfter;
        bool inner;
    } cases[] = {
        {0, kOnBuilding, 1, false}, {1, kOnBuilding, 1, false}, {2, kOnBuilding, 1, false}, {3, kOnBuilding, 3, false},
        {4, kOnBuilding, 1, false}, {0, kOnFreeCell, 2, false}, {1, kOnFreeCell, 2, false}, {2, kOnInnerCell, 2, true},
        {4, kOnInnerCell, 2, true}, {1, kNowhere, 1, false},    {0, kNowhere, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.modeBefore << " at " << c.where);
        // A miss keeps the last hit: a free cell of the inner platform.
        mode.Reset();
        // This click sets the last hit. The reset before it is needed because a case that ended in
        // placing the Lab would otherwise build it here.
        PointAt(3, 3, 0, 0);
        // The click above has selected the platform, so the mode is cleared again before the case
        // enters its own.
        mode.Reset();
        switch (c.modeBefore) {
        case 1: mode.SelectBuilding(hut.platX, hut.platY, hut.buildingOffs); break;
        case 2: mode.SelectPlat(false); break;
        case 3: mode.StartPlacing(true, TemplateIndex("Lab")); break;
        case 4: mode.ShowUnavailable(false, TemplateIndex("Hut")); break;
        default: break;
        }
        float x = 0.0f, y = 0.0f;
        const jrx::SVec3 point = c.where == kOnBuilding    ? CellCentre(1, 1, 2, 2)
                                 : c.where == kOnFreeCell  ? CellCentre(1, 1, 0, 1)
                                 : c.where == kOnInnerCell ? CellCentre(3, 3, 1, 1)
                                                           : kFarAway;
        ScreenOf(point, x, y);
        Scene().Pick(x, y);
        Scene().MouseMove(x, y);
        EXPECT_EQ(mode.baseMode, c.modeAfter);
        // The click is used up in every case, also where it leaves the mode unchanged, so it
        // cannot act again on a later movement.
        EXPECT_EQ(Scene().clickPending, 0);
        if (c.modeAfter == 1) {
            EXPECT_EQ(mode.selValue, hut.buildingOffs);
        }
        if (c.modeAfter == 2) {
            EXPECT_EQ(mode.selInner, c.inner ? 1 : 0);
        }
    }
}

TEST_F(BaseSceneTest, PlacingBuildsOnlyWhereTheTemplateFitsAndRefreshesTheWindow)
{
    Open();
    Plat(3, 3).SetType(bptInner);
    Place("Lab", 3, 3, 1, 1);
    CBaseMode& mode = Base().GetMode();
    mode.StartPlacing(true, TemplateIndex("Hall"));
    // Empties the recorded messages, so that the check after the click sees only what the click
    // caused.
    Take();
    PointAt(3, 3, 2, 2);
    EXPECT_EQ(mode.baseMode, CBaseMode::kNothing) << "placed, then reset";
    // The Lab took offset 0, so the new building is 1. It covers cells (2, 2) to (3, 3) and only
    // touches the Lab's cell (1, 1) at a corner.
    EXPECT_EQ(Plat(3, 3).GetOffs(2, 2), 1);
    ASSERT_EQ(Plat(3, 3).Size(), 2u);
    EXPECT_EQ(Plat(3, 3).GetBuilding(1).GetMode(), CBasePlatBuilding::emInConstruction);
    EXPECT_EQ(Take(), std::vector<std::string>{"base window"});
    // An outer platform takes an inner template nowhere: no marker, no build.
    mode.StartPlacing(true, TemplateIndex("Hall"));
    PointAt(1, 1, 1, 1);
    // A click where nothing fits does not end the placing, so the player can try another cell.
    EXPECT_EQ(mode.baseMode, CBaseMode::kPlacing);
    EXPECT_EQ(Scene().GetHighlight().markerShown, 0);
    EXPECT_EQ(Plat(1, 1).Size(), 0u);
    EXPECT_TRUE(Take().empty());
}

TEST_F(BaseSceneTest, ThePreviewTriesTheHoveredCellMinusTheTemplateSize)
{
    Open();
    Plat(3, 3).SetType(bptInner);
    Place("Lab", 3, 3, 2, 3);
    // Takes cell (0, 0), the only place an outer platform offers, so the last case finds no room
    // although the hovered cell (2, 2) is free.
    Place("Hut", 1, 2, 0, 0);
    CBaseMode& mode = Base().GetMode();
    const CBaseSceneHighlight& highlight = Scene().GetHighlight();
    // For a two-cell template the hovered cell is tried first, then one less in y, then one less
    // in x, then both. With the lab on (2, 3), hovering (1, 2) gives (1, 1). Hovering (1, 3) fails
    // at (1, 3), (1, 2) and (0, 3) and ends at (0, 2). From (3, 3) even (2, 2) would cover the
    // lab, so there is no marker.
    const struct {
        const char* what;
        const char* t;
        int px, py, x, y;
        bool shown;
        int cellX, cellY;
    } cases[] = {
        {"inner, fits where hovered", "Hall", 3, 3, 0, 0, true, 0, 0},
        {"inner, the lab in the way", "Hall", 3, 3, 1, 2, true, 1, 1},
        {"inner, rows first", "Hall", 3, 3, 1, 3, true, 0, 2},
        {"inner, no fit", "Hall", 3, 3, 3, 3, false, 0, 0},
        {"inner on an outer platform", "Hall", 1, 1, 0, 0, false, 0, 0},
        {"outer, only at (0, 0)", "Big", 1, 1, 3, 3, true, 0, 0},
        {"outer, (0, 0) taken", "Hut", 1, 2, 2, 2, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mode.StartPlacing(FindBuildingTemplate(c.t)->isinner, TemplateIndex(c.t));
        float x = 0.0f, y = 0.0f;
        ScreenOf(CellCentre(c.px, c.py, c.x, c.y), x, y);
        // Without a Pick no click is pending, so the preview moves but nothing is built and the
        // later cases see the same base.
        Scene().MouseMove(x, y);
        ASSERT_EQ(highlight.markerShown, c.shown ? 1 : 0);
        if (!c.shown) {
            EXPECT_EQ(highlight.markerNode, nullptr);
            // The marker's cell is compared only while the marker is shown.
            continue;
        }
        EXPECT_EQ(std::make_pair(highlight.markerCellX, highlight.markerCellY), std::make_pair(c.cellX, c.cellY));
        // The preview uses the model of the finished building, not that of the building site.
        EXPECT_EQ(ModelOf(highlight.markerNode), FindBuildingTemplate(c.t)->g_modelid.CStr());
    }
}

TEST_F(BaseSceneTest, TheDeployMarkerFollowsTheMouseNearTheBaseOnly)
{
    Open();
    const CBaseSceneHighlight& highlight = Scene().GetHighlight();
    float x = 0.0f, y = 0.0f;
    ScreenOf(CellCentre(2, 2, 1, 1), x, y);
    Scene().MouseMove(x, y);
    ASSERT_EQ(highlight.markerShown, 1);
    EXPECT_EQ(ModelOf(highlight.markerNode), kDeploy);
    const jrx::SceneNode* first = highlight.markerNode;
    // Within the same cell the marker stays; another cell moves it.
    jrx::SVec3 nudged = CellCentre(2, 2, 1, 1);
    // Anchors are 1,000 apart, so 200 to the side is still closest to the same one.
    nudged.x += 200.0f;
    ScreenOf(nudged, x, y);
    Scene().MouseMove(x, y);
    // The same pointer shows that the marker was left alone and not made anew for the same cell.
    EXPECT_EQ(highlight.markerNode, first);
    ScreenOf(CellCentre(2, 2, 2, 1), x, y);
    Scene().MouseMove(x, y);
    EXPECT_EQ(highlight.markerCellX, 2);
    // 1,200 from the nearest anchor, outside the base: no marker.
    jrx::SVec3 outside = CellCentre(2, 4, 3, 1);
    // The anchor is at x = 11500 and its cell ends at 12000, so the point at 12700 is past the
    // edge of the last column.
    outside.x += 1200.0f;
    ScreenOf(outside, x, y);
    Scene().MouseMove(x, y);
    EXPECT_EQ(highlight.markerShown, 0);
    EXPECT_EQ(highlight.markerNode, nullptr);
}

TEST_F(BaseSceneTest, AMissingAnchorLeavesItsPlatformOrCellEmpty)
{
    // The first name is the anchor of platform (2, 1), the second that of cell (0, 0) on platform
    // (1, 1). The cell anchors of platform (2, 1) are still in the model, so its emptiness comes
    // from the platform's own anchor alone.
    Open({"k06", "k05-03"});
    Place("Hut", 2, 1, 0, 0);
    Place("Hut", 1, 1, 0, 0);
    Place("Hut", 1, 1, 1, 1);
    Scene().RefreshAllPlatforms(true);
    EXPECT_EQ(PlatObject(2, 1).GetPlatNode(), nullptr);
    EXPECT_TRUE(PlatObject(2, 1).GetBuildingNodes().empty()) << "a platform without anchor gets nothing";
    // With only a cell anchor missing the list keeps its full length: the building there has a
    // null entry, and the offset of the next one still fits.
    ASSERT_EQ(PlatObject(1, 1).GetBuildingNodes().size(), 2u);
    EXPECT_EQ(PlatObject(1, 1).GetBuildingNodes()[0], nullptr) << "cell (0, 0) of k05 has no anchor";
    EXPECT_NE(PlatObject(1, 1).GetBuildingNodes()[1], nullptr);
    float x = 0.0f, y = 0.0f;
    ScreenOf(CellCentre(2, 1, 1, 1), x, y);
    Scene().Pick(x, y);
    EXPECT_EQ(Scene().hoverKind, CBaseScene::kHoverNothing) << "no pick part";
    Scene().MouseMove(x, y);
    // A marker on a neighbouring platform is allowed, so only one on platform (2, 1) counts as a
    // failure.
    EXPECT_FALSE(Scene().GetHighlight().markerShown && Scene().GetHighlight().markerPlatX == 2 &&
                 Scene().GetHighlight().markerPlatY == 1)
        << "no marker";
}

}  // namespace
}  // namespace strat_test
