#pragma once
// CVehicle: what the expedition's three vehicles share. Orders wait in
// `tasks`; the kind (VehicleKinds) turns the first into steps
// (`miniTasks`: travel to the site, work, ...), which the tick runs one
// after another; when nothing is left the vehicle drives home, where the
// travel-home step ends with the crew leaving it. The controller moves the
// vehicle over the globe.
//
// Saved record "CVehicle": "(int&)type", "visible", "controller",
// "working", "timer", "timerInitial", "&current", "tasks", "miniTasks".
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/vehicles/VehicleController.h"
#include "StratGameLib/geography/TerritoryTypes.h"
#include "VyxLib/database/Vehicle.h"

namespace jrx {
class SceneNode;
}
class CTerritory;
class CTerritorySlot;

using EVehicleType = EVehicleKind;

// The box that refuses a journey of a vehicle of `type` without its crew.
EStratBox NoCrewBox(EVehicleType type);

// One order: its kind (VehicleKinds.h), the territory and the slot
// position (ETSlot). Saved record "STask": "(int&)type", "territory",
// "(int&)slot"; entries missing from a saved order stay 0.
struct STask {
    int type = 0;
    int territory = 0;
    int slot = 0;
    bool operator==(const STask& other) const = default;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// One step of the order being carried out. Saved record "SMiniTask":
// "(int&)type", "territory", "timer", "(int&)slot"; entries missing from a
// saved step stay 0.
struct SMiniTask {
    int type = 0;
    int territory = 0;
    int slot = 0;
    int timer = 0;  // kept for saves; no step uses it

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// Step kinds every vehicle has; the kinds number their work steps from 2.
enum EVehicleStep : int { vsTravelOut = 0, vsTravelHome = 1 };

class CVehicle {
public:
    enum EMoveType : int { mtCar = 0, mtAirplane = 1 };
    // Closer than this (degrees) a vehicle counts as at a slot.
    static constexpr float kAtSlotDistance = 1.5f;

    CVehicle(EVehicleType vehicleType, EMoveType motion) : type(vehicleType), moveType(motion) {}
    // A vehicle as scripts make one: the soldiers' craft flies, the others drive.
    explicit CVehicle(EVehicleType vehicleType) : CVehicle(vehicleType, vehicleType == vtSoldier ? mtAirplane : mtCar)
    {}
    // Removes the globe mark.
    virtual ~CVehicle();
    CVehicle(const CVehicle&) = delete;
    // Takes what a save keeps of `other` (visibility, motion, work, timers
    // and orders); the type, the kind of motion and the mark stay this
    // vehicle's, and the mark follows the copied visibility and position.
    CVehicle& operator=(const CVehicle& other);

    // Once per strategic tick: the step machine.
    virtual void Tick();
    // The mark's model file; `isMark` set for a mark model, which gets no
    // extra node flags. Here none ("").
    virtual std::string GetMarkModel(bool& isMark) const;
    // The first waiting order becomes current and, when it can be done, steps.
    virtual void TakeNextTask() {}
    virtual void StartTask() {}
    virtual void CancelTask() {}
    virtual void FinishTask() {}
    virtual bool CanDoTask(const STask&) { return false; }

