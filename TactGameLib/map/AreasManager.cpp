/*
 * Owns a list of areas and an id-to-position map over it; lookups by id go through the map and
 * then the bounds-checked list access. Loading clears both, then reads the record through
 * Serialize, whose hooks put the list in order before a save and after a load. The map holds list
 * positions and not pointers, so a step that removes or reorders entries has to renumber the areas
 * and rebuild the map.
 */
#include "TactGameLib/map/AreasManager.h"

#include <algorithm>

#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr const char* kEntryArea = "entry";

}  // namespace

AreasManager::~AreasManager() = default;

CArea* AreasManager::GetArea(const std::string& id) const
{
    const auto found = idIndex.find(id);
    if (found == idIndex.end()) return nullptr;
    return GetAreaAt(found->second);
}

CArea* AreasManager::GetEntryArea() const { return GetArea(kEntryArea); }

CArea* AreasManager::GetAreaAt(int index) const
{
    return index >= 0 && index < GetAreaCount() ? areas[static_cast<size_t>(index)].get() : nullptr;
}

CArea& AreasManager::AddArea(std::unique_ptr<CArea> area)
{
    // The pointer is dereferenced at once, so it must not be null.
    CArea& added = *areas.emplace_back(std::move(area));
    added.index = GetAreaCount() - 1;
    // A repeated id leaves the first entry in place: the new area is then reached by position
    // only.
    idIndex.try_emplace(added.GetId(), added.index);
    return added;
}

void AreasManager::Clear()
{
    areas.clear();
    idIndex.clear();
}

int AreasManager::LoadAreaFile(const char* path)
{
    Clear();
    jrx::CMDSArchive archive(nullptr, path, 0);
    const int result = Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), kAreaRecordFlags);
    // A file that failed part way keeps the areas read before the fault,
    // without the entries "PTR 0" left and without an index (the record's
    // hook may have built one before the failure surfaced).
    if (result != 0) {
        DropNullAreas();
        idIndex.clear();
    }
    return result;
}

void AreasManager::DrawAll()
{
    for (const std::unique_ptr<CArea>& area : areas)
        if (area) area->DrawDebug();
}

void AreasManager::RefreshAllMarkers()
{
    for (const std::unique_ptr<CArea>& area : areas)
        if (area) area->RefreshMarkers();
}

void AreasManager::RebuildIndex()
{
    idIndex.clear();
    for (const std::unique_ptr<CArea>& area : areas)
        if (area) idIndex.try_emplace(area->GetId(), area->index);
}

int AreasManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    jrx::SMDSRecordForm form = jrx::MDSFormOf(this);
    form.group = jrx::kMDSUngrouped;
    return jrx::MDSRecordAs(form, flags, archive, "AreasManager", fieldName, objFlags,
                            jrx::MDSField("areas", areas, true));
}

void AreasManager::OnBeforeSave(int objFlags)
{
    // Only the area record itself is renumbered; the first index that is off triggers one pass
    // over the whole list.
    if (objFlags != kAreaRecordFlags) return;
    for (int i = 0; i < GetAreaCount(); ++i)
        if (areas[static_cast<size_t>(i)]->index != i) {
            Renumber();
            return;
        }
}

void AreasManager::OnAfterLoad(int objFlags)
{
    if (objFlags != kAreaRecordFlags) return;
    // Nulls go first because Renumber dereferences every entry, and the index comes last because
    // it copies the new numbers.
    DropNullAreas();
    Renumber();
    RebuildIndex();
}

void AreasManager::Renumber()
{
    for (int i = 0; i < GetAreaCount(); ++i) areas[static_cast<size_t>(i)]->index = i;
}

void AreasManager::DropNullAreas() { std::erase(areas, nullptr); }
