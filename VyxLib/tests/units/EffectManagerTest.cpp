/*
 * Exercises a unit's effect manager against a small effect table that is set up again for every
 * test. The tests add and remove effects with a caster number, where -1 marks the unit's own
 * effect, and then read back the list of entries with their usage counts and the modifiers
 * combined from them. Group and counter effects are judged by what they do to other entries. Some
 * tests edit a table row directly, so the order of editing, adding and recomputing matters.
 */
#include <gtest/gtest.h>

#include "VyxLib/tests/units/UnitFixture.h"

namespace {

using unittest::UnitFixture;

// The int members are table indices, not effects, so a test that changes a row looks it up through
// Effect() at that moment.
class EffectManagerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        cover = AddEffect(kEffectCoverMod, 1.5f);
        refreshed = AddEffect(kEffectPoisoned, 3.0f, true);
        aura = AddEffect(kEffectFriendlyFireMod, 2.0f);
        Effect(aura).permanent->aura = std::make_shared<Aura>();
        hack = AddEffect(kEffectHackMode, 1.5f);
        hackOne = AddEffect(kEffectHackMode, 1.0f);
        counter = AddEffect(kEffectCounterEffectsOfType, 1.0f);
        // A counter effect names a type, not a single effect; here it is the type of the refreshed
        // row.
        Effect(counter).atomic->countereffectsIndex = Effect(refreshed).effecttypeIndex;
        group = AddEffect(kEffectGroup, 1.0f);
        Effect(group).ListOfChildEffect = {cover, refreshed};
        selfGroup = AddEffect(kEffectGroup, 1.0f);
        // A group that lists itself would expand without end if followed blindly; cover stands
        // behind the self reference to show that expansion goes on past it.
        Effect(selfGroup).ListOfChildEffect = {selfGroup, cover};
        // Ensures that weapon mode 0 exists, which the hack mode test points its effect at.
        Add(data->weaponmode.list, "single");
        unit = MakeUnit();
    }

    CEffectManager& Effects() { return unit->GetEffectMng(); }
    const CUnitModifiers& Modifiers() { return unit->GetEffectMng().GetModifiers(); }

    int cover = 0, refreshed = 0, aura = 0, hack = 0, hackOne = 0, counter = 0, group = 0, selfGroup = 0;
    std::unique_ptr<CVYXUnit> unit;
};

// Two adds of the same own effect share one entry with usage 2, and the factor counts once per
// use: 1.5 * 1.5 = 2.25, then 1.5 again after one removal.
TEST_F(EffectManagerTest, PermanentEffectsStackAndUnstack)
{
    Effects().AddEffectByIndex(cover, -1);
    Effects().AddEffectByIndex(cover, -1);
    ASSERT_EQ(Effects().GetEffects().size(), 1u);
    EXPECT_EQ(Effects().GetEffects().front().usage, 2);
    EXPECT_FLOAT_EQ(Modifiers().cover, 2.25f);
    // The result says whether the entry is gone, not whether a use was taken: false while usage
    // drops from 2 to 1, true for the last use, and false again when there is no matching entry or
    // no such row.
    EXPECT_FALSE(Effects().RemoveEffectByIndex(cover, -1));
    EXPECT_EQ(Effects().GetEffects().front().usage, 1);
    EXPECT_FLOAT_EQ(Modifiers().cover, 1.5f);
    EXPECT_TRUE(Effects().RemoveEffectByIndex(cover, -1));
    EXPECT_TRUE(Effects().GetEffects().empty());
    EXPECT_FALSE(CUnitModifiers::IsSet(Modifiers().cover));
    EXPECT_FALSE(Effects().RemoveEffectByIndex(cover, -1));
    EXPECT_FALSE(Effects().RemoveEffectByIndex(1000, -1));
}

