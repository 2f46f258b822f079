#include "StratGameLib/geography/TerritoryList.h"

#include <stdexcept>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/PlanetFile.h"
#include "StratGameLib/geography/SavedInPlace.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "VyxLib/database/GlobeRecords.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr int kFeralsGatesOpen = 1;

// The daily gate-defence step runs while the ferals' gates are open and
// the player has not closed them.
bool GateDefenseDue()
{
    const CFractions* fractions = GFractions();
    return fractions && fractions->ferals.GetState() == kFeralsGatesOpen && !fractions->human.gatesClosed;
}

// What a save may not change in a territory: an owner outside the game
// sides, a visibility outside ETerritoryVisibility or a "stringId" naming
// no template would end the game later, so the territory keeps its own.
class CKeptTerritoryValues {
public:
    explicit CKeptTerritoryValues(const CTerritory& territory)
        : owner(territory.owner), visibility(territory.visibility), stringId(territory.stringId)
    {
    }

    // Puts back what the load made unknown; true when it did.
    bool RestoreUnknown(CTerritory& territory) const
    {
        bool restored = false;
        if (territory.owner < gsNobody || territory.owner >= gsLast) {
            territory.owner = owner;
            restored = true;
        }
        if (territory.visibility < tvVisible || territory.visibility > tvUnexplored) {
            territory.visibility = visibility;
            restored = true;
        }
        if (territory.stringId != stringId && !territory.GetTemplate()) {
            territory.stringId = stringId;
            territory.territoryTemplate = territory.GetTemplate();
            restored = true;
        }
        return restored;
    }

private:
    int owner;
    int visibility;
    std::string stringId;
};

// The saved territories, read in place (SavedInPlace.h). Values the game
// cannot hold are put back also when a record fails, since the game goes on
// with what was read; they are reported once.
int LoadSavedTerritories(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int groupMask, bool)
{
    int restored = 0;
    const auto load = [&](CTerritory& territory, bool inPlace) {
        const CKeptTerritoryValues kept(territory);
        const int result = territory.Serialize(flags, archive, tvk::CString(), groupMask);
        if (inPlace && kept.RestoreUnknown(territory)) ++restored;
        return result;
    };
    const int result =
        LoadSavedInPlace(archive, name, *static_cast<std::vector<CTerritory>*>(value), "territory", load);
    if (restored > 0)
        tvk::LogPrintf("planet: %d saved territories name no game side, visibility or template; they keep their "
                       "own\n",
                       restored);
    return result;
}

}  // namespace

int SubTerritorySlot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "SubTerritorySlot", fieldName, groupMask, jrx::MDSField("stringId", stringId),
                          jrx::MDSField("slotId", slotId), jrx::MDSField("longitude", longitude),
                          jrx::MDSField("lattitude", lattitude));
}

void TerritorySlotList::Load() { LoadPlanetFile(*this, kFile); }

const SubTerritorySlot* TerritorySlotList::Find(const std::string& territoryId, int position) const
{
    for (const SubTerritorySlot& entry : ListOfTerritorySlot)
        if (entry.slotId == position && entry.stringId == territoryId) return &entry;
    return nullptr;
}

int TerritorySlotList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "TerritorySlotList", fieldName, groupMask,
                          jrx::MDSField("ListOfTerritorySlot", ListOfTerritorySlot));
}

CTerritoryList::CTerritoryList() { slotLocations.Load(); }

CTerritory& CTerritoryList::At(unsigned index)
{
    if (index >= territories.size()) throw std::out_of_range("invalid vector<T> subscript");
    return territories[index];
}

const CTerritory& CTerritoryList::At(unsigned index) const { return const_cast<CTerritoryList*>(this)->At(index); }

CTerritory* CTerritoryList::Get(const std::string& id)
{
    const int index = FindIndex(id);
    return index < 0 ? nullptr : &territories[static_cast<size_t>(index)];
}

