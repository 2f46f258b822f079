// What the battle shows of its units without drawing: the plan markers'
// kinds, places and raises, the selection marker's states, the blob shadows'
// fading, the throw arc's segments and the model pools without models.
#include <cmath>
#include <utility>
#include <vector>

#include "TactGameLib/scene/AfterShotFxPool.h"
#include "TactGameLib/scene/PlanMarkerPool.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/SelectionMarker.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/ThrowArcPreview.h"
#include "TactGameLib/units/UnitShadows.h"

namespace battletest {
namespace {

using Kinds = std::vector<std::pair<int32_t, int32_t>>;  // (step, marker kind)

// A short form of a plan step for the tables below. The facing defaults to 0, which points along
// +y; 2 points along +x.
struct SStep {
    int32_t action;
    SFieldId from;
    SFieldId to;
    int32_t dir = 0;
};

// Lets a test write a plan as a short list and read a layout back as step and kind pairs. Nothing
// is drawn: the layouts, states and transforms are checked as plain values.
class Displays : public Battle {
protected:
    // The unit's plan becomes `steps`, one tick each from tick 0.
    UnitPlan& PlanOf(TactUnit& unit, const std::vector<SStep>& steps)
    {
        // This is the unit's own plan, not a copy. A second call for the same unit rewrites what
        // an earlier returned reference refers to.
        UnitPlan& plan = unit.planner->plan;
        plan.Clear();
        TTick tick = 0;
        for (const SStep& s : steps) {
            CAtomicPlan step;
            SStance stance;
            stance.dir = s.dir;
            // The same stance is passed twice, so even a turning step carries a single direction,
            // the one given in its SStep.
            step.Init(s.action, tick++, 1, nullptr, stance, stance, s.from, s.to, 0, 0, false, false);
            plan.Append(std::move(step));
        }
        return plan;
    }

    // Leaves out the world matrices, so layouts can be compared by step, kind and order alone.
    static Kinds KindsOf(const std::vector<PlanDisplay::SPlace>& places)
    {
        Kinds kinds;
        for (const PlanDisplay::SPlace& place : places) kinds.emplace_back(place.step, place.kind);
        return kinds;
    }

