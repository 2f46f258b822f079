#include "StratGameLib/messages/MsgTargets.h"

#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/services/StratBarracks.h"
#include "StratGameLib/services/StratMembers.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/services/StrategicGame.h"
#include "VyxLib/units/VYXUnit.h"

namespace msg_targets {

const SubVehicle* AvailableVehicle(int kind)
{
    const CVehicleList* vehicles = GVehicleList();
    return vehicles && vehicles->IsAvailable(kind) ? vehicles->GetRecord(kind) : nullptr;
}

const CResource* Resource(int kind)
{
    const CResourceList* resources = GResourceList();
    return resources && kind >= 1 && kind <= CResourceList::kTypes ? resources->GetByType(kind) : nullptr;
}

const CTerritory* Territory(int index)
{
    const CTerritoryList* territories = GTerritoryList();
    if (!territories || index < 0 || static_cast<unsigned>(index) >= territories->Size()) return nullptr;
    return &territories->At(static_cast<unsigned>(index));
}

const CTerritorySlot* Slot(const CTerritory& territory, int position)
{
    return position >= 0 && static_cast<unsigned>(position) < territory.Size() ? territory.At(position) : nullptr;
}

const SubFaction* RelatedFaction(int side)
{
    CFractions* fractions = GFractions();
    const CFraction* fraction = fractions ? fractions->GetFraction(side) : nullptr;
    const CFactionList* factions = GetFactionList();
    return fraction && fraction->HasRelationship() && factions ? factions->FindBySide(side) : nullptr;
}

const CStratUnit* Person(int id, bool dead)
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return nullptr;
    return dead ? barracks->FindDead(id) : barracks->Get(id);
}

const SubTraining* CurrentTraining(const CStratUnit& person)
{
    CVYXUnit* unit = person.GetUnit();
    const CUnitTraining* training = unit ? unit->GetTrainings().GetTraining(person.training) : nullptr;
    return training ? training->GetRecord() : nullptr;
}

}  // namespace msg_targets
