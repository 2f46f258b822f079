// The player's orders in the first battle given as a player gives them: a
// right click posted at the point of the view where a field or an enemy
// shows, through the battle window's input routing, the cursor analysis and
// its default action, to the plan of the selected soldier: a move to the
// field clicked, an attack on the enemy clicked, and moves again later in
// the running battle, along which the walking body stays by its field;
// besides their rifles the crew carry a grenade, a mine, a loaded homing
// launcher and a loaded rocket launcher with a second rocket in their bags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/combat/AutonomWeapon.h"
#include "TactGameLib/combat/AutonomWeaponMng.h"
#include "TactGameLib/combat/SlowProjectile.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/RunningAttack.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

class BattleOrdersScreenTest : public gametest::CGameRunTest {
protected:

    // Moves and an attack ordered in the paused battle, then, with
    // `thenRunning`, moves in the running battle after the attack.
    void PlayOrders(bool thenRunning);
    // The soldier who carries the weapon `name` holds it and is ordered at
    // an enemy in the running battle, whom its use hurts; a weapon that is
    // its own ammunition leaves the hand. With `bySwapKey` the weapon waits
    // in the other hand and the hand-swap key brings it to the weapon hand,
    // else the soldier leaves the base with it in hand. With `rockets` the
    // use ends once that many slow projectiles flew from the weapon and
    // burst, else once the use hurt an enemy.
    void PlayAnAttackWith(const char* name, bool bySwapKey, int rockets = 0);
};

// The placed homing missile of the battle, null while none flies.
TactUnit* HomingMissileBattleOrders()
{
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
        if (unit && unit->placed && unit->IsHomingMissile()) return unit.get();
    return nullptr;
}

// The distance in the plane between two units' fields.
float FieldDistanceBattleOrders(const TactUnit& a, const TactUnit& b)
{
    const FieldMng& fields = *TactGame::GetFieldMng();
    jrx::SVec3 d = fields.GetFieldPositionById(a.GetFieldId()) - fields.GetFieldPositionById(b.GetFieldId());
    d.z = 0.0f;
    return std::sqrt(d.LengthSq());
}

// For `count` frames, the farthest the soldier's body shows from the field
// it stands on, in the plane (the body stands above its field).
void FollowTheBody(gametest::CGameScreen& screen, TactUnit*& soldier, int count)
{
    auto frames = std::make_shared<int>(0);
    auto farthest = std::make_shared<float>(0.0f);
    screen.WaitFor([&soldier, frames, farthest, count] {
        jrx::SVec3 off = soldier->GetPosition() - TactGame::GetFieldMng()->GetFieldPositionById(soldier->GetFieldId());
        off.z = 0.0f;
        *farthest = std::max(*farthest, std::sqrt(off.LengthSq()));
        return ++*frames > count;
    });
    // Fields are 50 across: the body leads or trails its field by a step.
    screen.Then([farthest] { EXPECT_LE(*farthest, 100.0f) << "the walking body left its field"; });
}

using gametest::Frames;
using gametest::PlansAShotAt;

// The homing missile's hull flies this high over the ground.
constexpr float kMissileHullHeight = 45.0f;

// The pixels of the homing missile's signal red (its nose, band and fins,
// shaded by the light) in the frame within `reach` GUI units of the GUI
// point `at`. Nothing else of the battle is this red: the crew's vests are
// rust, the ground sand.
int SignalRedAroundBattleOrders(CGameWndManager& manager, const gametest::SScreenshot& shot,
                                const std::array<int, 2>& at, int reach = 40)
{
    const int gui[4] = {at[0] - reach, at[1] - reach, 2 * reach, 2 * reach};
    int drawn[4] = {};
    manager.GetDesktop()->GuiRectToWindow(gui, drawn, false);
    int red = 0;
    for (int y = drawn[1]; y < drawn[1] + drawn[3]; ++y)
        for (int x = drawn[0]; x < drawn[0] + drawn[2]; ++x) {
            if (!shot.Contains(x, y)) continue;
            const gametest::SPixel p = shot.At(x, y);
            red += p[0] >= 80 && p[0] > 3 * p[1] && p[0] > 3 * p[2];
        }
    return red;
}

