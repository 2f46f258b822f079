/*
 * Writes the state of each generator as a line under one "generators." prefix, in a fixed order,
 * so that two digests can be compared line by line.
 */
#include "VyxLib/state/SharedGeneratorsDigest.h"

#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/state/StateDigest.h"
#include "VyxLib/units/UnitAttrSkills.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/subjects/HumanoidSubject.h"

void DigestSharedGenerators(StateDigest& digest)
{
    digest.Enter("generators");
    // Without a database generator its line is left out, which itself makes the digest differ from
    // one taken with it.
    if (const tvk::CRandomLcg* database = GetDatabaseRandom()) digest.Add("database", database->GetState());
    digest.Add("attributes", CUnitAttrSkillList::GetDistributionRandom().GetState());
    digest.Add("enemyAttributes", CUnitAttrSkillList::GetEnemyDistributionRandom().GetState());
    digest.Add("armour", CVYXUnit::GetArmourRandom().GetState());
    digest.Add("breathing", CHumanoidSubject::GetBreathRandom().GetState());
    digest.Add("strides", HumanoidAnimSubject::strideRandom.GetState());
    // Takes the prefix off again, so the caller's next lines keep their own names.
    digest.Leave();
}
