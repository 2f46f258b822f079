// The debug overlays of the render pass: which switches add which overlay,
// in the drawing order.
#include <gtest/gtest.h>

#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"

namespace battletest {
namespace {

// Asks the battle for its debug overlays and compares their names in order, without drawing any of
// them. The test turns every switch on, adds a selected unit, then takes conditions away one by
// one. A single expected list is edited along the way, so each step builds on the state left by
// the one before.
class Overlays : public Battle {
protected:
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const TactGame::SRenderOverlay& overlay : game->CollectDebugOverlays()) names.push_back(overlay.name);
        return names;
    }
};

TEST_F(Overlays, EachSwitchAddsItsOverlayInTheDrawingOrder)
{
    EXPECT_EQ(Names(), (std::vector<std::string>{"areas"})) << "every switch off";
    TactDebugInfo& d = game->debugInfo;
    // Switched on in reverse, so that the order comes from the pass.
    bool* switches[] = {&d.debugLines,
                        &d.drawFallInfo,
                        &d.drawHelperBoxes,
                        &d.pointShown,
                        &d.lineShown,
                        &d.drawLogicNodes,
                        &d.drawLastPath,
                        &d.drawDoorFields,
                        &d.drawShapeUnderCursor,
                        &d.drawShapeStandability,
                        &d.drawShapePassability,
                        &d.drawFieldLevels,
                        &d.drawFieldOccupancy,
                        &d.drawFieldCosts,
                        &d.drawFieldMaterials,
                        &d.drawFieldConnections,
                        &d.drawCeilings,
                        &d.drawFields};
    for (bool* on : switches) *on = true;
    NodeInfo first, second;
    game->GetNodesInfoMng()->markedNodes = {&first, &second};
    // Of these 19 names, 16 come from switches, "areas" needs none and two come from the marked
    // nodes. The remaining two of the 18 switches, for helper boxes and fall info, show nothing
    // until a unit is selected.
    const std::vector<std::string> withoutUnit = {
        "fields",      "ceilings",           "field_cons", "field-mats",  "field_costs", "field_occ", "field_levels",
        "shape_pass",  "shape_stand",        "draw_shape", "door_fields", "areas",       "draw_path", "logic",
        "marked_node", "second_marked_node", "debug_line", "debug_point", "debug_lines"};
    EXPECT_EQ(Names(), withoutUnit) << "the unit's overlays need a main unit";

    TactUnit& unit = AddPlayerUnit();
    game->GetSelection()->AddUnit(unit.id);
    std::vector<std::string> all = withoutUnit;
    // Inserted before the last element, because "debug_lines" stays at the end of the pass.
    all.insert(all.end() - 1, {"helper_bbox", "draw_fall"});
    EXPECT_EQ(Names(), all);

    // No shape has this id, so the three shape drawings drop out although their switches stay on.
    d.debugShapeId = 99;
    std::erase_if(all, [](const std::string& name) { return name.starts_with("shape_") || name == "draw_shape"; });
    EXPECT_EQ(Names(), all) << "the shape drawings only for a known shape";

    game->GetNodesInfoMng()->markedNodes[0] = nullptr;
    // Compares whole strings, so "second_marked_node" stays in the list.
    std::erase(all, "marked_node");
    EXPECT_EQ(Names(), all) << "a second marked node without a first";
    // The old marks would point into the tree being replaced, so SetRoot has to drop them.
    game->GetNodesInfoMng()->SetRoot(std::make_unique<NodeInfo>());
    std::erase(all, "second_marked_node");
    EXPECT_EQ(Names(), all) << "a new tree forgets the marks";
}

}  // namespace
}  // namespace battletest