// The second add moves the existing entry's endTick from 10 to 50 and leaves usage at 1, so the
// modifier stays 3 instead of growing to 9.
TEST_F(EffectManagerTest, TemporaryEffectIsRefreshedNotStacked)
{
    CEffect first(refreshed);
    first.endTick = 10;
    Effects().AddEffect(first, -1);
    CEffect second(refreshed);
    second.endTick = 50;
    Effects().AddEffect(second, -1);
    ASSERT_EQ(Effects().GetEffects().size(), 1u);
    EXPECT_EQ(Effects().GetEffects().front().usage, 1);
    EXPECT_EQ(Effects().GetEffects().front().endTick, 50);
    EXPECT_FLOAT_EQ(Modifiers().poisoned, 3.0f);
}

TEST_F(EffectManagerTest, CastEffectStaysUntilItsLastCasterRemovesIt)
{
    Effects().AddEffectByIndex(cover, 7);
    // Cleared by hand, so that whatever the first add left in the flag cannot mask what the
    // following calls do.
    Effects().modifiersChanged = false;
    Effects().AddEffectByIndex(cover, 9);
    EXPECT_FALSE(Effects().modifiersChanged);  // a second caster does not recompute
    EXPECT_TRUE(Effects().HasEffect(cover, 9));
    // A cast effect is kept apart from the unit's own: asking with -1 does not find it.
    EXPECT_FALSE(Effects().HasEffect(cover, -1));
    EXPECT_FALSE(Effects().RemoveEffectByIndex(cover, 7));
    EXPECT_FALSE(Effects().modifiersChanged);
    EXPECT_TRUE(Effects().RemoveEffectByIndex(cover, 9));
    EXPECT_TRUE(Effects().modifiersChanged);
    EXPECT_FALSE(Effects().HasEffectEntry(cover, true));
}

TEST_F(EffectManagerTest, OwnAuraAppliesOnlyToItsBearer)
{
    Effects().AddEffectByIndex(aura, -1);
    EXPECT_FALSE(CUnitModifiers::IsSet(Modifiers().friendlyFire));
    Effect(aura).permanent->aura->isbearereffected = true;
    // The row was edited after the effect was added, so the entries have to be combined again for
    // the new flag to count.
    Effects().RecomputeModifiers();
    EXPECT_FLOAT_EQ(Modifiers().friendlyFire, 2.0f);  // the human bearer is organic
    // A cast copy of an own effect whose aura affects its bearer is ignored.
    Effects().AddEffectByIndex(aura, 5);
    EXPECT_FALSE(Effects().HasEffectEntry(aura, true));
}

// A group never becomes an entry itself; adding or removing it acts on its children, and removal
// reports false once none of them is left.
TEST_F(EffectManagerTest, GroupsAddAndRemoveTheirChildrenAndSkipThemselves)
{
    Effects().AddEffectByIndex(group, -1);
    EXPECT_TRUE(Effects().HasEffect(cover, -1));
    EXPECT_TRUE(Effects().HasEffect(refreshed, -1));
    EXPECT_FALSE(Effects().HasEffect(group, -1));
    EXPECT_TRUE(Effects().RemoveEffectByIndex(group, -1));
    EXPECT_TRUE(Effects().GetEffects().empty());
    EXPECT_FALSE(Effects().RemoveEffectByIndex(group, -1));

    Effects().AddEffectByIndex(selfGroup, -1);
    ASSERT_EQ(Effects().GetEffects().size(), 1u);
    EXPECT_TRUE(Effects().RemoveEffectByIndex(selfGroup, -1));
}