// The names of the items in the soldier's bag.
std::vector<std::string> BagOfBattleOrders(const TactUnit& soldier)
{
    std::vector<std::string> names;
    const Inventory* inventory = soldier.GetInventory(0);
    const int index = inventory ? inventory->FindSlotByName("BagSmall") : -1;
    const InventorySlot* bag = index >= 0 ? inventory->GetSlot(index) : nullptr;
    for (int n = 0; bag && n < bag->GetItemCount(); ++n)
        if (const CItem* item = bag->GetPlacedItem(n)) names.push_back(item->GetTemplate()->name.CStr());
    return names;
}

// The soldier's items of the template `name`, in every slot.
std::vector<const CItem*> ItemsOfBattleOrders(const TactUnit& soldier, const char* name)
{
    std::vector<const CItem*> items;
    const Inventory* inventory = soldier.GetInventory(0);
    for (int index = 0; inventory && index < inventory->GetSlotCount(); ++index) {
        const InventorySlot* slot = inventory->GetSlot(index);
        for (int n = 0; slot && n < slot->GetItemCount(); ++n)
            if (const CItem* item = slot->GetPlacedItem(n); item && item->GetTemplate()->name == name)
                items.push_back(item);
    }
    return items;
}

void BattleOrdersScreenTest::PlayOrders(bool thenRunning)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    TactUnit* enemy = nullptr;
    auto target = std::make_shared<SFieldId>();
    // A right click where the world point shows in the battle window.
    const auto rightClickAt = [&screen, &manager](const jrx::SVec3& point) {
        int x = 0, y = 0;
        ASSERT_TRUE(ProjectToWindow(point, *manager->GetTactGameWnd(), x, y));
        screen.PostRightClick(x, y);
    };
    // A click up to `dx` fields along x from the soldier: on the farthest
    // of those fields that the camera, turned to the soldier's field, shows
    // at rest (the battle's camera turns and zooms by itself while it runs);
    // then the plan that it leaves.
    const auto moveClick = [&](int dx) {
        auto from = std::make_shared<SFieldId>();
        screen.Then([&, from] {
            gametest::CloseTutorialPage(screen, manager);
            // The soldier ordered is the one selected: a comrade who stops
            // for orders in the running battle takes the selection.
            TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
            *from = soldier->GetFieldId();
            *target = SFieldId{};
            // The field, not the body: a walking body may show away from it.
            TactGame::GetCameraMng()->LookAtPoint(TactGame::GetFieldMng()->GetFieldPositionById(*from), true);
        });
        auto shown = std::make_shared<std::array<int, 3>>(std::array<int, 3>{-1, -1, 0});  // x, y, frames
        screen.WaitFor([&, dx, from, shown] {
            const CGUIWnd& window = *manager->GetTactGameWnd();
            const FieldMng& fields = *TactGame::GetFieldMng();
            int x = -1, y = -1;
            for (int k = std::abs(dx); k > 0; --k) {
                const SFieldId field{from->x + (dx < 0 ? -k : k), from->y, from->posInList};
                if (fields.GetField(field) && ProjectToWindow(fields.GetFieldPositionById(field), window, x, y) &&
                    x >= 0 && y >= 0 && x < window.GetWidth() && y < window.GetHeight()) {
                    *target = field;
                    break;
                }
                x = y = -1;
            }
            const bool still = x != -1 && std::abs(x - (*shown)[0]) <= 1 && std::abs(y - (*shown)[1]) <= 1;
            *shown = {x, y, (*shown)[2] + 1};
            return still || (*shown)[2] > 300;
        });
        screen.Then([&] { rightClickAt(TactGame::GetFieldMng()->GetFieldPositionById(*target)); });
        Frames(screen, 5);
        screen.Then([&, dx] {
            const SFieldId end = soldier->planner->GetPlanEndField();
            EXPECT_EQ(end.x, target->x) << "the move " << dx << " fields on: " << soldier->planner->DescribePlan();
            EXPECT_EQ(end.y, target->y);
        });
    };

    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = gametest::FirstSoldierOfThePlayer();
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(enemy, nullptr);
        TactGame::GetTactGame()->Pause();
        // The enemies hold still: their shots would knock the soldier over
        // and replace the plan the clicks are checked by.
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
    });
    moveClick(3);
    // The player changes its mind at once: the second click is an order as
    // well, not the second half of a double click.
    moveClick(2);

    // The enemy clicked where its body shows is shot at.
    screen.Then([&] {
        gametest::ShowToThePlayer(*enemy);
        TactGame::GetCameraMng()->FocusOnUnit(enemy, false, true);
    });
    Frames(screen, 10);
    screen.Then([&] {
        // Its chest, well above the ground under its feet (fields are 50 across).
        jrx::SVec3 body = enemy->GetPosition();
        body.z += 80.0f;
        rightClickAt(body);
    });
    Frames(screen, 5);
    screen.Then([&] { EXPECT_TRUE(PlansAShotAt(*soldier, enemy->id)) << soldier->planner->DescribePlan(); });
    // Besides the rifles the crew carry a grenade, a mine, a loaded homing
    // launcher, a rocket launcher loaded with a rocket and a second rocket in
    // their bags.
    if (!thenRunning)
        screen.Then([] {
            std::vector<std::string> carried;
            int loadedLaunchers = 0;
            for (const int32_t id : TactGame::GetSquadMng()->GetPlayerSquad()->unitIds) {
                const TactUnit& unit = *TactGame::GetUnitMng()->GetUnit(id);
                for (const std::string& name : BagOfBattleOrders(unit)) carried.push_back(name);
                for (const char* launcher : {"RocketLauncher", "HomingLauncher"})
                    for (const CItem* item : ItemsOfBattleOrders(unit, launcher)) {
                        const CItem* ammo = item->weapon.GetAmmoItem();
                        if (ammo && ammo->ammo.roundCount > 0) ++loadedLaunchers;
                    }
            }
            std::sort(carried.begin(), carried.end());
            EXPECT_EQ(carried,
                      (std::vector<std::string>{"Grenade", "HomingLauncher", "Mine", "Rocket", "RocketLauncher"}));
            EXPECT_EQ(loadedLaunchers, 2) << "both launchers are loaded";
        });
    // The battle goes on; the orders that follow still reach the soldier.
    if (thenRunning) {
        // Two seconds of the battle (40 ticks) run before the move.
        auto frames = std::make_shared<int>(0);
        auto runningFrom = std::make_shared<int32_t>(-1);
        screen.WaitFor([&, frames, runningFrom] {
            gametest::CloseTutorialPage(screen, manager);
            TactGame* battle = TactGame::GetTactGame();
            if (battle->gameSpeed == 0) battle->SetSpeed(2);
            if (battle->running && *runningFrom < 0) *runningFrom = battle->gameTick;
            return (*runningFrom >= 0 && battle->gameTick - *runningFrom > 40) || ++*frames > 600;
        });
        // Before the attack's shot: the move takes its place.
        moveClick(3);
        screen.Then([&] { EXPECT_FALSE(PlansAShotAt(*soldier, enemy->id)) << soldier->planner->DescribePlan(); });
        FollowTheBody(screen, soldier, 120);
        moveClick(-2);
        moveClick(2);
        FollowTheBody(screen, soldier, 120);
    }
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

