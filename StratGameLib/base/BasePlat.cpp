/*
 * Keeps a platform's building records and its cell grid in step while buildings are placed,
 * upgraded and erased. Cells refer to buildings by offset, and so do construction timers and the
 * homes of people, so records are replaced or marked but not removed from the list. Mode changes
 * go through the building's SetMode, which informs the rest of the game, while timers and the
 * scene are reached through `base` when there is one. Loading restores the links that are not
 * saved.
 */
#include "StratGameLib/base/BasePlat.h"

#include <cstring>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

const char* const kCupola = "Cupola";

}  // namespace

void CBasePlat::SetType(EBasePlatType value)
{
    type = value;
    changed = 1;
}

CBasePlatBuilding* CBasePlat::Get(int x, int y)
{
    const int offset = GetOffs(x, y);
    return offset < 0 ? nullptr : &buildings[static_cast<size_t>(offset)];
}

const CBasePlatBuilding* CBasePlat::Get(int x, int y) const { return const_cast<CBasePlat*>(this)->Get(x, y); }

int CBasePlat::GetOffs(int x, int y) const
{
    // Cells are stored row by row: (2, 3) is index 11. A freed cell keeps its old offset, so
    // `filled` has to be tested first.
    const SSlot& cell = slots[x * kCells + y];
    return cell.filled ? cell.offset : -1;
}

CBasePlatBuilding* CBasePlat::FindBuilding(const char* id)
{
    // Erased records keep their template id, so the mode test is what leaves them out.
    for (CBasePlatBuilding& building : buildings)
        if (building.mode == CBasePlatBuilding::emBuilt && building.IsOf(id)) return &building;
    return nullptr;
}

int CBasePlat::GetBuildingCount(const char* id, CBasePlatBuilding::EMode mode, bool includeUpgrades,
                                bool includePredecessors) const
{
    if (type == bptInner && mode == CBasePlatBuilding::emBuilt && std::strcmp(id, kCupola) == 0) return 1;
    // Only the two relations need the named template. If the id is unknown, the count falls back
    // to exact matches of the id.
    const CBuildingTemplate* named = (includeUpgrades || includePredecessors) ? FindBuildingTemplate(id) : nullptr;
    int count = 0;
    for (const CBasePlatBuilding& building : buildings) {
        const CBuildingTemplate* t = building.GetTemplate();
        if (building.mode != mode || !t) continue;
        // One condition joined by "or", so a record that matches in several ways still counts
        // once.
        if (building.templateStringId == id || (named && includeUpgrades && UpgradesFrom(*t, *named)) ||
            (named && includePredecessors && UpgradesFrom(*named, *t)))
            ++count;
    }
    return count;
}

bool CBasePlat::FitsInside(const CBuildingTemplate& t, int x, int y) const
{
    // A building of size 2 fits at row 2 (2 + 2 = 4) but not at row 3 (3 + 2 = 5). CanBuild and
    // Build rely on this before they index the cells.
    return x >= 0 && y >= 0 && t.size >= 1 && x + t.size <= kCells && y + t.size <= kCells;
}

bool CBasePlat::CanBuild(const CBuildingTemplate& t, int x, int y) const
{
    if (!FitsInside(t, x, y)) return false;
    // A disabled platform equals neither kind and is refused here for every template.
    if (type != (t.isinner ? bptInner : bptOuter)) return false;
    for (int i = 0; i < t.size; ++i)
        for (int j = 0; j < t.size; ++j)
            if (slots[(x + i) * kCells + y + j].filled) return false;
    return true;
}

void CBasePlat::Cover(int x, int y, int size, int offset)
{
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) slots[(x + i) * kCells + y + j] = {true, offset};
}

void CBasePlat::Build(const CBuildingTemplate& t, int x, int y, bool built)
{
    if (!FitsInside(t, x, y)) return;
    // The new record's index. Adding a record can move the others in memory, so pointers to
    // buildings do not outlive a Build, while offsets do.
    const int offset = static_cast<int>(buildings.size());
    // The record is in the list before its mode is set, so that research,
    // manufacture and resources, which look at the base then, see it.
    CBasePlatBuilding& building = buildings.emplace_back(t);
    building.plat = this;
    building.offset = offset;
    building.SetMode(built ? CBasePlatBuilding::emBuilt : CBasePlatBuilding::emInConstruction);
    // The timer looks the building up by its id, so this needs the record to be in the list
    // already.
    if (!built && base) base->AddDeployTimer(platX, platY, offset);
    Cover(x, y, t.size, offset);
    changed = 1;
}

