/*
 * Turns the numbers carried by a message into pointers to game objects or database records. Each
 * lookup tests that its list or object exists before using it, and the callers get null for a
 * failed test. Slot and CurrentTraining need an object that is already resolved, so Territory
 * comes before the one and Person before the other.
 */
#include "StratGameLib/messages/MsgTargets.h"

#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "StratGameLib/fractions/Fractions.h"
#include "VyxLib/units/VYXUnit.h"

namespace msg_targets {

const SubVehicle* AvailableVehicle(int kind)
{
    CVehicleList* vehicles = GVehicleList();
    // Available: parked at the base with no order running.
    const CVehicle* vehicle = vehicles ? vehicles->Find(kind) : nullptr;
    // An unknown kind, a vehicle away from home and a parked one with a current order all give the
    // same null.
    return vehicle && vehicle->IsParkedAtHome() && !vehicle->GetCurrent() ? vehicle->GetRecord() : nullptr;
}

const CResource* Resource(int kind)
{
    const CResourceList* resources = GResourceList();
    // Kinds count from 1, so 0 is refused before GetByType sees it.
    return resources && kind >= 1 && kind <= CResourceList::kTypes ? resources->GetByType(kind) : nullptr;
}

const CTerritory* Territory(int index)
{
    const CTerritoryList* territories = GTerritoryList();
    // Size() itself is already out of range: with 10 territories, index 9 is the last that passes.
    if (!territories || index < 0 || static_cast<unsigned>(index) >= territories->Size()) return nullptr;
    return &territories->At(static_cast<unsigned>(index));
}

const CTerritorySlot* Slot(const CTerritory& territory, int position)
{
    return position >= 0 && static_cast<unsigned>(position) < territory.Size() ? territory.At(position) : nullptr;
}

const SubFaction* RelatedFaction(int side)
{
    // FractionOf checks the side: it comes from a script or a save.
    const CFraction* fraction = FractionOf(side);
    const CFactionList* factions = GetFactionList();
    // The live fraction decides whether there is contact, while the returned record comes from the
    // separate faction list under the same side.
    return fraction && fraction->HasContact() && factions ? factions->FindBySide(side) : nullptr;
}

const CStratUnit* Person(int id, bool dead)
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return nullptr;
    return dead ? barracks->GetDead(barracks->FindDead(id)) : barracks->Get(id);
}

const SubTraining* CurrentTraining(const CStratUnit& person)
{
    // The message is processed after the tick that ended the training.
    const CStratUnitTrainingList& list = person.GetTrainingList();
    CVYXUnit* unit = person.GetUnit();
    // A finished training is taken from the list itself and needs no unit. One still running is
    // looked up through the unit, so a person in training without a unit gives null.
    const CUnitTraining* training = !list.IsTraining() ? list.GetLastFinishedTraining()
                                    : unit             ? unit->GetTrainings().GetTraining(list.currentTraining)
                                                       : nullptr;
    return training ? training->GetRecord() : nullptr;
}

}  // namespace msg_targets
