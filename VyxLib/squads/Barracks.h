#pragma once
// CBarracks: every campaign unit of the player and, through the squad
// manager base, the player's squads. A unit's id is its index here and
// never changes: a deleted unit leaves a null entry. The barracks are made
// with every game context and reached through GBarracks.
#include <memory>
#include <vector>

#include "VyxLib/squads/UnitSquad.h"

class CBarracks : public CUnitSquadMng {
public:
    // Becomes the current barracks ...
    CBarracks();
    // ... and stops being them; deletes the units, then the squads.
    ~CBarracks();

    // Entries, null ones included.
    int Size() const { return static_cast<int>(units.size()); }
    // The unit at `index`, null out of range or for a deleted unit.
    CVYXUnit* Get(int index) const;
    // As Get; an index out of range is a fatal report.
    CVYXUnit* At(int index) const;
    // The first unit whose character template's name is exactly `name`.
    CVYXUnit* Get(const char* name) const;
    // Takes ownership; the unit's id becomes its index.
    void AddUnit(CVYXUnit* unit);
    // Deletes the unit added last, whose id no one else has taken yet (a
    // unit whose making failed after it was added); nothing when empty.
    void RemoveLastUnit();
    CUnitSquadMng* GetSquads() { return this; }
    void Clear();
    // Units without a character template leave null entries (after a battle).
    void DeleteUnitsWithoutCharacter();
    // After a load: every unit takes its squad's inventory and armour again.
    void RelinkUnits();
    // After the record is read: a unit's id becomes its index, and squad
    // members whose unit id names no unit name none; each change is logged.
    void AfterLoad();
    // Once the item registry is read too: the checks of every unit's own
    // inventory and of every squad's inventories.
    void CheckLoadedItems();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

protected:
    struct SDetached {};
    // Empty barracks that do not become the current ones (a script's own).
    explicit CBarracks(SDetached);

private:
    std::vector<std::unique_ptr<CVYXUnit>> units;
};

// The current barracks (and their squad manager part), null while none exist.
CBarracks* GBarracks();
CUnitSquadMng* GSquads();
