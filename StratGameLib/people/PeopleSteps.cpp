/*
 * Walks the strategic barracks to bring people home, refresh the squads' flags and count heads by
 * race group and role. ReturnToBase changes locations and health first and then calls
 * UpdateSquadAvailability, which derives the flags from those locations. Code that changes a
 * location by other means has to call UpdateSquadAvailability itself.
 */
#include "StratGameLib/people/PeopleSteps.h"

#include <memory>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

enum ERaceGroup { rgHuman, rgRobot, rgOther };

// A unit without a race counts as human, and a race kind that is neither human nor robot falls
// into the third group.
ERaceGroup GroupOf(const CVYXUnit& unit)
{
    const int kind = unit.GetRace() ? unit.GetRace()->raceKind : kRaceHuman;
    return kind == kRaceHuman ? rgHuman : kind == kRaceRobot ? rgRobot : rgOther;
}

// All three roles must match, the false ones too: asking for true, false, false leaves out a
// soldier who is also a scientist.
int Count(ERaceGroup group, bool soldier, bool scientist, bool technician)
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return 0;
    int count = 0;
    for (const std::unique_ptr<CStratUnit>& person : barracks->units) {
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (unit && unit->GetCharacterTemplate() && GroupOf(*unit) == group && person->IsSoldier() == soldier &&
            person->IsScientist() == scientist && person->IsTechnician() == technician)
            ++count;
    }
    return count;
}

}  // namespace

void ReturnToBase(int location)
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return;
    for (const std::unique_ptr<CStratUnit>& person : barracks->units) {
        if (!person) continue;
        // Only the location change is limited to the returning group; the health steps below run
        // for everyone, including those still away.
        if (person->location == location) person->location = slBase;
        CUnitHealth* health = person->GetHealth();
        if (!health) continue;
        health->SetDamage(CUnitHealth::kTemporary, 0);
        health->SetDamage(CUnitHealth::kStun, 0);
        // Permanent damage is not healed here, only compared with a share of the maximum. With a
        // maximum of 80 and a limit of 0.5, damage 41 makes the person leave the work building and
        // 40 does not.
        if (static_cast<float>(health->GetDamage(CUnitHealth::kPermanent)) >
            static_cast<float>(health->GetMaximum()) * HealingLimit)
            person->LeaveWorkBuilding();
    }
    // Has to come after the loop, since the flags are worked out from the locations set there.
    UpdateSquadAvailability();
}

void UpdateSquadAvailability()
{
    const CStratBarracks* barracks = GStratBarracks();
    const CUnitSquadMng* squads = GSquads();
    if (!barracks || !squads) return;
    for (int s = 0; s < squads->GetSize(); ++s) {
        const CUnitSquad* squad = squads->GetUnitSquad(s);
        for (int m = 0; m < squad->GetSize(); ++m) {
            CUnitSquadUnit* member = squad->GetSquadUnit(m);
            const CStratUnit* person = barracks->Get(barracks->FindByVyxUnitId(member->GetUnitId()));
            // A member for whom no person is found keeps the flag it had.
            if (person) member->SetInBase(person->location == slBase || person->location == slSoldierCraft);
        }
    }
}

int CountPeople(bool soldier, bool scientist, bool technician)
{
    return Count(rgHuman, soldier, scientist, technician);
}
int CountRobots(bool soldier, bool scientist, bool technician)
{
    return Count(rgRobot, soldier, scientist, technician);
}
int CountAliens(bool soldier, bool scientist, bool technician)
{
    return Count(rgOther, soldier, scientist, technician);
}
