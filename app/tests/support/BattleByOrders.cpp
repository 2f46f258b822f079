#include "app/tests/support/BattleByOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameScreen.h"
#include "jrxkit/core/scene/UScene.h"
#include "platform/window/VirtualKeys.h"

namespace gametest {

bool BattleViewPoint(CGameWndManager& manager, const jrx::SVec3& point, std::array<int, 2>& gui)
{
    CGUIWnd& window = *manager.GetTactGameWnd();
    const TactScene* scene = TactGame::GetTactScene();
    const jrx::UScene* engine = scene ? scene->GetEngineScene() : nullptr;
    if (!engine) return false;
    float x = -1.0f, y = -1.0f, depth = -1.0f;
    engine->ProjectToScreen(point, x, y, depth);
    if (x < 0.02f || x > 0.98f || y < 0.25f || y > 0.9f || depth <= 0.0f || depth >= 1.0f) return false;
    gui = {window.RelativeToGuiX(x), window.RelativeToGuiY(y, true)};
    return !manager.IsPointOverControls(&window, gui[0], gui[1]);
}

void LookThroughTheMinimap(CGameScreen& screen, CGameWndManager& manager, const jrx::SVec3& point)
{
    const CMiniMapPanel* map = manager.GetTactGameWnd()->GetMiniMap();
    const CGUIControl* view = map ? map->GetCurrentView() : nullptr;
    int x = 0, y = 0;
    ASSERT_TRUE(view && map->TakesClicks() && map->WorldToView(point.x, point.y, x, y))
        << "the minimap shows the battle";
    screen.PostClick(view->GetAbsoluteX() + x, view->GetAbsoluteY() + y);
}

namespace {

// A look every so many frames (on the fixed frame clock a frame carries up
// to four ticks at the normal speed), a turn of the camera at most every
// so many (it travels a while), moves at most so far, an order renewed
// after so many ticks of the battle, the field grid's cell, and the frames
// the whole fight may take.
constexpr int kOrderFrames = 3;
constexpr int kLookFrames = 10;
constexpr float kMoveStep = 400.0f;
// The turns from the straight way, in radians, tried in this order.
constexpr float kMoveTurns[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
// Seen enemies nearer than this are shot at, farther ones walked to: the
// rifles hit well at two thirds of their range.
constexpr float kFireReach = 1000.0f;
// Heights above a unit's position tried for a click on its body.
constexpr float kShotLifts[] = {80.0f, 40.0f, 10.0f};
constexpr int32_t kOrderLifeTicks = 50;
// The ticks a planned shot that does no harm stands before it is ordered
// again.
constexpr int32_t kPlannedShotPatienceTicks = 110;
// Move orders in a row that left the squad where it stood, after which a
// seen enemy is shot at from any distance (one standing where no way leads).
constexpr int kStuckMovesBeforeALongShot = 3;
// Moves of the soldier nearest to a marked place in a row that left the
// squad where it stood, after which the squad goes there together.
constexpr int kStuckMovesBeforeTheSquadGoes = 2;
// Shot orders at one enemy that left its health as it was, after which the
// squad takes a step towards it, as a player does whose soldiers have no
// line of fire from where they stand.
constexpr int kShotsBeforeAStep = 3;
constexpr float kCell = 50.0f;
constexpr int kBattleFrames = 20000;
// The battle's time the squad has to win in, in ticks (five minutes at 20
// a second): a frame carries several, so a stalled battle fails the step
// with its frame kept well before the frames run out.
constexpr int32_t kBattleTicks = 6000;

}  // namespace

// The view point of a step from `centre` towards `way` that a right click
// turns into a move on: the farthest one straight on, else one turned
// aside, as a player clicks past a rock or a crate on the way. A move the
// cursor offers there counts when its field lies ahead, a cell on at least
// (on a crate's top or past the grid's edge it offers the nearest field
// the soldier stands on, which may be where the squad is). After `misses`
// moves that left the squad where it stood, the farthest point of the next
// turn that offers one is taken in turn, as a player clicks elsewhere when
// his men do not go where he clicked.
bool MovePoint(CGameWndManager& manager, const jrx::SVec3& centre, const jrx::SVec3& way, int misses,
               std::array<int, 2>& at)
{
    TactGame* game = TactGame::GetTactGame();
    const FieldMng& fields = *TactGame::GetFieldMng();
    const float length = std::sqrt(way.LengthSq());
    std::vector<std::array<int, 2>> offered;
    for (const float turn : kMoveTurns) {
        const float c = std::cos(turn), s = std::sin(turn);
        const jrx::SVec3 turned{(way.x * c - way.y * s) / length, (way.x * s + way.y * c) / length, 0.0f};
        for (float step = std::min(length, kMoveStep); step > kCell; step -= kCell) {
            std::array<int, 2> point{};
            TactGame::SCursorTarget target;
            if (!BattleViewPoint(manager, centre + step * turned, point) ||
                game->AnalyseCursor(0, point[0], point[1], target) != TactGame::kActionMove)
                continue;
            const jrx::SVec3 ahead = fields.GetFieldPositionById(target.field) - centre;
            if (ahead.x * turned.x + ahead.y * turned.y < kCell) continue;
            offered.push_back(point);
            break;
        }
        if (int(offered.size()) > misses) break;
    }
    if (offered.empty()) return false;
    at = offered[size_t(misses) % offered.size()];
    return true;
}

// The view point of a click that the cursor turns into a shot at `enemy`,
// on its body: higher up for one standing, near the ground for one lying.
bool ShotPoint(CGameWndManager& manager, const TactUnit& enemy, std::array<int, 2>& at)
{
    TactGame* game = TactGame::GetTactGame();
    for (const float lift : kShotLifts) {
        jrx::SVec3 body = enemy.GetPosition();
        body.z += lift;
        std::array<int, 2> point{};
        TactGame::SCursorTarget target;
        if (!BattleViewPoint(manager, body, point)) continue;
        const int32_t action = game->AnalyseCursor(0, point[0], point[1], target);
        if (target.unit == &enemy &&
            (action == TactGame::kActionAttackUnit || action == TactGame::kActionAimedAttack)) {
            at = point;
            return true;
        }
    }
    return false;
}

namespace {

// The conscious soldiers and enemies, and the enemies knocked out but not
// down: those neither fight nor count as beaten, so once no other enemy is
// left they are shot until they are down, as a player finishes a battle.
struct SBattleSides {
    std::vector<const TactUnit*> soldiers, enemies, knockedOut;
};

// Whether the battle's objective is to take someone alive: the one it
// marks is then no target (a player who shoots the officer he came to take
// has lost the battle), and the squad beats the others around him.
bool CaptureObjective()
{
    const TactGame* game = TactGame::GetTactGame();
    const SubObjectivetype* objective = game && game->mission ? game->mission->GetCurrentObjectiveType() : nullptr;
    return objective && objective->name == "capture";
}

SBattleSides LivingUnits()
{
    SBattleSides sides;
    const UnitMng* units = TactGame::GetUnitMng();
    const bool capture = CaptureObjective();
    for (int32_t i = 0; units && i < units->GetUnitCount(); ++i) {
        const TactUnit* unit = units->GetUnit(i);
        // A unit down through its wounds is beaten; a soldier knocked out
        // leads no move.
        if (!unit || !unit->IsAlive() || unit->IsDownOrDead()) continue;
        if (unit->IsInPlayerSquad()) {
            if (unit->IsConscious()) sides.soldiers.push_back(unit);
        } else if (capture && unit->isMarked) {
            continue;
        } else if (unit->IsHostileToPlayer()) {
            (unit->IsConscious() ? sides.enemies : sides.knockedOut).push_back(unit);
        }
    }
    return sides;
}

// Where a unit stands: its field (a walking body shows a step off it).
jrx::SVec3 Where(const TactUnit* unit) { return TactGame::GetFieldMng()->GetFieldPositionById(unit->GetFieldId()); }

jrx::SVec3 Centre(const std::vector<const TactUnit*>& units)
{
    jrx::SVec3 sum{0.0f, 0.0f, 0.0f};
    for (const TactUnit* unit : units) sum = sum + Where(unit);
    return units.empty() ? sum : (1.0f / float(units.size())) * sum;
}

// Whether a soldier's plan still holds a shot at `target`: an order given
// again then starts that aim over (the others take it once it is fired).
bool AnyPlansAShotAt(const std::vector<const TactUnit*>& soldiers, int32_t target)
{
    return std::any_of(soldiers.begin(), soldiers.end(),
                       [target](const TactUnit* soldier) { return PlansAShotAt(*soldier, target); });
}

// Every living soldier selected by the keys of their slots, the first
// alone and the others added: the key of all units would take the fallen
// too, and a fallen main unit moves no one.
void SelectTheLiving(CGameScreen& screen, const std::vector<const TactUnit*>& soldiers)
{
    const CSelection* selection = TactGame::GetSelection();
    bool selected = selection->GetUnitCount() == int32_t(soldiers.size());
    for (const TactUnit* soldier : soldiers) selected = selected && selection->IsSelected(soldier->id);
    if (selected) return;
    bool first = true;
    for (const TactUnit* soldier : soldiers) {
        if (soldier->slot < 0 || soldier->slot > 6) continue;
        if (!first) screen.PostKeyDown(plat::VK_SHIFT);
        screen.PostKey('1' + soldier->slot);
        if (!first) screen.PostKeyUp(plat::VK_SHIFT);
        first = false;
    }
}

// What the player last ordered: the enemy shot at (-1 for a move), at
// which tick, and where the squad stood then.
struct SLastOrder {
    int32_t target = -2;
    int32_t tick = 0;
    jrx::SVec3 centre{0.0f, 0.0f, 0.0f};
    // The enemy last looked at through the minimap since that order, how
    // many looks in a row it took, and the frame of the last.
    int32_t lookedAt = -1;
    int looks = 0;
    int lookFrame = -kLookFrames;
    // Move orders in a row after which the squad stood where it was.
    int stuckMoves = 0;
    // Shot orders at `target` since its health last changed, and that health.
    int shots = 0;
    int targetHealth = -1;
    // The enemy a move order steps towards because shots left it unharmed
    // (-1 for none).
    int32_t closingOn = -1;