TEST_F(BattleOrdersScreenTest, RightClicksOnTheGroundAndOnAnEnemyBecomeTheSoldiersMovesAndAttack) { PlayOrders(false); }

TEST_F(BattleOrdersScreenTest, MovesOrderedAfterAnAttackInTheRunningBattleReplaceIt) { PlayOrders(true); }

// The rounds left in the soldier's weapon, -1 without a loaded one.
int RoundsLeft(const TactUnit& soldier)
{
    const CItem* weapon = soldier.GetHandItem(TactUnit::kWeaponHand, 0);
    const CItem* ammo = weapon && weapon->IsWeapon() ? weapon->weapon.GetAmmoItem() : nullptr;
    return ammo ? ammo->ammo.roundCount : -1;
}

// A soldier ordered to shoot an enemy in the running battle fires one use
// after another: its weapon's rounds go down by two uses at least within a
// minute of the battle's time. The budget is kept in battle ticks: a slow
// frame (the sanitizer build under a loaded machine) carries several.
TEST_F(BattleOrdersScreenTest, ASoldierOrderedToShootInTheRunningBattleShootsAgain)
{
    constexpr int32_t kShotTicks = 1200;  // a minute at 20 ticks a second
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    TactUnit* enemy = nullptr;
    auto rounds = std::make_shared<int>(-1);
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = gametest::FirstSoldierOfThePlayer();
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(enemy, nullptr);
        *rounds = RoundsLeft(*soldier);
        ASSERT_GT(*rounds, 2);
        // Neither side is knocked out by a hit: an enemy lying stunned is
        // shot at no more, and a stunned soldier shoots no more. The
        // enemies hold still: one walking behind cover is out of the shot.
        soldier->GetVYXUnit()->GetHealth().SetDebugHealth();
        enemy->GetVYXUnit()->GetHealth().SetDebugHealth();
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
    });
    auto attack = std::make_shared<gametest::CRunningAttack>();
    screen.Step("shots", 20000);
    screen.WaitFor([&, attack] {
        const int32_t ran = attack->KeepRunning(screen, manager, *enemy);
        // As a player does: the enemy clicked again whenever the soldier's
        // plan holds no shot at it any more.
        attack->OrderAgainIfDropped(screen, *manager, *soldier, *enemy, !PlansAShotAt(*soldier, enemy->id));
        return *rounds - RoundsLeft(*soldier) >= 2 || !enemy->IsAlive() || ran > kShotTicks;
    });
    screen.Then([&] { EXPECT_GE(*rounds - RoundsLeft(*soldier), 2) << soldier->planner->DescribePlan(); });
    screen.Quit();
    EXPECT_EQ(Run(run,
                  [&](CGameWndManager& game) {
                      manager = &game;
                      EXPECT_TRUE(game.GetProfileManager().CreateProfile(savetest::Name(u"Ann"), 1, 1, false));
                      screen.Start(game);
                  }),
              0);
}

