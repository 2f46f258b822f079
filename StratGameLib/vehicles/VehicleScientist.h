#pragma once
// The scientists' vehicle: explores territories with geo-sondes, which
// makes them the player's, and builds excavations and terraforming
// stations. Its crew comes from "Bay-s" and rides at location 2.
//
// Orders: 0 explore (tsMain), 1 build excavations (tsExcavations), 2 build
// and 3 upgrade the terraforming station (tsTerraform); their work steps
// are 2 (geo-sonde), 3, 4 and 5.
//
// Saved record "CVehicleScientist": "(CVehicle&)(*this)".
#include "StratGameLib/vehicles/StationVehicle.h"

class CVehicleScientist : public CStationVehicle {
public:
    enum EOrder : int { soExplore = 0, soExcavations = 1, soTerraform = 2, soTerraformUpgrade = 3 };
    static constexpr const char* kMarkModel = "Game/Models/Geosphere/Marks/vehicle_sci.txt";

    CVehicleScientist();

    std::string GetMarkModel(bool& isMark) const override;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    // The design calls this CVehicle::PlanGeoSonde.
    void AddExploreTask(int t) { AddTask({soExplore, t, tsMain}); }
    // The design calls this CVehicle::PlanExcavations.
    void AddExcavationsTask(int t) { AddTask({soExcavations, t, tsExcavations}); }
    // Nothing unless territory `t` has a buildable slot at tsTerraform; an
    // upgrade when its station is built, else a build.
    // The design calls this CVehicle::PlanTerraform.
    void AddTerraformTask(int t);

protected:
    int WorkStepOf(const STask& order) const override;
    EStationWork WorkOf(int step) const override;
    bool CanDoOrder(const STask& order) const override;
};
