#pragma once
// A territory: one named region of the planet with its owner, its
// visibility for the player, its flooding, its sixteen slot positions and
// the borders that touch it. The territory list builds every territory once
// from the database's territory templates and keeps them by value; they are
// named by index (`offs`) or by id (`stringId`, the template's name) and
// never move after start-up, so slots, borders and scenes may point at them.
//
// Changing the owner touches the fractions, the slots, the vehicles, the
// missions and the globe drawing in a fixed order (SetOwner).
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/geography/TerritorySlot.h"
#include "VyxLib/state/GameSides.h"
#include "tvk/object/RandomLcg.h"
#include "tvk/strings/MLString.h"

class CTerritoryBorder;
class TerritorySlotList;
struct SubTerritory;

class CTerritory {
public:
    CTerritory();
    virtual ~CTerritory() = default;
    // Copies every member with cloned slots (their territory is the copy),
    // marks the copy changed; `editor` starts false.
    CTerritory(const CTerritory& other);
    // Copies id, owner, visibility, win stamp, borders, flooding, index,
    // template and cloned slots, marks changed; keeps the gate fields and `editor`.
    CTerritory& operator=(const CTerritory& other);

    // Takes the template's name as id and creates the slots the slot-type
    // table and the slot locations give (mines at 2 to 6 only at the
    // template's major or minor source), then collects its borders.
    void Init(const SubTerritory* record, const TerritorySlotList& locations);
    // The borders of the territory list that name this territory, in list order.
    void CollectBorders();

    const std::string& GetStringId() const { return stringId; }
    unsigned Size() const { return static_cast<unsigned>(slots.size()); }
    // The slot at `position`, may be null; an index outside the slots throws
    // std::out_of_range "invalid vector<T> subscript".
    CTerritorySlot* At(int position);
    const CTerritorySlot* At(int position) const;
    // The nearest visible, active slot strictly within `maxDistance` degrees
    // (ties keep the earlier position); the distance (largest float when
    // none) goes to `distance` when given.
    CTerritorySlot* Get(const CGeoPoint& point, float* distance, float maxDistance);

    void SetOwner(EGameSide newOwner, bool refresh);
    EGameSide GetOwner() const { return static_cast<EGameSide>(owner); }
    // True for 36,000 ticks after the player last won the territory.
    bool IsProtectedByPlayerWin() const;
    unsigned GetPlayerWinTimeStamp() const { return playerTimeStamp; }
    void SetPlayerWinTimeStamp();
    void SetVisibility(ETerritoryVisibility value, bool refresh);
    ETerritoryVisibility GetVisibility() const { return static_cast<ETerritoryVisibility>(visibility); }
    bool IsFlooded() const { return flooded; }
    // Flooding gives the territory to nobody and ends its missions; drying
    // out only clears the flag.
    void SetFlooded(bool value);
    unsigned GetOffs() const { return static_cast<unsigned>(offs); }
    const std::vector<CTerritoryBorder*>& GetBorderList() const { return borderList; }
    // The first border between this territory and `id`, or null.
    CTerritoryBorder* GetBorder(const std::string& id);
    const CTerritoryBorder* GetBorder(const std::string& id) const;
    // The display name: the story's name of the dead or famous region, else the template's.
    tvk::CMLString GetName() const;
    // The template of the database's territory table named `stringId`, or null.
    const SubTerritory* GetTemplate() const;
    // Every border redraws; with neighbours, the territory across each border too.
    void UpdateBorders(bool withNeighbours);

    // Daily steps.
    void UpdateGateDefense();
    void UpdateExcavations(int veskarDay);
    void ResetExcavations(int day);
    bool HasExcavationsRetrieveRequest() const;
    bool IsMilitaryStationBuilt() const;
    bool IsMilitaryStationUpgraded() const;
    // The first position whose buildable slot has the slot-template type
    // index and is standing (`built`) or not; 0 when none.
    int FindStationSlot(int slotTemplateTypeIndex, bool built) const;
    // Slot-template type indices of the standing and the other stations and geo-sondes.
    void GetSlotTypeIndices(std::vector<int>& built, std::vector<int>& unbuilt) const;

    // Whether `point` lies inside the territory's borders, by the parity of
    // crossings of two arcs from it. With `randomRays` their ends are drawn
    // from `random`. With `either` one odd ray is enough, else both must be odd.
    bool IsPointInside(const CGeoPoint& point, bool randomRays, bool either, tvk::CRandomLcg& random) const;
    // The parity of the crossings of `ray` with the borders' segments; it
    // relies on each border's arc vectors matching its points.
    int CountBorderCrossings(const SGeoArc& ray) const;

    // Record "CTerritory": the saved fields, then in the save-game domain
    // the slot list (SlotList.h) before the end line. Loading sets the
    // saved members only (the rest stays as construction made it) and marks
    // the territory changed; a stream that ends inside the slot list leaves
    // the record without its end line (-2).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    // Hook points of the record: the slot list is read and written between
    // the last field and the end line.
    void OnAfterLoad(int objFlags, jrx::CMDSArchive& archive);
    void OnAfterSave(int objFlags, jrx::CMDSArchive& archive);
    // The slot list's writer and reader (SlotList.cpp); nothing outside the
    // save-game domain. LoadSlots takes the territory's template again first.
    int SaveSlots(int groupMask, jrx::CMDSArchive& archive);
    int LoadSlots(int groupMask, jrx::CMDSArchive& archive);

    int offs = -1;
    std::string stringId;
    int owner = gsNobody;
    int visibility = tvInvisible;
    bool flooded = false;
    unsigned playerTimeStamp = 0;
    const SubTerritory* territoryTemplate = nullptr;  // not owned
    std::vector<std::unique_ptr<CTerritorySlot>> slots;
    bool changed = true;
    std::vector<CTerritoryBorder*> borderList;  // not owned
    bool hasGateDefenseMission = false;
    int gateDefenseMissionCountDown = 5;
    bool gateClosed = false;
    bool editor = false;

private:
    void CopySlotsFrom(const CTerritory& other);
    void ResetStationsForAnotherSide();
};

// The id of the territory at `index`; throws as At outside the list.
std::string TerritoryOffsetToId(int index);
// The index of the first territory with the id; 0 when none has it.
int TerritoryIdToOffset(const std::string& id);
// A territory across one of the territory's borders belongs to `side`.
bool Neighbouring(const CTerritory* territory, EGameSide side);
bool Neighbouring(const std::string& id, EGameSide side);
bool Neighbouring(int territoryIndex, EGameSide side);
// True when at least one neighbour has exactly that visibility (a bool, not a count).
bool GetNeighbourCount(const CTerritory* territory, ETerritoryVisibility visibility);
// Same owner and joined by a chain of borders.
bool AreTerritoriesConnected(int first, int second);
// What the player's station at the position yields a day: 0 unless the
// player owns the territory and the slot is buildable; a unit of 2 at the
// template's major source, else 1; the unit while built or upgrading,
// twice it upgraded.
int GetStationYield(int territoryIndex, ETSlot position);
