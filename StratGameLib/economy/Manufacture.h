#pragma once
// Manufacture: every built "Workshop" forms a group (CManufactureGroup)
// with a queue of orders (CManufacture); an order makes pieces of one item
// of the item table ("Items/Configs/Equipment.txt"): an assembly phase,
// then one phase per piece. The technicians in the workshop's slots do the
// work, as scientists do research. Finished pieces go into the base store;
// a finished "RobotBody" becomes a robot person instead. The manager
// (GManufactureManager) owns the groups. People are named by strategic id.
//
// Saved records "CManufactureManager" ("groups"), "CManufactureGroup"
// ("queue" of owned orders, a null one as "PTR 0"; the record
// "buildingId"), "CManufacture" ("itemOffs", "todo", "done") and
// "CManuTask" ("(int&)type", "secondsTotal", "secondsRemaining"); every
// array is emptied before it is read, and a task or order whose entries are
// missing keeps the default's values (0, and -1 for itemOffs). The root calls
// AfterLoad once the whole strategic record is read. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "StratGameLib/base/BuildingId.h"

struct SubItemTemplate;
class CBasePlatBuilding;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CMLString;
class CString;
}  // namespace tvk

struct CManuTask {
    enum EType : int { kAssembly = 0, kPiece = 1 };

    int type = kAssembly;
    int32_t secondsTotal = 0;
    int32_t secondsRemaining = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CManufacture {
public:
    // An order of item template `itemIndex` (a valid index) with its
    // assembly phase and no piece yet.
    void Init(int itemIndex);
    // Appends the phase of one more piece.
    void AddUnit();
    // Removes the last piece still to do, unless it is the only one; true when it did.
    bool RemoveUnit();
    // Pieces still to do become `n`, never fewer than one once a piece exists.
    // The design calls this SetCount.
    void SetQuantity(int n);
    // The item template, null for an index outside the table.
    const SubItemTemplate* GetItem() const;
    int GetItemType() const;
    // The design calls this GetPieceMinutes.
    int64_t GetUnitMinutes() const;
    // The design calls this GetTotal.
    int GetQuantity() const;
    int GetRemainingQuantity() const;
    // The design calls this IsChangingOver.
    bool IsAssemblyPending() const { return !todo.empty() && todo.front().type == CManuTask::kAssembly; }
    bool IsFinished() const { return todo.empty(); }
    int GetTotalMinutes() const;
    int GetTotalDays() const;
    float GetDoneFraction() const;
    int64_t GetRemainingMinutes() const;
    // Works `seconds` through the phases, delivering each piece as its
    // phase ends; `assemblyFraction` receives the share of the work that
    // went into the assembly. Returns the seconds left over.
    int Work(int seconds, float& assemblyFraction);
    // Activates the item's story entity and puts one piece into the store,
    // or, for "RobotBody", makes a robot person.
    void DeliverOne() const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int32_t itemOffs = -1;
    std::vector<CManuTask> todo;  // the current phase first
    std::vector<CManuTask> done;  // in finishing order

private:
    int PiecesToDo() const;
};

class CManufactureGroup {
public:
    CManufactureGroup() = default;
    explicit CManufactureGroup(const SBasePlatBuildingId& workshop) : buildingId(workshop) {}
    // Copies every order.
    CManufactureGroup(const CManufactureGroup& other);
    CManufactureGroup& operator=(const CManufactureGroup& other);
    CManufactureGroup(CManufactureGroup&&) = default;
    CManufactureGroup& operator=(CManufactureGroup&&) = default;

    CBasePlatBuilding* GetLab() const;
    float GetSpeed(int itemType) const;
    // Works `ticks` strategic ticks on the first order; the rest of the
    // step goes on to the next order when one finishes.
    void Tick(float ticks);
    // The first order (slots may be null), or null; its slot, or -1.
    CManufacture* GetFirstOrder() const;
    int GetFirstIndex() const;
    CManufacture* GetOrder(int slot) const { return queue[static_cast<size_t>(slot)].get(); }
    // Null (logged) for a slot outside the queue.
    CManufacture* GetOrderChecked(int slot) const;
    // Appends a copy of `order`; returns its slot.
    int AddOrder(const CManufacture& order);
    // Deletes the order and leaves its slot null; the queue is emptied when
    // every slot is null.
    void RemoveOrder(int slot);
    void RemoveFirst();
    // Moves the order in `slot` to rank `rank` among the orders (null
    // slots do not count); nothing for a slot out of range or null.
    void MoveOrder(int slot, int rank);
    // The design calls this GetPeople.
    void ListTechnicians(std::vector<int>& out, bool includeAway) const;
    bool HasTechnician(int unitId) const;
    // The best technician at the base, its character's "shift" text into
    // `text`; -1 when there is none.
    int PickTechnician(tvk::CMLString& text) const;
    void AddExperience(float ticks, float assemblyFraction) const;
    void AddCompletionBonus() const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    std::vector<std::unique_ptr<CManufacture>> queue;
    SBasePlatBuildingId buildingId;
};

// An item the manufacture window offers.
struct SManufacturable {
    int32_t itemIndex = -1;
    uint8_t available = 1;         // can be ordered now
    uint8_t resourcesMissing = 0;  // a resource requirement failed
};

class CManufactureManager {
public:
    // One group per built "Workshop" (RegroupByBuilding).
    void Regroup();
    // Every 3 ticks (phase 2), every group works 3 ticks.
    void Tick();
    // The design calls this IsUnitWorking.
    bool IsTechnicianAssigned(int unitId) const;
    // The design calls this IsInAnyWorkshop.
    bool IsTechnicianInWorkshop(int unitId) const;
    // The design calls this GetManufacturable.
    void ListManufacturable(std::vector<SManufacturable>& out) const;
    // The item `itemId` has a manufacture record whose prerequisite
    // entities are all active; `strict` also asks their resource requirements.
    bool IsItemUnlocked(const char* itemId, bool strict) const;
    // After loading: orders of item template indices outside the table are
    // dropped, with one line in the log; a queue left without orders is
    // emptied.
    void AfterLoad();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    std::vector<CManufactureGroup> groups;
};
