#include "StratGameLib/services/StratBarracks.h"

#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"

CVYXUnit* CStratUnit::GetUnit() const
{
    const CBarracks* barracks = GBarracks();
    return barracks ? barracks->Get(unitId) : nullptr;
}

CStratUnit* CStratBarracks::Get(int id) const
{
    return id >= 0 && id < Size() ? units[static_cast<size_t>(id)].get() : nullptr;
}

int CStratBarracks::Add(int unitId)
{
    units.push_back(std::make_unique<CStratUnit>(unitId));
    return Size() - 1;
}

CStratUnit* CStratBarracks::AddNewCharacter(int characterIndex)
{
    NoteStandInCall("stratBarracks.AddNewCharacter");
    CBarracks* barracks = GBarracks();
    if (!barracks) return nullptr;
    auto unit = std::make_unique<CVYXUnit>(0);
    unit->CreateFromCharacterTemplate(characterIndex);
    if (unit->IsRobot()) unit->SetRobotNumber(++robotCount);
    CVYXUnit* added = unit.release();
    barracks->AddUnit(added);
    return Get(Add(added->GetId()));
}

void CStratBarracks::ReturnToBase(int location)
{
    NoteStandInCall(location == 1 ? "stratBarracks.ReturnToBase 1" : "stratBarracks.ReturnToBase");
    for (const std::unique_ptr<CStratUnit>& unit : units)
        if (unit && unit->location == location) unit->location = slBase;
}

int CStratBarracks::FindByUnitId(int unitId) const
{
    for (int id = 0; id < Size(); ++id)
        if (units[static_cast<size_t>(id)] && units[static_cast<size_t>(id)]->unitId == unitId) return id;
    return -1;
}

int CStratBarracks::CountAtLocation(int location) const
{
    int count = 0;
    for (const std::unique_ptr<CStratUnit>& unit : units) count += unit && unit->location == location ? 1 : 0;
    return count;
}

void CStratBarracks::AddExperienceAtLocation(int location, unsigned amount)
{
    NoteStandInCall(
        ("stratBarracks.AddExperienceAtLocation " + std::to_string(location) + " " + std::to_string(amount)).c_str());
}

void CStratBarracks::AddNewCharacter(const std::string& name)
{
    NoteStandInCall(("stratBarracks.AddNewCharacter " + name).c_str());
}
