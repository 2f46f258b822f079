/*
 * Checks how attribute levels feed skills, how skills feed atomic skill values, and how experience
 * points turn into attribute levels. The first tests use bare attribute and skill objects; the
 * rest build units from the fixture's small database, where attributes start at level 1. Points
 * come from the soldier experience and are spent either one at a time by the player or at random
 * by the unit. The random tests seed the shared generators first, so their results can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VyxLib/tests/units/UnitFixture.h"

namespace {

using unittest::UnitFixture;

// GetText() may return null, and a string must not be constructed from a null pointer, so that
// case becomes an empty string.
std::u16string WideOf(const tvk::CMLString& text) { return text.GetWide().GetText() ? text.GetWide().GetText() : u""; }

TEST(UnitAttribute, LevelStaysWithinOneToSeven)
{
    CUnitAttribute attribute;
    // Ten increases are more than the range holds; the level stops at 7 and a further increase
    // returns false.
    for (int i = 0; i < 10; ++i) attribute.IncreaseDistLevel();
    EXPECT_EQ(attribute.GetDistLevel(), 7);
    EXPECT_FALSE(attribute.IncreaseDistLevel());
    // A level outside 1 to 7 is ignored rather than clamped: after 0 or -3 the attribute still has
    // 7, not 1.
    for (int bad : {0, 8, -3}) {
        attribute.SetDistLevel(bad);
        EXPECT_EQ(attribute.GetDistLevel(), 7) << bad;
    }
    attribute.SetDistLevel(1);
    EXPECT_FALSE(attribute.DecreaseDistLevel());
    EXPECT_EQ(attribute.GetLevel(), 1);
    attribute.SetDistLevel(4);
    // Commit makes the distributed level the one that GetLevel() returns.
    attribute.Commit();
    EXPECT_EQ(attribute.GetLevel(), 4);
}

// A skill's level is its value cut down to a whole number and held within 0 to 11, and the text
// key is numbered one higher: 2.49 gives level 2 and ID_STAT3. The value 1e30 does not fit an int,
// so the limit has to apply before the conversion.
TEST(UnitAttribute, LevelTextsNameTheLevel)
{
    CUnitSkill skill;
    const struct {
        float value;
        int level;
        const char* key;
    } cases[] = {{11.6f, 11, "ID_STAT12"}, {-2.0f, 0, "ID_STAT1"}, {2.49f, 2, "ID_STAT3"}, {1e30f, 11, "ID_STAT12"}};
    for (const auto& c : cases) {
        skill.SetValue(c.value);
        EXPECT_EQ(skill.GetLevel(), c.level) << c.value;
        EXPECT_STREQ(skill.GetLevelText().CStr(), c.key) << c.value;
    }

    CUnitAttribute attribute;
    attribute.SetDistLevel(3);
    const std::u16string plain = WideOf(attribute.GetLevelText());
    EXPECT_STREQ(attribute.GetLevelText().CStr(), "ID_STAT4");
    // A bonus leaves the named level alone and is appended to the text; only the effective level
    // includes it, 3 + 2 = 5.
    attribute.SetBonus(2);
    EXPECT_EQ(WideOf(attribute.GetLevelText()), plain + u" + 2");
    EXPECT_EQ(attribute.GetEffectiveLevel(), 5);
}

TEST_F(UnitFixture, AtomicSkillFromFeedingSkillsOrDefaults)
{
    auto unit = MakeUnit();
    CUnitAttrSkillList& list = unit->GetAttrSkillList();
    // All attributes at 1: skill 0 = 2, skill 1 = 2; fed atomic: base (3 + 1) / 2, level 2.
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(unittest::kSkillFedAtomic), 4.0f);
    // Fed by nothing: DefaultSkillWeightBase 2 to the implicit level 2.
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(unittest::kUnfedAtomic), 4.0f);
    // An index outside the table yields the neutral value 1 instead of failing.
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(99), 1.0f);
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(-1), 1.0f);
    std::vector<const Skill*> skills;
    list.GetSkillsOfAtomicSkill(unittest::kSkillFedAtomic, skills);
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0]->index, 0);
}

// An atomic skill's value is its base raised to its level. Modifiers must reach a value that
// skills feed even after it has been read, while one without feeding skills keeps its first
// result.
TEST_F(UnitFixture, AtomicSkillCacheFollowsModifiersOnlyWhereSkillsFeed)
{
    const int attributeMod = AddEffect(kEffectAttributeMod, 2.0f);
    Effect(attributeMod).atomic->attributeIndex = 2;
    const int atomicMod = AddEffect(kEffectAtomicSkillMod, 1.0f);
    const int unfedMod = AddEffect(kEffectAtomicSkillMod, 1.0f);
    Effect(atomicMod).atomic->atomicSkillIndex = unittest::kSkillFedAtomic;
    Effect(unfedMod).atomic->atomicSkillIndex = unittest::kUnfedAtomic;
    auto unit = MakeUnit();
    CUnitAttrSkillList& list = unit->GetAttrSkillList();
    // This early read matters: it stores the 4 that the last check expects to find unchanged.
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(unittest::kUnfedAtomic), 4.0f);

    unit->GetEffectMng().AddEffectByIndex(attributeMod, -1);
    // attr2 bonus 2: skill 1 = 2 * 3 = 6 (level 6); fed atomic level (2 + 6) / 2 = 4, base 2.
    EXPECT_EQ(list.FindAttribute(2)->GetBonus(), 2);
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(unittest::kSkillFedAtomic), 16.0f);
    unit->GetEffectMng().AddEffectByIndex(atomicMod, -1);
    unit->GetEffectMng().AddEffectByIndex(unfedMod, -1);
    // One more level at base 2 doubles the value, from 2^4 = 16 to 2^5 = 32.
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(unittest::kSkillFedAtomic), 32.0f);
    EXPECT_FLOAT_EQ(list.GetAtomicSkillValue(unittest::kUnfedAtomic), 4.0f);  // cached from the start
}

TEST_F(UnitFixture, PlayerDistributionTakesAndGivesSoldierPoints)
{
    auto unit = MakeUnit();
    CUnitAttrSkillList& list = unit->GetAttrSkillList();
    CUnitExperience& soldier = *unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier);
    // Without a point to spend, the increase does nothing; with one, the level rises and the point
    // is used up.
    list.IncreaseAttribute(0);
    EXPECT_EQ(list.FindAttribute(0)->GetDistLevel(), 1);  // no points yet
    soldier.AddPointsToDistribute(1);
    list.IncreaseAttribute(0);
    EXPECT_EQ(list.FindAttribute(0)->GetDistLevel(), 2);
    EXPECT_EQ(soldier.GetPointsToDistribute(), 0);
    // A decrease ignores the committed level: it may go below it.
    list.FindAttribute(1)->SetDistLevel(3);
    list.CommitAll();
    list.DecreaseAttribute(1);
    EXPECT_EQ(list.FindAttribute(1)->GetDistLevel(), 2);
    EXPECT_EQ(soldier.GetPointsToDistribute(), 1);
    // An unknown attribute must not cost a point, so the one just given back is still there.
    list.IncreaseAttribute(7);  // outside the table
    EXPECT_EQ(soldier.GetPointsToDistribute(), 1);
}

// No attribute can take a point here, so the distribution has to end by itself and leave all 5
// points unspent.
TEST_F(UnitFixture, DistributionStopsWithAllAttributesAtSeven)
{
    auto unit = MakeUnit();
    CUnitAttrSkillList& list = unit->GetAttrSkillList();
    for (int i = 0; i < 3; ++i) list.FindAttribute(i)->SetDistLevel(7);
    CUnitExperience& soldier = *unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier);
    soldier.AddPointsToDistribute(5);
    list.DistributePoints();
    EXPECT_EQ(soldier.GetPointsToDistribute(), 5);
    EXPECT_EQ(soldier.GetPointsToDistributeTotal(), 5);
    EXPECT_TRUE(list.AllAtMaximum(false));
}

TEST_F(UnitFixture, EqualSeedsGiveEqualDistributions)
{
    const auto distribute = [this](uint32_t seed) {
        auto unit = MakeUnit();
        unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier)->AddPointsToDistribute(8);
        // The generator is shared between units, so it is seeded for each run, and only after the
        // unit is made, so that draws during creation could not shift the sequence.
        CUnitAttrSkillList::GetDistributionRandom().Seed(seed);
        unit->GetAttrSkillList().DistributePoints();
        std::vector<int> levels;
        for (const CUnitAttribute& attribute : unit->GetAttrSkillList().GetAttributes())
            levels.push_back(attribute.GetLevel());
        EXPECT_EQ(unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier)->GetPointsToDistribute(), 0);
        return levels;
    };
    const std::vector<int> first = distribute(7);
    EXPECT_EQ(first, distribute(7));
    // Three attributes start at 1 and have room for 18 points, so all 8 are spent and the levels
    // add up to 11.
    EXPECT_EQ(first[0] + first[1] + first[2], 3 + 8);
}

TEST_F(UnitFixture, EnemyWeightsOfZeroDistributeUniformly)
{
    SubEnemyunit& enemy = Add(data->enemyunit.list, "Grunt");
    enemy.subraceIndex = unittest::kMan;
    // Each pair is an attribute index and its weight.
    enemy.ListOfAttribute = {{0, 0}, {1, 0}, {2, 0}};
    EUdefaultLevelUpPoints = 10.0f;
    CVYXUnit unit(0);
    CUnitAttrSkillList::GetEnemyDistributionRandom().Seed(3);
    unit.CreateFromEnemyUnitTemplate(0);
    // n = (0 + 10) * 3 / 5 = 6 points, spread over the three attributes.
    int total = 0;
    int raised = 0;
    for (const CUnitAttribute& attribute : unit.GetAttrSkillList().GetAttributes()) {
        total += attribute.GetLevel();
        raised += attribute.GetLevel() > 1;
    }
    EXPECT_EQ(total, 3 + 6);
    // One attribute could hold all 6 points (1 + 6 = 7), so the total alone would not prove that
    // they were spread.
    EXPECT_GE(raised, 2);

    // With weights only the weighted attribute rises.
    enemy.ListOfAttribute = {{0, 0}, {1, 5}, {2, 0}};
    CVYXUnit weighted(1);
    weighted.CreateFromEnemyUnitTemplate(0);
    // All 6 points go to the single weighted attribute and bring it exactly to the maximum of 7.
    EXPECT_EQ(weighted.GetAttrSkillList().FindAttribute(1)->GetLevel(), 7);
    EXPECT_EQ(weighted.GetAttrSkillList().FindAttribute(0)->GetLevel(), 1);
}

}  // namespace
