// The battle's display objects in a real battle scene: plan markers made as
// nodes at the places their layout gives and removed by step, the throw arc
// replaced path by path, the footprint markers on the covered fields, the
// shadow materials, held while unused, and the selection marker's node,
// whose drawn material shows the selected look.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/PlanMarkerPool.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/support/FlatBattleGL.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/SelectionMarker.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/ThrowArcPreview.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "TactGameLib/tests/support/MeshLeaves.h"

namespace {

// AddTables turns each of these nine names into a row of the graphics table and a generated model
// file, so looking a graphic up by one of them finds a drawable model.
const char* const kGraphics[] = {"plan_wait",      "plan_walk",   "plan_end",       "path_dir",        "plan_facing",
                                 "unit_selection", "grenade_fly", "grenade_impact", "3DTacticalCursor"};

using battletest::ForMeshLeaves;

// Adds small quad models to the flat battle for everything the display objects draw, and owns the
// unit records that some tests create. The tests then read results back from real scene nodes and
// materials rather than from the display objects alone.
class DisplaysGL : public battletest::FlatBattleGL {
protected:
    bool HasEnabledEffect(int material, const char* effect) const
    {
        // The material manager is asked by effect id, so the name is resolved through the program
        // manager of the same window first.
        return window->GetMaterialManager()->HasEffect(material, window->GetProgramManager()->GetEffectId(effect),
                                                       true);
    }
    void AddTables() override
    {
        for (const char* name : kGraphics) {
            const std::string file = std::string("interface/test/") + name + ".mdl";
            files->Model(file, {{mapfixture::Quad(-10, -10, 10, 10, 0.0f), "marker"}});
            SubPGraphic& row = data->pGraphic.list.emplace_back();
            // The row was just appended, so size minus one is its own position. In an empty list
            // plan_wait would get 0 and 3DTacticalCursor 8.
            row.index = static_cast<int>(data->pGraphic.list.size()) - 1;
            row.name = name;
            row.file = file;
        }
        // Called once, after the last row is complete, so it sees the whole list with names, files
        // and indices filled in.
        data->pGraphic.OnLoaded(0);
        // The shadow model is registered by file name alone and gets no row in the graphics table.
        files->Model(kShadowModelFile, {{mapfixture::Quad(-16, -16, 16, 16, 0.0f), "shadow"}});
    }
    // Units are created from raw pointers to these records, so the records are kept past the end
    // of the test body and freed in this hook instead.
    void ReleaseTables() override { records.clear(); }
    void TearDown() override { FlatBattleGL::TearDown(); }

