/*
 * Writes each loaded table back to text and checks the references in that text, so one line parser
 * serves all record classes. The constructor builds a map from "Class.field" to the table the
 * field points into; Check then serialises table after table, CheckTable follows the nesting of
 * records and arrays to learn the class and field of each value, and CheckValue looks the pair up
 * and appends a line for each problem. The tables have to be loaded before the checker is
 * constructed, because their sizes are copied at that moment, and the data has to outlive it.
 */
#pragma once
// A checker of the references between loaded tables, for the content test:
// each table is written by its writer and every field that names a record
// of another table is looked up there. A field whose name ends in "id" or
// "StringId" (graphics, sounds, videos and effects aside) must be empty or
// name a record; one ending in "Index", and the listed index arrays, must
// hold -1 ("none") or a position inside its table. Fields of those forms
// that the checker does not know are reported too, so that a new field gets
// its target. Reads the tables only.
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"

namespace dbtest {

// Holds references into the shared data and owns none of it. After a reload a new checker is
// needed: the name lookups would see the new records, but the counts would still be the old ones.
class CContentReferences {
public:
    explicit CContentReferences(CSharedData& data);

    // The problems found in every table, one line each ("file: Class.field
    // "value" names nothing"); empty when every reference resolves.
    std::vector<std::string> Check();

private:
    // What a field may refer to. INT values are held against the count, STR values go through the
    // lookup. A default target has count 0 and no lookup, so it accepts any string but no position
    // other than -1.
    struct STarget {
        size_t count = 0;
        std::function<bool(const std::string&)> names;  // null: the field names no record (a key, an id)
    };
    template <typename Table>
    static STarget Of(const Table& table);

    void CheckTable(const CSharedData::STableFile& file, std::vector<std::string>& problems);
    void CheckValue(const std::string& file, const std::string& record, const std::string& field,
                    const std::string& kind, const std::string& value, std::vector<std::string>& problems) const;