TEST_F(EffectManagerTest, NestedFanOutExpandsEachGroupOncePerCall)
{
    // Forty groups, each listing the next twice (2^40 paths), the last the
    // cover effect; and a group listing the cover effect more often than
    // one call takes.
    std::vector<int> chain(40);
    // All groups are created before any is linked, because each needs the index of the next one.
    for (int& index : chain) index = AddEffect(kEffectGroup, 1.0f);
    for (size_t i = 0; i + 1 < chain.size(); ++i) Effect(chain[i]).ListOfChildEffect = {chain[i + 1], chain[i + 1]};
    Effect(chain.back()).ListOfChildEffect = {cover};
    const int wide = AddEffect(kEffectGroup, 1.0f);
    // With 100 children over the limit, a usage of exactly kMaxGroupSteps shows that the surplus
    // was dropped.
    Effect(wide).ListOfChildEffect.assign(CEffectManager::kMaxGroupSteps + 100, cover);

    Effects().AddEffectByIndex(chain.front(), -1);
    ASSERT_EQ(Effects().GetEffects().size(), 1u);
    // Usage is 1 despite the doubled links, since a group already expanded in this call is not
    // expanded again.
    EXPECT_EQ(Effects().GetEffects().front().usage, 1);
    EXPECT_TRUE(Effects().RemoveEffectByIndex(chain.front(), -1));
    EXPECT_TRUE(Effects().GetEffects().empty());

    Effects().AddEffectByIndex(wide, -1);
    ASSERT_EQ(Effects().GetEffects().size(), 1u);
    EXPECT_EQ(Effects().GetEffects().front().usage, CEffectManager::kMaxGroupSteps);
    Effects().AddEffectByIndex(chain.front(), -1);
    EXPECT_EQ(Effects().GetEffects().front().usage, CEffectManager::kMaxGroupSteps + 1) << "each call has its own count";
}

TEST_F(EffectManagerTest, CounterEffectsRemoveEntriesOfTheirTypeAlsoLaterOnes)
{
    Effects().AddEffectByIndex(refreshed, -1);
    Effects().AddEffectByIndex(cover, -1);
    Effects().AddEffectByIndex(counter, -1);
    EXPECT_FALSE(Effects().HasEffect(refreshed, -1));
    EXPECT_TRUE(Effects().HasEffect(cover, -1));
    EXPECT_EQ(Effects().removalCursor, Effects().GetEffects().end());
    // The counter stays active: an effect of its type added afterwards does not remain either, and
    // its modifier stays unset.
    Effects().AddEffectByIndex(refreshed, -1);
    EXPECT_FALSE(Effects().HasEffect(refreshed, -1));
    EXPECT_FALSE(CUnitModifiers::IsSet(Modifiers().poisoned));
}

TEST_F(EffectManagerTest, HackModeNeedsStrengthOneOrTwoAndFactorsDefaultToOne)
{
    Effects().AddEffectByIndex(hack, -1);
    EXPECT_FALSE(Modifiers().hackMode[0][0]);
    EXPECT_FALSE(Modifiers().hackMode[0][1]);
    // The mode is set in the row before the add, so strength 1 switches on the first flag of mode
    // 0.
    Effect(hackOne).atomic->weaponmodeIndex = 0;
    Effects().AddEffectByIndex(hackOne, -1);
    EXPECT_TRUE(Modifiers().hackMode[0][0]);
    // With no effect touching them, factors are a neutral 1, also for the index -1.
    for (int index : {-1, 0, 3}) EXPECT_FLOAT_EQ(Effects().GetManufacturingFactor(index), 1.0f) << index;
    EXPECT_FLOAT_EQ(Effects().GetResearchFactor(0), 1.0f);
    EXPECT_FLOAT_EQ(Effects().GetBuildingStationsFactor(0), 1.0f);
    EXPECT_FLOAT_EQ(Effects().GetBuildingInBaseFactor(), 1.0f);
}

TEST_F(EffectManagerTest, UnresolvedEffectsChangeNothing)
{
    Effects().AddEffectByIndex(-1, -1);
    Effects().AddEffectByIndex(500, -1);
    EXPECT_TRUE(Effects().GetEffects().empty());
    // Built from no row at all, an effect still has defined contents: the unresolved kind and
    // index -1.
    const CEffect none(nullptr);
    EXPECT_EQ(none.effectKind, kEffectUnresolved);
    EXPECT_EQ(none.templateIndex, -1);
}

}  // namespace