void CBasePlat::Build(const char* id, int x, int y)
{
    if (const CBuildingTemplate* t = FindBuildingTemplate(id)) Build(*t, x, y, true);
}

int CBasePlat::Erase(unsigned offset)
{
    if (offset >= Size()) {
        tvk::LogPrintf("base platform (%d, %d): no building %u to erase\n", platX, platY, offset);
        return -1;
    }
    CBasePlatBuilding& building = buildings[offset];
    // Comes first so that the count of built buildings further down no longer includes this one.
    building.SetMode(CBasePlatBuilding::emNone);
    building.ReleasePeople();
    if (base) base->RemoveDeployTimers(platX, platY, static_cast<int>(offset));
    for (SSlot& cell : slots)
        if (cell.offset == static_cast<int>(offset)) cell.filled = 0;
    // A finished cupola lives on as the inner platform itself, so erasing its record must not end
    // its story entity.
    const bool innerCupola = building.templateStringId == kCupola && type == bptInner;
    if (!innerCupola && base && base->IsGameBase() &&
        base->GetBuildingCount(building.templateStringId.CStr(), CBasePlatBuilding::emBuilt, false, false) == 0) {
        if (CEntityManager* entities = GEntityManager()) entities->Deactivate(building.templateStringId.CStr());
    }
    RefreshScene();
    return 0;
}

int CBasePlat::Upgrade(unsigned offset)
{
    if (offset >= Size()) {
        tvk::LogPrintf("base platform (%d, %d): no building %u to upgrade\n", platX, platY, offset);
        return -1;
    }
    CBasePlatBuilding& old = buildings[offset];
    const int upgrade = old.GetUpgradeTemplateOffs();
    // Having no upgrade is not an error: the result is 0, as after a successful upgrade.
    if (upgrade < 0) return 0;
    CBasePlatBuilding next(GetBuildingList()->GetItemUnchecked(upgrade));
    // People beyond the upgrade's slots leave the way Erase sends them off;
    // the others keep their slots.
    for (size_t slot = next.people.size(); slot < old.people.size(); ++slot)
        if (old.people[slot] != CBasePlatBuilding::kFreeSlot) old.RemoveUnitFromSlot(static_cast<unsigned>(slot));
    // Going from 6 slots to 4, the people in slots 4 and 5 were released above and slots 0 to 3
    // are copied. Going from 4 to 6, the last two stay free.
    for (size_t slot = 0; slot < next.people.size() && slot < old.people.size(); ++slot)
        next.people[slot] = old.people[slot];
    next.plat = this;
    // With the same offset, the covered cells and the homes stored for people still name this
    // building, so neither is touched here.
    next.offset = static_cast<int>(offset);
    // From here on `old` is the upgrade's record. Its platform link was set beforehand because
    // SetMode needs it to reach the game.
    old = std::move(next);
    old.SetMode(CBasePlatBuilding::emInConstruction);
    changed = 1;
    if (base) base->AddDeployTimer(platX, platY, static_cast<int>(offset));
    return 0;
}

void CBasePlat::AfterLoad()
{
    for (size_t i = 0; i < buildings.size(); ++i) {
        CBasePlatBuilding& building = buildings[i];
        building.plat = this;
        building.offset = static_cast<int>(i);
        // Null when the saved id names no template; CorrectLoaded then turns such a building into
        // an erased entry.
        building.buildingTemplate = FindBuildingTemplate(building.templateStringId.CStr());
    }
}

void CBasePlat::RefreshScene()
{
    changed = 1;
    if (base) base->GetScene().RefreshAllPlatforms(false);
}

int CBasePlat::SSlot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SSlot", fieldName, objFlags, jrx::MDSField("filled", filled),
                            jrx::MDSField("offset", offset));
}

int CBasePlat::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CBasePlat", fieldName, objFlags,
                            jrx::MDSAsIntField("(int&)type", type), jrx::MDSField("platX", platX),
                            jrx::MDSField("platY", platY), jrx::MDSField("buildings", buildings, true),
                            jrx::MDSField("saveableSlots", slots));
}
