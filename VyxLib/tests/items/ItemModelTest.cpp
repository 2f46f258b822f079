// The items' model names, model keys and animation subjects.
#include <gtest/gtest.h>

#include <string>

#include "VyxLib/animation/ItemAnimSubject.h"
#include "VyxLib/tests/items/ItemFixture.h"

namespace itemtest {
namespace {

// Edit changes the template in the shared data, so items already made from it see the change as
// well.
class ItemModelTest : public ItemFixture {
protected:
    SubItemTemplate& Edit(int index) { return data->itemTemplate.list[static_cast<size_t>(index)]; }
};

TEST_F(ItemModelTest, ArmourModelsFollowTheWearersSubRace)
{
    Edit(kCombatArmour).g_modelid.Assign("armour.txt");
    std::vector<SubArmour>& worn = data->subrace.list[unittest::kWoman].ListOfArmour;
    // This entry gives one sub-race its own model for the armour; the template's name serves where
    // no such entry exists.
    worn.emplace_back().armourTemplateIndex = kCombatArmour;
    worn.back().g_modelid.Assign("woman_armour.txt");
    Edit(kRifle).g_modelid.Assign("rifle.txt");
    CItem* armour = Make(kCombatArmour);
    CItem* rifle = Make(kRifle);
    struct SCase {
        const CItem* item;
        int subRace;
        bool found;
        const char* name;
    };
    // Sub-race -1 stands for no wearer and takes the template's model. A man has no entry and
    // falls back to it too, but 99 lies outside the table and fails. The rifle ignores the
    // sub-race.
    const SCase cases[] = {
        {armour, -1, true, "armour.txt"},
        {armour, unittest::kWoman, true, "woman_armour.txt"},
        {armour, unittest::kMan, true, "armour.txt"},
        {armour, 99, false, ""},
        {rifle, unittest::kWoman, true, "rifle.txt"},
    };
    for (const SCase& c : cases) {
        std::string name;
        EXPECT_EQ(c.item->GetModelName(name, c.subRace), c.found) << c.subRace;
        if (c.found) {
            EXPECT_EQ(name, c.name) << c.subRace;
        }
    }
    CItem bare;
    std::string name;
    EXPECT_FALSE(bare.GetModelName(name, -1));
    EXPECT_EQ(bare.GetModelKey(), 1u);
    for (CItem* item : {armour, rifle}) manager->ReleaseItemRef(item);
}

TEST_F(ItemModelTest, TheModelKeyHoldsTheFittedAddOnsTemplates)
{
    CItem* rifle = Make(kRifle);
    // The template index sits above a lowest bit that is set, so index 3 gives 7. This part stays
    // clear of the first add-on's bits only while the index is below 32768.
    const uint64_t bare = 2 * kRifle + 1;
    EXPECT_EQ(rifle->GetModelKey(), bare);
    CItem* silencer = Make(kSilencer);
    CItem* scope = Make(kScope);
    CItem* lamp = Make(kHelmetLamp);
    // The ids are written directly, without FitAddon, so the rifle holds no uses of these items.
    rifle->weapon.muzzleAddonId = silencer->id;
    rifle->weapon.visorAddonId = scope->id;
    rifle->weapon.additionalAddonId = lamp->id;
    // Add-on template indexes enter undoubled, each in its own 16 bits: an index of 5 at the
    // muzzle adds 5 << 16, or 327680.
    const uint64_t expected =
        bare | (uint64_t{kSilencer} << 16) | (uint64_t{kScope} << 32) | (uint64_t{kHelmetLamp} << 48);
    EXPECT_EQ(rifle->GetModelKey(), expected);
    // Needed before the release below as well: the rifle must not give up uses it never took.
    rifle->weapon.muzzleAddonId = rifle->weapon.visorAddonId = rifle->weapon.additionalAddonId = -1;
    EXPECT_EQ(rifle->GetModelKey(), bare) << "removing the add-ons restores the key";
    for (CItem* item : {rifle, silencer, scope, lamp}) manager->ReleaseItemRef(item);
}

TEST_F(ItemModelTest, OnlyAWeaponWithAnAnimationSkeletonGetsASubjectOnce)
{
    CItem* pistol = Make(kPistol);
    pistol->CreateAnimationSubject();
    EXPECT_EQ(pistol->GetAnimationSubject(), nullptr) << "no skeleton named";
    // The pistol already exists, yet the skeleton named now takes effect, because the item reads
    // its template at the time of the call.
    Edit(kPistol).weapon->g_animationskeletid.Assign("units/anims/None.txt");
    pistol->CreateAnimationSubject();
    ItemAnimSubject* subject = pistol->GetAnimationSubject();
    ASSERT_NE(subject, nullptr);
    EXPECT_NE(subject->GetDriver(), nullptr) << "driven by its player";
    // A second call must keep the subject; the pointer taken before is compared to prove it.
    pistol->CreateAnimationSubject();
    EXPECT_EQ(pistol->GetAnimationSubject(), subject);
    CItem copy(*pistol);
    EXPECT_EQ(copy.GetAnimationSubject(), nullptr) << "a copy starts without";
    manager->ReleaseItemRef(pistol);
}

}  // namespace
}  // namespace itemtest
