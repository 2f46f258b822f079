/*
 * Keeps the sides of a battle and how they regard each other. A side's id is both its place in the
 * list and the index of its entry in the other sides' relations, so CreateSide grows both
 * together. The constructor makes the default sides and writes their ids to a table shared by the
 * whole process, which GetDefaultSideId reads and GetSideForGameSide goes through. Loading refills
 * the list in Serialize, and RebuildNameIndex then brings ids and names back in line with it.
 */
#include "TactGameLib/units/TactGameSideMng.h"

#include <array>

#include "TactGameLib/units/Relation.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr std::array<const char*, kDefaultSideCount> kDefaultSideNames = {
    "player",     "beasts", "nature", "veskarans", "robots", "rebels",
    "expedition", "spec1",  "spec2",  "spec3",     "spec4",  "homing_missiles",
};

std::array<int32_t, kDefaultSideCount>& DefaultSideIds()
{
    // Filled on the first call. The start value is -1 because 0 would be a real id, the player's
    // side.
    static std::array<int32_t, kDefaultSideCount> ids = [] {
        std::array<int32_t, kDefaultSideCount> none;
        none.fill(-1);
        return none;
    }();
    return ids;
}

}  // namespace

CTactGameSideMng::CTactGameSideMng() { CreateDefaultSides(); }

int32_t CTactGameSideMng::GetDefaultSideId(EDefaultSide side)
{
    return side >= 0 && side < kDefaultSideCount ? DefaultSideIds()[static_cast<size_t>(side)] : -1;
}

void CTactGameSideMng::CreateDefaultSides()
{
    // The list is empty here, so each side's id equals its enum value and every new manager writes
    // the same ids to the shared table.
    for (int side = 0; side < kDefaultSideCount; ++side)
        DefaultSideIds()[static_cast<size_t>(side)] = CreateSide(kDefaultSideNames[static_cast<size_t>(side)]).id;
    // Runs after the loop above so that all default sides exist. A side created later starts as an
    // enemy of the missiles.
    CTactGameSide* missiles = GetSide(GetDefaultSideId(kSideHomingMissiles));
    for (const std::unique_ptr<CTactGameSide>& side : sides) SetRelation(missiles, side.get(), kRelationFriend);
}

CTactGameSide& CTactGameSideMng::CreateSide(const std::string& name)
{
    const int32_t id = GetSideCount();
    sides.push_back(std::make_unique<CTactGameSide>(id, name));
    nameIndex.try_emplace(name, id);
    CTactGameSide& side = *sides.back();
    // Example for id 2: the new side gets entries for 0 and 1, then the loop adds one entry to all
    // three sides, the new one included, so each has three. Its own entry is made friendly last.
    side.relations.assign(static_cast<size_t>(id), kRelationEnemy);
    for (const std::unique_ptr<CTactGameSide>& each : sides)
        if (each) each->relations.push_back(kRelationEnemy);
    side.relations[static_cast<size_t>(id)] = kRelationFriend;
    return side;
}

CTactGameSide* CTactGameSideMng::FindSide(std::string_view name) const
{
    const auto found = nameIndex.find(std::string(name));
    return found == nameIndex.end() ? nullptr : GetSide(found->second);
}

CTactGameSide* CTactGameSideMng::GetSide(int32_t id) const
{
    return id >= 0 && id < GetSideCount() ? sides[static_cast<size_t>(id)].get() : nullptr;
}

int32_t CTactGameSideMng::GetRelation(const CTactGameSide* first, const CTactGameSide* second)
{
    return first ? first->GetRelation(second) : kRelationUnknown;
}

int32_t CTactGameSideMng::GetRelationById(int32_t firstId, int32_t secondId) const
{
    return GetRelation(GetSide(firstId), GetSide(secondId));
}

void CTactGameSideMng::SetRelation(CTactGameSide* first, CTactGameSide* second, int32_t relation)
{
    if (!first || !second) return;
    first->SetRelation(second, relation);
    if (first != second) second->SetRelation(first, relation);
}

int32_t CTactGameSideMng::GetSideForGameSide(int32_t code)
{
    switch (code) {
    case 2: return GetDefaultSideId(kSideVeskarans);
    case 3: return GetDefaultSideId(kSideRebels);
    case 4: return GetDefaultSideId(kSideExpedition);
    case 5: return GetDefaultSideId(kSideBeasts);
    case 6: return GetDefaultSideId(kSideNature);
    case 7: return GetDefaultSideId(kSideRobots);
    default: return -1;
    }
}

void CTactGameSideMng::RebuildNameIndex()
{
    nameIndex.clear();
    bool reported = false;
    for (int32_t id = 0; id < GetSideCount(); ++id) {
        CTactGameSide* side = sides[static_cast<size_t>(id)].get();
        if (!side) continue;
        if (side->id != id && !reported) {
            tvk::LogPrintf("Tactical save: side \"%s\" at place %d carries id %d; it takes its place's id\n",
                           side->stringId.c_str(), id, side->id);
            reported = true;
        }
        // GetSide and the relations go by place, so a side saved with id 5 at place 3 becomes 3.
        side->id = id;
        nameIndex.try_emplace(side->stringId, id);
    }
}

int CTactGameSideMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    jrx::SMDSRecordForm form = jrx::MDSSaveForm();
    form.record = this;
    // The name index is no field of the record, so it has to be derived from the loaded sides.
    form.onAfterLoad = [](void* self, int, jrx::CMDSArchive&) {
        static_cast<CTactGameSideMng*>(self)->RebuildNameIndex();
    };
    return jrx::MDSRecordAs(form, flags, archive, "CTactGameSideMng", name, objFlags,
                            jrx::MDSField("sides", sides, true));
}
