/*
 * Reads a weapon's ammunitions, the firing modes of each and the material sounds of each mode,
 * every level being a list inside the one above. The sound records store only a file name and load
 * the sound itself in OnLoaded. A firing mode uses that step to work out its attack kind from the
 * sub-records it was given.
 */
#include "VyxLib/database/WeaponAmmo.h"

#include "VyxLib/database/DatabaseTable.h"

int WeaponMaterialSound::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubMaterialSound", fieldName, objectFlags,
                        jrx::MDSField("materialIndex", materialIndex), jrx::MDSField("s_onhitid", onHitSound.fileName));
}

// Has to follow Serialize, which sets only the file name inside onHitSound.
void WeaponMaterialSound::OnLoaded(int) { onHitSound.Reload(); }

int SubWAM::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    // This record is strict, unlike the others here: a field added, dropped or moved no longer
    // matches existing files, and reading stops at that item.
    return db::DBStrictRecord(
        this, flags, archive, "SubWAM", fieldName, objectFlags, MDSField("timetofire", timetofire),
        MDSField("timetoready", timetoready), MDSField("rounds", rounds), MDSField("strength", strength),
        MDSField("consumption", consumption), MDSField("detectiongroupid", detectiongroupid),
        MDSField("attackatomicskillid", attackatomicskillid), MDSField("defenseatomicskillid", defenseatomicskillid),
        MDSField("damageatomicskillid", damageatomicskillid), MDSField("animationtime", animationtime),
        MDSField("pellets", pellets), MDSField("effectprobability", effectprobability),
        MDSField("timeeffectIndex", timeeffectIndex), MDSField("weaponmodeindex", weaponmodeindex),
        MDSField("dmgtypeindex", dmgtypeindex), MDSField("Closecombatweapon", closeCombat),
        MDSField("Rangedweapon", ranged), MDSField("Radiusweapon", radius), MDSField("Autonomweapon", autonom),
        MDSField("ListOfMaterialSound", ListOfMaterialSound, true));
}

void SubWAM::OnLoaded(int)
{
    // Only ranged and radius decide: both give kAttackRangedArea, radius alone kAttackArea. With
    // neither, the mode counts as close combat even when closeCombat is null, so kAttackNotLoaded
    // lasts only until this step.
    if (ranged)
        attackKind = radius ? kAttackRangedArea : kAttackRanged;
    else
        attackKind = radius ? kAttackArea : kAttackCloseCombat;
}

int SubWAM::FindMaterialSound(int materialIndex) const
{
    return db::FindFirstIndex<&WeaponMaterialSound::materialIndex>(ListOfMaterialSound, materialIndex);
}

int SubWeaponAmmo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    return db::DBRecord(this, flags, archive, "SubWeaponAmmo", fieldName, objectFlags,
                        MDSField("ammoITIndex", ammoITIndex), MDSField("reloadtime", reloadtime),
                        MDSField("s_reloadid", reloadSound.fileName), MDSField("ListOfWAM", ListOfWAM, true));
}

void SubWeaponAmmo::OnLoaded(int) { reloadSound.Reload(); }
