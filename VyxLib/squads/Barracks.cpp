/*
 * Owns the player's units, whose position in the list serves as their id, and keeps the pointer to
 * the current barracks. Deleting a unit without a character therefore empties its entry instead of
 * closing the gap. After a record is read, AfterLoad first brings ids and positions together and
 * then lets the squads check their members against them; CheckLoadedItems is a separate pass for
 * the items.
 */
#include "VyxLib/squads/Barracks.h"

#include "VyxLib/database/SharedData.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/state/SharedRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

CBarracks* gBarracks = nullptr;

}  // namespace

CBarracks* GBarracks() { return gBarracks; }

CUnitSquadMng* GSquads() { return gBarracks; }

CBarracks::CBarracks() { gBarracks = this; }

// Leaves gBarracks alone, so the current barracks stay reachable; the destructor's comparison
// keeps it so at the end.
CBarracks::CBarracks(SDetached) {}

CBarracks::~CBarracks()
{
    if (gBarracks == this) gBarracks = nullptr;
    units.clear();
    unitSquadList.clear();
}

CVYXUnit* CBarracks::Get(int index) const
{
    return index >= 0 && index < Size() ? units[static_cast<size_t>(index)].get() : nullptr;
}

CVYXUnit* CBarracks::At(int index) const
{
    // A deleted unit inside the range gives null without a report.
    if (index < 0 || index >= Size()) TVK_REPORT("CBarracks::At: no unit %d", index);
    return Get(index);
}

CVYXUnit* CBarracks::Get(const char* name) const
{
    for (const std::unique_ptr<CVYXUnit>& unit : units) {
        const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
        if (character && character->name.Equals(name)) return unit.get();
    }
    return nullptr;
}

void CBarracks::AddUnit(CVYXUnit* unit)
{
    // Taken before the append, when the size still equals the index the unit is about to get.
    unit->SetId(Size());
    units.emplace_back(unit);
}

void CBarracks::RemoveLastUnit()
{
    if (!units.empty()) units.pop_back();
}

void CBarracks::Clear() { units.clear(); }

void CBarracks::DeleteUnitsWithoutCharacter()
{
    // Erasing instead would shift the later units away from their ids.
    for (std::unique_ptr<CVYXUnit>& unit : units)
        if (unit && !unit->GetCharacterTemplate()) unit.reset();
}

void CBarracks::RelinkUnits()
{
    for (const std::unique_ptr<CVYXUnit>& unit : units)
        if (unit) unit->RelinkActiveSquad();
}

// Members and weapon holders find a unit by its position; its own id must agree.
void CBarracks::AfterLoad()
{
    for (int index = 0; index < Size(); ++index) {
        CVYXUnit* unit = Get(index);
        if (!unit || unit->GetId() == index) continue;
        tvk::LogPrintf("Barracks: unit %d saved at index %d takes that id\n", unit->GetId(), index);
        unit->SetId(index);
    }
    for (const std::unique_ptr<CUnitSquad>& squad : unitSquadList)
        if (squad) squad->CheckLoadedMembers(*this);
}

void CBarracks::CheckLoadedItems()
{
    for (const std::unique_ptr<CVYXUnit>& unit : units)
        if (unit && unit->GetEnemyInventory()) unit->GetEnemyInventory()->CheckLoadedItems();
    for (const std::unique_ptr<CUnitSquad>& squad : unitSquadList)
        if (squad) squad->CheckLoadedItems();
}

int CBarracks::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // The base type makes the squads field the manager part of this object; passing *this would
    // hand over the whole barracks again.
    CUnitSquadMng& squads = *this;
    return vyx::SharedRecord(*this, flags, archive, "CBarracks", fieldName, groupMask,
                             jrx::MDSField("units", units, true), jrx::MDSField("squads", squads));
}
