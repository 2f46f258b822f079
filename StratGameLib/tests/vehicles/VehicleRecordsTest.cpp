// The vehicles' records on the scheme: the releasing pointer field of the
// current order, the text of a new controller, an entry the controller
// cannot pass over, and what a loaded game rebuilds when it resumes.
#include <string>

#include "StratGameLib/tests/game/ExpeditionFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

using VehicleRecordsTest = ExpeditionTest;

// `vehicle`'s base record as a root.
std::string SavedBase(CVehicle& vehicle)
{
    std::string text;
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_EQ(db::SaveRecordText(vehicle, text, jrx::kMDSGroup), 0);
    return text;
}

// Goes from no order to an order and back on the same vehicle, so the load has to create the
// object in one direction and drop it in the other.
TEST_F(VehicleRecordsTest, TheCurrentOrderIsAReleasingPointerField)
{
    CVehicle& scientist = game->GetVehicleList().scientist;
    const std::string idle = SavedBase(scientist);
    // The text of an order with type 2, territory 1 and slot 3, indented as a nested record so
    // that it can stand in for the null pointer's line.
    const std::string order =
        "PTR 1\r\n  &current STask RECORD\r\n    (int&)type INT 2\r\n    territory INT 1\r\n"
        "    (int&)slot INT 3\r\n  END_OF_STask\r\n";
    const std::string busy = Replaced(idle, "PTR 0\r\n", order);

    ASSERT_EQ(db::LoadRecordText(scientist, busy, jrx::kMDSGroup), 0);
    ASSERT_TRUE(scientist.GetCurrent());
    EXPECT_EQ(*scientist.GetCurrent(), (STask{2, 1, 3}));
    EXPECT_EQ(SavedBase(scientist), busy);
    // Under the sanitizer build a leak of the dropped order is reported.
    ASSERT_EQ(db::LoadRecordText(scientist, idle, jrx::kMDSGroup), 0);
    // A null pointer in the save clears the order the vehicle had before the load; it does not
    // leave it in place.
    EXPECT_FALSE(scientist.GetCurrent());
    EXPECT_EQ(SavedBase(scientist), idle);
}

// Compares the complete text, so a renamed, moved or added field or another starting value fails
// here. A new controller is stopped and has no track and no target territory (-1).
TEST_F(VehicleRecordsTest, ANewControllerSavesItsConstructorsValues)
{
    CVehicleController controller;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(controller, text, jrx::kMDSGroup), 0);
    // Shared by currentPos and desiredPos, which both start at 0, 0.
    const std::string point =
        "    point GeoPoint RECORD\r\n      longitude FLT 0\r\n      lattitude FLT 0\r\n"
        "    END_OF_GeoPoint\r\n";
    EXPECT_EQ(text,
              "CVehicleController RECORD\r\n"
              "  (int&)target INT 1\r\n"
              "  (int&)targetSlotId INT 0\r\n"
              "  targetTerritoryOffs INT -1\r\n"
              "  track ARRAY 0\r\n"
              "  END_OF_track\r\n"
              "  currentPos SPathPoint RECORD\r\n" +
                  point +
                  "  END_OF_SPathPoint\r\n"
                  "  desiredPos SPathPoint RECORD\r\n" +
                  point +
                  "  END_OF_SPathPoint\r\n"
                  "  speed FLT 0.00013962622\r\n"
                  "  stopped BOOL TRUE\r\n"
                  "  awayToSpace BOOL FALSE\r\n"
                  "  justStopped BOOL FALSE\r\n"
                  "  bearing SVec3Saveable RECORD\r\n"
                  "    x FLT 0\r\n"
                  "    y FLT 0\r\n"
                  "    z FLT 0\r\n"
                  "  END_OF_SVec3Saveable\r\n"
                  "  facing FLT 0\r\n"
                  "  lastTickCount ERROR_SIMPLE_TYPE 0\r\n"
                  "END_OF_CVehicleController\r\n");
}

// Each case has to end with its own error code. The second shows that lastTickCount is read only
// under the tag it is saved with, ERROR_SIMPLE_TYPE, and not as INT.
TEST_F(VehicleRecordsTest, EntriesTheControllerCannotPassOver)
{
    const struct {
        const char* name;
        const char* text;
        int code;
    } cases[] = {
        {"an unexpected integer item",
         "CVehicleController RECORD\nspeed FLT 1\nunknown ERROR_SIMPLE_TYPE 4\nEND_OF_CVehicleController\n", -2},
        {"lastTickCount tagged INT", "CVehicleController RECORD\nlastTickCount INT 4\nEND_OF_CVehicleController\n", -2},
        {"a route point without its point, in order",
         "CVehicleController RECORD\n(int&)target INT 1\n(int&)targetSlotId INT 0\ntargetTerritoryOffs INT -1\n"
         "track ARRAY 1\nSPathPoint RECORD\nEND_OF_SPathPoint\nEND_OF_track\n"
         "END_OF_CVehicleController\n",
         -6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each case, so that what a failed load left behind cannot affect the
        // next one.
        CVehicleController controller;
        EXPECT_EQ(db::LoadRecordText(controller, c.text, jrx::kMDSGroup), c.code);
    }
}

// Saved visible: the soldiers' craft; all three saved at speed 9.
TEST_F(VehicleRecordsTest, AResumedGameMarksTheVisibleVehiclesAndTakesTheTablesSpeeds)
{
    CVehicleList& vehicles = game->GetVehicleList();
    vehicles.soldier.SetVisibility(true);
    // 9 is none of the expected speeds, so a value kept from the save would show.
    for (CVehicle* vehicle : vehicles.All()) vehicle->GetController().speed = 9.0f;
    const std::string text = SaveFields();

    Rebuild();
    ASSERT_EQ(LoadFields(text), 0);
    AfterLoad();
    LoadGlobeScene();
    game->UnSuspend();
    // The list is fetched again after Rebuild; the reference taken at the top is not used any
    // more.
    CVehicleList& loaded = game->GetVehicleList();
    EXPECT_TRUE(loaded.soldier.GetMarkNode());
    EXPECT_FALSE(loaded.technician.GetMarkNode());
    EXPECT_FALSE(loaded.scientist.GetMarkNode());
    const float unit = CVehicleController::kSpeedUnit;
    // The three factors 2, 3 and 4 differ, so a speed taken from another vehicle's row would be
    // noticed.
    EXPECT_FLOAT_EQ(loaded.soldier.GetController().speed, 2.0f * unit);
    EXPECT_FLOAT_EQ(loaded.scientist.GetController().speed, 3.0f * unit);
    EXPECT_FLOAT_EQ(loaded.technician.GetController().speed, 4.0f * unit);
}

}  // namespace
}  // namespace strat_test
