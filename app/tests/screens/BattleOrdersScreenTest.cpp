// The player's orders in the first battle given as a player gives them: a
// right click posted at the point of the view where a field or an enemy
// shows, through the battle window's input routing, the cursor analysis and
// its default action, to the plan of the selected soldier: a move to the
// field clicked, an attack on the enemy clicked, and moves again later in
// the running battle, along which the walking body stays by its field;
// besides their rifles the crew carry a grenade, a mine and a rocket
// launcher in their bags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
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

namespace {

class BattleOrdersScreenTest : public gametest::CGameRunTest {
protected:

    // Moves and an attack ordered in the paused battle, then, with
    // `thenRunning`, moves in the running battle after the attack.
    void PlayOrders(bool thenRunning);
    // The soldier who carries the weapon `name` holds it and is ordered at
    // an enemy in the running battle, whom its use hurts; a weapon that is
    // its own ammunition leaves the hand.
    void PlayAnAttackWith(const char* name);
};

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
    // Besides the rifles the crew carry a grenade, a mine and a rocket
    // launcher into the battle.
    if (!thenRunning)
        screen.Then([] {
            std::vector<std::string> carried;
            for (const int32_t id : TactGame::GetSquadMng()->GetPlayerSquad()->unitIds)
                for (const std::string& name : BagOfBattleOrders(*TactGame::GetUnitMng()->GetUnit(id)))
                    carried.push_back(name);
            std::sort(carried.begin(), carried.end());
            EXPECT_EQ(carried, (std::vector<std::string>{"Grenade", "Mine", "RocketLauncher"}));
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

// The soldier who carries `name` in his bag, null when none does.
TactUnit* CarrierOfBattleOrders(const char* name)
{
    for (const int32_t id : TactGame::GetSquadMng()->GetPlayerSquad()->unitIds) {
        TactUnit* soldier = TactGame::GetUnitMng()->GetUnit(id);
        const std::vector<std::string> bag = soldier ? BagOfBattleOrders(*soldier) : std::vector<std::string>{};
        if (std::find(bag.begin(), bag.end(), name) != bag.end()) return soldier;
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

void BattleOrdersScreenTest::PlayAnAttackWith(const char* name)
{
    constexpr int32_t kThrowTicks = 1200;
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    TactUnit* enemy = nullptr;
    auto grenade = std::make_shared<int>(-1);
    // Every enemy's health at the order: the throw scatters, so its blast
    // may take the target's comrade standing by instead of the target.
    auto enemiesHealth = std::make_shared<std::vector<std::pair<TactUnit*, int>>>();
    auto selfAmmo = std::make_shared<bool>(false);
    const auto anEnemyHurt = [enemiesHealth] {
        for (const auto& [unit, health] : *enemiesHealth)
            if (!unit->IsAlive() || unit->GetVYXUnit()->GetHealth().GetCurrent() < health) return true;
        return false;
    };
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = CarrierOfBattleOrders(name);
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(enemy, nullptr);
        TactGame::GetTactGame()->Pause();
        CarryInTheHandBattleOrders(*soldier, name);
        soldier->GetVYXUnit()->GetHealth().SetDebugHealth();
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
            if (unit && unit->placed && unit->IsAlive() && unit->IsHostileToPlayer())
                enemiesHealth->emplace_back(unit.get(), unit->GetVYXUnit()->GetHealth().GetCurrent());
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
    });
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
    screen.Then([&] { ASSERT_GE(*grenade, 0) << "the grenade is in the hand"; });
    auto attack = std::make_shared<gametest::CRunningAttack>();
    screen.Step("throw", 20000);
    screen.WaitFor([&, attack] {
        const int32_t ran = attack->KeepRunning(screen, manager, *enemy);
        const CItem* held = soldier->GetHandItem(TactUnit::kWeaponHand, 0);
        const bool inHand = held && held->id == *grenade;
        attack->OrderAgainIfDropped(screen, *manager, *soldier, *enemy, inHand && !PlansAShotAt(*soldier, enemy->id));
        return ((!inHand || !*selfAmmo) && anEnemyHurt()) || ran > kThrowTicks;
    });
    screen.Then([&] {
        const CItem* held = soldier->GetHandItem(TactUnit::kWeaponHand, 0);
        EXPECT_FALSE(*selfAmmo && held && held->id == *grenade)
            << "the thrown item left the hand: " << soldier->planner->DescribePlan();
        EXPECT_TRUE(anEnemyHurt()) << "the blast hurt the enemy or a comrade by it";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// The soldier who carries the grenade, holding it in his weapon hand, is
// ordered at the enemy by a right click on its body in the running battle:
// he walks into throwing range, the grenade leaves his hand on its arc and
// goes off by the enemy, who is hurt by its blast. The last grenade a
// soldier holds is gone from the hand at the plan's end, which must not
// make the throw itself look impossible.
TEST_F(BattleOrdersScreenTest, AGrenadeThrownAtAnEnemyGoesOffByIt) { PlayAnAttackWith("Grenade"); }

}  // namespace
