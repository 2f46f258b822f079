#pragma once
// The squads of a battle (save record "SquadMng"): the squad list, index =
// squad id, the player's squad and the homing missiles' squad by id (-1 for
// none), and a name index rebuilt after loading. Squads are never removed
// during a battle; they only gain and lose members. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TactGameLib/units/TactSquad.h"

namespace jrx {
class CMDSArchive;
}
class CTactGameSide;
class CTactGameSideMng;
class TactUnit;

class SquadMng {
public:
    SquadMng() = default;
    ~SquadMng() { Clear(); }
    SquadMng(const SquadMng&) = delete;
    SquadMng& operator=(const SquadMng&) = delete;

    // Appends a squad of `side`; an empty name becomes "squad <id>". With
    // `player` it becomes the player's squad (a later one replaces an
    // earlier one). An existing name keeps its older squad in the index.
    TactSquad& CreateSquad(CTactGameSide* side, bool player, const std::string& name);
    // The computer squad "homing_missiles" of the default homing missiles'
    // side; none (-1) when `sides` lacks that side.
    void CreateHomingMissilesSquad(const CTactGameSideMng& sides);

    // Null outside the list.
    TactSquad* GetSquad(int32_t id) const;
    TactSquad* GetPlayerSquad() const { return GetSquad(playerSquadIndex); }
    // Through the name index; null / -1 for none.
    TactSquad* FindSquad(std::string_view name) const;
    int32_t FindSquadIndex(std::string_view name) const;
    int32_t GetSquadCount() const { return static_cast<int32_t>(squads.size()); }

    // Moves `unit` from its squad into `squad` at `slot`; when the new
    // squad refuses it, it goes back to its old squad (slot -1). False for
    // a null unit or squad or a refusal; true at once when the unit is
    // already in `squad`. The unit's AI starts over.
    bool MoveUnitToSquad(TactUnit* unit, TactSquad* squad, int32_t slot);

    // Each squad's Step in id order.
    void Step();
    // Every squad's AI hears that the passage of that index is gone.
    void NotifyPassageRemoved(int passageIndex);
    // Run right after the list was read: each squad's id becomes its place
    // in the list, the player's and the missiles' squad ids naming no squad
    // become -1 (reported once) and the name index is rebuilt.
    void RebuildNameIndex();
    // Each squad's PostLoad in id order, against the battle's sides.
    void PostLoad(const CTactGameSideMng& sides);
    // The record "SquadMng": squads (every squad built anew), then
    // playerSquadIndex and homingMissilesSquadIndex. The post-load steps
    // are RebuildNameIndex and PostLoad, run by the battle's rebuild.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // Deletes every squad with its AI and empties the index.
    void Clear();

    std::vector<std::unique_ptr<TactSquad>> squads;
    int32_t playerSquadIndex = -1;
    int32_t homingMissilesSquadIndex = -1;

private:
    std::unordered_map<std::string, int32_t> nameIndex;
};
