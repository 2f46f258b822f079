// Picking, selecting and hovering on the globe, and cycling the camera
// through the vehicles.
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/globe/Geosphere.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/StratTutorialState.h"

namespace strat_test {
namespace {

// Puts marks, vehicles and territories at known points of the planet, so that a pick's result
// follows from distances that can be read off the coordinates.
class GeoSelectionTest : public PlanetTest {
protected:
    CGeoSelection& Selection() { return game->GetGeoSelection(); }
    // Drops the indices that Pick hands out and returns the kind alone. The last argument is false
    // here; the test of the click's note passes true and reads the note afterwards.
    int Pick(const CGeoPoint* point)
    {
        int mission = 0, vehicle = 0, territory = 0;
        return Selection().Pick(point, mission, vehicle, territory, false);
    }
    // A vehicle standing at `at`: parked at the base it shows no mark.
    void PlaceVehicle(int kind, const CGeoPoint& at, bool parked)
    {
        CVehicle& vehicle = *game->GetVehicleList().Get(static_cast<EVehicleType>(kind));
        // A track of a single point keeps the vehicle standing there. Calling this again for the
        // same kind moves that vehicle and doesn't add another.
        vehicle.GetController().SetTrack({{at}});
        vehicle.SetVisibility(!parked);
    }
    // A territory's slot 0, made visible or not, and the point of it.
    CGeoPoint TerritoryPoint(int territory, ETerritoryVisibility visibility)
    {
        // Slot 0 is used without a check, so the territory must have one; OtherTerritory looks for
        // that. The point is returned as a copy and stays usable when the visibility changes
        // later.
        CTerritory& picked = game->GetTerritoryList().At(static_cast<unsigned>(territory));
        picked.visibility = visibility;
        return picked.At(0)->GetPosition();
    }
    // A territory other than `home` whose slot 0 lies on its own cell, -1 when none.
    int OtherTerritory(int home)
    {
        const CTerritoryList& territories = game->GetTerritoryList();
        for (unsigned t = 0; t < territories.Size(); ++t) {
            // The cell under slot 0 has to belong to the territory itself. If it belonged to
            // another one, a pick at that point could not be expected to name this territory.
            const CTerritory& territory = territories.At(t);
            if (static_cast<int>(t) != home && territory.Size() > 0 && territory.At(0) &&
                territories.ownership.GetCell(territory.At(0)->GetPosition()) == static_cast<int>(t))
                return static_cast<int>(t);
        }
        return -1;
    }
};

TEST_F(GeoSelectionTest, PickTellsMarksVehiclesTerritoriesAndTheHomeBase)
{
    const int home = game->GetTerritorySetup().GetPlayerBeginTerritoryIndex();
    ASSERT_GE(home, 0);
    const int other = OtherTerritory(home);
    ASSERT_GE(other, 0);
    const CGeoPoint homePoint = TerritoryPoint(home, tvVisible);
    EXPECT_EQ(Pick(&homePoint), CGeoSelection::kHomeBase);
    const CGeoPoint otherPoint = TerritoryPoint(other, tvVisible);
    EXPECT_EQ(Pick(&otherPoint), CGeoSelection::kTerritory);
    // Called for the visibility alone. `otherPoint` still holds the same place, so only the
    // visibility differs from the pick before.
    TerritoryPoint(other, tvInvisible);
    EXPECT_EQ(Pick(&otherPoint), CGeoSelection::kNothing);
    Selection().Click(&otherPoint);
    EXPECT_EQ(Selection().GetSelected().kind, CGeoSelection::kNothing);
    // No point at all has its own result, apart from a point with nothing under it.
    EXPECT_EQ(Pick(nullptr), CGeoSelection::kNoPoint);

    // A mission mark and a vehicle one degree away on either side: the mark
    // wins unless the vehicle is strictly nearer.
    game->GetMissionList().PushBackQuiet(CMission());
    // Both lie on the equator, so the longitudes give the distances. The mark at 101 and the
    // vehicle at 99 are each 1 degree away and the tie goes to the mark; at 99.5 the vehicle is
    // 0.5 away and wins.
    const CGeoPoint point(100.0f, 0.0f);
    game->GetMissionList().At(0).mark.SetPosition(CGeoPoint(101.0f, 0.0f));
    PlaceVehicle(0, CGeoPoint(99.0f, 0.0f), false);
    EXPECT_EQ(Pick(&point), CGeoSelection::kMission);
    PlaceVehicle(0, CGeoPoint(99.5f, 0.0f), false);
    EXPECT_EQ(Pick(&point), CGeoSelection::kVehicle);
}

TEST_F(GeoSelectionTest, ASecondClickDeselectsAndHoverFollowsThePoint)
{
    game->GetMissionList().PushBackQuiet(CMission());
    const CGeoPoint mark(40.0f, 10.0f);
    // The position is set on the list's own element, since the mission passed in was a temporary.
    game->GetMissionList().At(0).mark.SetPosition(mark);
    Selection().Click(&mark);
    EXPECT_TRUE(Selection().IsSelected(CGeoSelection::kMission, 0));
    Selection().Click(&mark);
    EXPECT_FALSE(Selection().IsSelected(CGeoSelection::kMission, 0));
    EXPECT_EQ(Selection().GetSelected().kind, CGeoSelection::kNothing);

    Selection().Hover(&mark);
    EXPECT_TRUE(Selection().IsHovered(CGeoSelection::kMission, 0));
    // Half a degree from the mark and right under the hovered point, so the vehicle is the nearer
    // one and the hover has to leave the mission.
    const CGeoPoint vehicle(40.0f, 10.5f);
    PlaceVehicle(2, vehicle, false);
    Selection().Hover(&vehicle);
    EXPECT_TRUE(Selection().IsHovered(CGeoSelection::kVehicle, 2));
}

TEST_F(GeoSelectionTest, AMissionClicksNoteMarksOnlyStoryPhaseMissionsAsStory)
{
    // The note says story only for mtStory with storyType 1 or 2. The values 0 and 3 lie just
    // outside that range, and the last two rows keep storyType 1 but change the type.
    struct Case {
        int type, storyType;
        bool story;
    } cases[] = {
        {mtStory, 1, true}, {mtStory, 2, true}, {mtStory, 0, false}, {mtStory, 3, false},
        {mtStoryUrgent, 1, false}, {mtAttack, 1, false},
    };
    const CGeoPoint mark(40.0f, 10.0f);
    for (const Case& c : cases) {
        // Cleared for each case, so the case's mission is the one at index 0.
        game->GetMissionList().Clear();
        CMission mission;
        mission.type = c.type;
        mission.storyType = c.storyType;
        game->GetMissionList().PushBackQuiet(mission);
        game->GetMissionList().At(0).mark.SetPosition(mark);
        int missionIndex = -1, vehicle = -1, territory = -1;
        // ASSERT, because after a missed pick the note could still be the one of the case before.
        ASSERT_EQ(Selection().Pick(&mark, missionIndex, vehicle, territory, true), CGeoSelection::kMission);
        const CStratTutorialState::SGlobeClick& note = GetStratTutorialState()->lastGlobeClick;
        EXPECT_EQ(note.kind, CStratTutorialState::kClickedMission);
        EXPECT_EQ(note.story, c.story) << c.type << " " << c.storyType;
    }
}

TEST_F(GeoSelectionTest, CycleVehicleSkipsParkedOnes)
{
    PlaceVehicle(0, CGeoPoint(10.0f, 0.0f), true);
    PlaceVehicle(1, CGeoPoint(20.0f, 0.0f), true);
    PlaceVehicle(2, CGeoPoint(30.0f, 0.0f), true);
    // Empties the reports of the set-up, so the check after CycleVehicle sees what that call
    // caused.
    Take();
    Selection().CycleVehicle();
    EXPECT_TRUE(Take().empty()) << "all three parked";
    EXPECT_EQ(Selection().GetCycledVehicle(), CGeoSelection::kNoVehicle);

    PlaceVehicle(0, CGeoPoint(10.0f, 0.0f), false);
    PlaceVehicle(2, CGeoPoint(30.0f, 0.0f), false);
    const CGeosphereController& globe = GGeosphere()->GetController();
    // A click off the globe cycles too. Vehicle 1 at longitude 20 is still parked, so the camera
    // goes from 10 to 30 and then wraps round to 10.
    for (const float longitude : {10.0f, 30.0f, 10.0f}) {
        Selection().Click(nullptr);
        EXPECT_EQ(globe.GetDesiredRot(), longitude);
        EXPECT_EQ(globe.GetDesiredXRot(), 0.0f);
        EXPECT_TRUE(globe.IsMoving());
    }
    // Vehicle 0 was cycled last and is now the only one not parked, so the search comes round to
    // it again.
    PlaceVehicle(2, CGeoPoint(30.0f, 0.0f), true);
    Selection().CycleVehicle();
    EXPECT_EQ(globe.GetDesiredRot(), 10.0f) << "back to the cycled one";
}

}  // namespace
}  // namespace strat_test
