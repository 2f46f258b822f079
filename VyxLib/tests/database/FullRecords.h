/*
 * Builds filled-in database records in memory, without touching files or tables. Each builder
 * returns its record by value and creates new sub-records on every call, so two results share no
 * nested object and can be changed separately. The larger builders rely on the smaller ones: an
 * item template fills its weapon with attack modes made from i and i + 1. Indices and text ids are
 * plain sample values that are not looked up anywhere, so a record made here need not match the
 * rows of any table. The same i gives the same values every time.
 */
#pragma once
// Records of the item, effect and unit tables with every field set and
// every optional sub-record present, for round trips, benchmarks and fuzz
// seeds. `i` varies the values from record to record.
#include <memory>
#include <string>

#include "VyxLib/database/Tables.h"

namespace dbtest {

// Name("item", 3) gives "item3". The temporary std::string lives until the end of the full
// expression, long enough for the CString to be built from its characters.
inline tvk::CString Name(const char* stem, int i) { return tvk::CString((stem + std::to_string(i)).c_str()); }

// Fills one attack mode with its close-combat, ranged, radius and autonomous parts all present at
// once. Four values follow i: the two times, the range and the material of the sound.
inline SubWAM FullAttackMode(int i)
{
    SubWAM mode;
    mode.timetofire = i;
    mode.timetoready = i + 1;
    mode.rounds = 3;
    mode.pellets = true;
    mode.strength = 40;
    mode.consumption = 1;
    mode.detectiongroupid = "loud";
    mode.attackatomicskillid = "aim";
    mode.defenseatomicskillid = "dodge";
    mode.damageatomicskillid = "hurt";
    mode.timeeffectIndex = 2;
    mode.weaponmodeindex = 1;
    mode.dmgtypeindex = 4;
    mode.effectprobability = 0.25f;
    mode.animationtime = 0.5f;
    mode.closeCombat = std::make_shared<Closecombatweapon>();
    mode.closeCombat->accuracy = 0.5f;
    mode.closeCombat->ng_useid = "fxEnergyBlade";
    mode.closeCombat->useSound.fileName = "blade.wav";
    mode.closeCombat->attackspeedatomicskillid = "speed";
    mode.ranged = std::make_shared<Rangedweapon>();
    // The reference only shortens the lines below; mode.ranged keeps owning the object, so it must
    // not be reassigned while the reference is in use.
    Rangedweapon& ranged = *mode.ranged;
    ranged.accuracy = 0.75f;
    // The remainder keeps the range between 30 and 36 for any i from 0 up: i = 9 gives 32. These
    // are whole numbers, which a float holds exactly.
    ranged.range = 30.0f + static_cast<float>(i % 7);
    ranged.aimingtime = 4;
    ranged.isthroughwall = true;
    ranged.useSound.fileName = "shot.wav";
    ranged.aimingspeedatomicskillid = "aim";
    ranged.rangeatomicskillid = "range";
    ranged.ng_useid = "fxShot_Rifle";
    // The slow projectile belongs to the ranged part and not to the mode, so it can only be
    // reached while mode.ranged is set.
    ranged.slowProjectile = std::make_shared<Slowprojectileweapon>();
    ranged.slowProjectile->isbalistic = true;
    ranged.slowProjectile->ng_flyingid = "fxRocketFlame";
    ranged.slowProjectile->explosionSound.fileName = "rocket.wav";
    ranged.slowProjectile->ng_waveid = "fxExploFragHuman";
    ranged.slowProjectile->animationspeed = 2.0f;
    ranged.slowProjectile->hasaltprojectilemodel = true;
    ranged.slowProjectile->g_altprojectilemodel = "alt";
    mode.radius = std::make_shared<Radiusweapon>();
    mode.radius->radius = 3.0f;
    mode.radius->angle = 90;
    mode.radius->isfragment = true;
    mode.radius->visiblitytypeid = "Seeing";
    mode.autonom = std::make_shared<Autonomweapon>();
    mode.autonom->timetoactivate = 2;
    mode.autonom->ismine = true;
    mode.autonom->explosionSound.fileName = "boom.wav";
    mode.autonom->ng_waveid = "fxExploPlasma";
    // The braces fill each entry by position, so these values depend on the order in which the
    // element type declares its members.
    mode.autonom->ListOfVisibilityType = {{"Seeing", -1, 0.5f}, {"Infra", -1, 1.5f}};
    WeaponMaterialSound& sound = mode.ListOfMaterialSound.emplace_back();
    // Cycles through 0 to 4, so i = 7 gives material 2 and records five apart share one.
    sound.materialIndex = i % 5;
    sound.onHitSound.fileName = "hit.wav";
    return mode;
}

// A template holding all seven sub-records, its weapon with two ammunitions
// of two attack modes each.
inline SubItemTemplate FullItemTemplate(int i)
{
    SubItemTemplate item;
    item.id = i;
    item.name = Name("item", i);
    item.ismanufacturable = true;
    item.g_modelid = "model";
    item.g_ifacemodelid = "icon";
    item.startquantity = 2;
    item.ifacepriority = 3;
    item.weight = 1.5f;
    item.typeIndex = 1;
    item.equipifacecategoryid = 2;
    item.equiphandlinggroupIndex = 1;
    item.isvisible = true;
    item.allowentityid = "Workshop";
    item.weapon = std::make_shared<Weapon>();
    item.weapon->ng_handlingid = "rifle";
    item.weapon->deploytime = 5;
    item.weapon->shapeIndex = 1;
    item.weapon->righthandhelper = "hand";
    item.weapon->g_animationskeletid = "rifle_skeleton";
    for (int ammo = 0; ammo < 2; ++ammo) {
        // The reference is used only within this pass of the loop, since adding the next
        // ammunition may move the elements of the vector.
        SubWeaponAmmo& entry = item.weapon->ListOfWeaponAmmo.emplace_back();
        entry.ammoITIndex = ammo;
        entry.reloadtime = 20;
        entry.reloadSound.fileName = "reload.wav";
        // The two modes differ because they come from neighbouring numbers: with i = 4 their
        // timetofire values are 4 and 5. Both ammunitions get equal modes, but each from its own
        // calls, so their nested parts are separate objects.
        entry.ListOfWAM = {FullAttackMode(i), FullAttackMode(i + 1)};
    }
    // The Ammo is made with braces first and then handed to make_shared, which passes its
    // arguments on in parentheses. The three values must stay in the order that Ammo expects.
    item.ammo = std::make_shared<Ammo>(Ammo{30, true, 2});
    item.armour = std::make_shared<Armour>();
    Armour& armour = *item.armour;
    armour.maxhostility = 12;
    armour.permanenteffectIndex = 3;
    armour.headslotIndex = 1;
    // A negative index among positive ones, so that the sign is exercised as well when the record
    // is written and read.
    armour.handslotIndex = -1;
    armour.additionalslotIndex = 2;
    armour.selfrepaircoef = 4;
    armour.showstatisticsid = "stats";
    armour.iswithhead = true;
    armour.ListOfArmourNormalSlot = {{1, 2}, {3, 1}};
    // Powers of two are exact in a float, so these values can be compared for equality without a
    // tolerance.
    armour.ListOfProtection = {0.5f, 0.25f, 0.125f};
    item.addon = std::make_shared<Addon>();
    item.addon->permanenteffectIndex = 5;
    item.addon->isarmouraddon = true;
    item.addon->ListOfAddonSlotIndex = {1, 4};
    item.robotic = std::make_shared<Robotic>();
    item.robotic->type = "body";
    item.robotic->trainingid = "Mechanics";
    item.corpse = std::make_shared<Corpse>();
    item.corpse->repairallowentityid = "Lab";
    item.corpse->subraceid = "Man";
    item.corpse->armourIndex = 2;
    item.corpse->salvageprobability = 0.5f;
    item.manufacturable = std::make_shared<Manufacturableequipment>();
    // The second entry changes with the record, "Plasma3" for i = 3, while the first stays the
    // same, so the lists of two templates differ in content but not in length.
    item.manufacturable->ListOfPrerequisity = {"Workshop", "Plasma" + std::to_string(i)};
    item.manufacturable->manufacturingtime = 12.5f;
    item.manufacturable->assemblytime = 2.5f;
    return item;
}

// An effect holding its three sub-records, the permanent one with an aura.
inline SubEffect FullEffect(int i)
{
    SubEffect effect;
    effect.id = i;
    effect.name = Name("effect", i);
    effect.strength = 1.5f;
    effect.effecttypeIndex = 2;
    effect.effectgroupIndex = 1;
    // The children are numbered just after the effect itself, 1 and 2 for i = 0. Nothing here
    // checks that such effects exist, so the last effects of a list built this way refer past its
    // end.
    effect.ListOfChildEffect = {i + 1, i + 2};
    effect.temporary = std::make_shared<Temporaryeffect>(Temporaryeffect{10, 3});
    effect.permanent = std::make_shared<Permanenteffect>();
    effect.permanent->aura = std::make_shared<Aura>();
    effect.permanent->aura->radius = 4.0f;
    effect.permanent->aura->atomicskillmodid = "calm";
    effect.permanent->aura->arefriendseffected = true;
    effect.atomic = std::make_shared<Atomiceffect>();
    effect.atomic->raceid = "Human";
    effect.atomic->visiblitytypeid = "Seeing";
    effect.atomic->attributeid = "Strength";
    effect.atomic->atomicskillid = "aim";
    effect.atomic->technologyoriginid = "Human";
    effect.atomic->stationtypeid = "Mine";
    effect.atomic->g_graphicid = "icon";
    // The seven indices run from 1 to 7 without a repeat, so two fields exchanged in reading or
    // writing cannot go unnoticed in a comparison.
    effect.atomic->movementtypeIndex = 1;
    effect.atomic->dmgtypeIndex = 2;
    effect.atomic->weaponmodeIndex = 3;
    effect.atomic->equiphandlinggroupIndex = 4;
    effect.atomic->weaponoriginIndex = 5;
    effect.atomic->countereffectsIndex = 6;
    effect.atomic->equipmenttypeIndex = 7;
    return effect;
}

inline SubCharacter FullCharacter(int i)
{
    SubCharacter character;
    character.id = i;
    character.name = Name("character", i);
    character.nick = "Hawk";
    character.showtriggerid = "Show";
    character.subraceIndex = 1;
    // The training and level indices count from 1 to 6 for the same purpose: each field can be
    // told from its neighbours.
    character.defaulttraining1Index = 1;
    character.defaulttraining2Index = 2;
    character.defaulttraining3Index = 3;
    character.startsoldierlevelIndex = 4;
    character.startscientistlevelIndex = 5;
    character.starttechnicianlevelIndex = 6;
    character.g_ifacehead2did = "head";
    character.g_ifacehead2dawayid = "away";
    character.g_ifacehead2dbigid = "big";
    character.videodir = "Video/Mara";
    character.sounddir = "Sound/Mara";
    character.unit = std::make_shared<Characterunit>();
    // The nested unit repeats the id of its character, so a change to one needs the same change to
    // the other if they are to stay equal.
    character.unit->id = i;
    character.unit->g_headmodelid = "headmodel";
    character.unit->temporaryeffectid = "Grief";
    character.unit->familyIndex = 2;
    character.unit->hascreepywalk = true;
    character.unit->defaultarmourStringId = "Suit";
    character.unit->ListOfAttribute = {{1, 40}, {2, 55}};
    return character;
}

inline Race FullRace(int i)
{
    Race race;
    race.id = i;
    race.name = "Human";
    race.isorganic = true;
    race.inbornabilitiesid = "Regeneration";
    // This reference is valid only until the push_back further down, which may move the vector's
    // elements. Everything set through it therefore has to come before that call.
    SubDetection& detection = race.ListOfDetection.emplace_back();
    detection.visibilitytypeIndex = 1;
    detection.shiningmod = 0.5f;
    detection.deadbodyshiningmod = 0.25f;
    detection.activeDetection = std::make_shared<Activedetection>(Activedetection{2.0f, 1.5f});
    // The second detection has a null activeDetection, so one race covers both the present and the
    // absent form of the optional part.
    race.ListOfDetection.push_back({4, 1.0f, 1.0f, nullptr});
    race.ListOfAttribute = {3, 5};
    return race;
}

// Only the id follows i, so subraces made from different numbers are otherwise equal, down to
// their nested armour and sounds.
inline SubSubrace FullSubrace(int i)
{
    SubSubrace subrace;
    subrace.id = i;
    subrace.name = "Man";
    subrace.raceid = "Human";
    subrace.camera.camerafile = "man.cam";
    subrace.ListOfDefaultAttribute = {{1, 40}};
    SubArmour& armour = subrace.ListOfArmour.emplace_back();
    armour.armourStringId = "Suit";
    armour.g_modelid = "suit_model";
    armour.videodir = "Video/Suit";
    armour.sounddir = "Sound/Suit";
    armour.shapetype = 2;
    armour.movingSound.fileName = "move.wav";
    armour.onhitmaterialid = "Metal";
    armour.corpseid = "ManCorpse";
    // Adding a sound grows the armour's own list and not the list of armours, so the armour
    // reference above stays valid.
    SubArmourMaterialSound& sound = armour.ListOfMaterialSound.emplace_back();
    sound.materialid = "Sand";
    sound.stepSound.fileName = "step.wav";
    sound.bodyFallSound.fileName = "fall.wav";
    return subrace;
}

// Makes a unit with one piece of equipment, one attribute and two trainings. The id and the name
// vary with i, so units can be told apart by either.
inline SubEnemyunit FullEnemyUnit(int i)
{
    SubEnemyunit unit;
    unit.id = i;
    unit.name = Name("raider", i);
    unit.subraceIndex = 3;
    unit.defaultarmourStringId = "Rags";
    unit.experiencelevelIndex = 2;
    unit.typeIndex = 1;
    unit.ListOfTraining = {4, 6};
    SubEquipment& equipment = unit.ListOfEquipment.emplace_back();
    equipment.normalslotid = "Belt";
    equipment.weaponid = "Pistol";
    equipment.ammoid = "Clip";
    equipment.ammocount = 3;
    equipment.equipmentid = "Medkit";
    unit.ListOfAttribute = {{1, 30}};
    return unit;
}

inline SubSnipertarget FullSniperTarget(int i)
{
    SubSnipertarget target;
    target.id = i;
    target.name = "Humanoid";
    target.ifacecontainer = "Body";
    SubItem& item = target.ListOfItem.emplace_back();
    item.id = 1;
    item.name = "Head";
    item.ifacebutton = "HeadButton";
    // This is the one fraction in these builders that a float cannot hold exactly. A comparison
    // has to use 0.2f, because the double 0.2 is a slightly different number.
    item.relativesize = 0.2f;
    item.temporaryeffectid = "Stunned";
    item.ishelperhead = true;
    item.ishelperbody = true;
    item.hiteffecttype = "autoCriticalHit";
    return target;
}

inline SubVisibilitytype FullVisibilityType(int i)
{
    SubVisibilitytype type;
    type.id = i;
    type.name = "Infra";
    type.rangeday = 40.0f;
    type.rangenight = 12.0f;
    type.angle = 90;
    type.isthroughwall = true;
    type.ismoveshinesensitive = true;
    type.ispossibletarget = true;
    type.ng_visualizationid = 7;
    type.g_iconid = "eye";
    type.detectatomicskillIndex = 2;
    type.hideatomicskillIndex = 3;
    // The outer braces are the list and the inner ones its single row, filled by position. Another
    // row needs its own inner pair.
    type.ListOfDetectionGroup = {{1, 0.5f, 4}};
    return type;
}

// Every squad has the same name and members, and only the id tells them apart; a lookup by name
// cannot distinguish two of them.
inline SubSquad FullSquad(int i)
{
    SubSquad squad;
    squad.id = i;
    squad.name = "Patrol";
    squad.strength = 1.5f;
    squad.minmembers = 2;
    squad.maxmembers = 5;
    squad.factionid = "Ferals";
    squad.typeIndex = 1;
    squad.ListOfEnemyUnit = {{4, 2, 0.5f}};
    return squad;
}

inline SubAtomicskill FullAtomicSkill(int i)
{
    SubAtomicskill skill;
    skill.id = i;
    skill.name = "Aim";
    skill.implicitifnotdefined = 10;
    skill.typeId = "Combat";
    skill.ListOfAtomicSkillSkill = {{2, 0.75f}};
    return skill;
}

inline Skill FullSkill(int i)
{
    Skill skill;
    skill.id = i;
    skill.name = "Marksman";
    skill.raceIndex = 1;
    skill.ListOfSkillAttribute = {{3, 0.5f}};
    return skill;
}

// The index fields are numbers and the fields ending in id are texts, and neither is derived from
// the other here. Changing trainingneededIndex, for example, leaves prerequisityStringId as it is.
inline SubTraining FullTraining(int i)
{
    SubTraining training;
    training.id = i;
    training.name = "Sniper";
    training.pointsneeded = 3;
    training.isallowedforsoldier = true;
    training.isallowedfortechnician = true;
    training.permanenteffectid = "Aim";
    training.g_trainingiconid = "aim_icon";
    training.trainingneededIndex = 2;
    training.raceIndex = 1;
    training.prerequisityStringId = "entity";
    return training;
}

}  // namespace dbtest
