// The link passes of CSharedData::LoadAll: the string ids of the tables'
// records become positions in the tables they name, some records learn who
// names them, and buildings, item templates, technologies and entities take
// their shown names from the story entities.
//
// Every lookup answers as a walk over the target table would: the first
// record whose name has exactly the id's bytes, -1 when none. The names are
// indexed once per load, since the item and unit tables ask thousands of
// times. An id that is not empty and names no record goes to the log with
// its table, row and field: the link stays -1 and the game goes on, but a
// misspelt name in a table file would otherwise pass without a word.
#include <string>

#include "VyxLib/database/NameIndex.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/SharedData.h"
#include "tvk/report/LogFacility.h"

namespace {

// The name indices of the tables that the passes look names up in.
struct SLinkNames {
    explicit SLinkNames(const CSharedData& data)
    {
        db::IndexNames(data.itemTemplate.list, itemTemplate);
        db::IndexNames(data.atomicskill.list, atomicSkill);
        db::IndexNames(data.atomicskilltype.list, atomicSkillType);
        db::IndexNames(data.race.list, race);
        db::IndexNames(data.material.list, material);
        db::IndexNames(data.effect.list, effect);
        db::IndexNames(data.normalslot.list, normalSlot);
        db::IndexNames(data.visibilitytype.list, visibilityType);
        db::IndexNames(data.training.list, training);
        db::IndexNames(data.entity.list, entity);
        db::IndexNames(data.subrace.list, subrace);
        db::IndexNames(data.detectiongroup.list, detectionGroup);
        db::IndexNames(data.attribute.list, attribute);
        db::IndexNames(data.technologyorigin.list, technologyOrigin);
        db::IndexNames(data.stationtype.list, stationType);
        db::IndexNames(data.faction.list, faction);
    }

