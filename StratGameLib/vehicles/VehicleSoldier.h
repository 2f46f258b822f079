#pragma once
// The soldiers' craft: flies the active squad to a mission (order 16, work
// step 18: three ticks at the site, then the battle starts) and starts the
// battles on the two moons without flying. Its crew is the active squad;
// its people ride at location 1.
//
// Saved record "CVehicleSoldier": "(CVehicle&)(*this)",
// "addCharacterOnArrive", "characterName".
#include <optional>
#include <string>

#include "StratGameLib/vehicles/Vehicle.h"

class CMission;
class CMissionListItem;

// The mission has a territory, and either the fuel level is above 5 or the
// territory is at most the fuel level + 1 border crossings from the
// player's begin territory.
// The design calls this CMissionListItem::IsInReach.
bool IsMissionReachable(const CMission& mission);

// The mission's objective brings a person home (a prisoner taken, a captive
// rescued): the craft needs a seat free for him.
bool BringsAPersonHome(const CMission& mission);

class CVehicleSoldier : public CVehicle {
public:
    static constexpr int kMissionOrder = 16;
    static constexpr int kAtMissionStep = 18;
    static constexpr int kAtMissionTicks = 3;
    static constexpr int kCommandStartBattle = 52;
    static constexpr const char* kMarkModel = "Game/Models/Geosphere/Marks/vehicle_vyx.txt";

    CVehicleSoldier() : CVehicle(vtSoldier, mtAirplane) {}

    std::string GetMarkModel(bool& isMark) const override;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void TakeNextTask() override;
    void StartTask() override;
    void CancelTask() override;
    void FinishTask() override;
    // Order 16 with an active mission at its territory and slot.
    bool CanDoTask(const STask& order) override;

    // Queues the flight to mission `missionIndex` of the mission list,
    // unless a test refuses it (each refusal but the first two shows its box).
    // The design calls this CVehicle::FlyToMission.
    // True when the flight is ordered; a refusal shows its box.
    bool SendToMission(int missionIndex);
    // Starts the battle of a moon mission from home; true when it started.
    bool TravelToMoon(int missionIndex);
    // The tests of TravelToMoon before anything changes: the craft at home,
    // the squad, the drive and the fuel, then the player's yes to a moon
    // mission's objective; each refusal shows its box. Null `mission` passes
    // the craft's own tests only and gives false.
    bool IsClearedForMoon(const CMission* mission) const;
    // What TravelToMoon does once cleared: the battle of `mission` starts.
    void LaunchToMoon(CMissionListItem& mission);

    // Set by scripts and saves: the next return home adds this character.
    bool addCharacterOnArrive = false;
    std::string characterName;

protected:
    void Board() override;

private:
    void ReturnHome();
    void StartBattle(const SMiniTask& step);
    // The refusal of SendToMission that applies, none when it may go.
    std::optional<EStratBox> RefusalOf(const CMission& mission) const;
};
