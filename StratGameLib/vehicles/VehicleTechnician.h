#pragma once
// The technicians' vehicle: builds and upgrades the five kinds of mines and
// the military station. Its crew comes from "Bay-t" and rides at location 3.
//
// Orders 4 to 15 come in pairs, build (even) and upgrade (odd): metal
// (tsMetal), fuel (tsFuel), military (tsMilitary), chemicals (tsChemical),
// crystal (tsCrystal) and rare metal (tsRare); each order's work step is
// the order + 2. While a build or upgrade step has started and not yet
// finished, `constructionStarted` is set; the strategic game reacts to it
// once and clears it.
//
// Saved record "CVehicleTechnician": "(CVehicle&)(*this)".
#include "StratGameLib/vehicles/StationVehicle.h"

class CVehicleTechnician : public CStationVehicle {
public:
    static constexpr int kFirstOrder = 4;
    static constexpr int kLastOrder = 15;
    static constexpr const char* kMarkModel = "Game/Models/Geosphere/Marks/vehicle_tech.txt";

    CVehicleTechnician();

    std::string GetMarkModel(bool& isMark) const override;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    // Each queues the build order of its kind at territory `t`, or the
    // upgrade when the slot's station is built. The slot must exist.
    // The design calls this CVehicle::PlanMetal.
    void AddMetalTask(int t) { AddStationTask(t, 4); }
    // The design calls this CVehicle::PlanFuel.
    void AddFuelTask(int t) { AddStationTask(t, 6); }
    // The design calls this CVehicle::PlanMilitary.
    void AddMilitaryTask(int t) { AddStationTask(t, 8); }
    // The design calls this CVehicle::PlanChemical.
    void AddChemicalTask(int t) { AddStationTask(t, 10); }
    // The design calls this CVehicle::PlanCrystal.
    void AddCrystalTask(int t) { AddStationTask(t, 12); }
    // The design calls this CVehicle::PlanRare.
    void AddRareTask(int t) { AddStationTask(t, 14); }
    // The slot position of an order, -1 outside 4 to 15.
    static int PositionOf(int order);

    bool constructionStarted = false;  // not saved

protected:
    int WorkStepOf(const STask& order) const override;
    int SlotOf(const STask& order) const override { return PositionOf(order.type); }
    EStationWork WorkOf(int step) const override;
    bool CanDoOrder(const STask& order) const override;
    void OnConstruction(bool started) override { constructionStarted = started; }

private:
    void AddStationTask(int t, int buildOrder);
};
