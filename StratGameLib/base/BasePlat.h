#pragma once
// CBasePlat: one of the base's 25 platforms, a square of 4 x 4 cells on
// which buildings of 1 to 4 cells a side stand. An inner platform (under a
// cupola) takes only inner templates, an outer one only outer templates, a
// disabled one none. `buildings` holds every building ever placed, in order
// of placement; a building's offset is its index there and is never reused.
//
// Saved record "CBasePlat": "(int&)type", "platX", "platY", "buildings",
// "saveableSlots"; AfterLoad relinks the buildings. A platform acts on the
// base it belongs to (construction timers, scene, story entities) and on
// nothing else: one a script made belongs to none. Main thread only.
#include <cstdint>
#include <vector>

#include "StratGameLib/base/BasePlatBuilding.h"

class CBase;

// What the checks of a loaded base corrected, counted so that each kind is
// reported once.
struct SBaseLoadFixes {
    int platformsMoved = 0;   // stored platX / platY other than its place
    int cellsFreed = 0;       // cell offset outside the building list
    int buildingsErased = 0;  // template id naming no template
    int modesReset = 0;       // mode outside 0 to 2
    int progressClamped = 0;  // progress outside 0 to 1
    int slotsFitted = 0;      // people list longer or shorter than the template's slots
    int peopleDropped = 0;    // id naming no person
    int timersDropped = 0;    // timer naming no building under construction
};

enum EBasePlatType : int { bptInner = 0, bptOuter = 1, bptDisabled = 2, bptLast = 3 };

class CBasePlat {
public:
    static constexpr int kCells = 4;

    // One cell: whether a building covers it, and the covering building's
    // offset (-1 in a new cell; kept when the cell is freed).
    struct SSlot {
        bool filled = false;
        int offset = -1;

        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    };

    CBasePlat() = default;
    // Buildings point at their platform.
    CBasePlat(const CBasePlat&) = delete;
    CBasePlat& operator=(const CBasePlat&) = delete;

    void SetType(EBasePlatType value);
    EBasePlatType GetType() const { return type; }
    // Records, erased ones included.
    unsigned Size() const { return static_cast<unsigned>(buildings.size()); }
    // Unchecked.
    CBasePlatBuilding& GetBuilding(unsigned offset) { return buildings[offset]; }
    const CBasePlatBuilding& GetBuilding(unsigned offset) const { return buildings[offset]; }
    // The building covering cell (x, y), x and y 0 to 3; null when free.
    CBasePlatBuilding* Get(int x, int y);
    const CBasePlatBuilding* Get(int x, int y) const;
    // Its offset, or -1.
    int GetOffs(int x, int y) const;
    // The first built building of template `id`, or null.
    CBasePlatBuilding* FindBuilding(const char* id);
    // Records of exactly `mode` with a template whose id is `id`, or, with
    // `includeUpgrades`, that upgrades from `id`, or, with
    // `includePredecessors`, from which `id` upgrades. An inner platform
    // answers 1 for built "Cupola"s: it stands for its finished cupola.
    int GetBuildingCount(const char* id, CBasePlatBuilding::EMode mode, bool includeUpgrades,
                         bool includePredecessors) const;

    // Whether `t` fits with its first cell at row x, column y: inside the
    // platform, on a platform of its kind, on free cells.
    bool CanBuild(const CBuildingTemplate& t, int x, int y) const;
    // Places a building of `t` at (x, y), built or under construction (then
    // its construction timer starts). Outside the platform nothing is
    // placed; the kind and free-cell tests are CanBuild's, callers ask first.
    void Build(const CBuildingTemplate& t, int x, int y, bool built);
    // The scripts' form: the template named `id`, placed built; an unknown id does nothing.
    void Build(const char* id, int x, int y);
    // Removes the building at `offset` for good: mode emNone, people
    // released, timers dropped, cells freed, the record kept. The template's
    // story entity is deactivated unless a built building of the template
    // stands anywhere in the base. -1 (logged) for an offset out of range.
    int Erase(unsigned offset);
    // Replaces the building at `offset` by a record of its upgrade template
    // under construction; the people move into its slots in order, those
    // beyond them are released. -1 (logged) for an offset out of range;
    // a building without an upgrade is left alone.
    int Upgrade(unsigned offset);
    SBasePlatBuildingId GetBuildingId(int offset) const { return {platX, platY, offset}; }
    // After loading: each record's platform link, offset and template again.
    void AfterLoad();
    // The hook point of the record: AfterLoad.
    void OnAfterLoad(int /*objFlags*/) { AfterLoad(); }
    // The checks of a loaded platform standing at (x, y) of the base's
    // array; each correction is counted into `fixes` (BaseLoadCheck.cpp).
    void CorrectLoaded(int x, int y, SBaseLoadFixes& fixes);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    uint8_t changed = 1;
    CBase* base = nullptr;  // the base it is part of, set by the base; null for a script's
    int platX = 0;
    int platY = 0;
    EBasePlatType type = bptOuter;
    std::vector<CBasePlatBuilding> buildings;
    SSlot slots[kCells * kCells];

private:
    bool FitsInside(const CBuildingTemplate& t, int x, int y) const;
    // Sets cells covered by a building of `size` at (x, y).
    void Cover(int x, int y, int size, int offset);
    void RefreshScene();
};
