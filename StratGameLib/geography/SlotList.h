#pragma once
// The slot list of a territory's save record, and the slot records.
//
// After the last field of a "CTerritory" record saved in the save-game
// domain (2) comes the keyword "SLOTS_BEGIN", one entry per slot position in
// order, and "SLOTS_END". An entry is "NULL" for an empty position, or the
// keyword of the slot's kind directly followed by the kind's record (class
// name and "RECORD", no field name). Keywords and the records that follow:
//
//   ATTACK, MAINBASE, SPECIAL       CTerritorySlot
//   GEOSONDE                        CTSGeoSonde
//   EXCAVATIONS                     CTSExcavations
//   CHEMICAL, CRYSTAL, FUEL, METAL,
//   MILITARY, RARE, TERRAFORM       CTSChemical ... (the kind's class)
//   RADIOACTIVE                     none; never written, takes a position
//
// Slot records, fields in order: CTerritorySlot: (int&)type INT,
// (int&)visibility INT, placed BOOL, position GeoPoint RECORD, editor BOOL,
// (int&)selection INT. CTSBuildable: (CTerritorySlot&)(*this) RECORD,
// (int&)state INT, (int&)workingVehicle INT. CTSGeoSonde:
// (CTerritorySlot&)(*this) RECORD, (int&)state INT. CTSExcavations:
// (CTSBuildable&)(*this) RECORD, wasRetrieveMission BOOL,
// retrieveMissionRequest BOOL, dayBuilt INT, dummy BOOL. The mines, the
// terraforming and the military station: (CTSBuildable&)(*this) RECORD,
// dummy BOOL.
//
// Reading fills the slots the territory already has: a kind keyword loads
// its record into the slot at its position when that slot is of the kind;
// past the territory's slots (never beyond sixteen) a new slot of the kind
// is appended; otherwise its record is skipped. A saved type, visibility or
// state outside its range, or a type other than the slot's kind, leaves the
// slot's value. Reading sets saved members only: no mark refresh, no state
// rule.
namespace jrx {
class CMDSArchive;
}
class CTerritorySlot;

// The record domain of save games, the only one that carries slot lists.
constexpr int kSlotListDomain = 2;

// Saves or loads `slot` as the record of its kind (table above), with
// `flags` and an empty field name. -1 for a slot of no known kind.
int SerializeSlotRecord(CTerritorySlot& slot, int flags, jrx::CMDSArchive& archive, int groupMask);
