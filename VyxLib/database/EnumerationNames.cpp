/*
 * Turns the name a data record carries into the kind number the program works with. One array per
 * enumeration holds the names, and kNameTables pairs each array with what an unlisted name yields.
 * SetKindFromName picks the row by the ENameTable value, scans its array from the front and writes
 * the matching position into the caller's variable. Two orders must hold for this to work: the
 * rows follow the enumerators, and the names within an array follow the kind numbers. The tables
 * are constant, so lookups share no changing state.
 */
#include "VyxLib/database/EnumerationNames.h"

#include <cstring>
#include <iterator>
#include <span>

namespace {

// The names of each table in kind order. The spellings are the data's own
// ("crowling", "Hearthbeat", "fallResistenceBroken").
const char* const kMovementNames[] = {"none", "standing", "walking", "running", "kneeling", "laying", "crowling"};
// Position is the only link between a name and its number, so a name inserted before the end
// shifts those after it: a new entry ahead of "HeavyWeapon" would turn its 3 into 4.
const char* const kHandlingGroupNames[] = {"None",        "CommonEquipment",  "SniperEquipment",  "HeavyWeapon",
                                           "HeavyArmour", "RoboticEquipment", "CloakingEquipment"};
// "Weapon" (3) and "SelfAmmoWeapon" (5) are separate kinds, so a test for one does not cover the
// other.
const char* const kEquipmentTypeNames[] = {"None", "Armour",         "AddOn",  "Weapon",
                                           "Ammo", "SelfAmmoWeapon", "Corpse", "Robotic"};
// The combined names are kinds of their own, numbered on from the plain origins: "Human" is 1,
// "HumanPistol" 5 and "HumanEMP" 7. No arithmetic leads from a combined kind back to its plain
// one.
const char* const kWeaponOriginNames[] = {"None",          "Human",          "Vorekan",     "Veskaran",
                                          "Feral",         "HumanPistol",    "HumanPlasma", "HumanEMP",
                                          "VorekanPistol", "VeskaranPlasma", "VeskaranEMP", "VeskaranEMPPistol",
                                          "FeralPistol"};
const char* const kStationTypeNames[] = {"None", "Mine", "Military", "Terraform", "Excavation", "Geosonde"};
// There is no "None" here, and 0 is already "CloseDistSoldier". An unlisted name therefore gives
// 5, one past "Commander" at 4. A sixth name would take that 5, so the row's unknown value would
// have to move with it.
const char* const kEnemyUnitTypeNames[] = {"CloseDistSoldier", "MedDistSoldier", "LongDistSoldier", "Psionic",
                                           "Commander"};
// "Psionic" is 4 here but 3 among the enemy unit types; a kind number means something only
// together with its table.
const char* const kVisibilityNames[] = {"None",     "Seeing",     "Hearing", "Infra",    "Psionic", "NightVision",
                                        "EMVision", "Hearthbeat", "Smell",   "Movement", "Metal"};
// An unlisted effect also gives 0, so afterwards it cannot be told apart from "common".
const char* const kHitEffectNames[] = {"common", "stunDamage", "autoCriticalHit", "fallResistenceBroken"};
// "None" is a listed name and sets the kind to 0, whereas an unlisted name leaves the kind alone.
// The positions run from 0 to 31.
const char* const kWeaponModeNames[] = {"None",
                                        "AimedSingle",
                                        "SnapBurst",
                                        "PowerShot",
                                        "Use",
                                        "PreciseShot",
                                        "Melee",
                                        "Throw",
                                        "Mechanical",
                                        "ColdShot",
                                        "PsiHurt",
                                        "PsiStun",
                                        "PsiConfuse",
                                        "LaserBurst",
                                        "Stun",
                                        "Homing",
                                        "Heal",
                                        "HealAdvanced",
                                        "RepairSuit",
                                        "DefuseMine",
                                        "RepairRobot",
                                        "PlasmaShot",
                                        "PlasmaThrow",
                                        "EMP",
                                        "SnapSingle",
                                        "AimedBurst",
                                        "ShotgunScatterShot",
                                        "GatlingSpray",
                                        "RobotControlRanged",
                                        "XEMP",
                                        "HotShot",
                                        "VorekanPowerShot"};

const char* const kDmgTypeNames[] = {"None",      "Projectile", "Fire",        "Cut",           "EM",          "Psi",
                                     "Explosion", "Laser",      "OrganicHeal", "InorganicHeal", "ArmourRepair"};
// The suffix is part of the name and separates kinds: "MovementTypeNew-training" is 8 and
// "MovementTypeNew-equip" is 12, while the bare "MovementTypeNew" matches neither and gives 0.
const char* const kEffectTypeNames[] = {"Blank",
                                        "Group",
                                        "CoverMod",
                                        "DetectionNew",
                                        "EnemyRaceMod",
                                        "AttributeMod",
                                        "AtomicSkillMod",
                                        "ProtectionMod",
                                        "MovementTypeNew-training",
                                        "WeaponModeNew-training",
                                        "WeaponModeNew-addOn",
                                        "WeaponHandlingMod",
                                        "MovementTypeNew-equip",
                                        "ShiningMod",
                                        "DamagedSuit",
                                        "Poisoned",
                                        "Burning",
                                        "Paralyzed",
                                        "Confused",
                                        "Controlled",
                                        "Scanned",
                                        "LostCamouflageMoving",
                                        "EquipHandlingNew",
                                        "CounterEffectsOfType",
                                        "FriendlyFireMod",
                                        "Ambidexterity",
                                        "Berserker",
                                        "HackMode",
                                        "HackTimeToReady",
                                        "HackAccuracy",
                                        "HackAimingTime",
                                        "HackStrength",
                                        "HackRange",
                                        "HackConsumption",
                                        "HackDetectionType",
                                        "Graphical",
                                        "HackAccuracyBurst",
                                        "BuildingInBaseMod",
                                        "BuildingStationsMod",
                                        "ManufacturingMod",
                                        "DrivingMod",
                                        "ResearchMod",
                                        "ExperienceBoost"};
// "None" (0) and an unlisted material (15, one past "ForceShield") stay distinct. A material
// appended here would collide with 15 unless the row's unknown value is raised too.
const char* const kMaterialNames[] = {"None", "Metal", "Concrete", "Bio",  "Plastic", "Porcelan", "Glass",      "Rock",
                                      "Ice",  "Wire",  "Moss",     "Sand", "Water",   "Wood",     "ForceShield"};
// Class 0 is every name but the seven; the empty name stands in its place.
const char* const kWeaponClassNames[] = {
    "", "pistol", "rifle", "shotgun", "rocketlauncher", "meleeWeapon", "buzzSaw", "throwingWeapon"};
// The strategic game's side numbers of the factions.
const char* const kFactionSideNames[] = {"None",           "Humans", "Veskarans",          "VorekanRebels",
                                         "VorekanRevenge", "Feral",  "VeskarNatureForces", "Robots",
                                         "Skarnians",      "Zealots"};

// Race numbers are not side numbers: 2 is "Vorekan" here but "Veskarans" in kFactionSideNames.
const char* const kRaceNames[] = {"None", "Human",  "Vorekan", "Veskaran", "Feral",    "Robot",   "PlantPet",
                                  "Worm", "Roller", "Spider",  "Boss",     "Elements", "Fireball"};
// Whole strings are compared, so "Ok" finds its own position 14 even though "OkMove" (12) and
// "OkAttack" (13) come before it.
const char* const kSituationNames[] = {"None",        "Idle",       "Speech",    "Hit",       "HitFaint",
                                       "FaintFall",   "Faint",      "FaintWake", "DeathFall", "Death",
                                       "Selected",    "Impossible", "OkMove",    "OkAttack",  "Ok",
                                       "Finished",    "Failure",    "Spotted",   "Attacked",  "FriendKilled",
                                       "EnemyKilled", "Detected",   "Mine",      "Changed",   "EnemyIdle"};

// What a business item trades.
const char* const kCommodityNames[] = {"status", "equipment", "source", "territory"};
// Kind 0 is every type but the three; the empty type stands in its place.
const char* const kRelationshipNames[] = {"", "war", "peace", "alliance"};

// One row of kNameTables. The span takes its length from the array, so the scan follows when names
// are added, but `unknown` is a plain number that has to be kept up by hand. When `keepsUnknown`
// is true, `unknown` is not read.
struct SNameTable {
    std::span<const char* const> names;
    int unknown;        // the kind of a name not listed
    bool keepsUnknown;  // an unlisted name leaves the kind as it was
};

// In the order of db::ENameTable.
const SNameTable kNameTables[] = {
    {kMovementNames, 0, false},     {kHandlingGroupNames, 0, false}, {kEquipmentTypeNames, 0, false},
    {kWeaponOriginNames, 0, false}, {kStationTypeNames, 0, false},   {kEnemyUnitTypeNames, 5, false},
    {kVisibilityNames, 0, false},   {kHitEffectNames, 0, false},     {kWeaponModeNames, 0, true},
    {kDmgTypeNames, 0, false},      {kEffectTypeNames, 0, false},    {kMaterialNames, 15, false},
    {kWeaponClassNames, 0, false},  {kFactionSideNames, 0, true},    {kRaceNames, 0, false},
    {kSituationNames, 0, false},    {kCommodityNames, 4, false},     {kRelationshipNames, 0, false},
};
// Holds as long as kRelationship is the last enumerator. It catches a missing or surplus row but
// not two rows in the wrong order, which would still compile and give kinds from the wrong table.
static_assert(std::size(kNameTables) == static_cast<size_t>(db::ENameTable::kRelationship) + 1);

}  // namespace

// The scan stops at the first match, so of two equal names in one table the lower position would
// win. For kMovement, "running" is compared with four names and stores 3. For the tables that keep
// unknown kinds, the caller must have set `kind` beforehand, since it may come back untouched.
void db::SetKindFromName(ENameTable table, const char* name, int& kind)
{
    // The enumerator is used directly as the row index with no range check, so `table` must be one
    // of the declared enumerators.
    const SNameTable& names = kNameTables[static_cast<int>(table)];
    // strcmp must not be given a null pointer, so null is replaced before the loop.
    const char* const wanted = name ? name : "";
    for (size_t position = 0; position < names.names.size(); ++position) {
        if (std::strcmp(names.names[position], wanted) == 0) {
            kind = static_cast<int>(position);
            return;
        }
    }
    // Reached only when no name matched; a listed name has already returned, even one whose
    // position equals the unknown value.
    if (!names.keepsUnknown) kind = names.unknown;
}