    // Not owned. The lookups stored in the targets refer to tables inside it.
    CSharedData& data;
    // The class is the one in the written RECORD line, not the table's name, so one entry serves
    // that class in whichever file it turns up. A renamed class or field needs its key renamed
    // here.
    std::map<std::string, STarget> targets;  // "Class.field"
};

// Makes the target for one table. The table must be a member of the shared data and not a
// temporary, since the lookup keeps a reference to it.
template <typename Table>
CContentReferences::STarget CContentReferences::Of(const Table& table)
{
    STarget target{table.list.size(), nullptr};
    // Decided at compile time: a table whose elements have no "name" member gets no lookup, and
    // without this test the lambda would be compiled for tables that may offer no search by name.
    // Such tables can still be the target of positions.
    if constexpr (requires(typename Table::ElementType record) { record.name; })
        target.names = [&table](const std::string& name) { return table.FindIndex(name.c_str()) >= 0; };
    return target;
}

// The parameter has another name than the member, so "data" in the body is the member, which the
// lookups may safely refer to for as long as the shared data lives.
inline CContentReferences::CContentReferences(CSharedData& shared) : data(shared)
{
    // For fields that look like references by their name but are none. Their entry keeps them from
    // being reported as unknown, and their strings are not looked up.
    const STarget none;
    // Tables that several fields point to get their target once; the entries below copy it.
    const STarget item = Of(data.itemTemplate), effect = Of(data.effect), entity = Of(data.entity),
                  skill = Of(data.atomicskill), attribute = Of(data.attribute), addonSlot = Of(data.addonslot),
                  visibility = Of(data.visibilitytype), shape = Of(data.shape), training = Of(data.training);
    // An array is looked up under its own name, as in "SubEntity.ListOfChildEntity". Such a name
    // has none of the endings that mark a reference, so a new array of this kind is not reported
    // when it is missing here and has to be added by hand. "Addon.ListOfAddonSlotIndex" does end
    // in "Index" and would be noticed.
    targets = {
        {"Addon.ListOfAddonSlotIndex", addonSlot},
        {"Addon.permanenteffectIndex", effect},
        {"Ammo.shapeIndex", shape},
        {"Armour.additionalslotIndex", addonSlot},
        {"Armour.handslotIndex", addonSlot},
        {"Armour.headslotIndex", addonSlot},
        {"Armour.permanenteffectIndex", effect},
        {"Armour.showstatisticsid", none},
        {"Atomiceffect.atomicskillid", skill},
        {"Atomiceffect.attributeid", attribute},
        {"Atomiceffect.countereffectsIndex", Of(data.effecttype)},
        {"Atomiceffect.dmgtypeIndex", Of(data.dmgtype)},
        {"Atomiceffect.equiphandlinggroupIndex", Of(data.equiphandlinggroup)},
        {"Atomiceffect.equipmenttypeIndex", Of(data.equipmenttype)},
        {"Atomiceffect.movementtypeIndex", Of(data.movementtype)},
        {"Atomiceffect.raceid", Of(data.race)},
        {"Atomiceffect.stationtypeid", Of(data.stationtype)},
        {"Atomiceffect.technologyoriginid", Of(data.technologyorigin)},
        {"Atomiceffect.visiblitytypeid", visibility},
        {"Atomiceffect.weaponmodeIndex", Of(data.weaponmode)},
        {"Atomiceffect.weaponoriginIndex", Of(data.weaponorigin)},
        {"Aura.atomicskillmodid", skill},
        {"Characterunit.defaultarmourStringId", item},
        {"Characterunit.familyIndex", Of(data.family)},
        {"Characterunit.temporaryeffectid", effect},
        {"Closecombatweapon.attackspeedatomicskillid", skill},
        {"Corpse.armourIndex", item},
        {"Corpse.repairallowentityid", entity},
        {"Corpse.subraceid", Of(data.subrace)},
        {"Manufacturableequipment.ListOfPrerequisity", entity},
        {"Race.ListOfAttribute", attribute},
        {"Race.inbornabilitiesid", effect},
        {"Radiusweapon.visiblitytypeid", visibility},
        {"Rangedweapon.aimingspeedatomicskillid", skill},
        {"Rangedweapon.rangeatomicskillid", skill},
        {"Robotic.trainingid", training},
        {"Skill.raceIndex", Of(data.race)},
        {"SubArmour.armourStringId", item},
        {"SubArmour.corpseid", item},
        {"SubArmour.onhitmaterialid", Of(data.material)},
        {"SubArmourNormalSlot.normalSlotIndex", Of(data.normalslot)},
        {"SubAtomicSkillSkill.skillIndex", Of(data.skill)},
        {"SubAtomicskill.typeid", Of(data.atomicskilltype)},
        {"SubAttribute.attributeIndex", attribute},
        {"SubBuilding.ListOfPrerequisity", entity},
        {"SubBusinessitem.equipmentid", item},
        {"SubBusinessitem.relationshipstatusIndex", Of(data.relationshipstatus)},
        {"SubBusinessitem.sourceid", Of(data.source)},
        {"SubCharacter.defaulttraining1Index", training},
        {"SubCharacter.defaulttraining2Index", training},
        {"SubCharacter.defaulttraining3Index", training},
        {"SubCharacter.showtriggerid", Of(data.trigger)},
        {"SubCharacter.startscientistlevelIndex", Of(data.experiencelevel)},
        {"SubCharacter.startsoldierlevelIndex", Of(data.experiencelevel)},
        {"SubCharacter.starttechnicianlevelIndex", Of(data.experiencelevel)},
        {"SubCharacter.subraceIndex", Of(data.subrace)},
        {"SubDefaultAttribute.attributeIndex", attribute},
        {"SubDelivery.equipmentStringId", item},
        {"SubDetection.visibilitytypeIndex", visibility},
        {"SubDetectionGroup.detectiongroupIndex", Of(data.detectiongroup)},
        {"SubDiplomacycontract.ListOfBusinessitem", Of(data.businessitem)},
        {"SubDiplomacycontract.factionid", Of(data.faction)},
        {"SubDiplomacycontract.relationshipstatusIndex", Of(data.relationshipstatus)},
        {"SubEffect.ListOfChildEffect", effect},
        {"SubEffect.effectgroupIndex", Of(data.effectgroup)},
        {"SubEffect.effecttypeIndex", Of(data.effecttype)},
        {"SubEnemyUnit.enemyunitIndex", Of(data.enemyunit)},
        {"SubEnemyunit.ListOfTraining", training},
        {"SubEnemyunit.defaultarmourStringId", item},
        {"SubEnemyunit.experiencelevelIndex", Of(data.experiencelevel)},
        {"SubEnemyunit.subraceIndex", Of(data.subrace)},
        {"SubEnemyunit.typeIndex", Of(data.enemyunittype)},
        {"SubEntity.ListOfChildEntity", entity},
        {"SubEntity.typeIndex", Of(data.entitytype)},
        {"SubEquipment.ammoid", item},
        {"SubEquipment.equipmentid", item},
        {"SubEquipment.normalslotid", Of(data.normalslot)},
        {"SubEquipment.weaponid", item},
        {"SubItem.temporaryeffectid", effect},
        {"SubItemTemplate.allowentityid", entity},
        {"SubItemTemplate.equiphandlinggroupIndex", Of(data.equiphandlinggroup)},
        {"SubItemTemplate.typeIndex", Of(data.equipmenttype)},
        {"SubMap.previousmapIndex", Of(data.map)},
        {"SubMap.scenetemplateIndex", Of(data.scenetemplate)},
        {"SubMaterialSound.materialIndex", Of(data.material)},
        {"SubMaterialSound.materialid", Of(data.material)},
        {"SubMeeting.ListOfMeetingItem", Of(data.meetingitem)},
        {"SubMeeting.ListOfPrerequisity", entity},
        {"SubMeetingitem.characterid", Of(data.character)},
        {"SubNormalslot.shapeIndex", shape},
        {"SubObjectivetype.objectivetypeIndex", Of(data.objectivetype)},
        {"SubPlacepurposestype.factionIndex", Of(data.faction)},
        {"SubPlacepurposestype.territoryslottypeIndex", Of(data.territoryslottype)},
        {"SubPrerequisity.entityStringId", entity},
        {"SubScenetemplate.groundtypeIndex", Of(data.groundtype)},
        {"SubScenetemplate.placepurposestypeIndex", Of(data.placepurposestype)},
        {"SubSkillAttribute.attributeIndex", attribute},
        {"SubSource.sourceIndex", Of(data.source)},
        {"SubSource.sourcelevelIndex", Of(data.sourcelevel)},
        {"SubSquad.factionid", Of(data.faction)},
        {"SubSquad.typeIndex", Of(data.squadtype)},
        {"SubStation.ListOfPrerequisity", entity},
        {"SubStation.sourceIndex", Of(data.source)},
        {"SubStation.stationid", Of(data.station)},
        {"SubStation.typeIndex", Of(data.stationtype)},
        {"SubStation.upgradeofstationIndex", Of(data.station)},
        {"SubSubrace.raceid", Of(data.race)},
        {"SubSubrace.snipertargetIndex", Of(data.snipertarget)},
        {"SubSubstitute.placepurposestype2Index", Of(data.placepurposestype)},
        {"SubTechnology.originIndex", Of(data.technologyorigin)},
        {"SubTerritory.terraintypeIndex", Of(data.terraintype)},
        {"SubTerritorySlotName.text_id", none},
        {"SubTerritoryslot.typeIndex", Of(data.territoryslottype)},
        {"SubTraining.permanenteffectid", effect},
        {"SubTraining.prerequisityStringId", entity},
        {"SubTraining.raceIndex", Of(data.race)},
        {"SubTraining.trainingneededIndex", training},
        {"SubTrigger.typeIndex", Of(data.triggertype)},
        {"SubVehicle.entityboosterIndex", entity},
        {"SubVisibilitytype.detectatomicskillIndex", skill},
        {"SubVisibilitytype.hideatomicskillIndex", skill},
        {"SubVisibilitytype.visibilitytypeid", visibility},
        {"SubWAM.attackatomicskillid", skill},
        {"SubWAM.damageatomicskillid", skill},
        {"SubWAM.defenseatomicskillid", skill},
        {"SubWAM.detectiongroupid", Of(data.detectiongroup)},
        {"SubWAM.timeeffectIndex", effect},
        {"SubWeaponAmmo.ammoITIndex", item},
        {"Temporaryeffect.drawbackeffectIndex", effect},
        {"Weapon.additionalslotIndex", addonSlot},
        {"Weapon.muzzleslotIndex", addonSlot},
        {"Weapon.originIndex", Of(data.weaponorigin)},
        {"Weapon.permanenteffectIndex", effect},
        {"Weapon.shapeIndex", shape},
        {"Weapon.visorslotIndex", addonSlot},
    };
}

inline std::vector<std::string> CContentReferences::Check()
{
    std::vector<std::string> problems;
    // The problems come out in the order of the table files, and within a file in the order of the
    // written lines.
    for (const CSharedData::STableFile& file : CSharedData::kTableFiles) CheckTable(file, problems);
    return problems;
}

// Walks the written table line by line: "Class RECORD" (or "field Class
// RECORD" for a nested record) opens a record, "field ARRAY n" an array
// whose elements are "INT v" or "STR "v"" lines.
inline void CContentReferences::CheckTable(const CSharedData::STableFile& file, std::vector<std::string>& problems)
{
    // The text is made from the records in memory, so the check covers what the load left there,
    // not the words of the source file.
    std::istringstream text(
        db::ArchiveText([&](jrx::CMDSArchive& archive) { file.serialize(data, jrx::kMDSSaveRoot, archive); }));
    // A stack, innermost record last. The two names differ for a nested record: "a B RECORD" is
    // closed by "END_OF_a", but its fields are looked up under class B. For "B RECORD" both are B.
    std::vector<std::pair<std::string, std::string>> records;  // the end line's name and the class
    // One name is enough, though arrays nest. An array of records keeps its name set while its
    // elements are read, which does no harm, as their field lines do not begin with INT or STR. An
    // inner array replaces the name and clears it at its end; the outer end line then matches
    // nothing and is passed over.
    std::string array;
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        // Declared anew for each line, so that a line with fewer words leaves the rest empty
        // instead of keeping the previous line's.
        std::string first, second, value;
        words >> first >> second;
        // Takes the rest of the line whole, because a quoted string may contain spaces: name STR
        // "Frost Reach" gives the value "Frost Reach" with its quotes.
        std::getline(words >> std::ws, value);
        // For a value that is empty or all blanks the search returns npos, and npos + 1 wraps to
        // 0, so the whole string is erased.
        value.erase(value.find_last_not_of(" \t\r") + 1);  // the writers end their lines with "\r\n"
        // The two-word form has the keyword second, the nested form has it third. Lines such as
        // "PTR 1" fit no branch and are skipped.
        if (second == "RECORD" || value == "RECORD") {
            records.emplace_back(first, second == "RECORD" ? first : second);
        } else if (first.rfind("END_OF_", 0) == 0) {
            // The array is tried before the record because it is always opened inside one. An end
            // line that fits neither leaves the stack alone.
            if (first == "END_OF_" + array)
                array.clear();
            else if (!records.empty() && first == "END_OF_" + records.back().first)
                records.pop_back();
        } else if (second == "ARRAY") {
            array = first;
        } else if (records.empty()) {
            // Outside any record there is no class to form a key with, and records.back() below
            // needs a non-empty stack.
            continue;
        } else if ((first == "INT" || first == "STR") && !array.empty()) {
            // Element lines have no field name, so the array's name stands in for it. The keyword
            // is the first word here, which puts the start of the value in the second: STR "Frost
            // Reach" is split after "Frost" and joined again with a space.
            CheckValue(file.path, records.back().second, array, first, second + (value.empty() ? "" : " " + value),
                       problems);
        } else if (second == "INT" || second == "STR") {
            CheckValue(file.path, records.back().second, first, second, value, problems);
        }
    }
}

