#pragma once
// The fixed name tables that turn a record's name into its kind number. A
// name's kind is its position in its table (0 first); names compare exactly,
// letter case included, and a name the table lacks gets the table's value
// for unknown names. The weapon modes and faction sides have none: their
// records keep the kind they had.
namespace db {

enum class ENameTable {
    kMovement,            // SubMovementtype "name"; unknown 0
    kEquipHandlingGroup,  // SubEquiphandlinggroup "name"; unknown 0
    kEquipmentType,       // SubEquipmenttype "name"; unknown 0
    kWeaponOrigin,        // SubWeaponorigin "name"; unknown 0
    kStationType,         // SubStationtype "name"; unknown 0
    kEnemyUnitType,       // SubEnemyunittype "name"; unknown 5
    kVisibility,          // SubVisibilitytype "name"; unknown 0
    kHitEffect,           // a sniper target's SubItem "hiteffecttype"; unknown 0
    kWeaponMode,          // SubWeaponmode "name"; unknown keeps the kind
    kDmgType,             // SubDmgtype "name"; unknown 0
    kEffectType,          // SubEffecttype "name"; unknown 0 ("Blank")
    kMaterial,            // SubMaterial "name"; unknown 15
    kWeaponClass,         // Weapon "ng_handlingid"; unknown 0
    kFactionSide,         // SubDiplomacycontract "factionid": the faction's game side; unknown keeps the side
    kRace,                // Race "name"; unknown 0 (as "None")
    kSituation,           // SubSituation "name"; unknown 0 (as "None")
    kCommodity,           // SubBusinessitem "commoditytype"; unknown 4
    kRelationship,        // SubRelationshipstatus "type"; unknown 0
};

// Stores in `kind` the kind of `name` (null reads as the empty name) in
// `table`, or the table's value for unknown names; leaves `kind` as it was
// for a weapon-mode or faction name that is not listed.
void SetKindFromName(ENameTable table, const char* name, int& kind);

}  // namespace db