// The soldier who carries `name`, null when none does.
// Every enemy's health when counting begins, and whether any of them has
// lost some since (or died): a thrown or launched weapon's blast scatters,
// so it may take the target's comrade standing by instead of the target.
class CEnemiesHealthBattleOrders {
public:
    void Count()
    {
        for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
            if (unit && unit->placed && unit->IsAlive() && unit->IsHostileToPlayer())
                atStart.emplace_back(unit.get(), unit->GetVYXUnit()->GetHealth().GetCurrent());
    }
    bool AnyHurt() const
    {
        for (const auto& [unit, health] : atStart)
            if (!unit->IsAlive() || unit->GetVYXUnit()->GetHealth().GetCurrent() < health) return true;
        return false;
    }

private:
    std::vector<std::pair<TactUnit*, int>> atStart;
};

TactUnit* CarrierOfBattleOrders(const char* name)
{
    for (const int32_t id : TactGame::GetSquadMng()->GetPlayerSquad()->unitIds) {
        TactUnit* soldier = TactGame::GetUnitMng()->GetUnit(id);
        if (soldier && !ItemsOfBattleOrders(*soldier, name).empty()) return soldier;
    }
    return nullptr;
}

// The soldier's kit rearranged before the battle starts, as the player
// leaves it at the base: the rifle in the bag and `name` in the weapon hand.
void CarryInTheHandBattleOrders(TactUnit& soldier, const char* name)
{
    Inventory* inventory = soldier.GetInventory(0);
    InventorySlot* bag = inventory->GetSlot(inventory->FindSlotByName("BagSmall"));
    int carried = -1;
    for (int n = 0; n < bag->GetItemCount(); ++n)
        if (const CItem* item = bag->GetPlacedItem(n); item && item->GetTemplate()->name == name) carried = item->id;
    ASSERT_GE(carried, 0);
    bag->RemoveItemById(carried);
    if (const CItem* rifle = soldier.GetHandItem(TactUnit::kWeaponHand, 0)) {
        const int rifleId = rifle->id;
        for (InventorySlot* hand : {inventory->GetMainHandSlot(), inventory->GetDoubleHandSlot()})
            if (hand) hand->RemoveItemById(rifleId);
        int column = 0, row = 0, displaced = -1;
        if (inventory->CanPlaceItem(rifleId, column, row, bag, true, false))
            inventory->PlaceItem(rifleId, column, row, bag, displaced);
    }
    int column = 0, row = 0, displaced = -1;
    ASSERT_TRUE(inventory->CanPlaceItem(carried, column, row, inventory->GetMainHandSlot(), true, false));
    ASSERT_TRUE(inventory->PlaceItem(carried, column, row, inventory->GetMainHandSlot(), displaced));
}

