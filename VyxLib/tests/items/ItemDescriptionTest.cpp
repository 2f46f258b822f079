/*
 * Checks the texts that describe an item: the short description, the longer information with
 * parts, compatible items and permitted users, and the performance of a weapon's fire modes. A
 * replaced package of common texts turns each format into a letter and its value, so an expected
 * string shows which number landed where. The first fixture gives the templates readable names and
 * adds a bare unit; the second builds on it with a weapon whose single clip offers five kinds of
 * mode. Both run the base SetUp first, since they edit the database it creates. Some checks
 * compare the words alone, others the text with its style marks.
 */
#include <gtest/gtest.h>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/items/ItemFixture.h"
#include "VyxLib/tests/texts/StyleMarks.h"
#include "VyxLib/tests/texts/TestCommonPackage.h"

namespace {

using namespace itemtest;
using texttest::Named;
using texttest::Wide;

// Formats that show each value with its kind, in order.
const std::map<std::string, std::u16string> kCommon = {
    {"INFO_WEIGHT", u"W%g"},
    {"INFO_LOAD", u"Load"},
    {"INFO_COMPONENTS", u"Parts"},
    {"INFO_COMPATIBLE", u"Fits"},
    {"INFO_EQUIPROBOT", u"Robots"},
    {"INFO_EQUIPSOLDIER", u"Soldiers"},
    {"INFO_NEQUIPPERSONAL", u"NotYou"},
    {"INFO_NEQUIPGLOBAL", u"Nobody"},
    {"WEAPON_BEGIN", u"%s W%g D%g R%g"},
    {"CAT_RANGED", u"rng"},
    {"CAT_RANGEDAREA", u"rnga"},
    {"CAT_CLOSE", u"cls"},
    {"CAT_CLOSEAREA", u"clsa"},
    {"CAT_AUTONOM", u"aut"},
    {"WEAPON_MODE", u"%s/%s/%d/%s/%s"},
    {"WEAPON_RANGED", u"T%g A%d H%d R%d"},
    {"WEAPON_RANGEDAREA", u"T%g A%d D%d R%d r%d S%d"},
    {"WEAPON_CLOSE", u"T%g H%d"},
    {"WEAPON_CLOSEAREA", u"T%g A%d D%d r%d a%d"},
    {"WEAPON_AUTONOM", u"r%d T%g"},
};

// Items are described either for a unit or on their own, and the two ways give different texts;
// the unit kept here is the one passed in the first case.
class ItemDescription : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        for (SubItemTemplate& itemTemplate : data->itemTemplate.list) {
            itemTemplate.id = itemTemplate.index + 1;  // no id of the story's renamed items (-1)
            // The template's key doubles as its display name, so the expected strings can name
            // items as the tables do.
            itemTemplate.nameText = tvk::CMLString(itemTemplate.name.CStr()).WidenPlain();
        }
        data->itemTemplate.list[kCombatArmour].armour->protectionText = Named(u"Armour text");
        unit = unittest::MakeBareUnit();
    }

    // A rifle loaded with a clip of `rounds`.
    CItem* LoadedRifle(int rounds)
    {
        // Loading gives the weapon a use of its own, so the test hands back the one it got from
        // Make. The clip then lives exactly as long as the rifle holds it.
        CItem* rifle = Make(kRifle);
        CItem* clip = Magazine(kRifleClip, rounds);
        int previous = -1;
        EXPECT_TRUE(rifle->weapon.LoadAmmo(clip->id, previous));
        manager->ReleaseItem(clip->id);
        return rifle;
    }
    std::u16string Description(const CItem* item, bool forUnit)
    {
        // The text starts out filled, so a description that merely appended, or left the old words
        // standing, would show up in the result.
        tvk::CMLString text = Named(u"stale");
        item->GetDescription(text, forUnit ? unit.get() : nullptr, forUnit);
        return texttest::Words(text);
    }

    // As a member it is built with the fixture, so the replaced texts are in place before SetUp
    // runs and stay until the test is over.
    texttest::CTestCommonPackage common{kCommon};
    std::unique_ptr<CVYXUnit> unit;
};

