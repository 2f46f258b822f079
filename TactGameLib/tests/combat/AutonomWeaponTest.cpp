// Mines and other autonomous weapons in the test battle: activation, the
// enemies that set a mine off, blasts, what the player knows at placing,
// the slots, scanners and mine clearing; the registry check after each.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TactGameLib/combat/AutonomWeaponMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/tests/combat/CombatHolders.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace combattest {
namespace {

// The visibility type shared by the mine's shine, the scanner and the squad's detection data. It
// is an index into per-type lists, so those lists need at least two entries.
constexpr int32_t kAutonomWeaponSeeing = 1;

// Turns the grenade of the combat battle into a mine and gives the tests ways to lay it, step the
// manager and inspect slots. Items are counted: the test notes its own use of each item in held, a
// placed weapon has a further one, and TearDown checks that both add up.
class Mines : public ResolutionBattle {
protected:
    void SetUp() override
    {
        // Must come first, because Mode reads the table data and weapons() the game.
        ResolutionBattle::SetUp();
        SubWAM& mine = Mode(itemtest::kGrenade);
        mine.dmgtypeindex = kProjectile;
        mine.damageSkillIndex = -1;
        mine.strength = 10;
        mine.autonom = std::make_shared<Autonomweapon>();
        mine.autonom->ismine = true;
        AutonomweaponVisibilitytype shine;
        shine.visibilityTypeIndex = kAutonomWeaponSeeing;
        shine.shiningcoef = 1.0f;
        mine.autonom->ListOfVisibilityType.push_back(shine);
        weapons().collisionScene = &world;
        sapper = &Foe(7, 7);
    }
    void TearDown() override
    {
        // Has to run while the game exists, since it collects the weapons' items from the
        // managers.
        ExpectOneHolderPerUseInCombat(held);
        // Destroying the game destroys the weapons left in it, which must release their items. The
        // items live on through the test's own uses, so as many remain as held has entries.
        game.reset();
        EXPECT_EQ(battletest::LiveItems(), static_cast<int>(held.size())) << "the weapons gave their items back";
        ResolutionBattle::TearDown();
    }
    CAutonomWeaponMng& weapons() { return *game->GetAutonomWeaponMng(); }
    // A mine of `owner` on (x, y); null when placing fails.
    CAutonomWeaponInfo* Lay(const TactUnit& owner, int x, int y)
    {
        CItem& item = NewItem(itemtest::kGrenade);
        // Noted before placing, so that the item is accounted for even when Place fails.
        held.push_back(item.id);
        if (!weapons().Place(owner.id, item.id, SFieldId{x, y, 0})) return nullptr;
        // Place only reports success, so the weapon is found by its item. Freed slots stay in the
        // list as null and are skipped.
        for (const auto& weapon : weapons().autonomWeapons)
            if (weapon && weapon->itemId == item.id) return weapon.get();
        return nullptr;
    }
    // The manager's step at `tick`.
    void StepAt(int32_t tick)
    {
        game->gameTick = tick;
        weapons().Step();
    }
    static void MoveTo(TactUnit& unit, int x, int y)
    {
        // Taken off the map and put down again, so the unit is at its new place at once, without a
        // walk between the steps.
        unit.Unplace();
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        WaitEndlessly(unit);
    }
    bool InSlot(size_t slot) const
    {
        return slot < game->GetAutonomWeaponMng()->autonomWeapons.size() &&
               game->GetAutonomWeaponMng()->autonomWeapons[slot] != nullptr;
    }