    // Owns the records behind the raw pointers given to CreateUnit. Holding them by unique_ptr
    // keeps each record's address stable when the vector grows.
    std::vector<std::unique_ptr<CVYXUnit>> records;
};

// Builds a plan with steps 0 to 4 and compares the nodes made by Rebuild with what the static
// Layout gives for the same plan. It then trims the markers from both ends and rebuilds over what
// is left.
TEST_F(DisplaysGL, PlanMarkersAreNodesAtTheirPlacesRemovedByStep)
{
    UnitPlan plan;
    const SFieldId a{1, 1, 0}, b{2, 1, 0}, c{3, 1, 0};
    int32_t tick = 0;
    for (const auto& [action, from, to] :
         {std::tuple{kActionWait, a, a}, std::tuple{kActionMove, a, b}, std::tuple{kActionMove, b, c},
          std::tuple{kActionRotate, c, c}, std::tuple{kActionWaitForOrders, c, c}}) {
        CAtomicPlan step;
        SStance stance;
        stance.dir = 2;
        step.Init(action, tick++, 1, nullptr, stance, stance, from, to, 0, 0, false, false);
        plan.Append(std::move(step));
    }
    PlanDisplay display;
    for (int32_t kind = 0; kind < PlanDisplay::kTemplateCount; ++kind) ASSERT_NE(display.GetTemplate(kind), nullptr);
    // Rebuild and Layout must get the same plan, first step and slot, because the loop below pairs
    // markers and places by index.
    display.Rebuild(plan, 0, 2);
    const std::vector<PlanDisplay::SPlace> places = PlanDisplay::Layout(plan, 0, 2);
    ASSERT_EQ(display.GetMarkers().size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const PlanDisplay::SMarker& marker = display.GetMarkers()[i];
        ASSERT_NE(marker.node, nullptr);
        EXPECT_EQ(marker.step, places[i].step);
        EXPECT_FALSE(Scene().IsNodeHidden(marker.node));
        // Only the position is compared here, with a small tolerance; the direction of a marker is
        // checked in the facing preview test.
        const jrx::SVec3 at = TactScene::GetNodeMatrix(marker.node)->GetTranslation();
        EXPECT_NEAR((at - places[i].world.GetTranslation()).Length(), 0.0f, 0.01f) << "marker " << i;
    }
    // Markers of step 3 may stay. What has to go is everything above it, which in this plan is
    // step 4.
    display.RemoveFrom(3);
    for (const PlanDisplay::SMarker& marker : display.GetMarkers()) EXPECT_LE(marker.step, 3);
    // Step 1 goes as well, so only steps 2 and 3 can remain. The check for a non-empty list below
    // keeps these loops from passing merely because nothing is left.
    display.RemoveUpTo(1);
    for (const PlanDisplay::SMarker& marker : display.GetMarkers()) EXPECT_GT(marker.step, 1);
    EXPECT_FALSE(display.GetMarkers().empty());
    // The display still holds markers from before, so the order must hold across old and new ones
    // together. Equal neighbours are allowed because one step can have several markers.
    display.Rebuild(plan, 3, 2);
    for (size_t i = 1; i < display.GetMarkers().size(); ++i)
        EXPECT_GE(display.GetMarkers()[i - 1].step, display.GetMarkers()[i].step) << "highest step first";
    display.Clear();
    EXPECT_TRUE(display.GetMarkers().empty());
}

// The x axis of a marker's world matrix: the way it points.
jrx::SVec3 Pointing(const jrx::SceneNode* node)
{
    // The axis is returned unnormalised, so its length carries the marker's scale. Callers that
    // compare angles have to divide by the lengths or scale their bound by them.
    const jrx::SMat4_4& world = *TactScene::GetNodeMatrix(node);
    return {world.m[0], world.m[1], world.m[2]};
}

// Follows one preview through its life: asked for too early, shown, held during a drag, and
// withdrawn by the cursor update. The planned direction and position are stored first so the end
// state can be compared with them.
TEST_F(DisplaysGL, TheFacingPreviewTurnsThePlansFacingMarkerUntilTheCursorPutsItBack)
{
    records.push_back(unittest::MakeBareUnit(unittest::kMan));
    TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "turning", 1);
    const SFieldId a{1, 1, 0}, b{2, 1, 0};
    int32_t tick = 0;
    for (const auto& [action, from, to] : {std::tuple{kActionMove, a, b}, std::tuple{kActionWaitForOrders, b, b}}) {
        CAtomicPlan step;
        SStance stance;
        stance.dir = 2;
        step.Init(action, tick++, 1, nullptr, stance, stance, from, to, 0, 0, false, false);
        unit.planner->plan.Append(std::move(step));
    }
    // There is no plan display yet, so this call must have no effect. In particular it must not be
    // remembered and applied once the display exists, which the first IsFacingPreviewShown check
    // confirms.
    unit.ShowFacingPreview(6);
    unit.CreatePlanDisplay();
    unit.RefreshPlanDisplay();
    const PlanDisplay& display = *unit.GetPlanDisplay();
    ASSERT_FALSE(display.GetMarkers().empty());
    EXPECT_FALSE(display.IsFacingPreviewShown());
    // Markers are ordered from the highest step down and the last step's facing marker comes
    // first, so front() is the marker that the preview turns.
    const jrx::SVec3 planned = Pointing(display.GetMarkers().front().node);
    const jrx::SVec3 at = TactScene::GetNodeMatrix(display.GetMarkers().front().node)->GetTranslation();

