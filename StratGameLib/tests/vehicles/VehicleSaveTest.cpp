// The vehicles' saved records: what is written reads back, and a damaged
// save cannot leave a vehicle working off the planet or on a point that is
// not a number.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "StratGameLib/tests/vehicles/VehicleFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

using VehicleSaveTest = VehicleTest;

std::string SavedVehicleSave(CVehicleList& list)
{
    std::string text;
    EXPECT_EQ(db::SaveRecordText(list, text, jrx::kMDSGroup), 0);
    return text;
}

// The save is taken with one order running, one waiting, two steps planned and a track, so that
// none of these lists is empty.
TEST_F(VehicleSaveTest, WhatIsWrittenReadsBack)
{
    Crew("Bay-s", 1);
    Territory("Dunmoor").owner = gsNobody;
    Place(Scientist(), SlotPoint("Landing", tsMain));
    Scientist().AddExploreTask(Index("Dunmoor"));
    Scientist().AddExcavationsTask(Index("Landing"));
    Step(4);
    Soldier().addCharacterOnArrive = true;
    Soldier().characterName = "Ada";
    const std::string text = SavedVehicleSave(Vehicles());

    // Loads into a new list, so nothing can match merely because it was there before.
    CVehicleList loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    // Equal texts cover what is written; the checks below read the members, as a field missing
    // from both texts would go unnoticed here.
    EXPECT_EQ(SavedVehicleSave(loaded), text);
    const CVehicleScientist& scientist = loaded.scientist;
    ASSERT_TRUE(scientist.GetCurrent());
    EXPECT_EQ(*scientist.GetCurrent(), (STask{0, Index("Dunmoor"), tsMain}));
    EXPECT_EQ(scientist.GetTasks(), (std::vector<STask>{{1, Index("Landing"), tsExcavations}}));
    EXPECT_EQ(scientist.GetMiniTasks().size(), 2u);
    EXPECT_EQ(scientist.GetController().track.size(), Scientist().GetController().track.size());
    EXPECT_EQ(scientist.GetType(), vtScientist);
    EXPECT_TRUE(loaded.soldier.addCharacterOnArrive);
}

TEST_F(VehicleSaveTest, DamagedPlacesAndPointsAreDropped)
{
    Crew("Bay-s", 1);
    Territory("Dunmoor").owner = gsNobody;
    Place(Scientist(), SlotPoint("Landing", tsMain));
    Scientist().AddExploreTask(Index("Dunmoor"));
    Step(4);
    std::string text = SavedVehicleSave(Vehicles());
    // The order and its steps moved off the planet, a track point and the
    // position made no numbers, and the soldiers' craft called a scientist.
    const auto replace = [&text](const std::string& from, const std::string& to, bool all) {
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        // The search goes on behind the inserted text, so a replacement is not searched again.
        for (; at != std::string::npos; at = all ? text.find(from, at + to.size()) : std::string::npos)
            text.replace(at, from.size(), to);
    };
    // The closing \r keeps the pattern from matching longer numbers such as 12.
    replace("territory INT 1\r", "territory INT 99\r", true);
    replace("longitude FLT -1.4204407", "longitude FLT nan", true);
    replace("lattitude FLT 5.649246", "lattitude FLT inf", true);
    replace("(int&)type INT 0", "(int&)type INT 2", false);
    CVehicleList& vehicles = Vehicles();
    ASSERT_EQ(db::LoadRecordText(vehicles, text, jrx::kMDSGroup), 0);
    CVehicleScientist& scientist = vehicles.scientist;
    // The order itself loads with its bad territory; only its steps are dropped, and the tick gets
    // rid of the order later.
    EXPECT_EQ(scientist.GetCurrent()->territory, 99);
    EXPECT_TRUE(scientist.GetMiniTasks().empty());
    for (const NVehiclePath::SPathPoint& p : scientist.GetController().track)
        EXPECT_TRUE(std::isfinite(p.point.longitude) && std::isfinite(p.point.lattitude));
    EXPECT_TRUE(std::isfinite(scientist.GetController().GetCurrentPos().point.lattitude));
    // The craft keeps its own type although the save says 2.
    EXPECT_EQ(vehicles.soldier.GetType(), vtSoldier);
    Step(2);
    EXPECT_FALSE(scientist.GetCurrent()) << "the impossible order is dropped";
    EXPECT_TRUE(scientist.HasMiniTask(Index("Landing"), tsMain, vsTravelHome)) << "and the vehicle heads home";
}

}  // namespace
}  // namespace strat_test
