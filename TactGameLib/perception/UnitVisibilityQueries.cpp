// The answers of a unit's seen tables: who sees it, and which units it sees.
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"

namespace {

// Bounds the walk in BrowseSeenUnits: a cursor outside 0 to n - 1 is never met again by the
// wrapped index, so without this cap the loop would not end.
constexpr int kBrowseSteps = 1000;

// Serves unit entries and group entries alike, as both have a visible flag. A negative id, or one
// the vector has not grown to yet, counts as not seen.
template <typename T>
bool VisibleAt(const std::vector<T>& entries, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < entries.size() && entries[static_cast<size_t>(index)].visible;
}

// The -1 given without a battle or squad manager flows into VisibleAt, so the player queries
// answer false then.
int32_t PlayerSquadIndex()
{
    const SquadMng* squads = TactGame::Exists() ? TactGame::GetSquadMng() : nullptr;
    return squads ? squads->playerSquadIndex : -1;
}

}  // namespace

// The kind is the position in visibilityTables, not an index into the database's type list.
bool UnitVisibilityMng::IsSeenByUnitInType(int32_t unitId, int32_t kind) const
{
    return kind >= 0 && static_cast<size_t>(kind) < visibilityTables.size() &&
           VisibleAt(visibilityTables[static_cast<size_t>(kind)].seenByUnits, unitId);
}

bool UnitVisibilityMng::IsSeenBySquadInType(int32_t squadId, int32_t kind) const
{
    return kind >= 0 && static_cast<size_t>(kind) < visibilityTables.size() &&
           VisibleAt(visibilityTables[static_cast<size_t>(kind)].seenBySquads, squadId);
}

bool UnitVisibilityMng::IsSeenByPlayerInType(int32_t kind) const
{
    return IsSeenBySquadInType(PlayerSquadIndex(), kind);
}

// One visible entry in any table is enough, so this says nothing about which type made the
// contact.
bool UnitVisibilityMng::IsSeenByUnit(int32_t unitId) const
{
    for (const SVisibilityTypeSeenTable& table : visibilityTables)
        if (VisibleAt(table.seenByUnits, unitId)) return true;
    return false;
}

bool UnitVisibilityMng::IsSeenBySquad(int32_t squadId) const
{
    for (const SVisibilityTypeSeenTable& table : visibilityTables)
        if (VisibleAt(table.seenBySquads, squadId)) return true;
    return false;
}

bool UnitVisibilityMng::IsSeenByPlayer() const { return IsSeenBySquad(PlayerSquadIndex()); }

// Narrower than IsSeenByPlayer: in show mode 4 only kind 5 is asked, so a unit seen by the
// player's squad in kind 1 alone answers false here and true there.
bool UnitVisibilityMng::IsSeenByPlayerInShowMode() const
{
    const TactGame* game = TactGame::Exists() ? TactGame::GetTactGame() : nullptr;
    return game && IsSeenByPlayerInType(VisibilityKindForShowMode(game->currentShowMode));
}

TTick UnitVisibilityMng::GetLastSeenBySquad(int32_t squadId) const
{
    TTick last = 0;
    for (const SVisibilityTypeSeenTable& table : visibilityTables) {
        // An id missing from a single table drops the maximum gathered so far and answers 0 for
        // the whole query.
        if (squadId < 0 || static_cast<size_t>(squadId) >= table.seenBySquads.size()) return 0;
        last = std::max(last, table.seenBySquads[static_cast<size_t>(squadId)].lastSeen);
    }
    return last;
}

float UnitVisibilityMng::GetShiningCoef(int32_t typeIndex) const
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    const SubVisibilitytype* type = types ? types->GetItem(typeIndex) : nullptr;
    if (!type || type->id == 0) return 1.0f;
    // The caller passes a database index while visibilityData is ordered by kind, so the type
    // translates one to the other: a type at index 7 with kind 3 reads entry 3.
    const int32_t kind = type->visibilityKind;
    return kind >= 0 && static_cast<size_t>(kind) < visibilityData.size()
               ? visibilityData[static_cast<size_t>(kind)].shiningCoef
               : 1.0f;
}

int UnitVisibilityMng::CountSeenUnits(int32_t relation) const
{
    int count = 0;
    for (const std::unique_ptr<TactUnit>& other : TactGame::GetUnitMng()->GetUnits()) {
        if (!other || other.get() == &unit || !other->placed || !other->IsAlive()) continue;
        // The tables record who sees their owner, so what this unit sees is found by asking each
        // other unit's tables for this unit's id. The relation is also taken from the other unit's
        // side.
        if (other->GetVisMng()->IsSeenByUnit(unit.id) && other->GetRelation(&unit) == relation) ++count;
    }
    return count;
}

TactUnit* UnitVisibilityMng::NextSeenUnit(int32_t relation, int32_t& cursor) const
{
    return BrowseSeenUnits(relation, cursor, 1);
}

TactUnit* UnitVisibilityMng::PrevSeenUnit(int32_t relation, int32_t& cursor) const
{
    return BrowseSeenUnits(relation, cursor, -1);
}

TactUnit* UnitVisibilityMng::BrowseSeenUnits(int32_t relation, int32_t& cursor, int step) const
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    const int32_t n = units ? units->GetUnitCount() : 0;
    if (n == 0) return nullptr;
    const auto qualifies = [&](const TactUnit* other) {
        return other && other != &unit && other->GetRelation(&unit) == relation && other->IsAlive() &&
               other->GetVisMng()->IsSeenByUnit(unit.id);
    };
    // Corrects a move of one step past either end: with 5 units, 5 becomes 0 and -1 becomes 4.
    const auto wrap = [n](int32_t i) { return i >= n ? 0 : (i < 0 ? n - 1 : i); };
    int32_t i = wrap(cursor + step);
    // Starts beside the cursor and leaves it for last: with 5 units, cursor 3 and step 1 the order
    // is 4, 0, 1, 2. The cursor moves only when a unit qualifies.
    for (int steps = 0; steps < kBrowseSteps && i != cursor; ++steps, i = wrap(i + step)) {
        if (TactUnit* other = units->GetUnit(i); qualifies(other)) {
            cursor = i;
            return other;
        }
    }
    TactUnit* atCursor = units->GetUnit(cursor);
    // After a full round the unit at the cursor may be the only match and is returned again. If
    // the step cap ended the walk instead, the answer is null.
    return i == cursor && qualifies(atCursor) ? atCursor : nullptr;
}