    unit.ShowFacingPreview(6);
    EXPECT_TRUE(display.IsFacingPreviewShown());
    const jrx::SVec3 previewed = Pointing(display.GetMarkers().front().node);
    // The bound is scaled by both lengths, so it asks for a cosine below -0.5, an angle of more
    // than 120 degrees. Exactly opposite directions give -1.
    EXPECT_LT(planned.Dot(previewed), -0.5f * planned.Length() * previewed.Length()) << "facing 6 is opposite 2";

    // UpdateCursor is called twice with only dragActive changed between the calls, so the flag
    // alone decides whether the preview survives.
    game->dragActive = true;
    game->UpdateCursor();
    EXPECT_TRUE(display.IsFacingPreviewShown()) << "kept while the facing drag lasts";
    game->dragActive = false;
    game->UpdateCursor();
    EXPECT_FALSE(display.IsFacingPreviewShown());
    const jrx::SVec3 back = Pointing(display.GetMarkers().front().node);
    EXPECT_NEAR((back - planned).Length(), 0.0f, 0.001f) << "the plan's own facing again";
    // Turning the marker back must leave it in place too, so its position is compared with the one
    // taken before the preview.
    EXPECT_NEAR((TactScene::GetNodeMatrix(display.GetMarkers().front().node)->GetTranslation() - at).Length(), 0.0f,
                0.01f);
}

// One preview object is shown three paths in turn. A path of n points gives n - 1 segments and one
// impact, and an empty path gives no children at all.
TEST_F(DisplaysGL, EachArcReplacesTheLastOne)
{
    TactUnit owner(0, nullptr, "thrower", -1);
    CThrowArcPreview& arc = *owner.GetThrowArc();
    arc.Show({});
    ASSERT_NE(arc.GetNode(), nullptr);
    EXPECT_EQ(arc.GetNode()->GetChildCount(), 0) << "an empty path shows an empty node";
    const std::vector<jrx::SVec3> one = {{60, 60, 0}};
    arc.Show(one);
    EXPECT_EQ(arc.GetNode()->GetChildCount(), 1) << "only the impact";
    const std::vector<jrx::SVec3> three = {{60, 60, 50}, {100, 60, 80}, {140, 60, 0}};
    // The count would be 4 if the impact of the previous path had stayed: one old child plus two
    // segments and a new impact.
    arc.Show(three);
    EXPECT_EQ(arc.GetNode()->GetChildCount(), 3) << "two segments and the impact";
    // Hiding drops the node altogether instead of keeping it hidden, so GetNode must be checked
    // for null afterwards.
    arc.Hide();
    EXPECT_EQ(arc.GetNode(), nullptr);
}

TEST_F(DisplaysGL, FootprintMarkersCoverTheFieldsOfTheShape)
{
    PlanMarkerPool& pool = *TactGame::GetPlanMarkers();
    // Without a field the pool still takes on shape 1 and makes one node for each of its cells,
    // but has nowhere to put them. IsHidden describes the pool's own state and is false here
    // although every node is hidden.
    pool.ShowAt(nullptr, 1);
    EXPECT_FALSE(pool.IsHidden());
    EXPECT_EQ(pool.GetShape(), 1);
    ASSERT_EQ(static_cast<int>(pool.GetNodes().size()), TactGame::GetShapeMng()->CellCount(1));
    for (jrx::SceneNode* node : pool.GetNodes()) EXPECT_TRUE(Scene().IsNodeHidden(node)) << "made hidden";
    const Field* centre = TactGame::GetFieldMng()->GetField({3, 3, 0});
    pool.ShowAt(centre, 1);
    int shown = 0;
    // Each visible node adds one. The total must reach the full cell count, so no cell of the
    // shape may be left out around this centre.
    for (jrx::SceneNode* node : pool.GetNodes()) shown += !Scene().IsNodeHidden(node);
    EXPECT_EQ(shown, TactGame::GetShapeMng()->CellCount(1));
    // Switching the shape at the same field must also resize the node list, not only move the
    // nodes already there.
    pool.ShowAt(centre, 0);
    EXPECT_EQ(static_cast<int>(pool.GetNodes().size()), TactGame::GetShapeMng()->CellCount(0));
    pool.HideMarkers();
    for (jrx::SceneNode* node : pool.GetNodes()) EXPECT_TRUE(Scene().IsNodeHidden(node));
}

