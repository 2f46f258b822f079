// The link passes of CSharedData::LoadAll: the string ids of the tables'
// records become positions in the tables they name, some records learn who
// names them, and buildings, item templates, technologies and entities take
// their shown names from the story entities.
//
// Every lookup answers as a walk over the target table would: the first
// record whose name has exactly the id's bytes, -1 when none. The names are
// indexed once per load, since the item and unit tables ask thousands of
// times.
#include "VyxLib/database/NameIndex.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/SharedData.h"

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
int Find(const db::CNameIndex& names, const tvk::CString& id) { return Find(names, db::NameView(id)); }

// The story entity named `name`, null when none.
SubEntity* FindEntity(CSharedData& data, const SLinkNames& names, std::string_view name)
{
    const int position = Find(names.entity, name);
    return position < 0 ? nullptr : &data.entity.list[static_cast<size_t>(position)];
}

// Calls `visit` with each attack mode of every weapon.
template <typename Visit>
void ForEachAttackMode(CSharedData& data, Visit&& visit)
{
    for (SubItemTemplate& item : data.itemTemplate.list) {
        if (!item.weapon) continue;
        for (SubWeaponAmmo& ammo : item.weapon->ListOfWeaponAmmo)
            for (SubWAM& mode : ammo.ListOfWAM) visit(mode);
    }
}

void LinkSkillsAndRaces(CSharedData& data, const SLinkNames& names)
{
    for (SubAtomicskill& skill : data.atomicskill.list)
        skill.atomicSkillTypeIndex = Find(names.atomicSkillType, skill.typeId);
    for (SubSubrace& subrace : data.subrace.list) subrace.raceIndex = Find(names.race, subrace.raceid);
}

void LinkSubraceArmours(CSharedData& data, const SLinkNames& names)
{
    for (SubSubrace& subrace : data.subrace.list) {
        for (SubArmour& armour : subrace.ListOfArmour) {
            armour.armourTemplateIndex = Find(names.itemTemplate, armour.armourStringId);
            // An empty corpse id means no corpse, even if a template had an empty name.
            armour.corpseTemplateIndex =
                armour.corpseid.GetLength() == 0 ? -1 : Find(names.itemTemplate, armour.corpseid);
        }
    }
    for (SubSubrace& subrace : data.subrace.list) {
        for (SubArmour& armour : subrace.ListOfArmour) {
            armour.onHitMaterialIndex = Find(names.material, armour.onhitmaterialid);
            for (SubArmourMaterialSound& sound : armour.ListOfMaterialSound)
                sound.materialIndex = Find(names.material, sound.materialid);
        }
    }
}

void LinkUnitEquipment(CSharedData& data, const SLinkNames& names)
{
    for (SubCharacter& character : data.character.list) {
        if (!character.unit) continue;
        character.unit->defaultArmourIndex = Find(names.itemTemplate, character.unit->defaultarmourStringId);
        character.unit->temporaryEffectIndex = Find(names.effect, character.unit->temporaryeffectid);
    }
    for (SubEnemyunit& unit : data.enemyunit.list) {
        unit.defaultArmourIndex = Find(names.itemTemplate, unit.defaultarmourStringId);
        for (SubEquipment& equipment : unit.ListOfEquipment) {
            equipment.normalSlotIndex = Find(names.normalSlot, equipment.normalslotid);
            equipment.weaponIndex = Find(names.itemTemplate, equipment.weaponid);
            equipment.ammoIndex = Find(names.itemTemplate, equipment.ammoid);
            equipment.equipmentIndex = Find(names.itemTemplate, equipment.equipmentid);
        }
    }
}

void LinkWeaponParts(CSharedData& data, const SLinkNames& names)
{
    ForEachAttackMode(data, [&](SubWAM& mode) {
        if (mode.ranged) {
            mode.ranged->aimingSpeedAtomicSkillIndex = Find(names.atomicSkill, mode.ranged->aimingspeedatomicskillid);
            mode.ranged->rangeAtomicSkillIndex = Find(names.atomicSkill, mode.ranged->rangeatomicskillid);
        }
        if (mode.closeCombat)
            mode.closeCombat->attackSpeedAtomicSkillIndex =
                Find(names.atomicSkill, mode.closeCombat->attackspeedatomicskillid);
        if (mode.radius) mode.radius->visibilityTypeIndex = Find(names.visibilityType, mode.radius->visiblitytypeid);
        if (mode.autonom)
            for (AutonomweaponVisibilitytype& visibility : mode.autonom->ListOfVisibilityType)
                visibility.visibilityTypeIndex = Find(names.visibilityType, visibility.visibilitytypeid);
    });
}

