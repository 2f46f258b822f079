#pragma once
// What the scientists' and the technicians' vehicles share: their crews
// come from a bay of the base, they build and upgrade stations on territory
// slots, and the crew's skills and levels set how long the work takes and
// how much experience it brings.
//
// A kind describes itself with SStationCrew and tells which work each of
// its steps is (WorkOf) and whether an order can be done (CanDoOrder).
#include "StratGameLib/vehicles/Vehicle.h"

struct SubStation;

// How a kind's crew boards, works and learns.
struct SStationCrew {
    int location;              // the people's location aboard (EStratLocation)
    const char* bay;           // the base building the crew comes from
    int experienceType;        // CUnitExperience::EType of the crew's level
    const float* levelBase;    // B of the crew factor
    const float* bonusAmount;  // A of the crew experience
    const float* amount;       // E of the crew experience
};

// The work a step does.
enum EStationWork { swNone, swGeoSonde, swBuild, swUpgrade };

// Territory `t` is the player's, no active mission lies on it, and its slot
// at `s` exists, can be built and is in tsbsNone or tsbsBuilding.
bool CanBuild(int t, int s);
// The same with the slot in tsbsBuilt or tsbsUpgrading.
bool CanUpgrade(int t, int s);

class CStationVehicle : public CVehicle {
public:
    CStationVehicle(EVehicleType vehicleType, const SStationCrew& crewKind)
        : CVehicle(vehicleType, mtCar), crew(crewKind)
    {}

    void TakeNextTask() override;
    void StartTask() override;
    void CancelTask() override;
    void FinishTask() override;
    // False while parked at home without crew; else CanDoOrder.
    bool CanDoTask(const STask& order) override;

    // The crew factor F for the station type `typeIndex` over the people
    // aboard: the base constant raised to the best skill modifier, times
    // the sum of the modifiers weighted by the levels; 1 when that is 0.
    float CrewFactor(int typeIndex) const;
    // Ticks of work on station row `row` for the crew aboard, at least 1;
    // 380 without a row.
    int WorkTime(const SubStation* row) const;

protected:
    // The work step of an order (-1 for an order the kind does not know)
    // and the slot position its steps use.
    virtual int WorkStepOf(const STask& order) const = 0;
    virtual int SlotOf(const STask& order) const { return order.slot; }
    virtual EStationWork WorkOf(int step) const = 0;
    virtual bool CanDoOrder(const STask& order) const = 0;
    // A build or upgrade step started or finished (the technicians note it).
    virtual void OnConstruction(bool) {}

    void Board() override;
    // The crew's box at home without crew; the battle's or the lost
    // territory's box when the order's territory changed; nothing when only
    // the slot moved on (its work was done by another order).
    void ReportDropped(const STask& order) override;

private:
    void StartWork(const SMiniTask& step, EStationWork work);
    void FinishWork(const SMiniTask& step, EStationWork work);
    void FinishGeoSonde(const SMiniTask& step);
    void AddCrewExperience(const SubStation* row) const;

    SStationCrew crew;
};
