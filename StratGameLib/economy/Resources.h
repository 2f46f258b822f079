#pragma once
// The expedition's seven resources: water, fuel, metal, rare (noble) metal,
// crystal, chemicals and energy, types 1 to 7 in that order. Each has an
// availability flag, a value (what the base produces or receives) and a
// level from 0 to 7 derived from the value through the source-level table;
// research, manufacture, buildings and story entities require minimum
// levels. Water comes from the aqueduct, energy from the power buildings,
// the other five from the player's territory slots; stores and the human
// fraction's trade sources raise levels.
//
// A type outside 1 to 7, or a name that is no resource ("None", any text
// the source table lacks), is "not available": GetByType answers null,
// HasLevel, IsAvailableByName and MeetsRequirements false, and the first
// time each is met it is logged.
//
// Saved records "CResource" ("available", "value", "(int&)level",
// "(int&)type", "typeHasTSlot", "(int&)slot") and "CResourceList" (the
// seven by member name, which must come first and in order, then
// "debugAllMode"); the changed flag is not saved. Main thread only.
#include <cstdint>

#include <boost/signals2/connection.hpp>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
struct SubEntity;
struct SubSource;
struct SubSourcelevel;
class CResourceList;

class CResource {
public:
    static constexpr int kMaxLevel = 7;

    CResource(CResourceList& list, int type);
    // A water record of no list (a script's own).
    CResource();
    CResource(const CResource&) = delete;
    CResource& operator=(const CResource&) = delete;
    // Copies the saved fields of `other` (availability, value, level, type
    // and slot) and marks the list changed; the list stays this one's.
    void AssignRecord(const CResource& other);

    // Stores `value` and marks the list changed.
    void SetAvailability(bool value);
    bool IsAvailable() const { return available; }
    // Recomputes the value and the level; queues an increase or decrease
    // message when the value changed.
    void Update();
    // The source table's record of this type, null when none.
    const SubSource* GetSourceRecord() const;
    // The source-level table's record at `level`, null when none.
    // The design calls this GetLevelRecord.
    const SubSourcelevel* GetSourceLevelRecord() const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    bool available = false;
    int value = 0;
    int level = 0;
    int type;  // 1 to 7 as built; a loaded one may be any number
    bool typeHasTSlot;
    int slot;  // the territory slot kind that yields it (typeHasTSlot)

private:
    int ComputeValue() const;
    int EnergyValue() const;

    CResourceList* list;  // null for a record of no list
};

class CResourceList {
public:
    static constexpr int kTypes = 7;

    // Connects to the current entity manager's activations (when one
    // exists); the connection ends with the list.
    CResourceList();
    CResourceList(const CResourceList&) = delete;
    CResourceList& operator=(const CResourceList&) = delete;

    // The resource of `type` 1 to 7; null (logged once) for any other.
    // The design calls this GetResource.
    CResource* GetByType(int type);
    const CResource* GetByType(int type) const;
    // Update on the seven, water first, energy last.
    void UpdateAll();
    // Whether the resource a territory slot kind yields is available; true
    // for the kinds that yield none.
    bool IsAvailableForSlot(int slotKind) const;
    // The resource of database name `name` (as "Fuel") is available and at
    // least at level `n`.
    bool HasLevel(const char* name, int n) const;
    bool IsAvailableByName(const char* name) const;
    // Every resource entry of the entity's "ListOfSource" stands at least
    // at its level (true for an empty list). The index form takes a valid
    // index; the name form answers false for a name the table lacks.
    bool MeetsRequirements(const SubEntity& entity) const;
    bool MeetsRequirements(int entityIndex) const;
    bool MeetsRequirementsByName(const char* entityName) const;
    // The design calls this MakeAllAvailable.
    void SetAllAvailable();
    // Developer mode: every value 21, everything available.
    // The design calls this EnableAll.
    void EnterDebugAllMode();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    uint8_t changed = 1;
    CResource water{*this, 1};
    CResource fuel{*this, 2};
    CResource metal{*this, 3};
    CResource rare{*this, 4};
    CResource crystal{*this, 5};
    CResource chemical{*this, 6};
    CResource energy{*this, 7};
    bool debugAllMode = false;

private:
    // The resource of database name `name`; null (logged once) for none.
    const CResource* ByName(const char* name) const;
    // Rare metal and crystal become available with their mining entities.
    void OnEntityActivated();

    boost::signals2::scoped_connection activations;
};