    db::CNameIndex itemTemplate, atomicSkill, atomicSkillType, race, material, effect, normalSlot, visibilityType,
        training, entity, subrace, detectionGroup, attribute, technologyOrigin, stationType, faction;
};

int Find(const db::CNameIndex& names, std::string_view id) { return db::FindIndexedPosition(names, id); }

// Where an id is kept: its table, the name of the table's row (records
// nested in a row report that row) and the field.
struct SIdPlace {
    const char* table;
    std::string_view row;
    const char* field;
};

// The position of the record named `id` in `names`, reporting an id that
// names none. An empty id names nothing on purpose.
template <typename Id>
int Resolve(const db::CNameIndex& names, const Id& id, const SIdPlace& place)
{
    const std::string_view name = db::NameView(id);
    const int position = Find(names, name);
    if (position < 0 && !name.empty())
        tvk::LogPrintf("Table %s, row \"%s\", field %s: \"%s\" names no record\n", place.table,
                       std::string(place.row).c_str(), place.field, std::string(name).c_str());
    return position;
}

template <typename Record>
std::string_view RowOf(const Record& record)
{
    return db::NameView(record.name);
}

// The story entity named `name`, null when none.
SubEntity* FindEntity(CSharedData& data, const SLinkNames& names, std::string_view name)
{
    const int position = Find(names.entity, name);
    return position < 0 ? nullptr : &data.entity.list[static_cast<size_t>(position)];
}

// Calls `visit` with each attack mode of every weapon and the weapon's row.
template <typename Visit>
void ForEachAttackMode(CSharedData& data, Visit&& visit)
{
    for (SubItemTemplate& item : data.itemTemplate.list) {
        if (!item.weapon) continue;
        for (SubWeaponAmmo& ammo : item.weapon->ListOfWeaponAmmo)
            for (SubWAM& mode : ammo.ListOfWAM) visit(mode, RowOf(item));
    }
}

void LinkSkillsAndRaces(CSharedData& data, const SLinkNames& names)
{
    for (SubAtomicskill& skill : data.atomicskill.list)
        skill.atomicSkillTypeIndex =
            Resolve(names.atomicSkillType, skill.typeId, {"atomicskill", RowOf(skill), "typeId"});
    for (SubSubrace& subrace : data.subrace.list)
        subrace.raceIndex = Resolve(names.race, subrace.raceid, {"subrace", RowOf(subrace), "raceid"});
}

void LinkSubraceArmours(CSharedData& data, const SLinkNames& names)
{
    for (SubSubrace& subrace : data.subrace.list) {
        for (SubArmour& armour : subrace.ListOfArmour) {
            armour.armourTemplateIndex =
                Resolve(names.itemTemplate, armour.armourStringId, {"subrace", RowOf(subrace), "armourStringId"});
            // An empty corpse id means no corpse, even if a template had an empty name.
            armour.corpseTemplateIndex =
                armour.corpseid.GetLength() == 0
                    ? -1
                    : Resolve(names.itemTemplate, armour.corpseid, {"subrace", RowOf(subrace), "corpseid"});
        }
    }
    for (SubSubrace& subrace : data.subrace.list) {
        for (SubArmour& armour : subrace.ListOfArmour) {
            armour.onHitMaterialIndex =
                Resolve(names.material, armour.onhitmaterialid, {"subrace", RowOf(subrace), "onhitmaterialid"});
            for (SubArmourMaterialSound& sound : armour.ListOfMaterialSound)
                sound.materialIndex =
                    Resolve(names.material, sound.materialid, {"subrace", RowOf(subrace), "materialid"});
        }
    }
}

void LinkUnitEquipment(CSharedData& data, const SLinkNames& names)
{
    for (SubCharacter& character : data.character.list) {
        if (!character.unit) continue;
        const SIdPlace armour{"character", RowOf(character), "defaultarmourStringId"};
        character.unit->defaultArmourIndex = Resolve(names.itemTemplate, character.unit->defaultarmourStringId, armour);
        const SIdPlace effect{"character", RowOf(character), "temporaryeffectid"};
        character.unit->temporaryEffectIndex = Resolve(names.effect, character.unit->temporaryeffectid, effect);
    }
    for (SubEnemyunit& unit : data.enemyunit.list) {
        const std::string_view row = RowOf(unit);
        unit.defaultArmourIndex =
            Resolve(names.itemTemplate, unit.defaultarmourStringId, {"enemyunit", row, "defaultarmourStringId"});
        for (SubEquipment& equipment : unit.ListOfEquipment) {
            equipment.normalSlotIndex =
                Resolve(names.normalSlot, equipment.normalslotid, {"enemyunit", row, "normalslotid"});
            equipment.weaponIndex = Resolve(names.itemTemplate, equipment.weaponid, {"enemyunit", row, "weaponid"});
            equipment.ammoIndex = Resolve(names.itemTemplate, equipment.ammoid, {"enemyunit", row, "ammoid"});
            equipment.equipmentIndex =
                Resolve(names.itemTemplate, equipment.equipmentid, {"enemyunit", row, "equipmentid"});
        }
    }
}

void LinkWeaponParts(CSharedData& data, const SLinkNames& names)
{
    ForEachAttackMode(data, [&](SubWAM& mode, std::string_view row) {
        if (mode.ranged) {
            mode.ranged->aimingSpeedAtomicSkillIndex = Resolve(names.atomicSkill, mode.ranged->aimingspeedatomicskillid,
                                                               {"itemTemplate", row, "aimingspeedatomicskillid"});
            mode.ranged->rangeAtomicSkillIndex = Resolve(names.atomicSkill, mode.ranged->rangeatomicskillid,
                                                         {"itemTemplate", row, "rangeatomicskillid"});
        }
        if (mode.closeCombat)
            mode.closeCombat->attackSpeedAtomicSkillIndex =
                Resolve(names.atomicSkill, mode.closeCombat->attackspeedatomicskillid,
                        {"itemTemplate", row, "attackspeedatomicskillid"});
        if (mode.radius)
            mode.radius->visibilityTypeIndex =
                Resolve(names.visibilityType, mode.radius->visiblitytypeid, {"itemTemplate", row, "visiblitytypeid"});
        if (mode.autonom)
            for (AutonomweaponVisibilitytype& visibility : mode.autonom->ListOfVisibilityType)
                visibility.visibilityTypeIndex = Resolve(names.visibilityType, visibility.visibilitytypeid,
                                                         {"itemTemplate", row, "visibilitytypeid"});
    });
}

void LinkRobotsAndCorpses(CSharedData& data, const SLinkNames& names)
{
    for (size_t position = 0; position < data.itemTemplate.list.size(); ++position) {
        Robotic* const robotic = data.itemTemplate.list[position].robotic.get();
        if (!robotic) continue;
        robotic->trainingIndex = Resolve(names.training, robotic->trainingid,
                                         {"itemTemplate", RowOf(data.itemTemplate.list[position]), "trainingid"});
        if (robotic->trainingIndex >= 0)
            data.training.list[static_cast<size_t>(robotic->trainingIndex)].roboticItemIndex =
                static_cast<int>(position);
    }
    for (SubItemTemplate& item : data.itemTemplate.list) {
        if (!item.corpse) continue;
        item.corpse->repairAllowEntityIndex = Resolve(names.entity, item.corpse->repairallowentityid,
                                                      {"itemTemplate", RowOf(item), "repairallowentityid"});
        item.corpse->subraceIndex =
            Resolve(names.subrace, item.corpse->subraceid, {"itemTemplate", RowOf(item), "subraceid"});
    }
}

// The positions of the entities named in `prerequisites`, -1 for a name no entity bears.
template <typename Names>
void LinkPrerequisites(std::vector<int>& indices, const Names& prerequisites, const SLinkNames& names,
                       const SIdPlace& place)
{
    indices.clear();
    indices.reserve(prerequisites.size());
    for (const auto& name : prerequisites) indices.push_back(Resolve(names.entity, name, place));
}

// A building keeps its name, description and prerequisites when no entity bears its name.
void LinkBuildings(CSharedData& data, const SLinkNames& names)
{
    for (SubBuilding& building : data.building.list) {
        SubEntity* const entity = FindEntity(data, names, db::NameView(building.name));
        if (!entity) {
            db::TouchLocalisationErrorSwitch();
            continue;
        }
        building.localizedName.Copy(entity->localizedName);
        entity->building = &building;
        SubBuilding::SetDescriptionText(building.description, entity->id);
        LinkPrerequisites(building.prerequisiteEntityIndices, building.ListOfPrerequisity, names,
                          {"building", RowOf(building), "ListOfPrerequisity"});
    }
}

// A template or technology without an entity of its name shows no name.
void CopyEntityName(tvk::CMLString& text, const SubEntity* entity)
{
    if (entity) {
        text.Copy(entity->localizedName);
    } else {
        text = tvk::CMLString();
        db::TouchLocalisationErrorSwitch();
    }
}

void LinkItemTemplates(CSharedData& data, const SLinkNames& names)
{
    for (SubItemTemplate& item : data.itemTemplate.list) {
        CopyEntityName(item.nameText, FindEntity(data, names, db::NameView(item.name)));
        if (item.manufacturable)
            LinkPrerequisites(item.manufacturable->prerequisiteEntityIndices, item.manufacturable->ListOfPrerequisity,
                              names, {"itemTemplate", RowOf(item), "ListOfPrerequisity"});
    }
}

// A technology's prerequisites stay unlinked when no entity bears the technology's name.
void LinkTechnologies(CSharedData& data, const SLinkNames& names)
{
    for (SubTechnology& technology : data.technology.list) {
        SubEntity* const entity = FindEntity(data, names, db::NameView(technology.name));
        CopyEntityName(technology.localizedName, entity);
        if (!entity) continue;
        entity->technology = &technology;
        for (SubPrerequisity& prerequisite : technology.ListOfPrerequisity)
            prerequisite.entityIndex =
                Resolve(names.entity, prerequisite.entityStringId, {"technology", RowOf(technology), "entityStringId"});
    }
}

// An entity's name becomes "<source>: <level>" of its last source entry.
// Without a source record of the entry's kind, or a level at the position
// of its level kind, the entity keeps the text it had.
void LinkEntitySources(CSharedData& data)
{
    for (SubEntity& entity : data.entity.list) {
        for (EntitySource& entry : entity.ListOfSource) {
            entry.sourceKind = data.source.GetSourceKind(entry.sourceIndex);
            entry.levelKind = data.sourcelevel.GetLevelKind(entry.sourcelevelIndex);
            const SubSource* const source = data.source.FindByKind(entry.sourceKind);
            const SubSourcelevel* const level = data.sourcelevel.GetItem(entry.levelKind);
            if (!source || !level) continue;
            entity.localizedName = tvk::CMLString("%S: %S");
            entity.localizedName.GetWide().Format(tvk::CWString(u"%S: %S"), &source->nameText.GetWide(),
                                                  &level->nameText.GetWide());
        }
    }
    for (SubEntity& entity : data.entity.list)
        if (const SubEntitytype* type = data.entitytype.GetItem(entity.typeIndex)) entity.entityType = type;
}

void LinkAttackModes(CSharedData& data, const SLinkNames& names)
{
    ForEachAttackMode(data, [&](SubWAM& mode, std::string_view row) {
        mode.detectionGroupIndex =
            Resolve(names.detectionGroup, mode.detectiongroupid, {"itemTemplate", row, "detectiongroupid"});
        mode.attackSkillIndex =
            Resolve(names.atomicSkill, mode.attackatomicskillid, {"itemTemplate", row, "attackatomicskillid"});
        mode.defenseSkillIndex =
            Resolve(names.atomicSkill, mode.defenseatomicskillid, {"itemTemplate", row, "defenseatomicskillid"});
        mode.damageSkillIndex =
            Resolve(names.atomicSkill, mode.damageatomicskillid, {"itemTemplate", row, "damageatomicskillid"});
    });
}

void LinkEffects(CSharedData& data, const SLinkNames& names)
{
    for (SubTraining& training : data.training.list)
        training.prerequisityEntityIndex =
            Resolve(names.entity, training.prerequisityStringId, {"training", RowOf(training), "prerequisityStringId"});
    for (SubEffect& effect : data.effect.list) {
        if (!effect.atomic) continue;
        Atomiceffect& atomic = *effect.atomic;
        const std::string_view row = RowOf(effect);
        atomic.raceIndex = Resolve(names.race, atomic.raceid, {"effect", row, "raceid"});
        atomic.visibilityTypeIndex =
            Resolve(names.visibilityType, atomic.visiblitytypeid, {"effect", row, "visiblitytypeid"});
        atomic.attributeIndex = Resolve(names.attribute, atomic.attributeid, {"effect", row, "attributeid"});
        atomic.atomicSkillIndex = Resolve(names.atomicSkill, atomic.atomicskillid, {"effect", row, "atomicskillid"});
        atomic.technologyOriginIndex =
            Resolve(names.technologyOrigin, atomic.technologyoriginid, {"effect", row, "technologyoriginid"});
        atomic.stationTypeIndex = Resolve(names.stationType, atomic.stationtypeid, {"effect", row, "stationtypeid"});
    }
    for (SubTraining& training : data.training.list)
        training.permanentEffectIndex =
            Resolve(names.effect, training.permanenteffectid, {"training", RowOf(training), "permanenteffectid"});
    for (Race& race : data.race.list)
        race.inbornAbilitiesIndex =
            Resolve(names.effect, race.inbornabilitiesid, {"race", RowOf(race), "inbornabilitiesid"});
    for (SubEffect& effect : data.effect.list)
        if (effect.permanent && effect.permanent->aura)
            effect.permanent->aura->atomicSkillIndex =
                Resolve(names.atomicSkill, effect.permanent->aura->atomicskillmodid,
                        {"effect", RowOf(effect), "atomicskillmodid"});
}

void LinkSquadsAndTargets(CSharedData& data, const SLinkNames& names)
{
    for (SubSquad& squad : data.squad.list)
        squad.factionIndex = Resolve(names.faction, squad.factionid, {"squad", RowOf(squad), "factionid"});
    for (SubSnipertarget& target : data.snipertarget.list)
        for (SubItem& item : target.ListOfItem)
            item.temporaryEffectIndex =
                Resolve(names.effect, item.temporaryeffectid, {"snipertarget", RowOf(target), "temporaryeffectid"});
    for (SubItemTemplate& item : data.itemTemplate.list)
        item.allowEntityIndex =
            Resolve(names.entity, item.allowentityid, {"itemTemplate", RowOf(item), "allowentityid"});
}

}  // namespace

// The order matters: buildings, templates and technologies copy the
// entities' own names before the entities with sources take their source
// texts.
void CSharedData::RunLinkPasses()
{
    const SLinkNames names(*this);
    LinkSkillsAndRaces(*this, names);
    LinkSubraceArmours(*this, names);
    LinkUnitEquipment(*this, names);
    LinkWeaponParts(*this, names);
    LinkRobotsAndCorpses(*this, names);
    LinkBuildings(*this, names);
    LinkItemTemplates(*this, names);
    LinkTechnologies(*this, names);
    LinkEntitySources(*this);
    LinkAttackModes(*this, names);
    LinkEffects(*this, names);
    LinkSquadsAndTargets(*this, names);
    for (SubItemTemplate& item : itemTemplate.list)
        if (item.armour) item.armour->BuildProtectionText(dmgtype.list);
}
