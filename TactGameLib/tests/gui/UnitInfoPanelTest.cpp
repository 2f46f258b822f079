// The unit information panel of the battle window file on units of the
// battle double: its portrait kinds, trainings, effects, hand items with
// their ammunition bars, health, counts and icons.
#include <gtest/gtest.h>

#include "TactGameLib/tests/gui/PanelFixture.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"

namespace paneltest {
namespace {

// Fixture for the information panel: a test prepares a unit, hands it over with info->SetUnit and
// reads the controls by name. Some parts, such as the hand items and the effects, are rebuilt only
// when their period has run out, so tests of those let time pass first. PastPeriods waits for the
// effects period and one frame more, which covers the weapons period as well. Other parts can be
// read right after SetUnit or Refresh.
class UnitInfoPanelTest : public PanelTest {
protected:
    UnitInfoPanelTest()
    {
        // No command group is asked for, which leaves the information part of the panel on its
        // own.
        panel->SetRequestedModes(0);
        soldier = &battle.AddSoldier(0);
    }
    // A new frame past both refresh periods.
    void PastPeriods() { Frames(CUnitInfoPanel::kEffectsPeriodMs / wndtest::CWindowHarness::kFrameMs + 1); }

    // Owned by the battle double, which creates it in slot 0; the fixture only points to it.
    TactUnit* soldier = nullptr;
};

TEST_F(UnitInfoPanelTest, PortraitKindFollowsTheUnitsState)
{
    struct SCase {
        const char* what;
        // A plain function pointer, so the lambdas of the table cannot capture and reach the unit
        // only through their argument.
        void (*prepare)(TactUnit&);
        bool character;
        int32_t kind;
    } cases[] = {
        {"conscious", [](TactUnit&) {}, true, CUnitInfoPanel::kPortraitConscious},
        {"unconscious",
         [](TactUnit& unit) {
             CUnitHealth& health = unit.GetVYXUnit()->GetHealth();
             // One point more than the maximum, all in the third kind of damage, knocks the unit
             // out without killing it. Death needs the Kill of the next case.
             health.AddDamage(0, 0, health.GetMaximum() + 1);
         },
         true, CUnitInfoPanel::kPortraitUnconscious},
        {"dead", [](TactUnit& unit) { unit.GetVYXUnit()->GetHealth().Kill(); }, true, CUnitInfoPanel::kPortraitDead},
        {"no character", [](TactUnit&) {}, false, CUnitInfoPanel::kPortraitNoCharacter},
        // A requested kind whose animation ended gives way to the state's.
        {"ended request", [](TactUnit& unit) { unit.requestedPortraitKind = unit.shownPortraitKind = 5; }, true,
         CUnitInfoPanel::kPortraitConscious},
    };
    for (const SCase& c : cases) {
        // Each case gets a unit of its own, so damage or death does not carry over into the next.
        TactUnit& unit = battle.AddSoldier(1, c.character);
        info->SetUnit(&unit);
        // The state changes only after the panel has taken the unit, so Refresh has to notice it.
        c.prepare(unit);
        info->Refresh(false);
        EXPECT_EQ(unit.shownPortraitKind, c.kind) << c.what;
        EXPECT_EQ(unit.requestedPortraitKind, 0) << c.what;
    }
}

TEST_F(UnitInfoPanelTest, TrainingChainsKeepTheirLaterStageAndTheCostliest)
{
    SubTraining basic, advanced, cheap, dear, dearest;
    basic.index = 0;
    basic.pointsneeded = 10;
    advanced.index = 1;
    // This link makes a chain of basic and advanced, in which only the later stage is shown.
    advanced.trainingneededIndex = 0;
    advanced.pointsneeded = 20;
    cheap.index = 2;
    cheap.pointsneeded = 5;
    dear.index = 3;
    dear.pointsneeded = 30;
    dearest.index = 4;
    dearest.pointsneeded = 40;
    struct SCase {
        std::vector<const SubTraining*> completed;
        // The first case has room for four but shows one, as advanced replaces basic. In the
        // second, costs of 5, 10 and 30 compete for two places and the 5 drops out. In the third,
        // 30 and 40 win over 5 and 10.
        int places;
        std::vector<const SubTraining*> shown;
    } cases[] = {
        {{&basic, &advanced}, 4, {&advanced}},
        {{&cheap, &basic, &dear}, 2, {&basic, &dear}},
        {{&dear, &cheap, &basic, &dearest}, 2, {&dear, &dearest}},
        {{&basic, &cheap}, 0, {}},
    };
    for (const SCase& c : cases) {
        // One element more than there are places, so the case with no places still passes a real
        // buffer.
        std::vector<const SubTraining*> chosen(size_t(c.places) + 1, nullptr);
        const int count =
            CUnitInfoPanel::ChooseTrainings(c.completed.data(), int(c.completed.size()), c.places, chosen.data());
        // Cut down to the returned count, so the comparison also catches a wrong number of
        // trainings.
        chosen.resize(size_t(count));
        EXPECT_EQ(chosen, c.shown);
    }
}

TEST_F(UnitInfoPanelTest, HandItemsAreRebuiltAtMostEveryTwoHundredMilliseconds)
{
    info->SetUnit(soldier);
    // Lets the panel build the empty hands first, so the rifle arrives while a period is still
    // running.
    PastPeriods();
    battle.Hold(*soldier, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 0);
    Frames(1);
    EXPECT_FALSE(IsShown("ControlWeapon")) << "rebuilt within the period";
    // The division rounds down, and the added frame carries the wait past the end of the period.
    Frames(CUnitInfoPanel::kWeaponsPeriodMs / wndtest::CWindowHarness::kFrameMs + 1);
    EXPECT_TRUE(IsShown("ControlWeapon"));
    EXPECT_FALSE(IsShown("ControlWeaponRight"));
    EXPECT_FALSE(IsShown("ControlWeaponLeft"));
}

TEST_F(UnitInfoPanelTest, HandsShowTwoHandedOneHandedAndLeftItems)
{
    struct SCase {
        const char* what;
        int item, hand;
        bool two, right, left;
    } cases[] = {
        {"two-handed", itemtest::kRifle, CPanelBattle::kDoubleHand, true, false, false},
        {"one-handed", itemtest::kPistol, CPanelBattle::kMainHand, false, true, false},
        {"left", itemtest::kPistol, CPanelBattle::kOffHand, false, false, true},
    };
    for (const SCase& c : cases) {
        TactUnit& unit = battle.AddSoldier(1);
        // The item is in the hand before the panel takes the unit; the wait below then covers the
        // rebuild.
        battle.Hold(unit, c.item, c.hand);
        info->SetUnit(&unit);
        PastPeriods();
        EXPECT_EQ(IsShown("ControlWeapon"), c.two) << c.what;
        EXPECT_EQ(IsShown("ControlWeaponRight"), c.right) << c.what;
        EXPECT_EQ(IsShown("ControlWeaponLeft"), c.left) << c.what;
    }
}

TEST_F(UnitInfoPanelTest, AmmunitionBarShrinksTowardsItsBottomEdge)
{
    CItem& rifle = battle.Hold(*soldier, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 0);
    CItem* clip = rifle.weapon.GetAmmoItem();
    ASSERT_NE(clip, nullptr);
    const int capacity = clip->ammo.GetCapacity();
    // With a capacity of 1 the half used below would be 0 and the bar would have no height to
    // compare.
    ASSERT_GT(capacity, 1);
    clip->ammo.roundCount = capacity;
    auto* bar = dynamic_cast<CGUIDrawable*>(Control("AmmobarRight"));
    // Read before the panel takes the unit, while the bar still has its full size; afterwards the
    // rounds decide its height.
    const int full = bar->GetHeight(), bottom = bar->GetPosY() + bar->GetHeight();
    info->SetUnit(soldier);
    PastPeriods();
    EXPECT_EQ(bar->GetHeight(), full);
    clip->ammo.roundCount = capacity / 2;
    PastPeriods();
    // Both steps round down. A capacity of 31 and a full height of 40, for example, would give 15
    // rounds and 15 / 31 * 40 = 19.35, so 19.
    EXPECT_EQ(bar->GetHeight(), int(double(capacity / 2) / capacity * full));
    // As the height shrinks the bar moves down by the same amount, which keeps its lower edge in
    // place.
    EXPECT_EQ(bar->GetPosY() + bar->GetHeight(), bottom);
    EXPECT_EQ(Tooltip("AmmobarRight"), std::to_string(capacity / 2) + "/" + std::to_string(capacity));
}

TEST_F(UnitInfoPanelTest, HealthSegmentsAndTheDamageTutorial)
{
    // Has to come before the damage, or an empty queue would prove nothing.
    EnableTutorials();
    CUnitHealth& health = soldier->GetVYXUnit()->GetHealth();
    const int maximum = health.GetMaximum();
    // The test deals 2 + 3 + 4 = 9 points in all, so a maximum above 10 keeps the soldier alive
    // throughout.
    ASSERT_GT(maximum, 10);
    health.AddDamage(2, 0, 0);
    info->SetUnit(soldier);
    // Damage of the first kind alone raises no hint; the other two kinds added below do.
    EXPECT_TRUE(QueuedTutorials().empty());
    health.AddDamage(0, 3, 4);
    info->Refresh(false);
    EXPECT_EQ(QueuedTutorials(), std::vector<int>{88});
    auto* bar = ControlAs<CGUIStackedBar>("HealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->GetSegment(1).percent, float(health.GetEffectiveDamage(CUnitHealth::kStun)) * 100.0f / maximum,
                0.01f);
    EXPECT_EQ(Tooltip("HealthBar"), std::to_string(health.GetCurrent()) + " / " + std::to_string(maximum));
}

TEST_F(UnitInfoPanelTest, CountsTheLivingEnemiesTheUnitSees)
{
    TactUnit& seen = battle.AddEnemy();
    TactUnit& dead = battle.AddEnemy();
    // This enemy is never marked as seen. Of the four other units only one is an enemy, alive and
    // in sight.
    battle.AddEnemy();
    TactUnit& friendSeen = battle.AddSoldier(1);
    for (TactUnit* unit : {&seen, &dead, &friendSeen}) battle.SetSees(*soldier, *unit);
    // The sighting is set before the death, so it is the death that keeps this enemy out of the
    // count.
    dead.GetVYXUnit()->GetHealth().Kill();
    info->SetUnit(soldier);
    EXPECT_EQ(Shown("ButtonAliens"), "1");
}

TEST_F(UnitInfoPanelTest, EffectsOfAShownOnceGroupShowOnceAndAtMostEveryHalfSecond)
{
    std::vector<SubEffectgroup>& groups = battle.Data().effectgroup.list;
    const auto addGroup = [&groups](const char* icon, const char* text, bool real) {
        SubEffectgroup& group = groups.emplace_back();
        // The group was just appended, so the index equals its position in the list, which is how
        // effects refer to it.
        group.index = int(groups.size()) - 1;
        group.g_iconid = icon;
        // A table's texts are localised when it loads: the name is drawn.
        group.nameText = tvk::CMLString(text);
        group.nameText.WidenPlain();
        // This flag decides whether the group's effects share one place or take a place each.
        group.isRealGroup = real;
        return group.index;
    };
    const int poison = addGroup("Poison.tga", "Poisoned", true);
    const int plain = addGroup("Plain.tga", "Plain", false);
    const auto addEffect = [this](int group) {
        const int effect = unittest::AddEffect(battle.Data(), kEffectCoverMod, 1.0f, false);
        battle.Data().effect.list[size_t(effect)].effectgroupIndex = group;
        return effect;
    };
    CEffectManager& effects = soldier->GetVYXUnit()->GetEffectMng();
    // Created with the others so that the lookups rebuilt below know it, but given to the unit
    // only later.
    const int later = addEffect(plain);
    std::vector<int> carried;
    for (int group : {poison, poison, plain, plain}) carried.push_back(addEffect(group));
    // Comes after the last new table row and before the first effect is added by its index.
    effects.RebuildLookups();
    for (int effect : carried) effects.AddEffectByIndex(effect, -1);
    ASSERT_EQ(effects.GetEffects().size(), 4u);
    const auto tooltips = [this] {
        std::vector<std::string> shown;
        const CGUIWnd* places = Control("ContainerEnchants");
        for (int i = 0; i < places->GetChildCount(); ++i) {
            auto* place = static_cast<CGUIWnd*>(places->GetChild(i));
            // Places are hidden rather than removed when they are not needed, so only the visible
            // ones count.
            if (!place->IsHidden()) shown.push_back(wndtest::ShownText(*place->GetTooltip()));
        }
        return shown;
    };
    info->SetUnit(soldier);
    PastPeriods();
    // Four effects fill three places: the two poisonings share one, while the two plain ones are
    // listed separately.
    EXPECT_EQ(tooltips(), (std::vector<std::string>{"Poisoned", "Plain", "Plain"}));
    effects.AddEffectByIndex(later, -1);
    Frames(1);
    EXPECT_EQ(tooltips().size(), 3u) << "within the period";
    PastPeriods();
    // The fifth effect belongs to the plain group and so takes a place of its own, making four.
    EXPECT_EQ(tooltips().size(), 4u);
}

// The pictures themselves load only with a GL context (the drawing test).
TEST_F(UnitInfoPanelTest, IconsOfThePlannedStances)
{
    EXPECT_STREQ(CUnitInfoPanel::StanceIcon(1), CUnitInfoPanel::kCrouchIcon);
    // Stances and attack modes without a picture give null, which a caller has to expect. Movement
    // 7 below gets the walk icon instead.
    EXPECT_EQ(CUnitInfoPanel::StanceIcon(3), nullptr);
    EXPECT_STREQ(CUnitInfoPanel::MovementIcon(2), CUnitInfoPanel::kRunIcon);
    EXPECT_STREQ(CUnitInfoPanel::MovementIcon(4), CUnitInfoPanel::kCrawlIcon);
    EXPECT_STREQ(CUnitInfoPanel::MovementIcon(7), CUnitInfoPanel::kWalkIcon);
    EXPECT_STREQ(CUnitInfoPanel::AttackIcon(2), CUnitInfoPanel::kDelayAttackIcon);
    EXPECT_EQ(CUnitInfoPanel::AttackIcon(-1), nullptr);
}

}  // namespace
}  // namespace paneltest