// The soldier's kit rearranged before the battle starts, as the player
// leaves it at the base: a loaded pistol in the weapon hand in place of the
// rifle, and `name` from the bag in the other hand.
void CarryBesideAPistolBattleOrders(TactUnit& soldier, const char* name)
{
    Inventory* inventory = soldier.GetInventory(0);
    InventorySlot* bag = inventory->GetSlot(inventory->FindSlotByName("BagSmall"));
    int carried = -1;
    for (int n = 0; n < bag->GetItemCount(); ++n)
        if (const CItem* item = bag->GetPlacedItem(n); item && item->GetTemplate()->name == name) carried = item->id;
    ASSERT_GE(carried, 0);
    bag->RemoveItemById(carried);
    if (const CItem* rifle = soldier.GetHandItem(TactUnit::kWeaponHand, 0)) {
        const int rifleId = rifle->id;
        for (InventorySlot* hand : {inventory->GetMainHandSlot(), inventory->GetDoubleHandSlot()})
            if (hand) hand->RemoveItemById(rifleId);
    }
    const CItemTemplateList& templates = *GetItemTemplateList();
    const SubNormalslot* mainHand = inventory->GetMainHandSlot()->GetTemplate();
    ASSERT_NE(TactGame::GetTactGame()->GiveLoadedWeapon(&soldier, templates.Find("Pistol"),
                                                        templates.Find("PistolMagazine"), mainHand, true),
              nullptr);
    int column = 0, row = 0, displaced = -1;
    ASSERT_TRUE(inventory->CanPlaceItem(carried, column, row, inventory->GetOffHandSlot(), true, false));
    ASSERT_TRUE(inventory->PlaceItem(carried, column, row, inventory->GetOffHandSlot(), displaced));
}

// The battle paused while `soldier` takes the weapon `name` into the hand
// (or into the other hand, a pistol in the weapon hand); no hit knocks him
// out and the enemies hold still, so the use alone decides the test.
void ArmTheCarrierBattleOrders(TactUnit& soldier, const char* name, bool besideAPistol = false)
{
    TactGame::GetTactGame()->Pause();
    if (besideAPistol)
        CarryBesideAPistolBattleOrders(soldier, name);
    else
        CarryInTheHandBattleOrders(soldier, name);
    soldier.GetVYXUnit()->GetHealth().SetDebugHealth();
    TactGame::GetTactGame()->debugInfo.aiEnabled = false;
}

