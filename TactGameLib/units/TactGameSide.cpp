#include "TactGameLib/units/TactGameSide.h"

#include "TactGameLib/units/Relation.h"

namespace {

bool IndexesInto(int32_t index, const std::vector<int32_t>& entries)
{
    return index >= 0 && static_cast<size_t>(index) < entries.size();
}

}  // namespace

int32_t CTactGameSide::GetRelation(const CTactGameSide* other) const
{
    if (!other || !IndexesInto(other->id, relations)) return kRelationUnknown;
    return relations[static_cast<size_t>(other->id)];
}

void CTactGameSide::SetRelation(const CTactGameSide* other, int32_t relation)
{
    if (other && IndexesInto(other->id, relations)) relations[static_cast<size_t>(other->id)] = relation;
}
