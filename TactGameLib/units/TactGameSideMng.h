#pragma once
// The sides of a battle (save record "CTactGameSideMng"): the side list,
// index = side id, and a name index rebuilt after loading. The constructor
// makes the twelve default sides and records their ids in the process-wide
// default side table, which other parts read the player's and the homing
// missiles' side ids from. Sides are never removed during a battle.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TactGameLib/units/TactGameSide.h"

// The well-known sides, in the order the defaults are created.
enum EDefaultSide : int {
    kSidePlayer,
    kSideBeasts,
    kSideNature,
    kSideVeskarans,
    kSideRobots,
    kSideRebels,
    kSideExpedition,
    kSideSpec1,
    kSideSpec2,
    kSideSpec3,
    kSideSpec4,
    kSideHomingMissiles,
    kDefaultSideCount
};

class CTactGameSideMng {
public:
    // The default sides "player" ... "homing_missiles" (ids 0 to 11); the
    // homing missiles' side is a friend of each of them both ways.
    CTactGameSideMng();
    CTactGameSideMng(const CTactGameSideMng&) = delete;
    CTactGameSideMng& operator=(const CTactGameSideMng&) = delete;

    // The id the default side got, -1 before any side manager made it.
    static int32_t GetDefaultSideId(EDefaultSide side);
    // The side the developers' console puts the units it places on:
    // "spec1", which no mission uses, so the placed units meet every side
    // as an enemy and leave the missions' own relations alone.
    static int32_t GetConsoleUnitSideId() { return GetDefaultSideId(kSideSpec1); }

    // Appends a side named `name`: an enemy of every older side both ways
    // and a friend of itself. Does not look for a side of that name; an
    // existing name keeps its older side in the name index.
    CTactGameSide& CreateSide(const std::string& name);
    // Through the name index (exact case); null for none.
    CTactGameSide* FindSide(std::string_view name) const;
    // Null outside the list.
    CTactGameSide* GetSide(int32_t id) const;
    int32_t GetSideCount() const { return static_cast<int32_t>(sides.size()); }

    // `first`'s relation towards `second`; kRelationUnknown when either is
    // null or `second` lies outside `first`'s relations.
    static int32_t GetRelation(const CTactGameSide* first, const CTactGameSide* second);
    int32_t GetRelationById(int32_t firstId, int32_t secondId) const;
    // Writes both directions (one when the sides are the same); nothing
    // when either is null.
    static void SetRelation(CTactGameSide* first, CTactGameSide* second, int32_t relation);
    // The default side of a strategic game-side code (2 veskarans, 3
    // rebels, 4 expedition, 5 beasts, 6 nature, 7 robots); -1 for others.
    static int32_t GetSideForGameSide(int32_t code);

    // Run after loading: every side's id becomes its place in the list
    // (a differing saved id is reported once) and the name index is
    // rebuilt; empty places stay empty.
    void RebuildNameIndex();

    // The record "CTactGameSideMng": "sides", which loading replaces
    // wholesale ("PTR 0" elements stay empty places); then the name index
    // is rebuilt. The default side table is not touched.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    std::vector<std::unique_ptr<CTactGameSide>> sides;

private:
    void CreateDefaultSides();

    std::unordered_map<std::string, int32_t> nameIndex;
};