const CTerritory* CTerritoryList::Get(const std::string& id) const
{
    return const_cast<CTerritoryList*>(this)->Get(id);
}

void CTerritoryList::RegenerateBorderList()
{
    for (CTerritory& territory : territories) territory.CollectBorders();
}

int CTerritoryList::FindIndex(const std::string& id) const
{
    for (size_t i = 0; i < territories.size(); ++i)
        if (territories[i].stringId == id) return static_cast<int>(i);
    return -1;
}

int CTerritoryList::CountOwnedBy(EGameSide side) const
{
    int count = 0;
    for (const CTerritory& territory : territories) count += territory.owner == side;
    return count;
}

int CTerritoryList::CountVisible() const
{
    int count = 0;
    for (const CTerritory& territory : territories) count += territory.visibility == tvVisible;
    return count;
}

int CTerritoryList::CountPlayerStations(ETSlot position) const
{
    int count = 0;
    for (const CTerritory& territory : territories) {
        if (territory.owner != gsHuman) continue;
        const CTerritorySlot* slot = territory.At(position);
        const CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
        count += station && IsStationStanding(station->state);
    }
    return count;
}

void CTerritoryList::BuildTerritories(const std::vector<SubTerritory>& templates)
{
    // Sized once before any territory is initialised: slots point back at
    // their territory, so the vector must not move afterwards.
    territories.clear();
    territories.resize(templates.size());
    for (size_t i = 0; i < templates.size(); ++i) {
        territories[i].offs = static_cast<int>(i);
        territories[i].Init(&templates[i], slotLocations);
    }
}

int CTerritoryList::LoadStaticTables()
{
    // Each step needs the ones before it: ownership the boxes, the
    // cell-to-node grid the route graph.
    const CTerritorySetup* setup = GTerritorySetup();
    const bool read[] = {distances.Load(*this), boundBoxes.Load(*this),
                         ownership.Load(*this, setup ? setup->GetPlayerBeginTerritoryIndex() : -1), reCoGon.Load(),
                         otToReCoGon.Load(*this)};
    int computed = 0;
    for (const bool taken : read) computed += !taken;
    return computed;
}

int CTerritoryList::SaveStaticTables(tvk::CVirtualFileSystem* files)
{
    const int results[] = {distances.SaveFile(files), boundBoxes.SaveFile(files), ownership.SaveFile(files),
                           reCoGon.SaveFile(files), otToReCoGon.SaveFile(files)};
    for (const int result : results)
        if (result != 0) return result;
    return 0;
}

void CTerritoryList::UpdateDaily()
{
    const CTimeAndDate* time = GTimeAndDate();
    const int day = time ? time->GetVeskarDay() : 0;
    for (CTerritory& territory : territories) {
        territory.UpdateExcavations(day);
        if (GateDefenseDue()) territory.UpdateGateDefense();
    }
}

void CTerritoryList::Suspend()
{
    for (CTerritory& territory : territories)
        for (const std::unique_ptr<CTerritorySlot>& slot : territory.slots)
            if (slot) slot->RemoveGlobeModel();
}

void CTerritoryList::UnSuspend()
{
    for (CTerritory& territory : territories)
        for (const std::unique_ptr<CTerritorySlot>& slot : territory.slots)
            if (slot) slot->UpdateGlobeModel();
}

bool CTerritoryList::GetDisplayedName(const char* id, tvk::CMLString& name) const
{
    const CTerritory* territory = Get(id);
    if (!territory) return false;
    name = territory->GetName();
    return true;
}

int CTerritoryList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    const jrx::SMDSEntry saved{"territories",         &territories, &jrx::mds::SaveEntry<std::vector<CTerritory>>,
                               &LoadSavedTerritories, false,        true};
    return jrx::MDSRecordOf(this, flags, archive, "CTerritories", fieldName, groupMask, saved,
                            jrx::MDSField("editor", editor));
}