TEST_F(ItemDescription, EachKindOfItemGetsItsText)
{
    CItem* rifle = Make(kRifle);
    const struct {
        const char* what;
        const CItem* item;
        bool forUnit;
        std::u16string text;
    } cases[] = {
        {"armour for a unit", Make(kCombatArmour), true, u"Armour text"},
        {"armour alone", Make(kCombatArmour), false, u"Armour text"},
        {"an unloaded rifle for a unit", rifle, true, u"W4<BR><BR>Load<BR>"},
        {"a magazine for a unit", Magazine(kRifleClip, 3), true, u"W0.5<BR><BR>Load<BR>"},
        {"a magazine alone", Magazine(kRifleClip, 3), false, u"W0.5<BR><BR>Fits<BR>Rifle<BR>"},
        {"a rifle alone", rifle, false, u"W4<BR><BR>Fits<BR>RifleClip<BR>RifleDrum<BR><BR>Soldiers<BR>"},
        {"a grenade alone", Make(kGrenade), false, u"W0.5<BR><BR>Soldiers<BR>"},
        {"an add-on", Make(kScope), false, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(Description(c.item, c.forUnit), c.text) << c.what;

    // With a corpse part on its template, the same scope now gets its weight and nothing more. The
    // template is changed before the item is made.
    data->itemTemplate.list[kScope].corpse = std::make_shared<Corpse>();
    EXPECT_EQ(Description(Make(kScope), true), u"W0.3<BR>");
    // An item without a template leaves the caller's text as it was, unlike the add-on above,
    // whose empty description overwrites it.
    CItem bare;
    tvk::CMLString text = Named(u"kept");
    EXPECT_EQ(Wide(bare.GetDescription(text, unit.get(), true)), u"kept");
}

TEST_F(ItemDescription, InformationListsPartsCompatibleItemsAndWhoMayUseThem)
{
    CItem* rifle = Make(kRifle);
    for (int addon : {kSilencer, kScope}) {
        const int id = Make(addon)->id;
        // An answer of -1 means that the add-on was fitted and pushed nothing out. The rifle now
        // holds it, so the test's own use is released.
        EXPECT_EQ(rifle->weapon.FitAddon(id), -1);
        manager->ReleaseItem(id);
    }
    // The weight is 4 for the rifle, 0.3 for the scope and 0.4 for the silencer. The scope is
    // listed first although the silencer was fitted first, so the list does not follow the order
    // of fitting.
    const std::u16string parts = u"W4.7<BR><BR>Parts<BR>Rifle<BR>Scope<BR>Silencer<BR>";
    tvk::CMLString text;
    EXPECT_EQ(texttest::Words(rifle->GetInfoText(text, nullptr)),
              parts + u"<BR>Fits<BR>RifleClip<BR>RifleDrum<BR><BR>Soldiers<BR>");
    // The rifle is heavy: this unit may not use it.
    EXPECT_EQ(texttest::Words(rifle->GetInfoText(text, unit.get())),
              parts + u"<BR>Fits<BR>RifleClip<BR>RifleDrum<BR><BR>NotYou<BR>");

    // With a story: only templates whose entity of the same name is active, and the allowing entity decides.
    for (const char* name : {"RifleDrum", "Licence"}) data->entity.list.emplace_back().name.Assign(name);
    // The mere existence of a story changes the list. Entity 0 is RifleDrum, so the drum stays
    // once it is activated, while RifleClip has no active entity and drops out.
    CEntityManager story;
    story.Activate(0);
    // Entity 1 is Licence, which is not active yet, so nobody may use the rifle; activating it
    // below brings the soldiers back without another change.
    data->itemTemplate.list[kRifle].allowEntityIndex = 1;
    EXPECT_EQ(texttest::Words(rifle->GetInfoText(text, nullptr)), parts + u"<BR>Fits<BR>RifleDrum<BR><BR>Nobody<BR>");
    story.Activate(1);
    EXPECT_EQ(texttest::Words(rifle->GetInfoText(text, nullptr)), parts + u"<BR>Fits<BR>RifleDrum<BR><BR>Soldiers<BR>");
    data->equiphandlinggroup.list[kHeavyGroup].kind = 5;  // "RoboticEquipment"
    EXPECT_EQ(texttest::Words(rifle->GetInfoText(text, nullptr)), parts + u"<BR>Fits<BR>RifleDrum<BR><BR>Robots<BR>");
}

// The headings of the information wear the style set's heading, who may
// use the item a name, or a warning when nobody here may.
TEST_F(ItemDescription, InformationMarksItsHeadingsAndWhoMayUseIt)
{
    CItem* rifle = Make(kRifle);
    tvk::CMLString text;
    // The comparison keeps the style marks, which the previous test strips. With no unit given the
    // users appear in the name colour; for the unit that may not use the rifle the same place
    // carries the warning colour.
    EXPECT_EQ(Wide(rifle->GetInfoText(text, nullptr)),
              u"W4<BR><BR><COLOR #FF9933><B>Fits</B></COLOR><BR>RifleClip<BR>RifleDrum<BR><BR>"
              u"<COLOR #00FF33>Soldiers</COLOR><BR>");
    EXPECT_EQ(Wide(rifle->GetInfoText(text, unit.get())),
              u"W4<BR><BR><COLOR #FF9933><B>Fits</B></COLOR><BR>RifleClip<BR>RifleDrum<BR><BR>"
              u"<COLOR #FFFF00>NotYou</COLOR><BR>");
}

// A weapon with one fire mode of each kind; values chosen so that every
// skill and modifier reads 1 (indexes outside the skill table).
class WeaponText : public ItemDescription {
protected:
    void SetUp() override
    {
        ItemDescription::SetUp();
        // These are global game constants, chosen to keep the sums simple. An exponent of 0, for
        // instance, turns its factor into 1 whatever the accuracy, so the flamethrower deviation
        // of 6 appears unchanged as D6.
        AverageAttackPreDelay = 0.0f;
        SwordChanceToHitExp = 1.0f;
        FlamethrowerDeviation = 6.0f;
        FlamethrowerAccuracyExp = 0.0f;
        GunSkillContestExp = 1.0f;
        GunChanceToHitExp = 2.0f;
        grenadeDeviation = 1.0f;
        GrenadeAccuracyExp = 1.0f;
        data->weaponmode.list[kModeSingle].nameText = Named(u"Single");
        data->dmgtype.list[0].nameText = Named(u"Shot");
        data->skill.list[0].localizedName = Named(u"Strength");
        data->skill.list[1].localizedName = Named(u"Agility");

        SubItemTemplate& tester = AddTemplate(*data, "Tester", 2.0f);
        tester.nameText = Named(u"Tester");
        tester.weapon = MakeWeapon(kShape2x1, kWeaponClassRifle, -1);
        // Shown divided by ten: 20 here reads as D2, and the reload time of 40 set below as R4.
        tester.weapon->deploytime = 20;
        SubItemTemplate& clip = AddTemplate(*data, "TesterClip", 0.5f);
        clip.nameText = Named(u"TesterClip");
        // The capacity of 12, not the 7 rounds the test loads, is what the number of attacks is
        // worked out from: 12 / 3 gives A4.
        clip.ammo = MakeAmmo(12);
        // The order of the modes in this list is the order of the paragraphs in the expected text.
        SubWeaponAmmo entry = AmmoEntry(clip.index, {Ranged(), RangedArea(), Close(), CloseArea(), Autonomous()});
        entry.reloadtime = 40;
        tester.weapon->ListOfWeaponAmmo = {entry};
        testerIndex = tester.index;
        clipIndex = clip.index;
    }

    // The common ground of the five modes. The ranged part that FireMode brings is dropped, so a
    // mode has only the parts its own function adds. Firing 10, animation 5 and readiness 5 make
    // 20, which reads as T2; the skill indexes of -1 keep skills out of the sums.
    static SubWAM Mode(int kind, int consumption)
    {
        SubWAM mode = FireMode(kModeSingle, consumption);
        mode.ranged.reset();
        mode.attackKind = kind;
        mode.attackSkillIndex = mode.damageSkillIndex = -1;
        mode.strength = 10;
        mode.timetofire = 10;
        mode.animationtime = 5.0f;
        mode.timetoready = 5;
        return mode;
    }
    static SubWAM Ranged()
    {
        SubWAM mode = Mode(kAttackRanged, 3);
        mode.ranged = std::make_shared<Rangedweapon>();
        mode.ranged->accuracy = 2.0f;
        mode.ranged->range = 25.4f;
        // Aiming adds 20 to the common 20, so this mode shows T4 where the close ones show T2.
        mode.ranged->aimingtime = 20;
        return mode;
    }
    static SubWAM RangedArea()
    {
        // Ranged() makes a new Rangedweapon on each call, so changing the accuracy through the
        // shared pointer leaves the plain ranged mode's value of 2 alone.
        SubWAM mode = Ranged();
        mode.attackKind = kAttackRangedArea;
        mode.consumption = 0;
        mode.ranged->accuracy = 1.0f;
        mode.ranged->slowProjectile = std::make_shared<Slowprojectileweapon>();
        // Shown times ten and rounded: 1.26 becomes 12.6 and then S13. The radius of 3.5 likewise
        // rounds up to r4.
        mode.ranged->slowProjectile->animationspeed = 1.26f;
        mode.radius = std::make_shared<Radiusweapon>();
        mode.radius->radius = 3.5f;
        return mode;
    }
    static SubWAM Close()
    {
        SubWAM mode = Mode(kAttackCloseCombat, 1);
        mode.closeCombat = std::make_shared<Closecombatweapon>();
        mode.closeCombat->accuracy = 3.0f;
        return mode;
    }
    static SubWAM CloseArea()
    {
        SubWAM mode = Mode(kAttackArea, 5);
        mode.radius = std::make_shared<Radiusweapon>();
        mode.radius->radius = 2.4f;
        // Deliberately more than a full circle, to show that the text stops at 360. The radius of
        // 2.4 rounds down to r2.
        mode.radius->angle = 400;
        return mode;
    }
    static SubWAM Autonomous()
    {
        // The kind is the same as in CloseArea; it is the autonom part that moves this mode to the
        // autonomous category and its own format.
        SubWAM mode = Mode(kAttackArea, 1);
        mode.attackSkillIndex = unittest::kSkillFedAtomic;
        mode.autonom = std::make_shared<Autonomweapon>();
        // Reads as T1.5, so this time keeps its decimal, whereas the radius of 1.5 is rounded to
        // r2.
        mode.autonom->timetoactivate = 15;
        mode.radius = std::make_shared<Radiusweapon>();
        mode.radius->radius = 1.5f;
        return mode;
    }

    // Both are -1 until SetUp has added the templates; the test needs them because the new rows
    // have no constant of their own.
    int testerIndex = -1;
    int clipIndex = -1;
};

TEST_F(WeaponText, EveryModeKindShowsItsRoundedValues)
{
    CItem* tester = Make(testerIndex);
    CItem* clip = Magazine(clipIndex, 7);
    int previous = -1;
    ASSERT_TRUE(tester->weapon.LoadAmmo(clip->id, previous));
    manager->ReleaseItem(clip->id);
    tvk::CMLString name;
    // The heading's name comes from the item itself, so its format is not fixed here. W2.5 is the
    // weapon's 2 plus 0.5 for the loaded clip.
    const std::u16string begin = Wide(tester->GetNameWithRounds(name)) + u" W2.5 D2 R4<BR>";
    // Both hit chances fit x / (x + 1): 4 / 5 gives 80 % and 3 / 4 gives 75 %.
    const std::u16string expected =
        begin +
        // T = 10 + 5 + 5 + 20 aiming; 12 / 3 attacks; (2 x 1)^1^2 = 4 gives 80 %; range 25.4
        u"<BR>Single/rng/10/Shot/ <BR>T4 A4 H80 R25<BR>"
        // no consumption: 999 attacks; atan(1 / 1) = 45 degrees; speed 12.6
        u"<BR>Single/rnga/10/Shot/ <BR>T4 A999 D45 R25 r4 S13<BR>"
        // 3 x 1 = 3 gives 75 %
        u"<BR>Single/cls/10/Shot/ <BR>T2 H75<BR>"
        // 12 / 5 attacks; 6 / (1 x 0^0) = 6; the angle capped at 360
        u"<BR>Single/clsa/10/Shot/ <BR>T2 A2 D6 r2 a360<BR>"
        u"<BR>Single/aut/10/Shot/Strength, Agility<BR>r2 T1.5<BR>";
    tvk::CMLString text;
    EXPECT_EQ(Wide(tester->GetWeaponText(text, unit.get())), expected);
    EXPECT_EQ(Description(tester, true), expected);
    // Performance depends on who uses the weapon, so without a unit the text is emptied, even
    // though it still held the full description.
    EXPECT_EQ(Wide(tester->GetWeaponText(text, nullptr)), u"");
}

TEST_F(WeaponText, ALoadedRifleShowsItsPerformanceAndAGrenadeItsOwn)
{
    // rfind from position 0 can match only at the very start, so this asks whether the text begins
    // with the name.
    EXPECT_EQ(Description(LoadedRifle(30), true).rfind(u"Rifle", 0), 0u);
    EXPECT_NE(Description(Make(kGrenade), true).find(u"<BR>"), std::u16string::npos);
    // The load heading belongs to weapons without ammunition; a grenade counts as loaded with
    // itself and goes straight to its performance.
    EXPECT_EQ(Description(Make(kGrenade), true).find(u"Load"), std::u16string::npos);
}

}  // namespace
