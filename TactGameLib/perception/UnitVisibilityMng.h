#pragma once
// Who sees a unit: for every visibility type of the database (table k
// belongs to the type of kind k, "Seeing" 1 ... "Metal" 10), which units,
// squads and sides currently see the owner, since when, and when they last
// lost sight of it; and how strongly the owner shines and detects in each
// type (its race's detection entries). Owned by its TactUnit.
//
// An observer sees the owner when its detection value reaches 1.0, and
// keeps seeing it while the value stays at LooseDetectionTreshold or above
// (hysteresis); after losing sight it keeps seeing it for detectionInertia
// tenths of a second when evaluated with inertia. Squad and side entries
// remember one seeing member so that losing sight rescans the unit list
// only when that member loses it. VisibilityMng sizes the tables to the
// battle's unit, squad and side ids and schedules the evaluations.
//
// Every lookup outside its vector answers false, 0, null or 1.0. Ticks are
// game ticks; kTickNever (0x0FFFFFFF) means never. Main thread only.
#include <cstdint>
#include <vector>

#include "TactGameLib/map/Ticks.h"

class CItem;
class TactUnit;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

// Save records: "SSeenByUnit", "SSeenByGroup", "SVisibilityTypeSeenTable",
// "VisibilityData" and "UnitVisibilityMng" (UnitVisibilityRecords.cpp). The
// ticks are written under "fromTick.i" and "lastSeen.i"; the vectors are
// emptied before their saved entries are read.
struct SSeenByUnit {
    TTick fromTick = kTickNever;  // since when the observer sees the owner
    TTick lastSeen = kTickNever;  // when it last lost sight of it
    bool visible = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

struct SSeenByGroup {
    bool visible = false;
    int32_t byUnit = -1;  // a member that sees the owner (the last recorded)
    TTick fromTick = kTickNever;
    TTick lastSeen = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

struct SVisibilityTypeSeenTable {
    std::vector<SSeenByUnit> seenByUnits;    // by unit id
    std::vector<SSeenByGroup> seenBySquads;  // by squad id
    std::vector<SSeenByGroup> seenBySides;   // by side id
    int32_t visibilityTypeIndex = -1;        // the type of this table's kind, -1 when none

    // The type is saved by its name ("visibilityTypeStringId", empty for
    // none); a record without the name, or with one the database does not
    // know, loads as no type.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

// The owner's own shining and detection in one type.
struct VisibilityData {
    bool listed = false;  // its race has a detection entry for the type
    float shiningMod = 1.0f;
    float deadBodyShiningMod = 1.0f;
    float shiningCoef = 1.0f;  // the effective shining last computed
    bool activeDetection = false;
    float angleMod = 1.0f;
    float rangeMod = 1.0f;
    float gunShining = 0.0f;  // the shining of the last shot, within the two ticks
    TTick gunShiningStartTick = kTickNever;
    TTick gunShiningEndTick = 0;

    // Saves shiningCoef, gunShining and the two ticks; the rest comes from
    // the owner's race when the entries are rebuilt.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

class UnitVisibilityMng {
public:
    // The owner; one empty table per visibility type, no data yet.
    explicit UnitVisibilityMng(TactUnit& owner);

    // The data entries again from the owner's race (defaults without one);
    // the saved shining of each entry (shiningCoef, gunShining and its two
    // ticks) is kept.
    void RebuildVisibilityData();
    void ResetSeenTables();

    // Detection of the owner by `observer` in every type; the flag has no effect.
    void UpdateObserver(const TactUnit* observer, bool flag);
    void UpdateAllObservers(bool flag);
    // Records one detection value of `observer` in table `table`.
    void SetSeen(float value, const TactUnit* observer, int32_t table, bool useInertia);
    void SetSeenAllTypes(float value, const TactUnit* observer, bool useInertia);
    // `observer` sees the owner at once in every type it detects and the owner shines in.
    void RevealTo(const TactUnit* observer);
    // The owner fired `weapon`: it shines by the mode's detection group for a while.
    void StartGunShining(const CItem* weapon);

    // The owner's per-tick share of the evaluations (VisibilityMng.cpp).
    void Step();
    // How the player sees the owner's model and shadows (VisibilityMng.cpp).
    void UpdateModelVisibility();

    bool IsSeenByUnitInType(int32_t unitId, int32_t kind) const;
    bool IsSeenBySquadInType(int32_t squadId, int32_t kind) const;
    bool IsSeenByPlayerInType(int32_t kind) const;
    bool IsSeenByUnit(int32_t unitId) const;
    bool IsSeenBySquad(int32_t squadId) const;
    bool IsSeenByPlayer() const;
    bool IsSeenByPlayerInShowMode() const;
    // The largest lastSeen of the squad's entries (unsigned), 0 for an invalid squad.
    TTick GetLastSeenBySquad(int32_t squadId) const;
    bool CanDetect(int32_t table) const;
    // The owner's shiningCoef for the type at `typeIndex`; 1.0 when unknown.
    float GetShiningCoef(int32_t typeIndex) const;
    // Placed living units other than the owner that it sees with that relation.
    int CountSeenUnits(int32_t relation) const;
    // Cyclic browsing of the seen units of a relation from `cursor`; null for none.
    TactUnit* NextSeenUnit(int32_t relation, int32_t& cursor) const;
    TactUnit* PrevSeenUnit(int32_t relation, int32_t& cursor) const;
    TactUnit* NextSeenEnemy() { return NextSeenUnit(kEnemy, lastSeenUnitId); }
    TactUnit* PrevSeenEnemy() { return PrevSeenUnit(kEnemy, lastSeenUnitId); }

    TactUnit* GetOwner() const { return &unit; }

    // lastSeenUnitId, updateTick, visibilityTables, visibilityData. The
    // battle's after-load rebuild takes the race's entries again, keeps the
    // loaded shining, and spreads the update phases anew.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    std::vector<SVisibilityTypeSeenTable> visibilityTables;
    std::vector<VisibilityData> visibilityData;
    int32_t updateTick = 0;  // the phase in the 60-tick cycle
    int32_t lastSeenUnitId = 0;
    // Not saved: how UpdateModelVisibility last showed the model to the
    // player: kModelHidden, kModelNormal, or the visibility kind of its
    // detected-only appearance.
    static constexpr int32_t kModelHidden = -1;
    static constexpr int32_t kModelNormal = 0;
    int32_t modelAppearance = kModelNormal;

private:
    static constexpr int32_t kEnemy = 2;

    // The detection value of observer `o` for table k (steps d to k), with
    // whether inertia applies; false to skip the table.
    bool DetectionValue(const TactUnit& o, int32_t k, bool scanned, float angle, float distance, float& value,
                        bool& inertia);
    bool IsScannedBy(const TactUnit& observer) const;
    void UpdateGroup(SSeenByGroup& group, const SSeenByUnit& entry, const TactUnit& observer, int32_t table,
                     bool bySquad);
    void SpotEnemy(const TactUnit& seer, int32_t table);
    // The model, its question mark and the blob shadows for `appearance`.
    void ShowModel(int32_t appearance);
    TactUnit* BrowseSeenUnits(int32_t relation, int32_t& cursor, int step) const;

    TactUnit& unit;
};
