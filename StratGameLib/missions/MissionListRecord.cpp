// The records of the mission list. Items live behind pointers (marks point
// at their item), but the format stores them as a plain vector of records.
#include <memory>
#include <vector>

#include "StratGameLib/missions/MissionList.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

using Items = std::vector<std::unique_ptr<CMissionListItem>>;

// An item seen as an element of a vector of records.
struct SItemRecord {
    CMissionListItem* item;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return item->Serialize(flags, archive, fieldName, objFlags);
    }
};

int SaveItems(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int groupMask, bool)
{
    std::vector<SItemRecord> records;
    for (const std::unique_ptr<CMissionListItem>& item : *static_cast<Items*>(value)) records.push_back({item.get()});
    return jrx::mds::SaveContainer(flags, archive, name, records, "ARRAY", groupMask);
}

// Every item is new: made as scripts make one (its mark pointing at it),
// read, and only then given its globe node. A failing item is dropped; those
// before it stay.
int LoadItems(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int groupMask, bool)
{
    Items& items = *static_cast<Items*>(value);
    int count = 0;
    if (const int result = jrx::mds::BeginContainer(archive, "_MDSLoad_ComplexVector", name, "ARRAY", count))
        return result;
    items.clear();
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<CMissionListItem>();
        if (item->Serialize(flags, archive, tvk::CString(), groupMask) != 0) return -6;
        item->mark.UpdateGlobeModel();
        items.push_back(std::move(item));
    }
    archive.ReadToken();
    return 0;
}

}  // namespace

int CMissionMark::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CMissionMark", fieldName, objFlags,
                            jrx::MDSRecordField("position", position), jrx::MDSField("visible", visible));
}

int CMissionListItem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    CMission& mission = *this;
    return jrx::MDSRecordOf(this, flags, archive, "CMissionListItem", fieldName, objFlags,
                            jrx::MDSAsIntField("(int&)state", state), jrx::MDSField("lifetime", lifetime),
                            jrx::MDSField("missionListIndex", missionListIndex),
                            jrx::MDSRecordField("mission", mission), jrx::MDSRecordField("mark", mark),
                            jrx::MDSField("dataWasPreparedForTacticalGame", dataWasPreparedForTacticalGame));
}

int CMissionList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    const jrx::SMDSEntry items{"missionList", &missionList, &SaveItems, &LoadItems, true, true};
    return jrx::MDSRecordOf(this, flags, archive, "CMissionList", fieldName, objFlags, items,
                            jrx::MDSField("activeIndex", activeIndex), sanctionMap.Field("sanctionMap"),
                            sanctionSceneTemplate.Field("sanctionSceneTemplate"),
                            sanctionGround.Field("sanctionGround"), jrx::MDSField("countdownTicks", countdownTicks));
}
