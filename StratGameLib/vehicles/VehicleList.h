#pragma once
// The expedition's three vehicles, owned by the strategic game
// (GVehicleList): the soldiers' craft, the technicians' and the scientists'
// vehicle, in that order, which is also the order of their ticks and
// frames. All three start parked at home at the point (0, 0); the content's
// scripts place them.
//
// Saved record "CVehicleList": the record fields "soldier", "technician",
// "scientist"; each kind's record nests the base record "(CVehicle&)(*this)".
#include <array>

#include <boost/signals2/connection.hpp>

#include "StratGameLib/vehicles/VehicleScientist.h"
#include "StratGameLib/vehicles/VehicleSoldier.h"
#include "StratGameLib/vehicles/VehicleTechnician.h"

class CVehicleList {
public:
    // Refreshes the speeds whenever a story entity of the current entity
    // manager (when one exists) becomes active.
    CVehicleList();
    CVehicleList(const CVehicleList&) = delete;
    CVehicleList& operator=(const CVehicleList&) = delete;

    // The vehicle of the type, null for other values.
    // The design calls this GetVehicle.
    CVehicle* Get(EVehicleType type);
    const CVehicle* Get(EVehicleType type) const;
    // The vehicle of kind `kind` from outside (a message, a selection), null
    // for a kind that names none.
    CVehicle* Find(int kind) { return kind >= vtSoldier && kind <= vtScientist ? Get(EVehicleType(kind)) : nullptr; }
    // From the strategic tick and frame.
    void Tick();
    void Update();
    // Around a battle: the marks go, then come back with the speeds refreshed.
    void OnSuspend();
    void OnUnSuspend();
    // Territory `t` changed owner (CTerritory::SetOwner).
    void OnTerritoryChanged(int t);
    // The visible vehicle nearest to `point` strictly within `maxDistance`
    // degrees (the first on ties), null when none; `distance` gets its
    // distance, or the largest float.
    CVehicle* GetNearestVisible(const CGeoPoint& point, float& distance, float maxDistance);
    void UpdateSpeeds();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // CVehicle::CorrectLoaded of the three; the root calls it once the whole
    // strategic record is read.
    void AfterLoad();
    // The three in list order.
    std::array<CVehicle*, 3> All() { return {&soldier, &technician, &scientist}; }

    CVehicleSoldier soldier;
    CVehicleTechnician technician;
    CVehicleScientist scientist;

private:
    boost::signals2::scoped_connection activations;
};