    // The manager is given only the address, so the game must go before this member does, as
    // TearDown sees to.
    maptest::CollisionWorld world;
    TactUnit* sapper = nullptr;
    // One entry for each use the test itself has. A loaded weapon needs two, its own id and that
    // of its magazine.
    std::vector<int> held;
};

TEST_F(Mines, AMineGoesOffWhenANearEnemyMovesAway)
{
    TactUnit& walker = Soldier(4, 3);
    CAutonomWeaponInfo* mine = Lay(*sapper, 4, 5);
    ASSERT_NE(mine, nullptr);
    EXPECT_FLOAT_EQ(mine->triggerDistance, 200.0f);
    StepAt(0);
    EXPECT_FALSE(mine->activated) << "no time has passed";
    // The first step with time behind it both activates the mine and notes the walker with its
    // distance. Later steps compare against that note, so an enemy already near does not set it
    // off at once.
    StepAt(10);
    EXPECT_TRUE(mine->activated);
    ASSERT_EQ(mine->nearEnemies.size(), 1u) << "first near: only recorded";
    EXPECT_EQ(mine->nearEnemies[0].unitId, walker.id);
    StepAt(20);
    EXPECT_FALSE(mine->triggered) << "standing still at the same distance";
    MoveTo(walker, 4, 2);
    StepAt(25);
    EXPECT_FALSE(mine->triggered) << "not its phase";
    StepAt(30);
    // Only the slot may be checked now, since mine points to a weapon that no longer exists.
    EXPECT_FALSE(InSlot(0)) << "set off by the step away and removed";
}

// The blast hands on the surface flag of the cell's ground, as every other
// attack at a point does, not the cell's material code.
TEST_F(Mines, TheBlastCarriesTheSurfaceFlagOfItsCell)
{
    CAutonomWeaponInfo* mine = Lay(*sapper, 4, 5);
    ASSERT_NE(mine, nullptr);
    Field& cell = *game->GetFieldMng()->GetField(SFieldId{4, 5, 0});
    const struct {
        uint16_t mat;
        // Codes 1 to 12 as sampled here give 1 << (mat + 4): 1 gives 0x20, 3 gives 0x80 and 12
        // gives 0x10000. Codes 0 and 13 give no flag, and the stairs bit must be masked off first,
        // so the last case equals plain 3.
        int32_t flag;
    } cases[] = {{0, 0}, {1, 0x20}, {3, 0x80}, {12, 0x10000}, {13, 0}, {Field::kStairsBit | 3, 0x80}};
    for (const auto& c : cases) {
        cell.mat = c.mat;
        EXPECT_EQ(mine->BlastPoint().material, c.flag) << c.mat;
    }
}

TEST_F(Mines, ADeviceThatIsNoMineGoesOffAtActivation)
{
    Mode(itemtest::kGrenade).autonom->ismine = false;
    // In ticks of a tenth of a second. Slot 0 acts at 10 and 20, so a delay of 15 ends between two
    // steps and takes effect at the second.
    Mode(itemtest::kGrenade).autonom->timetoactivate = 15;
    ASSERT_NE(Lay(*sapper, 2, 2), nullptr);
    StepAt(10);
    EXPECT_TRUE(InSlot(0)) << "1.5 s have not passed";
    StepAt(20);
    EXPECT_FALSE(InSlot(0)) << "gone off with no enemy around";
}

TEST_F(Mines, BlastsSetWeaponsOffWhereTheyReach)
{
    struct SCase {
        const char* what;
        float strength;
        bool wall, directed, reached;
    };
    const SCase cases[] = {
        {"a blast", 50.0f, false, false, true},
        {"strength 0", 0.0f, false, false, false},
        {"behind a wall 30 up", 50.0f, true, false, false},
        {"a cone turned away", 50.0f, false, true, false},
    };
    for (const SCase& c : cases) {
        world.boxes.clear();
        CAutonomWeaponInfo* mine = Lay(*sapper, 4, 4);
        ASSERT_NE(mine, nullptr) << c.what;
        // The mine lies 150 from the centre, inside the blast radius of 200, so distance never
        // explains a case that is not reached.
        const jrx::SVec3 centre = mine->position + jrx::SVec3{-150.0f, 0.0f, 0.0f};
        // Up to 20 above the ground: the way 30 up passes over a wall of 10.
        if (c.wall)
            world.boxes.push_back(
                {centre + jrx::SVec3{80.0f, 100.0f, 40.0f}, centre + jrx::SVec3{60.0f, -100.0f, -10.0f}});
        if (c.directed)
            weapons().ApplyDirectedBlast(centre, centre - jrx::SVec3{100.0f, 0.0f, 0.0f}, 200.0f, 90.0f, c.strength);
        else
            weapons().ApplyBlast(centre, 200.0f, c.strength);
        EXPECT_EQ(mine->triggered, c.reached) << c.what;
        // The mine has not been stepped yet, so a blast that reaches it must activate it as well
        // as trigger it.
        EXPECT_EQ(mine->activated, c.reached) << c.what;
        mine->Defuse();
        // Removes the defused mine at a tick of its own phase, so the next case starts without it.
        StepAt(mine->id);
    }
    world.boxes.clear();
    CAutonomWeaponInfo* low = Lay(*sapper, 4, 4);
    const jrx::SVec3 centre = low->position + jrx::SVec3{-150.0f, 0.0f, 0.0f};
    world.boxes.push_back({centre + jrx::SVec3{80.0f, 100.0f, 10.0f}, centre + jrx::SVec3{60.0f, -100.0f, -10.0f}});
    weapons().ApplyBlast(centre, 200.0f, 50.0f);
    EXPECT_TRUE(low->triggered) << "a wall below the way 30 up does not shield";
}

TEST_F(Mines, WhatThePlayerKnowsAtPlacingAndWhoIsHostile)
{
    TactUnit& soldier = Soldier(1, 1);
    TactUnit& loner = AddUnit();
    loner.Place(SFieldId{6, 1, 0}, 0, false, false);
    const CAutonomWeaponInfo* allied = Lay(soldier, 2, 2);
    const CAutonomWeaponInfo* enemy = Lay(*sapper, 6, 6);
    const CAutonomWeaponInfo* sideless = Lay(loner, 6, 2);
    ASSERT_TRUE(allied && enemy && sideless);
    EXPECT_TRUE(allied->detectedByPlayer);
    EXPECT_FALSE(enemy->detectedByPlayer) << "hidden until detected";
    EXPECT_TRUE(sideless->detectedByPlayer);
    EXPECT_EQ(sideless->ownerUnitSideId, -1);
    EXPECT_FALSE(sideless->IsHostile(soldier)) << "a unit with a side is friendly";
    // Hostility goes by side and not by owner: the loner laid this mine and is still hostile to
    // it, since neither has a side.
    EXPECT_TRUE(sideless->IsHostile(loner)) << "one without a side is not";
    EXPECT_TRUE(enemy->IsHostile(soldier));
    EXPECT_FALSE(enemy->IsHostile(*sapper));
    EXPECT_EQ(soldier.GetStats()->minesPlaced, 1);
    weapons().RevealAll();
    EXPECT_TRUE(enemy->detectedByPlayer);
    CItem& rifle = LoadedRifle();
    held.insert(held.end(), {rifle.id, rifle.weapon.ammoItemId});
    CItem& spare = NewItem(itemtest::kGrenade);
    held.push_back(spare.id);
    EXPECT_FALSE(weapons().Place(soldier.id, rifle.id, SFieldId{3, 3, 0})) << "no autonomous mode";
    EXPECT_FALSE(weapons().Place(soldier.id, spare.id, SFieldId{30, 30, 0})) << "no field";
    EXPECT_FALSE(weapons().Place(999, spare.id, SFieldId{3, 3, 0})) << "no owner";
    // The three refused placings have left no slot behind, not even an empty one.
    EXPECT_EQ(weapons().autonomWeapons.size(), 3u);
}

TEST_F(Mines, AFreedSlotIsReusedWithItsIndex)
{
    for (int x = 1; x <= 3; ++x) ASSERT_NE(Lay(*sapper, x, 1), nullptr);
    // The index the next weapon will take; with no hole it equals the size of the list.
    EXPECT_EQ(weapons().freeOffset, 3);
    weapons().autonomWeapons[1]->Hit(1.0f);
    // Slot 1 acts at tick 11; at 10 the hit weapon would still be in its slot.
    StepAt(11);
    EXPECT_FALSE(InSlot(1));
    EXPECT_EQ(weapons().freeOffset, 1);
    const CAutonomWeaponInfo* next = Lay(*sapper, 5, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 1);
    EXPECT_EQ(weapons().autonomWeapons.size(), 3u);
    // With the hole filled, the offset moves past the weapon in slot 2 to the end of the list.
    EXPECT_EQ(weapons().freeOffset, 3);
}

TEST_F(Mines, ScannersRevealAndClearingDevicesDefuseInsideTheCone)
{
    SubWAM& device = Mode(itemtest::kPistol);
    device.radius->isscanner = true;
    device.radius->visibilityTypeIndex = kAutonomWeaponSeeing;
    TactUnit& sweeper = Soldier(1, 1);
    // Direction 2 looks along growing x, so the mine on (4, 1) lies in the middle of the 60 degree
    // cone and the one on (1, 5) at a right angle to it.
    Face(sweeper, 2);
    CAutonomWeaponInfo* ahead = Lay(*sapper, 4, 1);
    CAutonomWeaponInfo* behind = Lay(*sapper, 1, 5);
    ASSERT_TRUE(ahead && behind);
    CItem& scanner = NewItem(itemtest::kPistol, itemtest::kPistolClip);
    held.insert(held.end(), {scanner.id, scanner.weapon.ammoItemId});
    weapons().UseDeviceOnWeapons(&scanner, sweeper.id, {}, ahead->position);
    EXPECT_TRUE(ahead->detectedByPlayer);
    EXPECT_FALSE(behind->detectedByPlayer) << "outside the cone";
    // The scan is aimed at the mine itself, so only the side of the user can be the reason that
    // nothing is revealed.
    weapons().UseDeviceOnWeapons(&scanner, sapper->id, {}, behind->position);
    EXPECT_FALSE(behind->detectedByPlayer) << "only the player's units scan";
    SubWeaponmode& defuse = unittest::AddRecord(data->weaponmode.list, "DefuseMine");
    defuse.kind = 19;
    defuse.iscommon = defuse.workwithoutaddon = true;
    // The new mode was appended, so its index is that of the last record.
    device.weaponmodeindex = static_cast<int>(data->weaponmode.list.size()) - 1;
    CItem& clearer = NewItem(itemtest::kPistol, itemtest::kPistolClip);
    held.insert(held.end(), {clearer.id, clearer.weapon.ammoItemId});
    device.radius->isscanner = false;
    weapons().UseDeviceOnWeapons(&clearer, sweeper.id, {}, ahead->position);
    EXPECT_TRUE(ahead->defused);
    EXPECT_FALSE(behind->defused);
    // Credited when the mine is defused, before the step that takes it out of its slot.
    EXPECT_EQ(sweeper.GetStats()->minesDestroyed, 1);
    StepAt(ahead->id);
    EXPECT_FALSE(InSlot(0)) << "a defused weapon goes at its next step";
}

TEST_F(Mines, SavedWeaponsKeepTheirSlotsIdsAndNotedEnemies)
{
    ASSERT_NE(Lay(*sapper, 2, 2), nullptr);
    ASSERT_NE(Lay(*sapper, 3, 3), nullptr);
    ASSERT_NE(Lay(*sapper, 4, 4), nullptr);
    weapons().autonomWeapons[1].reset();
    // Emptying the slot directly bypasses the manager's step, which would have moved the offset,
    // so it is set by hand to match the hole.
    weapons().freeOffset = 1;
    CAutonomWeaponInfo& last = *weapons().autonomWeapons[2];
    last.nearEnemies = {{5, 120.5f}, {6, 40.0f}};
    last.visibilityInfoList.resize(2);
    const std::string text = recordtest::SaveText(weapons());
    EXPECT_NE(text.find("freeOffset INT 1"), std::string::npos);
    // A weapon is written as PTR 1 and an empty slot as PTR 0. Holes must be saved in place, or
    // the weapon with id 2 would load into slot 1 and its id would no longer be its index.
    const size_t first = text.find("PTR 1"), hole = text.find("PTR 0"), third = text.rfind("PTR 1");
    EXPECT_TRUE(first < hole && hole < third && third != first) << text;

    CAutonomWeaponMng loaded;
    ASSERT_EQ(recordtest::LoadText(loaded, text), 0);
    ASSERT_EQ(loaded.autonomWeapons.size(), 3u);
    EXPECT_EQ(loaded.autonomWeapons[1], nullptr);
    EXPECT_EQ(loaded.autonomWeapons[2]->id, 2);
    EXPECT_EQ(loaded.freeOffset, 1);
    ASSERT_EQ(loaded.autonomWeapons[2]->nearEnemies.size(), 2u);
    EXPECT_EQ(loaded.autonomWeapons[2]->nearEnemies[0].unitId, 5);
    EXPECT_FLOAT_EQ(loaded.autonomWeapons[2]->nearEnemies[0].distance, 120.5f);
    EXPECT_EQ(loaded.autonomWeapons[2]->visibilityInfoList.size(), 2u) << "as saved, not as the table lists";
    EXPECT_EQ(recordtest::SaveText(loaded), text);
    // The loaded weapons hold the saved uses of their items: the registry
    // saves those, so the copy gives none back.
    for (auto& weapon : loaded.autonomWeapons)
        if (weapon) weapon->itemId = -1;

    // Unlike the loaded weapons, this one has a real use of its item, which goes back when loaded
    // is destroyed at the end of the test, before TearDown counts.
    CItem& item = NewItem(itemtest::kGrenade);
    held.push_back(item.id);
    ASSERT_TRUE(loaded.Place(sapper->id, item.id, SFieldId{5, 5, 0}));
    ASSERT_NE(loaded.autonomWeapons[1], nullptr);
    EXPECT_EQ(loaded.autonomWeapons[1]->id, 1) << "the hole is filled first";
}

TEST_F(Mines, AWeaponWhoseItemIsGoneLoadsWithoutAModel)
{
    ASSERT_NE(Lay(*sapper, 2, 2), nullptr);
    std::string text = recordtest::SaveText(weapons());
    const std::string item = "itemId INT " + std::to_string(weapons().autonomWeapons[0]->itemId);
    // Puts in an id that no item has. The load must still succeed and keep the weapon, only
    // without a model.
    text.replace(text.find(item), item.size(), "itemId INT 987654");
    CAutonomWeaponMng loaded;
    ASSERT_EQ(recordtest::LoadText(loaded, text), 0);
    ASSERT_EQ(loaded.autonomWeapons.size(), 1u);
    EXPECT_EQ(loaded.autonomWeapons[0]->GetModel(), nullptr);
    // Cleared so that the weapon does not give back a use of an item that does not exist.
    loaded.autonomWeapons[0]->itemId = -1;
    EXPECT_EQ(
        recordtest::LoadText(loaded, "CAutonomWeaponMng RECORD\n freeOffset INT 0\nEND_OF_CAutonomWeaponMng\n", 1), 0)
        << "not the save's objFlags: nothing read";
    // The weapon from the first load is still there: a skipped record also leaves the old contents
    // alone.
    EXPECT_EQ(loaded.autonomWeapons.size(), 1u);
}

TEST_F(Mines, TheSquadDetectsAMineInFrontOfItAndTheLogSaysWho)
{
    TactUnit& looker = Soldier(1, 1);
    Face(looker, 2);
    // Hides the fixture's table data of the same name for the rest of this test.
    std::vector<VisibilityData>& data = looker.GetVisMng()->visibilityData;
    data.assign(3, VisibilityData{});
    data[kAutonomWeaponSeeing].activeDetection = true;
    CAutonomWeaponInfo* ahead = Lay(*sapper, 3, 1);
    CAutonomWeaponInfo* behind = Lay(*sapper, 1, 5);
    ASSERT_TRUE(ahead && behind);
    EXPECT_FALSE(ahead->detectedByPlayer);
    StepAt(10);
    // The mines are in slots 0 and 1, so ticks 10 and 11 give both their step. The one behind
    // stays unknown because it is not seen, not because its turn never came.
    StepAt(11);
    EXPECT_TRUE(ahead->detectedByPlayer) << "seen in front";
    EXPECT_TRUE(ahead->visibilityInfoList[kAutonomWeaponSeeing].detectedByPlayer);
    EXPECT_FALSE(behind->detectedByPlayer) << "behind the squad's eyes";
    EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"UNIT_MINE_DETECTED"});
}

}  // namespace
}  // namespace combattest