// Checks the shadow materials first and the marker second, and releases the shadow resources at
// the very end because the earlier checks need them.
TEST_F(DisplaysGL, ShadowMaterialsAndTheSelectionMarkerNode)
{
    CShadowResources& shadows = TactGame::GetShadowResources();
    ASSERT_NE(shadows.GetModel(), nullptr);
    // A set drops duplicates, so its size matches the count only if no two indices share a
    // material.
    std::set<int> materials;
    for (int i = 0; i < kShadowMaterialCount; ++i) {
        EXPECT_NE(shadows.GetMaterial(i), -1) << i;
        materials.insert(shadows.GetMaterial(i));
    }
    EXPECT_EQ(materials.size(), size_t(kShadowMaterialCount)) << "one opacity each";
    // Held while no shadow draws them: a sweep of unused materials keeps them.
    window->GetMaterialManager()->RemoveUnusedMaterials();
    for (int i = 0; i < kShadowMaterialCount; ++i) EXPECT_NE(shadows.GetMaterial(i), -1) << i << " after a sweep";
    TactUnit owner(0, nullptr, "marked", 0);
    // Declared after its owner, so it is destroyed before the unit it was made for.
    SelectionMarker marker(owner);
    marker.Create(nullptr, 0);
    ASSERT_NE(marker.GetNode(), nullptr);
    EXPECT_FALSE(Scene().IsNodeHidden(marker.GetNode()));
    marker.SetState(5);
    EXPECT_TRUE(Scene().IsNodeHidden(marker.GetNode()));
    // The looks reach what the marker draws, in the battle's lit scene too.
    for (const auto& [state, highlight] : {std::pair{1, true}, std::pair{0, false}, std::pair{3, true}}) {
        // The order of the states matters. State 1 has to bring back the marker hidden by state 5,
        // state 0 has to remove the highlight without hiding it, and state 3 has to put the
        // highlight on again.
        marker.SetState(state);
        EXPECT_FALSE(Scene().IsNodeHidden(marker.GetNode())) << state;
        // Counted because the check inside the callback would never run, and so never fail, for a
        // node without mesh leaves.
        int leaves = 0;
        ForMeshLeaves(marker.GetNode(), [&](const jrx::SceneDummyModelLeaf& leaf) {
            ++leaves;
            EXPECT_EQ(HasEnabledEffect(leaf.GetMaterial(), "gui3dHilight"), highlight) << "state " << state;
        });
        EXPECT_GT(leaves, 0);
    }
    shadows.Release();
    EXPECT_EQ(shadows.GetMaterial(0), -1);
}

TEST_F(DisplaysGL, ABattleDeletedWithoutItsSuspensionGivesBackTheShadowMaterials)
{
    jrx::CMaterialManager* materials = window->GetMaterialManager();
    // The id is copied while the battle exists, since its shadow resources cannot be asked after
    // the reset. The material manager comes from the window and is still there afterwards.
    const int material = TactGame::GetShadowResources().GetMaterial(kShadowMaterialCount - 1);
    ASSERT_NE(material, -1);
    game.reset();
    // The sweep removes only materials that nobody holds, so the id becomes invalid here only if
    // deleting the battle gave up its hold.
    materials->RemoveUnusedMaterials();
    EXPECT_FALSE(materials->IsValidMaterial(material)) << "no longer held once the battle is gone";
}

}  // namespace