    // The id must name a field of the map, because the field found is read directly.
    float GroundAt(const SFieldId& id) const { return game->GetFieldMng()->GetField(id)->height; }
};

// Four neighbouring fields in a row along +x, so a move from one to the next runs exactly one
// field east.
constexpr SFieldId kA{1, 1, 0}, kB{2, 1, 0}, kC{3, 1, 0}, kD{4, 1, 0};

// Runs Layout over whole plans, since a step's markers depend on its neighbours as well as on its
// own action. A move, for example, is marked differently when a turn follows it.
TEST_F(Displays, EachStepGetsTheMarkersOfItsKind)
{
    TactUnit& unit = AddPlayerUnit(1, 1);
    using P = PlanDisplay;
    struct SCase {
        const char* name;
        std::vector<SStep> steps;
        Kinds expected;  // highest step first, in the order they are made
    };
    // In the first plan moves 1 and 2 lead into another move and get walk markers, while move 3 is
    // followed by a turn and gets the end marker. The turn gives a direction and a wait marker,
    // and the last step adds the facing marker. A move that is itself the last step stays a walk
    // marker. The step to field 40, 40 gives nothing, not even the facing marker it would have as
    // the last step.
    const std::vector<SCase> cases = {
        {"wait, three moves, a turn and the wait for orders",
         {{kActionWait, kA, kA},
          {kActionMove, kA, kB},
          {kActionMove, kB, kC},
          {kActionMove, kC, kD},
          {kActionRotate, kD, kD, 2},
          {kActionWaitForOrders, kD, kD, 2}},
         {{5, P::kFacing},
          {5, P::kWait},
          {4, P::kPathDir},
          {4, P::kWait},
          {3, P::kEnd},
          {2, P::kWalk},
          {1, P::kWalk},
          {0, P::kWait}}},
        {"a plan that ends walking",
         {{kActionWait, kA, kA}, {kActionMove, kA, kB}},
         {{1, P::kFacing}, {1, P::kWalk}, {0, P::kWait}}},
        {"steps without markers", {{kActionEquip, kA, kA}, {kActionWait, kA, kA}}, {{1, P::kFacing}, {1, P::kWait}}},
        {"a step off the grid", {{kActionWait, kA, kA}, {kActionMove, kA, {40, 40, 0}}}, {{0, P::kWait}}},
    };
    for (const SCase& c : cases) {
        const UnitPlan& plan = PlanOf(unit, c.steps);
        EXPECT_EQ(KindsOf(PlanDisplay::Layout(plan, plan.beginIndex, 0)), c.expected) << c.name;
    }
    // The loop left the last case's plan in the unit, so the first one is written again before the
    // partial layout.
    const UnitPlan& plan = PlanOf(unit, cases.front().steps);
    // Steps 0 to 2 are left out, but step 3 keeps its end marker. Starting later must not change
    // how the remaining steps are classified.
    EXPECT_EQ(KindsOf(PlanDisplay::Layout(plan, plan.beginIndex + 3, 0)),
              (Kinds{{5, P::kFacing}, {5, P::kWait}, {4, P::kPathDir}, {4, P::kWait}, {3, P::kEnd}}))
        << "a rebuild from step 3 on leaves the earlier markers alone";
}

// Checks height and direction separately: the slot only affects how far a marker is raised, while
// the x axis of its matrix gives direction and stretch.
TEST_F(Displays, MarkersLieAboveTheGroundBySlotAndSpanTheirStep)
{
    TactUnit& unit = AddPlayerUnit(1, 1);
    const UnitPlan& plan = PlanOf(unit, {{kActionMove, kA, kB}, {kActionWait, kB, kB, 2}});
    for (const int32_t slot : {0, 3}) {
        const std::vector<PlanDisplay::SPlace> places = PlanDisplay::Layout(plan, plan.beginIndex, slot);
        // The two steps give three places, highest step first: facing and wait for step 1, then
        // walk for step 0. The indices below rely on this order.
        ASSERT_EQ(places.size(), 3u);
        const PlanDisplay::SPlace& facing = places[0];
        const PlanDisplay::SPlace& wait = places[1];
        const PlanDisplay::SPlace& walk = places[2];
        // Slot 0 raises by 20 and slot 3 by 17, so markers of different slots on the same field do
        // not lie in one plane.
        const float raise = 20.0f - static_cast<float>(slot);
        EXPECT_NEAR(wait.world.GetTranslation().z, GroundAt(kB) + raise, 1e-3f) << "slot " << slot;
        // A walk marker takes its height from the field where the move starts, here kA, and not
        // from its destination.
        EXPECT_NEAR(walk.world.GetTranslation().z, GroundAt(kA) + raise, 1e-3f) << "slot " << slot;
        // The walk marker's x axis runs the one field east at scale 1; the
        // facing marker points east unstretched.
        const jrx::SVec3 walkAxis = walk.world.TransformPoint({1, 0, 0}) - walk.world.GetTranslation();
        EXPECT_NEAR(walkAxis.x, 1.0f, 1e-3f);
        EXPECT_NEAR(walkAxis.y, 0.0f, 1e-3f);
        // TransformPoint also applies the translation, so subtracting it leaves just the
        // transformed x axis.
        const jrx::SVec3 facingAxis = facing.world.TransformPoint({1, 0, 0}) - facing.world.GetTranslation();
        EXPECT_NEAR(facingAxis.x, 1.0f, 1e-3f);
        EXPECT_NEAR(facingAxis.y, 0.0f, 1e-3f);
    }
    // This rewrites the plan that the reference above also refers to, so that reference no longer
    // describes the two-step plan.
    const UnitPlan& north = PlanOf(unit, {{kActionWait, kA, kA, 0}});
    // Copied by value because the vector returned by Layout is gone at the end of this statement.
    const PlanDisplay::SPlace facing = PlanDisplay::Layout(north, north.beginIndex, 0).front();
    const jrx::SVec3 axis = facing.world.TransformPoint({1, 0, 0}) - facing.world.GetTranslation();
    EXPECT_NEAR(axis.y, 1.0f, 1e-3f) << "facing north points +y";
}

// State and visibility are tracked separately: a call may change both, one of them or neither.
TEST_F(Displays, TheSelectionMarkerShowsOnlyItsLookStates)
{
    TactUnit& unit = AddPlayerUnit();
    SelectionMarker marker(unit);
    EXPECT_EQ(marker.GetState(), SelectionMarker::kInitialState);
    struct SStepCase {
        int32_t set;
        int32_t state;
        bool shown;
    };
    // Hidden first so that the opening step can tell whether state 0 shows the marker or leaves
    // its visibility alone.
    marker.Hide();
    // The steps run on one marker, each starting from the result of the one before, so their order
    // matters. After 7 the state is still 1 but the marker is hidden; setting 1 again is then no
    // change and does not bring it back, whereas 2 does. State 0 appears first and last with
    // different results because it keeps whatever visibility it finds.
    const std::vector<SStepCase> steps = {
        {0, 0, false},   // the plain look, visibility unchanged
        {1, 1, true},    // a look: shown
        {7, 1, false},   // out of range: hidden, state kept
        {1, 1, false},   // the same state again changes nothing
        {2, 2, true},    //
        {5, 5, false},   // hidden states
        {-1, 5, false},  //
        {3, 3, true},    //
        {0, 0, true},    // the plain look keeps it shown
    };
    for (const SStepCase& s : steps) {
        marker.SetState(s.set);
        EXPECT_EQ(marker.GetState(), s.state) << "after " << s.set;
        EXPECT_EQ(marker.IsShown(), s.shown) << "after " << s.set;
    }
}

TEST_F(Displays, AUnitMakesItsMarkerOnceUnlessAskedToMakeItAgain)
{
    TactUnit& unit = AddPlayerUnit();
    ASSERT_NE(unit.GetSelectionMarker(), nullptr) << "placed in the player's squad";
    EXPECT_FALSE(unit.CreateMarker(false)) << "one exists";
    // State 3 serves as a sign of identity: it survives a refused CreateMarker call and is lost
    // when the marker is made anew.
    unit.SetMarkerState(3);
    EXPECT_EQ(unit.GetMarkerState(), 3);
    EXPECT_FALSE(unit.CreateMarker(false));
    EXPECT_EQ(unit.GetMarkerState(), 3) << "the marker stays";
    EXPECT_TRUE(unit.CreateMarker(true));
    EXPECT_EQ(unit.GetMarkerState(), 0) << "a new marker in state 0";
    EXPECT_TRUE(unit.GetSelectionMarker()->IsShown());

    TactUnit& stranger = AddUnit();
    // A unit without a marker reports kNoMarker, which tells it apart from one whose marker is in
    // state 0.
    EXPECT_EQ(stranger.GetMarkerState(), TactUnit::kNoMarker);
    EXPECT_TRUE(stranger.CreateMarker(false)) << "any unit may get one";
    EXPECT_EQ(stranger.GetPlanDisplay(), nullptr);
    stranger.CreatePlanDisplay();
    // The pointer is kept so that the second CreatePlanDisplay call can be shown to leave the same
    // object in place.
    const PlanDisplay* display = stranger.GetPlanDisplay();
    ASSERT_NE(display, nullptr);
    stranger.CreatePlanDisplay();
    EXPECT_EQ(stranger.GetPlanDisplay(), display) << "made only when missing";
    EXPECT_FALSE(stranger.IsModelShown()) << "no model in a scene";
}

TEST_F(Displays, ShadowsFadeWithHeightAndFollowBodyPartHelpers)
{
    // The index falls from 99 on the ground to 0 just below 180. At 60, a third of the way up, it
    // has dropped by a third to 66. Heights below the ground count as on the ground, and from 180
    // on the result is -1, meaning no material.
    const std::vector<std::pair<float, int>> heights = {{-5.0f, 99}, {0.0f, 99},   {60.0f, 66},
                                                        {179.0f, 0}, {180.0f, -1}, {400.0f, -1}};
    for (const auto& [height, material] : heights) EXPECT_EQ(ShadowMaterialIndex(height), material) << height;
    // The accepted names start with S_, end in 0 and have at least one character between: S_X0
    // passes and S_0 does not. Empty and null names must be rejected without being read as text.
    const std::vector<std::pair<const char*, bool>> names = {
        {"S_BODY_0", true},  {"S_HEAD_0", true}, {"S_X0", true},   {"S_0", false},    {"S_BODY_1", false},
        {"X_BODY_0", false}, {"", false},        {nullptr, false}, {"V_EYES", false},
    };
    for (const auto& [name, shadow] : names)
        EXPECT_EQ(CUnitShadows::IsShadowHelper(name), shadow) << (name ? name : "null");
}

TEST_F(Displays, ArcSegmentsStretchTheFlyModelAlongTheFlight)
{
    struct SCase {
        jrx::SVec3 from, to;
        jrx::SVec3 xAxis;  // where the model's x axis points, its length the stretch
    };
    // The expected axis is the difference between the end points divided by 75. A flight of 150
    // gives a stretch of 2, and (30, 0, -40), which is 50 long, gives (0.4, 0, -0.5333). The
    // straight upward case has no direction on the ground plane, and the case with equal points
    // must collapse to a zero axis without dividing by its length.
    const std::vector<SCase> cases = {
        {{0, 0, 0}, {75, 0, 0}, {1, 0, 0}},
        {{10, 10, 5}, {10, 160, 5}, {0, 2, 0}},
        {{0, 0, 0}, {-75, 0, 0}, {-1, 0, 0}},
        {{0, 0, 0}, {0, 0, 75}, {0, 0, 1}},
        {{0, 0, 0}, {30, 0, -40}, {0.4f, 0, -0.5333333f}},
        {{5, 5, 5}, {5, 5, 5}, {0, 0, 0}},
    };
    for (const SCase& c : cases) {
        const jrx::SMat4_4 m = CThrowArcPreview::SegmentTransform(c.from, c.to);
        const jrx::SVec3 axis = m.TransformPoint({1, 0, 0}) - m.GetTranslation();
        // The model's origin stays at the start of the segment, so the stretch reaches from there
        // towards the end point.
        EXPECT_NEAR((m.GetTranslation() - c.from).Length(), 0.0f, 1e-3f);
        EXPECT_NEAR((axis - c.xAxis).Length(), 0.0f, 1e-3f) << c.to.x << " " << c.to.y << " " << c.to.z;
    }
}

TEST_F(Displays, PoolsWithoutTheirModelsPlaceNothing)
{
    PlanMarkerPool markers;
    markers.HideMarkers();
    // Showing after hiding clears the hidden state even though there is no node to show, so
    // IsHidden alone does not mean that something is visible.
    markers.ShowAt(game->GetFieldMng()->GetField(kA), 0);
    EXPECT_FALSE(markers.IsHidden());
    EXPECT_TRUE(markers.GetNodes().empty());
    EXPECT_EQ(markers.GetShape(), -1) << "no model, no shape to adapt to";
    AfterShotFxPool effects;
    EXPECT_TRUE(effects.IsLoaded()) << "a missing model still counts as loaded";
    EXPECT_TRUE(effects.GetModels().empty());
    EXPECT_TRUE(effects.IsEnabled());
    // Clearing must also work when there are no instances to remove.
    effects.ClearInstances();
    EXPECT_TRUE(effects.GetInstances().empty());
}

TEST_F(Displays, AMoveGoalAvoidsTheListedCellsOnly)
{
    const FieldMng& fields = *game->GetFieldMng();
    Target goal;
    // A cell listed beforehand that is absent from the new list shows that SetDoNotEnterFields
    // replaces the list and does not add to it.
    goal.doNotEnterFields = {kD};
    // The null entry is skipped and the remaining cells keep their order.
    const std::vector<const Field*> cells = {fields.GetField(kA), nullptr, fields.GetField(kC)};
    goal.SetDoNotEnterFields(cells);
    EXPECT_EQ(goal.doNotEnterFields, (std::vector<SFieldId>{kA, kC}));
    goal.SetDoNotEnterFields({});
    EXPECT_TRUE(goal.doNotEnterFields.empty());
}

TEST_F(Displays, BattleTimeIsZeroWithoutATickRate)
{
    // A zero rate must give time 0 even with ticks counted, rather than a division by zero. At
    // rate 10 the same 50 ticks are 5 seconds, or 5000 ms.
    game->baseTickRate = 0.0f;
    game->gameTick = 50;
    EXPECT_EQ(TactGame::GetGameTimeMs(), 0);
    game->baseTickRate = 10.0f;
    EXPECT_EQ(TactGame::GetGameTimeMs(), 5000);
}

}  // namespace
}  // namespace battletest