    // A new order: what the last one was about starts over, but for the
    // stuck moves counted so far (`stuckMoves`).
    void Ordered(int32_t newTarget, int32_t newTick, const jrx::SVec3& newCentre, int newStuckMoves)
    {
        *this = {newTarget, newTick, newCentre};
        stuckMoves = newStuckMoves;
    }
    // Whether the camera may be turned at `frame`: at most every
    // kLookFrames, a turn taken counting from then.
    bool TakeLook(int frame)
    {
        if (frame - lookFrame < kLookFrames) return false;
        lookFrame = frame;
        return true;
    }
};

// The nearest marked area (by its centre, `mark`) that no soldier stands
// in; null when there is none.
const CArea* MarkToReach(const std::vector<const TactUnit*>& soldiers, const jrx::SVec3& centre, jrx::SVec3& mark)
{
    const AreasManager* areas = TactGame::GetAreasMng();
    const CArea* nearest = nullptr;
    for (int i = 0; areas && i < areas->GetAreaCount(); ++i) {
        const CArea* area = areas->GetAreaAt(i);
        jrx::SVec3 middle;
        if (!area || !area->IsMarked() || !area->GetCenter(middle)) continue;
        const bool reached = std::any_of(soldiers.begin(), soldiers.end(), [area](const TactUnit* soldier) {
            return area->ContainsField(soldier->GetFieldId());
        });
        if (reached || (nearest && centre.DistanceSq(middle) >= centre.DistanceSq(mark))) continue;
        mark = middle;
        nearest = area;
    }
    return nearest;
}

// The view point of a click that moves the squad onto a field of `area`:
// one of its fields that the view shows and the cursor turns into a move
// there and not to a door, the nearest to `centre` (walls and doorways in
// front of an area inside a building turn clicks past them into moves short
// of it, a door's model into a move to the door). After `misses` moves that
// left the squad where it stood, the next nearer ones are tried in turn, as
// a player clicks another of the marked squares when his man does not go.
bool MarkPoint(CGameWndManager& manager, const CArea& area, const jrx::SVec3& centre, int misses,
               std::array<int, 2>& at)
{
    TactGame* game = TactGame::GetTactGame();
    const FieldMng* fields = TactGame::GetFieldMng();
    std::vector<std::pair<float, std::array<int, 2>>> offered;
    for (const SFieldId& id : area.GetFieldIds()) {
        const jrx::SVec3 place = fields->GetFieldPositionById(id);
        std::array<int, 2> point{};
        TactGame::SCursorTarget target;
        if (!BattleViewPoint(manager, place, point) ||
            game->AnalyseCursor(0, point[0], point[1], target) != TactGame::kActionMove ||
            !area.ContainsField(target.field) || target.doorId != -1)
            continue;
        offered.emplace_back(centre.DistanceSq(place), point);
    }
    if (offered.empty()) return false;
    std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    at = offered[size_t(misses) % offered.size()].second;
    return true;
}

// One look at the battle: every living soldier selected, then a right click (the default action) on the enemy with
// the least health left of those the squad sees within a sure shot, which orders a shot at it, or, while none is seen
// there, on the ground on the way to the nearest seen enemy (the nearest enemy while none is seen), which moves the
// squad; once moves have left the squad where it stood, a seen enemy is shot at from any distance; once shots have left
// an enemy unharmed, the squad takes a step towards it. An order stands until its target changes, the squad stands
// still after a move, or it is old. With `toMarks`, a squad that sees no enemy makes for the nearest marked area none
// of it stands in.
void OrderTheSquad(CGameScreen& screen, CGameWndManager& manager, int frame, SLastOrder& last, bool toMarks)
{
    const SBattleSides sides = LivingUnits();
    const std::vector<const TactUnit*>& enemies = sides.enemies.empty() ? sides.knockedOut : sides.enemies;
    if (sides.soldiers.empty()) return;
    const jrx::SVec3 centre = Centre(sides.soldiers);
    const auto distanceSq = [&centre](const TactUnit* unit) { return centre.DistanceSq(Where(unit)); };
    // The enemy the squad goes for: the nearest it sees, else the nearest.
    const TactUnit* nearest = nullptr;
    const TactUnit* seen = nullptr;
    for (const TactUnit* enemy : enemies) {
        if (!nearest || distanceSq(enemy) < distanceSq(nearest)) nearest = enemy;
        if (enemy->IsVisibleToPlayer() && (!seen || distanceSq(enemy) < distanceSq(seen))) seen = enemy;
    }
    // Of the seen enemies within a sure shot, the one with the least health
    // left: a player finishes the enemy his squad has wounded before it
    // turns to the next, which silences one rifle the sooner.
    const auto healthOf = [](const TactUnit* unit) {
        return unit->GetVYXUnit() ? unit->GetVYXUnit()->GetHealth().GetCurrent() : std::numeric_limits<int>::max();
    };
    for (const TactUnit* enemy : enemies)
        if (seen && enemy->IsVisibleToPlayer() && distanceSq(enemy) < kFireReach * kFireReach &&
            healthOf(enemy) < healthOf(seen))
            seen = enemy;
    jrx::SVec3 mark{0.0f, 0.0f, 0.0f};
    const CArea* markArea = toMarks && !seen ? MarkToReach(sides.soldiers, centre, mark) : nullptr;
    if (!markArea && enemies.empty()) return;
    // A marked place the view shows is reached by the soldier nearest to it
    // alone, as a player sends one through a doorway rather than the squad
    // in a crowd; the squad goes together on the way to one beyond the view,
    // and once moves alone have left him where he stood (his mates standing
    // still in the only way out of where the cover hems him in), as a player
    // moves the men who are in his way.
    std::array<int, 2> markAt{};
    const bool markShown = markArea && MarkPoint(manager, *markArea, centre, last.stuckMoves, markAt);
    if (markShown && last.stuckMoves < kStuckMovesBeforeTheSquadGoes) {
        const TactUnit* closest = *std::min_element(sides.soldiers.begin(), sides.soldiers.end(),
                                                    [&mark](const TactUnit* a, const TactUnit* b) {
                                                        return mark.DistanceSq(Where(a)) < mark.DistanceSq(Where(b));
                                                    });
        SelectTheLiving(screen, {closest});
    } else {
        SelectTheLiving(screen, sides.soldiers);
    }
    const TactUnit* goal = seen ? seen : nearest;
    std::array<int, 2> at{};
    // The shots at the seen enemy that did it no harm so far.
    const int health = seen && seen->GetVYXUnit() ? seen->GetVYXUnit()->GetHealth().GetCurrent() : -1;
    const int shots = seen && seen->id == last.target && health == last.targetHealth ? last.shots : 0;
    // A seen enemy within a sure shot is shot at; off the view it is looked
    // at first, as a player scrolls to it, and the next look shoots.
    const bool inReach = seen && shots < kShotsBeforeAStep &&
                         (distanceSq(seen) < kFireReach * kFireReach || last.stuckMoves >= kStuckMovesBeforeALongShot);
    if (inReach && !BattleViewPoint(manager, seen->GetPosition(), at)) {
        if (!last.TakeLook(frame)) return;
        // Near the map's edge the camera stops short of the point it is
        // sent to: a look that left the enemy off the view zooms out too.
        last.looks = last.lookedAt == seen->id ? last.looks + 1 : 0;
        last.lookedAt = seen->id;
        const CGUIWnd& view = *manager.GetTactGameWnd();
        if (last.looks > 0)
            screen.PostWheel(-1, view.GetAbsoluteX() + view.GetWidth() / 2, view.GetAbsoluteY() + view.GetHeight() / 2);
        LookThroughTheMinimap(screen, manager, Where(seen));
        return;
    }
    const int32_t target = inReach ? seen->id : -1;
    const int32_t tick = TactGame::GetTactGame()->gameTick;
    const bool old = tick - last.tick > kOrderLifeTicks;
    // A squad that has not left the place of its last move order in a
    // while is moved again (an order takes a moment before the first step).
    const bool stuck = tick - last.tick > kOrderLifeTicks / 3 && centre.DistanceSq(last.centre) < kCell * kCell;
    if (target == last.target && !old && !(target == -1 && stuck)) return;
    // A step towards an enemy that shots left unharmed is walked until the
    // squad stands still or the order is old, as a player lets his men reach
    // a place with a line of fire: shooting again at once would stop them
    // where they still have none.
    if (seen && last.target == -1 && last.closingOn == seen->id && !old && !stuck) return;
    // A planned shot stands while it harms the enemy; one that has done
    // nothing for a few orders' lives (the soldier waits for a line of fire
    // that does not come) is ordered again and counts as a shot that did no
    // harm, as a player sees his men aim and never fire and moves them. Aimed
    // shots that miss take a while too: one order's life is not enough.
    if (target != -1 && target == last.target && AnyPlansAShotAt(sides.soldiers, target)) {
        if (health != last.targetHealth) {
            last.tick = tick;
            last.shots = 0;
            last.targetHealth = health;
            return;
        }
        if (tick - last.tick <= kPlannedShotPatienceTicks) return;
    }
    if (inReach) {
        // Only where the cursor offers the shot: a click beside the body is a
        // move (past the grid's edge to its nearest field). A shot the view
        // offers nowhere counts as one that did no harm, and after those the
        // squad takes a step.
        if (ShotPoint(manager, *seen, at)) screen.PostRightClick(at[0], at[1]);
        last.Ordered(target, tick, centre, last.stuckMoves);
        last.shots = shots + 1;
        last.targetHealth = health;
        return;
    }
    // A step on the way: clicked where the view shows it, else looked at
    // through the minimap first, and the next look clicks it.
    const jrx::SVec3 way = (markArea ? mark : Where(goal)) - centre;
    if (!markArea && way.LengthSq() <= kCell * kCell) return;
    // A marked place beyond the view is made for by steps on the way to it,
    // as a player clicks ahead before the place itself shows.
    if (markShown) at = markAt;
    const bool clicked = markShown || MovePoint(manager, centre, way, last.stuckMoves, at);
    if (!clicked) {
        if (!last.TakeLook(frame)) return;
        const float length = std::sqrt(way.LengthSq());
        LookThroughTheMinimap(screen, manager, centre + (std::min(length, kMoveStep) / length) * way);
        return;
    }
    screen.PostRightClick(at[0], at[1]);
    last.Ordered(target, tick, centre, last.target == -1 && stuck ? last.stuckMoves + 1 : 0);
    last.closingOn = seen && shots >= kShotsBeforeAStep ? seen->id : -1;
}

}  // namespace

bool PlansAShotAt(const TactUnit& soldier, int32_t target)
{
    const UnitPlan& plan = soldier.planner->plan;
    for (int32_t i = plan.beginIndex; i <= plan.GetLastIndex(); ++i) {
        const CAtomicPlan* step = plan.GetAt(i);
        const CAttackParam* attack = step && step->action == kActionItemUse ? step->GetAttackParam() : nullptr;
        if (attack && attack->targetUnitId == target) return true;
    }
    return false;
}

namespace {

void ScriptTheBattle(CPlayer& player, const std::string& step, std::function<void()> atVictory,
                     std::function<bool()> holdOrders, bool toMarks)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    screen.Step(step, kBattleFrames);
    auto frames = std::make_shared<int>(0);
    auto last = std::make_shared<SLastOrder>();
    auto won = std::make_shared<bool>(false);
    auto firstTick = std::make_shared<int32_t>(-1);
    auto ended = std::make_shared<std::string>();  // how a battle not won ended
    screen.WaitFor([&screen, &manager, frames, last, won, firstTick, ended, atVictory, holdOrders, toMarks] {
        if (holdOrders && holdOrders()) return false;
        TactGame* game = TactGame::GetTactGame();
        const int32_t state = manager->GetStateMachine().GetState();
        if (!game || state != asTacticalGame || game->defeatRequest) {
            *ended = !game ? "no battle" : game->defeatRequest ? "defeat" : "the state became " + std::to_string(state);
            return true;
        }
        if (game->victoryRequest) {
            if (atVictory) atVictory();
            return *won = true;
        }
        if (*firstTick < 0) *firstTick = game->gameTick;
        if (game->gameTick - *firstTick > kBattleTicks) {
            *ended = "its ticks ran out";
            return true;
        }
        if (++*frames % kOrderFrames != 0) return false;
        OrderTheSquad(screen, *manager, *frames, *last, toMarks);
        if (!game->running) screen.PostKey(plat::VK_SPACE);
        return false;
    });
    // A battle not won ends the script with its frame kept.
    screen.Then([&screen, won, ended, step] {
        if (*won) return;
        ADD_FAILURE() << step << ": the squad did not win the battle (" << *ended << ")";
        screen.ShootNextFrame("stuck_" + step);
    });
    screen.Then([&screen, won] {
        if (!*won) screen.QuitNow();
    });
}

}  // namespace

void ScriptTheBattleWonByOrders(CPlayer& player, const std::string& step, std::function<void()> atVictory,
                                std::function<bool()> holdOrders)
{
    ScriptTheBattle(player, step, std::move(atVictory), std::move(holdOrders), false);
}

void ScriptTheBattleWonByOrdersAtTheMarks(CPlayer& player, const std::string& step)
{
    ScriptTheBattle(player, step, {}, {}, true);
}

}  // namespace gametest
