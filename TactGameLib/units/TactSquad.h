#pragma once
// One squad of a battle (save record "TactSquad"): its id (its index in the
// squad manager's list), its name, its members' unit ids in order of
// joining, its squad AI (every squad has one, the player's too) and its
// side, held by pointer while running and by `sideId` in a save. Owned by
// SquadMng; members are reached through the battle's unit manager.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/ai/SquadAI.h"

namespace jrx {
class CMDSArchive;
}
class CTactGameSide;
class CTactGameSideMng;

class TactSquad {
public:
    static constexpr int32_t kPlayerSlots = 7;

    // A squad for loading: id -1, no AI, no side.
    TactSquad() = default;
    // A squad with its AI.
    TactSquad(int32_t squadId, std::string name);
    ~TactSquad();
    TactSquad(const TactSquad&) = delete;
    TactSquad& operator=(const TactSquad&) = delete;

    // Makes unit `unitId` a member. In the player's squad a `slot` of -1
    // takes the unit's own slot, else the lowest free one; false for an
    // unknown unit or when the player's seven slots are taken. A member
    // added again keeps its place and slot (true).
    bool AddUnit(int32_t unitId, int32_t slot);
    // Nothing for an unknown unit or one that is no member.
    void RemoveUnit(int32_t unitId);
    // The unit at `position` of unitIds; null outside the list or for an id
    // naming no unit.
    TactUnit* GetUnitAt(int32_t position) const;
    // `aiControlled` becomes !`player`.
    void SetSide(CTactGameSide* newSide, bool player);
    CTactGameSide* GetSide() const { return side; }
    // The squad manager's player squad is this one.
    bool IsPlayerSquad() const;
    // One think of the AI while `aiControlled`.
    void Step();
    // `sideId` becomes the side's id, -1 without a side.
    void PrepareSave();
    // The side from `sideId` (one naming no side becomes -1, reported once
    // per load through `reported`), unit ids naming no unit are dropped,
    // then the AI's own post-load.
    void PostLoad(const CTactGameSideMng& sides, bool& reported);
    // A new AI bound to this squad in place of the old one.
    void RecreateAI();
    // The record "TactSquad": id, stringId, sideId, aiControlled, unitIds,
    // and the AI as a pointer-held "SquadAI" (a squad without AI gets one
    // first; "PTR 0" leaves the squad without). sideId is written from the
    // side; the side itself comes back in PostLoad.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void OnBeforeSave(int objFlags);

    int32_t id = -1;
    std::string stringId;
    std::vector<int32_t> unitIds;
    std::unique_ptr<SquadAI> AI;
    bool aiControlled = true;
    int32_t sideId = -1;

private:
    CTactGameSide* side = nullptr;  // not owned
};