    CVehicleController& GetController() { return controller; }
    const CVehicleController& GetController() const { return controller; }
    // Changes `visible`; the mark follows only when the value changes.
    void SetVisibility(bool value);
    bool IsVisible() const { return visible; }
    EVehicleType GetType() const { return type; }
    EMoveType GetMoveType() const { return moveType; }
    // The vehicle table's row of the type, null without it.
    const SubVehicle* GetRecord() const;
    // The row's localised name, empty without a row.
    tvk::CMLString GetName() const;
    // Share of the running work step done, 0 to 1; 100 without a work step.
    // The design calls this GetTaskProgress.
    float GetProgress() const;
    // Stopped at home and not out on the globe.
    // The design calls this IsAvailableAtBase.
    bool IsParkedAtHome() const;
    // False only when territory `t` has a slot at `s` at least
    // kAtSlotDistance from the vehicle.
    bool IsAt(int t, int s) const;
    // The people who could board now (see the .cpp); 0 without a game.
    // The design calls this CountAvailableCrew.
    int AvailableCrew() const;
    // The strategic ids of the people this vehicle would take.
    std::vector<int> CrewCandidates() const;
    // Sets off for slot `s` of territory `t`; t = -1 leaves the planet. A
    // territory or slot that does not exist changes nothing.
    void MoveTo(int t, int s);
    // Appended unless it waits already or is the current order.
    void AddTask(const STask& task);
    // The design calls this RemovePlanStep.
    void RemoveTask(int index);
    // Reorders the list as the windows show it (0 is the current order when
    // there is one); positions outside the list change nothing.
    // The design calls this MovePlanStep.
    void MoveTask(int from, int to);
    bool HasTask(int t, int s, int taskType) const;
    bool HasMiniTask(int t, int s, int stepType) const;
    // Cancels the running step and drops the current order with its steps.
    void StopCurrent();
    // The design calls this ClearPlan.
    void ClearAll();
    // Drops the current order and drives home.
    void GoHome();
    // The row's speed, boosted while its booster entity is active.
    void UpdateSpeed();
    void UpdateGlobeMark();
    void DeleteGlobeMark();
    // A territory changed owner: a track through it is planned again unless
    // the player owns it now.
    void OnTerritoryChanged(int t);
    // Per frame: drifts to the game time and moves the mark.
    void Update();
    void SetTimer(int ticks) { timer = timerInitial = ticks; }

    // The order being carried out, null when none.
    const STask* GetCurrent() const { return current.get(); }
    const std::vector<STask>& GetTasks() const { return tasks; }
    const std::vector<SMiniTask>& GetMiniTasks() const { return miniTasks; }
    bool IsWorking() const { return working; }
    int GetTimer() const { return timer; }
    int GetTimerInitial() const { return timerInitial; }
    jrx::SceneNode* GetMarkNode() const { return node; }

    // Record "CVehicle"; "&current" is a pointer field that "PTR 0"
    // empties. Loading keeps the kind's type.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void OnAfterLoad(int /*objFlags*/) { CorrectLoaded(); }
    // Drops track points that are not numbers and steps on a territory or
    // slot the planet lacks; orders on such places are dropped by CanDoTask
    // as any order that became impossible. Runs after the vehicle's record
    // and again from CVehicleList::AfterLoad, for a load that broke off
    // inside the record.
    void CorrectLoaded();

    bool changed = true;

protected:
    // The first step, null when none.
    SMiniTask* FirstStep() { return miniTasks.empty() ? nullptr : &miniTasks.front(); }
    // Removes the first step and clears `working`.
    void DropFirstStep();
    // The shared start of StartTask (call with a step): sets `working` and
    // `changed`; a journey step sets off (the crew boards first when it
    // leaves from home) and gives true; a work step gives false.
    bool StartJourney();
    // The crew of the kind gets aboard; may refuse with StopCurrent.
    virtual void Board() {}
    // An order that still had work to do can no longer be done: the kind
    // tells the player why, when there is something to tell.
    virtual void ReportDropped(const STask&) {}
    // The first waiting order becomes current; `workStep` >= 0 gives it the
    // steps travel out and work at its territory and `slot`.
    void TakeFirstOrder(int workStep, int slot);

    EVehicleType type;
    bool visible = false;
    CVehicleController controller;
    bool working = false;
    int timer = 0;
    int timerInitial = 0;
    std::unique_ptr<STask> current;
    std::vector<STask> tasks;
    std::vector<SMiniTask> miniTasks;
    EMoveType moveType;
    jrx::SceneNode* node = nullptr;  // owned by the globe scene
};

// The game time in seconds, 0 without a game.
int VehicleGameTime();
// The territory with index `t`, null outside the planet or without a game.
CTerritory* VehicleTerritory(int t);
// Its slot at position `s`, null when either is missing.
CTerritorySlot* VehicleSlot(int t, int s);