void LinkRobotsAndCorpses(CSharedData& data, const SLinkNames& names)
{
    for (size_t position = 0; position < data.itemTemplate.list.size(); ++position) {
        Robotic* const robotic = data.itemTemplate.list[position].robotic.get();
        if (!robotic) continue;
        robotic->trainingIndex = Find(names.training, robotic->trainingid);
        if (robotic->trainingIndex >= 0)
            data.training.list[static_cast<size_t>(robotic->trainingIndex)].roboticItemIndex =
                static_cast<int>(position);
    }
    for (SubItemTemplate& item : data.itemTemplate.list) {
        if (!item.corpse) continue;
        item.corpse->repairAllowEntityIndex = Find(names.entity, item.corpse->repairallowentityid);
        item.corpse->subraceIndex = Find(names.subrace, item.corpse->subraceid);
    }
}

// The positions of the entities named in `prerequisites`, -1 for a name no entity bears.
template <typename Names>
void LinkPrerequisites(std::vector<int>& indices, const Names& prerequisites, const SLinkNames& names)
{
    indices.clear();
    indices.reserve(prerequisites.size());
    for (const auto& name : prerequisites) indices.push_back(Find(names.entity, db::NameView(name)));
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
        LinkPrerequisites(building.prerequisiteEntityIndices, building.ListOfPrerequisity, names);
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
                              names);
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
            prerequisite.entityIndex = Find(names.entity, prerequisite.entityStringId);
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
    ForEachAttackMode(data, [&](SubWAM& mode) {
        mode.detectionGroupIndex = Find(names.detectionGroup, mode.detectiongroupid);
        mode.attackSkillIndex = Find(names.atomicSkill, mode.attackatomicskillid);
        mode.defenseSkillIndex = Find(names.atomicSkill, mode.defenseatomicskillid);
        mode.damageSkillIndex = Find(names.atomicSkill, mode.damageatomicskillid);
    });
}

void LinkEffects(CSharedData& data, const SLinkNames& names)
{
    for (SubTraining& training : data.training.list)
        training.prerequisityEntityIndex = Find(names.entity, training.prerequisityStringId);
    for (SubEffect& effect : data.effect.list) {
        if (!effect.atomic) continue;
        Atomiceffect& atomic = *effect.atomic;
        atomic.raceIndex = Find(names.race, atomic.raceid);
        atomic.visibilityTypeIndex = Find(names.visibilityType, atomic.visiblitytypeid);
        atomic.attributeIndex = Find(names.attribute, atomic.attributeid);
        atomic.atomicSkillIndex = Find(names.atomicSkill, atomic.atomicskillid);
        atomic.technologyOriginIndex = Find(names.technologyOrigin, atomic.technologyoriginid);
        atomic.stationTypeIndex = Find(names.stationType, atomic.stationtypeid);
    }
    for (SubTraining& training : data.training.list)
        training.permanentEffectIndex = Find(names.effect, training.permanenteffectid);
    for (Race& race : data.race.list) race.inbornAbilitiesIndex = Find(names.effect, race.inbornabilitiesid);
    for (SubEffect& effect : data.effect.list)
        if (effect.permanent && effect.permanent->aura)
            effect.permanent->aura->atomicSkillIndex =
                Find(names.atomicSkill, effect.permanent->aura->atomicskillmodid);
}

void LinkSquadsAndTargets(CSharedData& data, const SLinkNames& names)
{
    for (SubSquad& squad : data.squad.list) squad.factionIndex = Find(names.faction, squad.factionid);
    for (SubSnipertarget& target : data.snipertarget.list)
        for (SubItem& item : target.ListOfItem) item.temporaryEffectIndex = Find(names.effect, item.temporaryeffectid);
    for (SubItemTemplate& item : data.itemTemplate.list) item.allowEntityIndex = Find(names.entity, item.allowentityid);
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