inline void CContentReferences::CheckValue(const std::string& file, const std::string& record, const std::string& field,
                                           const std::string& kind, const std::string& value,
                                           std::vector<std::string>& problems) const
{
    const std::string where = file + ": " + record + "." + field;
    // The field must be longer than the ending, so one called just "id", a record's own key, does
    // not count as a reference. Case matters: "StringId" does not end in "id" and needs its own
    // test.
    const auto ends = [&](const char* end) {
        const std::string tail(end);
        return field.size() > tail.size() && field.compare(field.size() - tail.size(), tail.size(), tail) == 0;
    };
    // The prefixes of media fields such as "g_modelid", which end in "id" but name files rather
    // than records.
    const bool media = field.rfind("g_", 0) == 0 || field.rfind("s_", 0) == 0 || field.rfind("v_", 0) == 0 ||
                       field.rfind("ng_", 0) == 0;
    const bool named = kind == "STR" && (ends("id") || ends("StringId")) && !media;
    const bool indexed = kind == "INT" && ends("Index");
    const auto target = targets.find(record + "." + field);
    if (target == targets.end()) {
        // Only names with a reference's form are reported; an ordinary field such as "name" ends
        // here without a word.
        if (named || indexed) problems.push_back(where + ": no target table is known");
        return;
    }
    if (kind == "STR") {
        // Cuts off the surrounding quotes. The empty string is written as two quotes, so size 2
        // leaves a name of length 0, which passes as "no reference".
        const std::string name = value.size() >= 2 ? value.substr(1, value.size() - 2) : value;
        if (!name.empty() && target->second.names && !target->second.names(name))
            problems.push_back(where + " \"" + name + "\" names nothing");
        return;
    }
    // Throws if the text does not begin with a number, so it relies on the writers putting one
    // after INT.
    const long position = std::stol(value);
    // The count is cast to signed, since next to a size_t the permitted -1 would turn into a huge
    // number and fail. With 16 records, -1 to 15 pass and 16 is reported.
    if (position < -1 || position >= static_cast<long>(target->second.count))
        problems.push_back(where + " " + value + " is outside its table");
}

}  // namespace dbtest
