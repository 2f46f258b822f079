/*
 * Follows a weapon through loading, fire modes, add-ons, its holder and the tests before a shot.
 * Loading chooses the ammunition record whose modes fill modeTable, and RebuildModes works out
 * which of those rows are available from training effects and fitted add-ons. Items are counted by
 * use: Make gives the test one, a weapon takes its own for what it holds, and an id handed back
 * brings a use with it. The id lists given to CheckUses therefore name an item once for each use
 * the test still has.
 */
#include <gtest/gtest.h>

#include "VyxLib/tests/items/ItemFixture.h"

namespace {

using namespace itemtest;

class Weapons : public ItemFixture {
protected:
    // A rifle loaded with a fresh magazine of `magazineTemplate` holding `rounds`.
    CItem* LoadedRifle(int magazineTemplate = kRifleClip, int rounds = 30)
    {
        CItem* rifle = Make(kRifle);
        CItem* magazine = Magazine(magazineTemplate, rounds);
        int previous = -1;
        EXPECT_TRUE(rifle->weapon.LoadAmmo(magazine->id, previous));
        // The rifle holds the magazine by its own use now. The caller is left with one use, that
        // of the rifle.
        manager->ReleaseItem(magazine->id);
        return rifle;
    }
    // The weapon-mode index of every available mode.
    static std::vector<int> ModeNames(const CItem* weapon)
    {
        // GetMode takes a position in availableModes, not a row of modeTable, so this lists the
        // modes in the order a selection counts them.
        std::vector<int> modes;
        for (int n = 0; n < static_cast<int>(weapon->weapon.availableModes.size()); ++n)
            modes.push_back(weapon->weapon.GetMode(n)->weaponmodeindex);
        return modes;
    }
    // Changes the shared template. A rifle that is already loaded shows the new mode after its
    // next RebuildModes.
    void TrainRifleBurst() { data->itemTemplate.list[kRifle].weapon->permanenteffectIndex = effects.burstGroup; }
};

TEST_F(Weapons, AnotherMagazineTypeRebuildsTheModesAndKeepsTheWeaponMode)
{
    TrainRifleBurst();
    CItem* rifle = LoadedRifle();
    EXPECT_EQ(ModeNames(rifle), (std::vector<int>{kModeSingle, kModeBurst}));
    ASSERT_TRUE(rifle->weapon.SetCurrentMode(1));
    CItem* drum = Magazine(kRifleDrum, 50);
    int previous = -1;
    ASSERT_TRUE(rifle->weapon.LoadAmmo(drum->id, previous));
    EXPECT_EQ(rifle->weapon.GetAmmoRecord(), &Template(kRifle)->weapon->ListOfWeaponAmmo[1]);
    // The drum has a mode table of its own, and the selection is carried over by weapon mode:
    // Burst stays chosen.
    EXPECT_EQ(rifle->weapon.GetCurrentMode()->weaponmodeindex, kModeBurst);
    EXPECT_EQ(manager->GetTemplate(previous), Template(kRifleClip));
    CItem* second = Magazine(kRifleDrum, 10);
    int again = -1;
    ASSERT_TRUE(rifle->weapon.LoadAmmo(second->id, again));
    EXPECT_EQ(again, drum->id);
    EXPECT_EQ(rifle->weapon.currentMode, 1);
    EXPECT_FALSE(rifle->weapon.LoadAmmo(second->id, again));  // already loaded
    // The refused call resets the output, which still held the drum's id from the call before.
    EXPECT_EQ(again, -1);
    const CItem* pistolClip = Make(kPistolClip);
    EXPECT_FALSE(rifle->weapon.LoadAmmo(pistolClip->id, again));  // not accepted
    // The drum counts twice, for Make and for being handed back. The second drum counts once,
    // because the use that the rifle has on it is not the test's.
    CheckUses({}, {rifle->id, previous, drum->id, drum->id, second->id, pistolClip->id});
}

TEST_F(Weapons, ModeEffectsOfTheWeaponAddonsAndGroupsEnableModes)
{
    CItem* rifle = LoadedRifle();
    EXPECT_EQ(ModeNames(rifle), (std::vector<int>{kModeSingle}));
    CItem* scope = Make(kScope);
    rifle->weapon.FitAddon(scope->id);
    rifle->weapon.RebuildModes();
    EXPECT_EQ(ModeNames(rifle), (std::vector<int>{kModeSingle, kModeSniper}));
    TrainRifleBurst();  // a group (holding itself) with the training effect
    rifle->weapon.RebuildModes();
    // Modes are listed in table order and not in the order they were enabled: Burst came last but
    // stands before Sniper.
    EXPECT_EQ(ModeNames(rifle), (std::vector<int>{kModeSingle, kModeBurst, kModeSniper}));
    EXPECT_TRUE(rifle->weapon.modeTable[1].isTrainingAvailable);
    EXPECT_TRUE(rifle->weapon.modeTable[2].isAddonAvailable);
    CheckUses({}, {rifle->id, scope->id});
}

TEST_F(Weapons, ModesSharingAWeaponModeAreMarkedOnlyOnce)
{
    std::vector<SubWAM>& modes = data->itemTemplate.list[kRifle].weapon->ListOfWeaponAmmo[0].ListOfWAM;
    // The table becomes Single, Burst, Sniper, Burst. It is extended before the rifle is made, so
    // that the loaded rifle reads all four rows.
    modes.push_back(FireMode(kModeBurst, 5));
    TrainRifleBurst();
    CItem* rifle = LoadedRifle();
    EXPECT_EQ(rifle->weapon.availableModes, (std::vector<int>{0, 1}));
    // Training marks the first Burst, row 1, and leaves row 3 alone; otherwise one weapon mode
    // could be chosen at two positions.
    EXPECT_FALSE(rifle->weapon.modeTable[3].isTrainingAvailable);
}

TEST_F(Weapons, TheSelectionSurvivesRebuildsWhileItsPositionKeepsItsMode)
{
    CItem* rifle = LoadedRifle();
    CItem* scope = Make(kScope);
    rifle->weapon.FitAddon(scope->id);
    rifle->weapon.RebuildModes();
    ASSERT_TRUE(rifle->weapon.SetCurrentMode(1));  // Sniper
    TrainRifleBurst();
    EXPECT_EQ(rifle->weapon.RemoveAddon(scope->id), scope->id);
    rifle->weapon.RebuildModes();  // position 1 now holds Burst
    // The modes went from Single, Sniper to Single, Burst. Position 1 no longer means what was
    // selected, so the selection falls back to 0.
    EXPECT_EQ(rifle->weapon.currentMode, 0);
    ASSERT_TRUE(rifle->weapon.SetCurrentMode(1));  // Burst
    EXPECT_EQ(rifle->weapon.FitAddon(scope->id), -1);
    rifle->weapon.RebuildModes();  // Sniper joins behind: Burst keeps position 1
    EXPECT_EQ(rifle->weapon.currentMode, 1);
    EXPECT_EQ(rifle->weapon.GetCurrentWeaponModeKind(), 0);
    // Removing an add-on that is not fitted returns -1 and changes no use.
    EXPECT_EQ(rifle->weapon.RemoveAddon(99), -1);
    // The scope is named twice: once for Make and once for the use that RemoveAddon handed back.
    CheckUses({}, {rifle->id, scope->id, scope->id});
}

TEST_F(Weapons, ReloadingTopsUpOrSwapsMagazines)
{
    // Topping up moves rounds up to the limit of 30: 20 and 15 give 30 with 5 left, so the new
    // magazine comes back; 20 and 5 give 25 and the emptied one is not returned. Another type is
    // swapped in, and the old magazine comes back if it still has rounds.
    struct Row {
        const char* what;
        int loadedTemplate;
        int loadedRounds;
        int newTemplate;
        int newRounds;
        int expectLoadedRounds;  // in the magazine loaded afterwards
        int expectNewRounds;
        bool returnsNew;
        bool returnsOld;
    } rows[] = {
        {"top up with rounds left", kRifleClip, 20, kRifleClip, 15, 30, 5, true, false},
        {"top up emptying the new one", kRifleClip, 20, kRifleClip, 5, 25, 0, false, false},
        {"full magazine", kRifleClip, 30, kRifleClip, 5, 30, 5, true, false},
        {"another type", kRifleClip, 10, kRifleDrum, 50, 50, 50, false, true},
        {"another type over an empty one", kRifleClip, 0, kRifleDrum, 50, 50, 50, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CItem* rifle = LoadedRifle(row.loadedTemplate, row.loadedRounds);
        // Read before reloading, because a swap changes the loaded id.
        const int oldId = rifle->weapon.ammoItemId;
        CItem* magazine = Magazine(row.newTemplate, row.newRounds);
        // Neither an id nor the -1 for nothing, so the comparison below proves that the call wrote
        // its answer.
        int returned = -2;
        ASSERT_TRUE(CItem::ReloadWeapon(rifle, magazine, returned));
        EXPECT_EQ(rifle->weapon.GetAmmoItem()->ammo.roundCount, row.expectLoadedRounds);
        EXPECT_EQ(magazine->ammo.roundCount, row.expectNewRounds);
        std::vector<int> held = {rifle->id, magazine->id};
        const int expected = row.returnsNew ? magazine->id : row.returnsOld ? oldId : -1;
        EXPECT_EQ(returned, expected);
        // A returned id carries an extra use. A new magazine that comes back is therefore listed
        // twice, once from Magazine and once from here.
        if (returned != -1) held.push_back(returned);
        CheckUses({}, held);
        for (int id : held) manager->ReleaseItem(id);
        // With the test's uses gone no item may still be in use, which also covers the magazine
        // left in the rifle.
        CheckUses({});
    }
    int returned = -2;
    CItem* pistol = Make(kPistol);
    EXPECT_FALSE(CItem::ReloadWeapon(pistol, Magazine(kRifleClip, 3), returned));
    EXPECT_EQ(returned, -1);
}

TEST_F(Weapons, OffHandPistolsCastNoEffectsWhileTwoHandedWeaponsDo)
{
    std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit();
    const SubNormalslot* offHand = &data->normalslot.list[kOffHand];
    CItem* pistol = Make(kPistol);
    pistol->weapon.AttachToUnit(unit.get(), true, offHand);
    EXPECT_FALSE(pistol->weapon.shouldCastEffectsOnUnit);
    EXPECT_FALSE(unit->GetEffectMng().HasEffect(effects.pistol, -1));
    CItem* rifle = LoadedRifle();
    CItem* silencer = Make(kSilencer);
    // Fitted before the weapon has a holder, so its effect reaches the unit through AttachToUnit.
    rifle->weapon.FitAddon(silencer->id);
    // The same off-hand slot that kept the pistol silent does not stop a two-handed weapon from
    // casting.
    rifle->weapon.AttachToUnit(unit.get(), true, offHand);
    EXPECT_EQ(rifle->weapon.GetHoldingUnit(), unit.get());
    EXPECT_TRUE(unit->GetEffectMng().HasEffect(effects.rifle, -1));
    EXPECT_TRUE(unit->GetEffectMng().HasEffect(effects.silencer, -1));
    rifle->weapon.DetachFromUnit(true, offHand);
    EXPECT_FALSE(unit->GetEffectMng().HasEffect(effects.rifle, -1));
    EXPECT_FALSE(unit->GetEffectMng().HasEffect(effects.silencer, -1));
    EXPECT_EQ(rifle->weapon.unitHoldingWeaponId, -1);
}

TEST_F(Weapons, WeaponsLetGoOfAUnitThatGoes)
{
    std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit();
    CItem* rifle = LoadedRifle();
    rifle->weapon.AttachToUnit(unit.get(), true, nullptr);
    CItem* copy = manager->CloneItem(rifle->id);  // a copy names the holder too
    ASSERT_EQ(copy->weapon.GetHoldingUnit(), unit.get());
    // The clone was never attached by a call, yet it has to forget the unit as well, or it would
    // name one that is destroyed.
    unit.reset();
    for (const CItem* weapon : {rifle, copy}) {
        EXPECT_EQ(weapon->weapon.GetHoldingUnit(), nullptr);
        EXPECT_EQ(weapon->weapon.unitHoldingWeaponId, -1);
    }
    // Fitting an add-on casts its effect on no unit.
    CItem* silencer = Make(kSilencer);
    rifle->weapon.FitAddon(silencer->id);
    EXPECT_EQ(rifle->weapon.muzzleAddonId, silencer->id);
}

TEST_F(Weapons, FireTestsNameWhatIsMissing)
{
    CItem* rifle = Make(kRifle);
    CItem* grenade = Make(kGrenade);
    // A grenade carries its rounds itself, so it can fire without a magazine.
    grenade->ammo.roundCount = 1;
    // The answers met here are 5 for no item or one that is no weapon, 1 for a missing magazine, 2
    // for too few rounds, as when two are asked of one, 4 for mode 1 of the grenade, and 0 when
    // the shot is possible.
    EXPECT_EQ(CItem::CheckFire(nullptr, -1, -1, nullptr), 5);
    EXPECT_EQ(CItem::CheckFire(Make(kPistolClip), -1, -1, nullptr), 5);
    EXPECT_EQ(CItem::CheckFire(rifle, -1, -1, nullptr), 1);
    EXPECT_EQ(CItem::CheckFire(grenade, -1, -1, nullptr), 0);
    EXPECT_EQ(CItem::CheckFire(grenade, 2, -1, nullptr), 2);
    EXPECT_EQ(CItem::CheckFire(grenade, -1, 1, nullptr), 4);
    CItem* loaded = LoadedRifle(kRifleClip, 2);
    EXPECT_TRUE(CItem::CanFire(loaded, -1, -1, nullptr));
    int previous = -1;
    CItem* empty = Magazine(kRifleClip, 0);
    loaded->weapon.LoadAmmo(empty->id, previous);
    // An empty magazine answers 2, as too few rounds; taking it out turns the answer into 1.
    EXPECT_EQ(CItem::CheckFire(loaded, -1, -1, nullptr), 2);
    const int unloaded = loaded->weapon.UnloadAmmo();
    EXPECT_EQ(unloaded, empty->id);
    EXPECT_EQ(CItem::CheckFire(loaded, -1, -1, nullptr), 1);
    std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit();
    EXPECT_EQ(CItem::CheckFire(grenade, -1, -1, unit.get()), 0);  // another unit uses mode 0
    EXPECT_FALSE(CItem::IsCloseCombatMode(grenade, -1, nullptr));
    EXPECT_EQ(CItem::GetShotKind(grenade), 1);
}

TEST_F(Weapons, HeldIdsNeverLoop)
{
    // An add-on that is also a weapon could otherwise hold the weapon that holds it.
    SubItemTemplate& odd = AddTemplate(*data, "GunScope", 1.0f);
    odd.addon = MakeAddon({kVisorSlot}, -1);
    odd.weapon = MakeWeapon(kShape1x1, kWeaponClassPistol, -1);
    odd.weapon->visorslotIndex = kVisorSlot;
    CItem* a = manager->CreateItem(&odd);
    CItem* b = manager->CreateItem(&odd);
    // A refused add-on comes back as its own id, while -1 means it was fitted and nothing was
    // displaced.
    EXPECT_EQ(a->weapon.FitAddon(a->id), a->id);  // not itself
    EXPECT_EQ(a->weapon.FitAddon(b->id), -1);
    EXPECT_EQ(b->weapon.FitAddon(a->id), a->id);  // a already holds b
    // Two items of 1.0 each. Weighing goes through the held items, so a ring of a and b would
    // never end.
    EXPECT_FLOAT_EQ(a->GetWeight(), 2.0f);
    CItem* clone = manager->CloneItem(a);
    CheckUses({}, {a->id, b->id, clone->id});
}

}  // namespace
