/*
 * Stores how one side regards the others, in a list indexed by the other side's id; a side outside
 * the list reads as unknown.
 */
#include "TactGameLib/units/TactGameSide.h"

#include "TactGameLib/units/Relation.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

bool IndexesInto(int32_t index, const std::vector<int32_t>& entries)
{
    return index >= 0 && static_cast<size_t>(index) < entries.size();
}

}  // namespace

int32_t CTactGameSide::GetRelation(const CTactGameSide* other) const
{
    if (!other || !IndexesInto(other->id, relations)) return kRelationUnknown;
    const int32_t relation = relations[static_cast<size_t>(other->id)];
    // Checked on reading, since SetRelation stores numbers unchecked.
    return relation >= kRelationFriend && relation <= kRelationUnknown ? relation : kRelationUnknown;
}

int CTactGameSide::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CTactGameSide", name, objFlags, jrx::MDSField("id", id),
                            jrx::MDSField("stringId", stringId), jrx::MDSField("relations", relations, true));
}

// Changes this side's view only; the other side's list is separate. An id outside the list is
// ignored, and the list does not grow.
void CTactGameSide::SetRelation(const CTactGameSide* other, int32_t relation)
{
    if (other && IndexesInto(other->id, relations)) relations[static_cast<size_t>(other->id)] = relation;
}
