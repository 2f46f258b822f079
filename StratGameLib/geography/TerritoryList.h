#pragma once
// The territory list: every territory of the planet with the slot
// locations and the static tables that go with them. The strategic game
// owns one (GTerritoryList, null without a game). The territories are built
// once at start-up from the database's territory templates, in template
// order, and never move afterwards: slots, borders and scenes point at them.
#include <string>
#include <vector>

#include "StratGameLib/geography/BoundBoxes.h"
#include "StratGameLib/geography/GeoReCoGon.h"
#include "StratGameLib/geography/OwnershipTable.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryDistances.h"
#include "VyxLib/state/TerritoryDirectory.h"

namespace jrx {
class CMDSArchive;
}

// Where a slot of a territory stands on the globe.
struct SubTerritorySlot {
    std::string stringId;  // the territory
    int slotId = 0;        // ETSlot
    float longitude = 0.0f;
    float lattitude = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

// The slot locations of "Game/Configs/Strategic/TerritorySlotLocation.txt",
// in file order; for a (territory, position) named twice the first wins.
class TerritorySlotList {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritorySlotLocation.txt";

    // Reads the file; a file that fails keeps the entries read so far and is
    // reported once with its name. A missing file leaves the list empty.
    void Load();
    bool Has(const std::string& territoryId, int position) const { return Find(territoryId, position) != nullptr; }
    const SubTerritorySlot* Find(const std::string& territoryId, int position) const;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    std::vector<SubTerritorySlot> ListOfTerritorySlot;
};

class CTerritoryList : public ITerritoryDirectory {
public:
    // Reads the slot locations.
    CTerritoryList();
    ~CTerritoryList() override = default;
    CTerritoryList(const CTerritoryList&) = delete;
    CTerritoryList& operator=(const CTerritoryList&) = delete;

    unsigned Size() const { return static_cast<unsigned>(territories.size()); }
    // Throws std::out_of_range "invalid vector<T> subscript" at or past Size.
    CTerritory& At(unsigned index);
    const CTerritory& At(unsigned index) const;
    bool Exists(const std::string& id) const { return FindIndex(id) >= 0; }
    CTerritory* Get(const std::string& id);
    const CTerritory* Get(const std::string& id) const;
    std::vector<CTerritory>& GetList() { return territories; }
    const std::vector<CTerritory>& GetList() const { return territories; }
    // Every territory collects its borders again.
    void RegenerateBorderList();
    // The first territory with the id, -1 when none.
    int FindIndex(const std::string& id) const;
    // No range check: the caller guarantees the index.
    CTerritory* GetByOffset(int index) { return &territories[static_cast<size_t>(index)]; }
    int CountOwnedBy(EGameSide side) const;
    int CountVisible() const;
    // Player territories whose buildable slot at `position` has a standing station.
    int CountPlayerStations(ETSlot position) const;
    // One territory per template of the table, in table order, each
    // initialised from its template and the slot locations.
    void BuildTerritories(const std::vector<SubTerritory>& templates);
    // The static tables and route graph, each read from its file or
    // computed, in start-up order: distances, bounding boxes, ownership
    // (grown for the territory setup's begin territory), route graph,
    // cell-to-node grid. Returns how many of the five had to be computed
    // (0 when every file was read).
    int LoadStaticTables();
    // Writes the four tables' files and the route graph's into `files` (the
    // global file system when null); 0, or -1 at the first that fails.
    int SaveStaticTables(tvk::CVirtualFileSystem* files = nullptr);
    // The daily step: excavations, then gate defence while the ferals'
    // gates are open and the player's are not closed.
    void UpdateDaily();
    // Every slot forgets or rebuilds its mark.
    void Suspend();
    void UnSuspend();

    // The display name of the territory with the id.
    bool GetDisplayedName(const char* id, tvk::CMLString& name) const override;

    // The save record "CTerritories" ("territories", "editor"): the n-th
    // record goes into the n-th territory; records past the planet's
    // territories are skipped and reported once, and so are the territories
    // whose saved owner, visibility or "stringId" the game cannot hold (they
    // keep their own values).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    std::vector<CTerritory> territories;
    TerritorySlotList slotLocations;
    CTerritoryDistances distances;
    CTerritoryOwnershipTable ownership;
    CTerritoryBoundBoxTable boundBoxes;
    CGeoReCoGon reCoGon;
    CTerritoryOTToReCoGonTable otToReCoGon;
    bool editor = false;
};