void BattleOrdersScreenTest::PlayAnAttackWith(const char* name, bool bySwapKey, int rockets)
{
    constexpr int32_t kThrowTicks = 1200;
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    TactUnit* enemy = nullptr;
    auto grenade = std::make_shared<int>(-1);
    auto enemiesHealth = std::make_shared<CEnemiesHealthBattleOrders>();
    auto selfAmmo = std::make_shared<bool>(false);
    const auto anEnemyHurt = [enemiesHealth] { return enemiesHealth->AnyHurt(); };
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = CarrierOfBattleOrders(name);
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(enemy, nullptr);
        ArmTheCarrierBattleOrders(*soldier, name, bySwapKey);
        enemiesHealth->Count();
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
    });
    if (bySwapKey) {
        screen.Then([&] {
            const CItem* off = soldier->GetInventory(0)->GetOffHandItem();
            ASSERT_TRUE(off && off->GetTemplate()->name == name) << "the weapon waits in the other hand";
            gametest::CloseTutorialPage(screen, manager);
        });
        Frames(screen, 2);
        screen.Then([&screen] { screen.PostKey('Y'); });
    }
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&, frames] {
        gametest::KeepTheBattleRunning(screen, manager);
        const CItem* held = soldier->GetHandItem(TactUnit::kWeaponHand, 0);
        if (held && held->GetTemplate()->name == name) {
            *grenade = held->id;
            *selfAmmo = held->IsSelfAmmo();
        }
        return *grenade >= 0 || ++*frames > 300;
    });
    screen.Then([&] {
        ASSERT_GE(*grenade, 0) << "the weapon is in the hand: " << soldier->planner->DescribePlan();
        // The swap puts the hand's pistol into the other hand.
        const CItem* off = soldier->GetInventory(0)->GetOffHandItem();
        if (bySwapKey) {
            EXPECT_TRUE(off && off->GetTemplate()->name == "Pistol") << "the swap keeps the pistol";
        }
    });
    auto attack = std::make_shared<gametest::CRunningAttack>();
    // The projectiles seen in flight, and how many of them burst since.
    auto flights = std::make_shared<std::pair<std::set<int32_t>, int>>();
    const auto followTheFlights = [flights] {
        std::set<int32_t> flying;
        for (const auto& projectile : TactGame::GetSlowProjectileMng()->slowProjectileList)
            if (projectile && !projectile->exploded && !projectile->expired) flying.insert(projectile->id);
        for (const int32_t id : flights->first)
            if (!flying.count(id)) ++flights->second;
        flights->first = flying;
    };
    screen.Step("throw", 20000);
    screen.WaitFor([&, attack] {
        const int32_t ran = attack->KeepRunning(screen, manager, *enemy);
        const CItem* held = soldier->GetHandItem(TactUnit::kWeaponHand, 0);
        const bool inHand = held && held->id == *grenade;
        attack->OrderAgainIfDropped(screen, *manager, *soldier, *enemy, inHand && !PlansAShotAt(*soldier, enemy->id));
        followTheFlights();
        const bool done = rockets > 0 ? flights->second >= rockets : (!inHand || !*selfAmmo) && anEnemyHurt();
        return done || ran > kThrowTicks;
    });
    screen.Then([&] {
        const CItem* held = soldier->GetHandItem(TactUnit::kWeaponHand, 0);
        EXPECT_FALSE(*selfAmmo && held && held->id == *grenade)
            << "the thrown item left the hand: " << soldier->planner->DescribePlan();
        if (rockets > 0) {
            EXPECT_GE(flights->second, rockets) << "the rockets flew and burst: " << soldier->planner->DescribePlan();
        } else {
            EXPECT_TRUE(anEnemyHurt()) << "the blast hurt the enemy or a comrade by it";
        }
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// The soldier who leaves the base with the homing launcher in hand is
// ordered at the enemy by a right click on its body in the running battle:
// the launcher sends off a homing missile beside him, which he steers and
// which the selection now holds. Clicked at the enemy in turn, the missile
// follows it, goes off by it and hurts it (or a comrade by it); a missile is
// spent by its use.
TEST_F(BattleOrdersScreenTest, AHomingMissileLaunchedAtAnEnemyFollowsAndHitsIt)
{
    constexpr int32_t kFlightTicks = 1200;
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    TactUnit* enemy = nullptr;
    TactUnit* missile = nullptr;
    auto enemiesHealth = std::make_shared<CEnemiesHealthBattleOrders>();
    const auto anEnemyHurt = [enemiesHealth] { return enemiesHealth->AnyHurt(); };
    // The missile's distance to the enemy when it was launched, and the
    // nearest it came.
    auto distances = std::make_shared<std::array<float, 2>>(std::array<float, 2>{-1.0f, -1.0f});
    // As a player does: the selected unit is ordered at the enemy whenever
    // its plan holds no attack on it, at most every so many ticks.
    auto lastOrder = std::make_shared<int32_t>(-100);
    const auto orderAtTheEnemy = [&, lastOrder](TactUnit& ordered) {
        TactGame* battle = TactGame::GetTactGame();
        if (battle->gameTick - *lastOrder < 100 || PlansAShotAt(ordered, enemy->id)) return;
        *lastOrder = battle->gameTick;
        gametest::OrderTheAttackAgain(screen, *manager, ordered, *enemy);
    };
    const auto keepRunning = [&screen, &manager] { gametest::KeepTheBattleRunning(screen, manager); };
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = CarrierOfBattleOrders("HomingLauncher");
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(enemy, nullptr);
        ArmTheCarrierBattleOrders(*soldier, "HomingLauncher");
        enemiesHealth->Count();
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
    });
    auto start = std::make_shared<int32_t>(-1);
    screen.Step("launch", 20000);
    screen.WaitFor([&, start] {
        keepRunning();
        TactGame* battle = TactGame::GetTactGame();
        if (*start < 0) *start = battle->gameTick;
        gametest::ShowToThePlayer(*enemy);
        missile = HomingMissileBattleOrders();
        if (!missile) orderAtTheEnemy(*soldier);
        return missile || battle->gameTick - *start > kFlightTicks;
    });
    screen.Then([&] {
        ASSERT_NE(missile, nullptr) << "a missile was launched: " << soldier->planner->DescribePlan();
        EXPECT_EQ(soldier->mindControllInfo.mindControllsUnit, missile->id) << "the soldier steers the missile";
        EXPECT_TRUE(missile->IsInPlayerSquad());
        EXPECT_TRUE(TactGame::GetSelection()->IsSelected(missile->id)) << "the selection holds the missile";
        EXPECT_LT(FieldDistanceBattleOrders(*missile, *soldier), 200.0f) << "launched beside the soldier";
        (*distances)[0] = (*distances)[1] = FieldDistanceBattleOrders(*missile, *enemy);
        *lastOrder = -100;
        *start = -1;
    });
    // In flight the missile looks like one, and from its launch on it flies
    // from the field it was launched on: paused with the camera on that
    // field, the frame shows its signal-red nose and fins over it (the
    // walking robot it once borrowed its look from is grey all over, and a
    // new missile's body once waited at the map's corner until it moved).
    screen.Step("missile in sight");
    screen.Then([&] {
        if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
        TactGame::GetCameraMng()->LookAtPoint(missile->GetFieldPosition(), true);
    });
    screen.WaitFor([] { return !TactGame::GetTactGame()->running; });
    Frames(screen, 3);
    auto hull = std::make_shared<std::array<int, 2>>();
    screen.Then([&, hull] {
        jrx::SVec3 at = missile->GetFieldPosition();
        at.z += kMissileHullHeight;
        ASSERT_TRUE(ProjectToWindow(at, *manager->GetTactGameWnd(), (*hull)[0], (*hull)[1]));
    });
    screen.Shoot("homing_missile_in_flight");
    screen.Check("homing_missile_in_flight", [&, hull](const gametest::SScreenshot& shot) {
        EXPECT_GT(SignalRedAroundBattleOrders(*manager, shot, *hull), 40)
            << "the missile's red nose and fins are drawn around " << (*hull)[0] << ", " << (*hull)[1];
    });
    screen.Step("flight", 20000);
    screen.WaitFor([&, start] {
        keepRunning();
        TactGame* battle = TactGame::GetTactGame();
        if (*start < 0) *start = battle->gameTick;
        gametest::ShowToThePlayer(*enemy);
        if (missile->placed && missile->IsAlive()) {
            (*distances)[1] = std::min((*distances)[1], FieldDistanceBattleOrders(*missile, *enemy));
            orderAtTheEnemy(*missile);
        }
        return (anEnemyHurt() && !missile->IsAlive()) || battle->gameTick - *start > kFlightTicks;
    });
    screen.Then([&] {
        EXPECT_LT((*distances)[1], (*distances)[0] - 200.0f) << "the missile followed the enemy";
        EXPECT_TRUE(anEnemyHurt()) << "the missile's blast hurt the enemy or a comrade by it";
        EXPECT_FALSE(missile->IsAlive()) << "the missile is spent";
        EXPECT_EQ(soldier->mindControllInfo.mindControllsUnit, -1) << "the soldier steers nothing any more";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// The soldier who leaves the base with the mine in hand turns the cursor to
// attacks (Ctrl+T) and right-clicks a field beside him in the running
// battle: he lays the mine there, where it lies and arms after its delay.
// (Its going off when an enemy steps near and away is the mines' own test.)
TEST_F(BattleOrdersScreenTest, AMineLaidByARightClickInAttackModeLiesOnTheFieldAndArms)
{
    constexpr int32_t kLayTicks = 800;
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    auto target = std::make_shared<SFieldId>();
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = CarrierOfBattleOrders("Mine");
        ASSERT_NE(soldier, nullptr);
        ArmTheCarrierBattleOrders(*soldier, "Mine");
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
        const SFieldId at = soldier->GetFieldId();
        *target = SFieldId{at.x + 3, at.y, at.posInList};
        ASSERT_NE(TactGame::GetFieldMng()->GetField(*target), nullptr);
        TactGame::GetCameraMng()->LookAtPoint(TactGame::GetFieldMng()->GetFieldPositionById(*target), true);
    });
    Frames(screen, 10);
    screen.Then([&screen] {
        screen.PostKeyDown(plat::VK_CONTROL);
        screen.PostKey('T');
        screen.PostKeyUp(plat::VK_CONTROL);
    });
    Frames(screen, 3);
    screen.Then([&] {
        int x = 0, y = 0;
        ASSERT_TRUE(
            ProjectToWindow(TactGame::GetFieldMng()->GetFieldPositionById(*target), *manager->GetTactGameWnd(), x, y));
        screen.PostRightClick(x, y);
    });
    auto start = std::make_shared<int32_t>(-1);
    screen.Step("lay", 20000);
    screen.WaitFor([&, start] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        if (*start < 0) *start = tick;
        for (const auto& mine : TactGame::GetAutonomWeaponMng()->autonomWeapons)
            if (mine && mine->activated) return true;
        return tick - *start > kLayTicks;
    });
    screen.Then([&] {
        const CAutonomWeaponInfo* laid = nullptr;
        for (const auto& mine : TactGame::GetAutonomWeaponMng()->autonomWeapons)
            if (mine) laid = mine.get();
        ASSERT_NE(laid, nullptr) << "a mine was laid: " << soldier->planner->DescribePlan();
        EXPECT_EQ(laid->fieldId.x, target->x) << "on the field clicked";
        EXPECT_EQ(laid->fieldId.y, target->y);
        EXPECT_TRUE(laid->activated) << "the mine armed";
        EXPECT_FALSE(laid->triggered);
        const CItem* held = soldier->GetHandItem(TactUnit::kWeaponHand, 0);
        EXPECT_FALSE(held && held->GetTemplate()->name == "Mine") << "the mine left the hand";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// The soldier who leaves the base with a pistol in hand and the grenade in
// the other hand presses the hand-swap key: the grenade comes to the weapon hand and the pistol
// goes to the other. Ordered at the enemy by a right click on its body in
// the running battle, he walks into throwing range, the grenade leaves his
// hand on its arc and goes off by the enemy, who is hurt by its blast. The
// last grenade a soldier holds is gone from the hand at the plan's end,
// which must not make the throw itself look impossible.
TEST_F(BattleOrdersScreenTest, AGrenadeThrownAtAnEnemyGoesOffByIt) { PlayAnAttackWith("Grenade", true); }

// The soldier who leaves the base with the rocket launcher in hand, ordered
// at the enemy, fires the rocket it came loaded with, reloads with the
// second rocket from his bag and fires again: both rockets fly slowly and
// burst. (Where they burst is the launcher's scatter: at this distance the
// fixed draw takes both past the enemy.)
TEST_F(BattleOrdersScreenTest, TheLoadedLauncherFiresBothRocketsTheSoldierCarries)
{
    PlayAnAttackWith("RocketLauncher", false, 2);
}

}  // namespace
