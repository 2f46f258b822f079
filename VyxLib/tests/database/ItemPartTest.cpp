// The parts of items and effects: ranged and autonomous attacks, armour,
// add-on, permanent effect and manufacture data, and an effect's three
// optional parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/ItemFixtures.h"

namespace {

using dbtest::LoadRecord;
using dbtest::SaveText;

// Puts `fields` between the header and the end line that closes the same name. The fields must end
// with a newline, or the end line would run on from the last field.
std::string Block(const std::string& name, const std::string& fields)
{
    return name + " RECORD\n" + fields + "END_OF_" + name + "\n";
}

// Replaces the effect name inside a complete fixture record and reads the kind after a real load,
// so the step from field to kind is tested along with the lookup.
TEST(ItemParts, EffectNamesIgnoreLetterCase)
{
    const struct {
        const char* name;
        int kind;
    } rangedCases[] = {{"fxShot_Pistol", 100}, {"FXSHOT_PISTOL", 100}, {"fxshot_PISTOL", 100}, {"fxEmpty", 0}};
    for (const auto& c : rangedCases) {
        std::string fields = dbtest::AttackFields("Rangedweapon");
        // 13 is the length of "fxShot_Pistol"; the replacement may be longer or shorter. The
        // fixture must keep that name: if find came back empty-handed, replace would throw
        // std::out_of_range.
        fields.replace(fields.find("fxShot_Pistol"), 13, c.name);
        Rangedweapon ranged;
        ASSERT_EQ(LoadRecord(ranged, Block("Rangedweapon", fields)), 0);
        EXPECT_EQ(ranged.useFxKind, c.kind) << c.name;
    }
    Autonomweapon plasma;
    ASSERT_EQ(LoadRecord(plasma, Block("Autonomweapon", dbtest::AttackFields("Autonomweapon"))), 0);
    // The plasma kind is taken from a load instead of being written as a number. It must not be 0,
    // because an unrecognised name gives 0 too and the upper-case comparison below would then
    // prove nothing.
    const int plasmaKind = plasma.waveFxKind;
    EXPECT_NE(plasmaKind, 0);
    const struct {
        const char* name;
        int kind;
    } autonomCases[] = {{"FXEXPLOPLASMA", plasmaKind}, {"none", 0}, {"", 0}};
    for (const auto& c : autonomCases) {
        std::string fields = dbtest::AttackFields("Autonomweapon");
        fields.replace(fields.find("fxExploPlasma"), 13, c.name);
        Autonomweapon autonom;
        // Starting from -1 shows that "none" and the empty name write 0 and do not just leave the
        // member alone.
        autonom.waveFxKind = -1;
        ASSERT_EQ(LoadRecord(autonom, Block("Autonomweapon", fields)), 0);
        EXPECT_EQ(autonom.waveFxKind, c.kind) << c.name;
    }
}

TEST(ItemParts, AutonomousWeaponTakesItsFieldsInAnyOrder)
{
    // `ismine` comes before `timetoactivate`, the reverse of the fixture's order, and both values
    // still arrive.
    Autonomweapon mine;
    ASSERT_EQ(LoadRecord(mine, Block("Autonomweapon",
                                     "ismine BOOL TRUE\ntimetoactivate INT 2\ns_explosionid STR \"boom.wav\"\n"
                                     "ng_waveid STR \"fxExploPsi\"\nListOfVisibilityType ARRAY 0\n"
                                     "END_OF_ListOfVisibilityType\n")),
              0);
    EXPECT_TRUE(mine.ismine);
    EXPECT_EQ(mine.timetoactivate, 2);
    EXPECT_TRUE(mine.ListOfVisibilityType.empty());
    EXPECT_STREQ(mine.explosionSound.fileName.CStr(), "boom.wav");

    // This text leaves out the mine flag, the sound and the wave, and the load still succeeds: the
    // record accepts missing fields as well as reordered ones.
    Autonomweapon seen;
    ASSERT_EQ(LoadRecord(seen, Block("Autonomweapon",
                                     "timetoactivate INT 1\nListOfVisibilityType ARRAY 1\nSubVisibilitytype RECORD\n"
                                     "visibilitytypeid STR \"Infra\"\nshiningcoef FLT 1.5\nEND_OF_SubVisibilitytype\n"
                                     "END_OF_ListOfVisibilityType\n")),
              0);
    ASSERT_EQ(seen.ListOfVisibilityType.size(), 1u);
    EXPECT_STREQ(seen.ListOfVisibilityType[0].visibilitytypeid.CStr(), "Infra");
    EXPECT_FLOAT_EQ(seen.ListOfVisibilityType[0].shiningcoef, 1.5f);
    // Loading the record on its own stores the name "Infra" but does not turn it into an index, so
    // the index keeps its -1.
    EXPECT_EQ(seen.ListOfVisibilityType[0].visibilityTypeIndex, -1);
}

TEST(ItemParts, ArmourReorderedWithItsLastFieldLastLoadsTheSameValues)
{
    // The slot list ends both texts; the fields before it are the ones that change places.
    const std::string slots =
        "ListOfArmourNormalSlot ARRAY 1\nSubArmourNormalSlot RECORD\nnormalSlotIndex INT 3\ncount INT 2\n"
        "END_OF_SubArmourNormalSlot\nEND_OF_ListOfArmourNormalSlot\n";
    const std::string protection = "ListOfProtection ARRAY 2\nFLT 0.5\nFLT 0.25\nEND_OF_ListOfProtection\n";
    Armour inOrder, reordered;
    ASSERT_EQ(LoadRecord(inOrder, Block("Armour",
                                        "maxhostility INT 12\nselfrepaircoef INT 4\n"
                                        "showstatisticsid STR \"stats\"\niswithhead BOOL TRUE\n"
                                        "permanenteffectIndex INT 5\nheadslotIndex INT 1\n"
                                        "handslotIndex INT -1\nadditionalslotIndex INT 2\n" +
                                            protection + slots)),
              0);
    ASSERT_EQ(LoadRecord(reordered, Block("Armour", protection +
                                                        "additionalslotIndex INT 2\niswithhead BOOL TRUE\n"
                                                        "handslotIndex INT -1\nmaxhostility INT 12\n"
                                                        "permanenteffectIndex INT 5\nselfrepaircoef INT 4\n"
                                                        "headslotIndex INT 1\nshowstatisticsid STR \"stats\"\n" +
                                                        slots)),
              0);
    // Comparing the saved texts covers the written fields in one step. It cannot tell right from
    // equally wrong, so the two checks below pin actual values. The slot count is 2 because the
    // head index 1 and additional index 2 count while the hand index -1 does not.
    EXPECT_EQ(SaveText(reordered), SaveText(inOrder));
    EXPECT_EQ(inOrder.ListOfProtection, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(inOrder.GetAddonSlotCount(), 2);
}

TEST(ItemParts, PermanentEffectWithoutAuraIsOneAbsentLine)
{
    Permanenteffect effect;
    // The writer indents by two spaces and ends lines with CR LF; the load below takes the same
    // record with plain LF.
    EXPECT_EQ(SaveText(effect), "Permanenteffect RECORD\r\n  PTR 0\r\nEND_OF_Permanenteffect\r\n");
    // The aura is set before the load so that "PTR 0" has something to release; on a fresh effect
    // the null check would pass without any work.
    effect.aura = std::make_shared<Aura>();
    ASSERT_EQ(LoadRecord(effect, "Permanenteffect RECORD\n  PTR 0\nEND_OF_Permanenteffect\n"), 0);
    EXPECT_EQ(effect.aura, nullptr);
}

TEST(ItemParts, ReloadedManufactureDataHoldsOnlyTheNewPrerequisites)
{
    // Builds an item whose manufacture data, entry 6 of the seven, is the one part present.
    // `count` must equal the number of lines in `names`, since it becomes the array size.
    const auto manufacture = [](const std::string& names, int count) {
        return dbtest::ItemTemplate(
            1, "rifle",
            dbtest::OnlySubRecord(6,
                                  "PTR 1\nManufacturableequipment Manufacturableequipment RECORD\n"
                                  "manufacturingtime FLT 12.5\nassemblytime FLT 2\nListOfPrerequisity ARRAY " +
                                      std::to_string(count) + "\n" + names +
                                      "END_OF_ListOfPrerequisity\nEND_OF_Manufacturableequipment\n"));
    };
    SubItemTemplate item;
    ASSERT_EQ(LoadRecord(item, manufacture("STR \"Lab\"\nSTR \"Workshop\"\nSTR \"Forge\"\n", 3)), 0);
    ASSERT_NE(item.manufacturable, nullptr);
    // A plain pointer is enough to recognise the object again. It stays valid because the second
    // load fills the same object instead of replacing it.
    const Manufacturableequipment* first = item.manufacturable.get();
    EXPECT_EQ(first->ListOfPrerequisity.size(), 3u);
    ASSERT_EQ(LoadRecord(item, manufacture("STR \"Forge\"\n", 1)), 0);
    EXPECT_EQ(item.manufacturable.get(), first) << "a present part is loaded over";
    // Three names were there before. Appending would give four with "Lab" in front, so size 1 and
    // "Forge" show that the list is replaced even though its owner is kept.
    ASSERT_EQ(item.manufacturable->ListOfPrerequisity.size(), 1u);
    EXPECT_EQ(item.manufacturable->ListOfPrerequisity[0], "Forge");
    EXPECT_FLOAT_EQ(item.manufacturable->manufacturingtime, 12.5f);
}

TEST(ItemParts, AddonReadsItsSlots)
{
    Addon addon;
    // The old list is longer than the new one, so a leftover 9 would show up in the comparison
    // below.
    addon.ListOfAddonSlotIndex = {9, 9, 9};
    ASSERT_EQ(LoadRecord(addon, Block("Addon",
                                      "isarmouraddon BOOL TRUE\npermanenteffectIndex INT 4\n"
                                      "ListOfAddonSlotIndex ARRAY 2\nINT 1\nINT 3\nEND_OF_ListOfAddonSlotIndex\n")),
              0);
    EXPECT_TRUE(addon.isarmouraddon);
    EXPECT_EQ(addon.permanenteffectIndex, 4);
    EXPECT_EQ(addon.ListOfAddonSlotIndex, (std::vector<int>{1, 3}));
}

TEST(ItemParts, EffectWithThreeAbsentPartsReleasesThoseItHad)
{
    // The fields before the three optional parts are shared by the texts below. The parts then
    // follow in a fixed order: temporary, permanent, atomic.
    const std::string head =
        "SubEffect RECORD\nid INT 1\nname STR \"Calm\"\nstrength FLT 2\neffecttypeIndex INT 0\n"
        "effectgroupIndex INT 0\nListOfChildEffect ARRAY 0\nEND_OF_ListOfChildEffect\n";
    SubEffect effect;
    ASSERT_EQ(
        LoadRecord(effect, head + "PTR 1\nTemporaryeffect Temporaryeffect RECORD\nduration INT 3\n"
                                  "END_OF_Temporaryeffect\nPTR 1\nPermanenteffect Permanenteffect RECORD\nPTR 1\n"
                                  "Aura Aura RECORD\nradius FLT 4\nEND_OF_Aura\nEND_OF_Permanenteffect\n"
                                  "PTR 1\nAtomiceffect Atomiceffect RECORD\nEND_OF_Atomiceffect\nEND_OF_SubEffect\n"),
        0);
    ASSERT_NE(effect.permanent, nullptr);
    // Weak pointers watch the parts without keeping them alive, so expired() proves that the
    // effect held the last owner. The aura belongs to the permanent part and has to go with it.
    const std::weak_ptr<Temporaryeffect> temporary = effect.temporary;
    const std::weak_ptr<Aura> aura = effect.permanent->aura;
    const std::weak_ptr<Atomiceffect> atomic = effect.atomic;
    ASSERT_EQ(LoadRecord(effect, head + "PTR 0\nPTR 0\nPTR 0\nEND_OF_SubEffect\n"), 0);
    EXPECT_EQ(effect.temporary, nullptr);
    EXPECT_EQ(effect.permanent, nullptr);
    EXPECT_EQ(effect.atomic, nullptr);
    EXPECT_TRUE(temporary.expired());
    EXPECT_TRUE(aura.expired());
    EXPECT_TRUE(atomic.expired());

    // An absent part still needs its "PTR 0" line. With two entries instead of three the load
    // fails with -2 and does not take the third part as absent.
    SubEffect missingPart;
    EXPECT_EQ(LoadRecord(missingPart, head + "PTR 0\nPTR 0\nEND_OF_SubEffect\n"), -2);
}

}  // namespace
