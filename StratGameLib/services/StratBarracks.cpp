/*
 * Maps strategic people to campaign units of the shared barracks and hands out strategic ids. A
 * person stores its unit's id, not a pointer, and looks the unit up at each call. An id is the
 * index in `units`, so removing an entry from the middle would shift the ids behind it.
 */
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
    units.back()->id = Size() - 1;
    return Size() - 1;
}

CStratUnit* CStratBarracks::FindDead(int id) const
{
    for (const auto& person : deadUnits)
        if (person && person->id == id) return person.get();
    return nullptr;
}

// The call is noted first, so it shows even without shared barracks.
CStratUnit* CStratBarracks::AddNewCharacter(int characterIndex)
{
    NoteStandInCall("stratBarracks.AddNewCharacter");
    CBarracks* barracks = GBarracks();
    if (!barracks) return nullptr;
    auto unit = std::make_unique<CVYXUnit>(0);
    unit->CreateFromCharacterTemplate(characterIndex);
    // Counted up before use: with `robotCount` 0 the first robot gets number 1.
    if (unit->IsRobot()) unit->SetRobotNumber(++robotCount);
    // The shared barracks take the unit over from here; the person keeps just its id.
    CVYXUnit* added = unit.release();
    barracks->AddUnit(added);
    return Get(Add(added->GetId()));
}
