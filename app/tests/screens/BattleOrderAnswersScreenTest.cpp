// Every order of the first battle answers, given as a player gives it: a
// right click posted where a point of the map shows. A move to ground the
// soldier can reach (inside the field grid or on the land drawn beyond its
// edge) plans a way there or to the nearest field he can reach; where he
// cannot go the console prints why. An attack on a guard is made at every
// range the soldier's chance line promises a hit, and one without a chance
// prints its reason. A camera the player chose over the automatic one stays
// where he put it after an order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TactGameLib/Gui/RadialInfo.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/LogConsole.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/RunningAttack.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::Frames;

constexpr float kCell = 50.0f;
// Points this far beyond the grid's edge lie on the land drawn around it.
constexpr float kBeyondTheEdge = 300.0f;
// The lattice of points over the map and that land, per side.
constexpr int kLatticeSide = 5;
// A path may end this far from the nearest field the soldier can reach:
// the click's ray meets what stands in front of the point aimed at.
constexpr float kEndTolerance = 3.0f * kCell;

class BattleOrderAnswersScreenTest : public gametest::CGameRunTest {
protected:
    // The first battle entered, its pages closed, the battle paused, the
    // enemies holding still and `soldier` (the first of the squad) the only
    // one selected.
    void EnterTheBattle();

    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
};

void BattleOrderAnswersScreenTest::EnterTheBattle()
{
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([this] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = gametest::FirstSoldierOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        TactGame::GetTactGame()->Pause();
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
    });
}

// The lines the battle's log console draws, oldest first, without mark-up.
std::vector<std::string> ConsoleLines(CGameWndManager& manager)
{
    std::vector<std::string> lines;
    const CLogConsole* console = manager.GetTactGameWnd()->GetLogConsole();
    const CGUIListBox* list = console && !console->IsHidden() ? console->GetListBox() : nullptr;
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        const CGUIControl* row = list->GetItem(i);
        if (!row || row->IsHidden()) continue;
        std::string plain;
        bool inTag = false;
        for (const char c : gametest::DrawnText(row)) {
            if (c == '<' || c == '>') {
                inTag = c == '<';
                continue;
            }
            if (!inTag) plain += c;
        }
        lines.push_back(plain);
    }
    return lines;
}

// Whether the console's newest line, drawn since `before` was taken, holds
// `words`.
bool NewLineSays(CGameWndManager& manager, const std::vector<std::string>& before, const std::string& words)
{
    const std::vector<std::string> now = ConsoleLines(manager);
    return now != before && !now.empty() && now.back().find(words) != std::string::npos;
}

// The lines of `now` drawn after the last of `before`: those past the
// longest end of `before` that `now` begins with.
std::vector<std::string> LinesSince(const std::vector<std::string>& before, const std::vector<std::string>& now)
{
    for (size_t kept = std::min(before.size(), now.size()); kept > 0; --kept)
        if (std::equal(before.end() - long(kept), before.end(), now.begin()))
            return std::vector<std::string>(now.begin() + long(kept), now.end());
    return now;
}

// The soldier's nick as the console prints it.
std::string NickOf(const TactUnit& unit)
{
    std::string nick;
    for (const char16_t c : std::u16string_view(unit.GetVYXUnit()->GetNick().GetWide().GetText()))
        nick += c < 128 ? char(c) : '?';
    return nick;
}

float PlaneDistance(const jrx::SVec3& a, const jrx::SVec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point clamped into the grid's square, a cell's half inside.
jrx::SVec3 IntoTheGrid(const FieldMng& fields, const jrx::SVec3& point)
{
    const float minX = float(fields.StartX()) * kCell + kCell / 2, maxX = minX + float(fields.Width() - 1) * kCell;
    const float minY = float(fields.StartY()) * kCell + kCell / 2, maxY = minY + float(fields.Height() - 1) * kCell;
    return {std::clamp(point.x, minX, maxX), std::clamp(point.y, minY, maxY), point.z};
}

// Of the fields the soldier can reach and then hold, the nearest to
// `point` in the plane; null when he reaches none.
const Field* NearestReachable(const TactUnit& soldier, const jrx::SVec3& point)
{
    PathFinder& paths = *TactGame::GetPathFinder();
    paths.FindReachable(soldier.GetFieldId(), soldier.planner->current.tick, kTickNever, soldier.id,
                        soldier.planingMoveStanceMode);
    const FieldMng& fields = *TactGame::GetFieldMng();
    const Field* best = nullptr;
    float bestDistance = 0.0f;
    for (const Field* cell : paths.ReachableFields()) {
        const float d = PlaneDistance(fields.GetFieldPosition(*cell), point);
        if (!best || d < bestDistance) {
            best = cell;
            bestDistance = d;
        }
    }
    return best;
}

// The points the moves are ordered to: a lattice over the grid and the
// land around it, then three metres to the soldier's left and north of
// him, where the squad of the first battle stands by the grid's edge. The
// heights are those of the grid's ground nearest to them.
std::vector<jrx::SVec3> MovePoints(const FieldMng& fields, const TactUnit& soldier)
{
    const float minX = float(fields.StartX()) * kCell - kBeyondTheEdge;
    const float minY = float(fields.StartY()) * kCell - kBeyondTheEdge;
    const float spanX = float(fields.Width()) * kCell + 2 * kBeyondTheEdge;
    const float spanY = float(fields.Height()) * kCell + 2 * kBeyondTheEdge;
    std::vector<jrx::SVec3> points;
    for (int i = 0; i < kLatticeSide; ++i)
        for (int j = 0; j < kLatticeSide; ++j)
            points.push_back({minX + spanX * float(i) / float(kLatticeSide - 1),
                              minY + spanY * float(j) / float(kLatticeSide - 1), 0.0f});
    const jrx::SVec3 at = soldier.GetPosition();
    points.push_back({at.x - 300.0f, at.y, 0.0f});
    points.push_back({at.x, at.y + 300.0f, 0.0f});
    for (jrx::SVec3& point : points) {
        const jrx::SVec3 inside = IntoTheGrid(fields, point);
        const Field* ground = fields.GetNearestCell(fields.ColumnX(inside.x), fields.ColumnY(inside.y), 0.0f);
        point.z = ground ? fields.GetFieldPosition(*ground).z : 0.0f;
    }
    return points;
}

// What a click on `point` answered: a way planned to the nearest field the
// soldier reaches, or a line in the console saying why he does not go.
struct SMoveClick {
    jrx::SVec3 point;
    bool clicked = false;
    std::vector<std::string> linesBefore;
};

TEST_F(BattleOrderAnswersScreenTest, AMoveToAnyGroundPlansAWayToTheNearestReachableFieldOrSaysWhyNot)
{
    EnterTheBattle();
    auto points = std::make_shared<std::vector<jrx::SVec3>>();
    screen.Then([&, points] { *points = MovePoints(*TactGame::GetFieldMng(), *soldier); });
    auto clicks = std::make_shared<int>(0);
    auto ways = std::make_shared<int>(0);
    // Enough lattice points for the whole map, the two beside the squad
    // included: each is a step of its own.
    for (size_t n = 0; n < size_t(kLatticeSide * kLatticeSide + 2); ++n) {
        auto click = std::make_shared<SMoveClick>();
        screen.Then([&, points, click, n] {
            click->point = (*points)[n];
            gametest::LookThroughTheMinimap(screen, *manager, IntoTheGrid(*TactGame::GetFieldMng(), click->point));
        });
        Frames(screen, 22);
        // The last way taken back by its keys: an order that plans nothing
        // leaves no way behind.
        screen.Then([&] {
            screen.PostKeyDown(plat::VK_SHIFT);
            screen.PostKey(plat::VK_DELETE);
            screen.PostKeyUp(plat::VK_SHIFT);
        });
        Frames(screen, 3);
        screen.Then([&, click] {
            ASSERT_EQ(soldier->planner->GetPlanEndField(), soldier->GetFieldId()) << "the orders taken back";
            std::array<int, 2> at{};
            if (!gametest::BattleViewPoint(*manager, click->point, at)) return;
            click->clicked = true;
            click->linesBefore = ConsoleLines(*manager);
            screen.PostRightClick(at[0], at[1]);
        });
        Frames(screen, 5);
        screen.Then([&, click, clicks, ways, n] {
            if (!click->clicked) return;
            ++*clicks;
            const FieldMng& fields = *TactGame::GetFieldMng();
            const jrx::SVec3 p = click->point;
            const std::string where = "the click " + std::to_string(n) + " at (" + std::to_string(int(p.x)) + ", " +
                                      std::to_string(int(p.y)) + ")";
            const SFieldId start = soldier->GetFieldId();
            const SFieldId end = soldier->planner->GetPlanEndField();
            const bool moved = !(end == start);
            if (NewLineSays(*manager, click->linesBefore, "can't stand there")) {
                const Field* cell = fields.GetNearestCell(fields.ColumnX(p.x), fields.ColumnY(p.y), p.z);
                EXPECT_TRUE(cell && !cell->CanStand(soldier->defaultShapeId, 180))
                    << where << ": told so on ground he can stand on";
                return;
            }
            const Field* nearest = NearestReachable(*soldier, p);
            ASSERT_NE(nearest, nullptr) << "the soldier reaches his own field at least";
            const jrx::SVec3 best = fields.GetFieldPosition(*nearest);
            const float off = PlaneDistance(fields.GetFieldPositionById(end), best);
            if (!moved) {
                EXPECT_LE(PlaneDistance(fields.GetFieldPositionById(start), best), kEndTolerance)
                    << where << ": no way planned, no line in the console; the nearest field he reaches is ("
                    << nearest->x << ", " << nearest->y << ")";
                return;
            }
            ++*ways;
            EXPECT_LE(off, kEndTolerance)
                << where << ": the way ends on (" << end.x << ", " << end.y << "), the nearest field he reaches is ("
                << nearest->x << ", " << nearest->y << ")";
        });
    }
    screen.Then([clicks, ways] {
        EXPECT_GE(*clicks, kLatticeSide * kLatticeSide / 2) << "the points clicked showed in the battle's view";
        EXPECT_GE(*ways, *clicks / 2) << "most clicks walk the soldier";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// The rounds left in the weapon the soldier holds, -1 without a loaded one.
int RoundsLeft(const TactUnit& soldier)
{
    const CItem* weapon = soldier.GetHandItem(TactUnit::kWeaponHand, 0);
    const CItem* ammo = weapon && weapon->IsWeapon() ? weapon->weapon.GetAmmoItem() : nullptr;
    return ammo ? ammo->ammo.roundCount : -1;
}

// The first chance in percent that the enemy's panel draws ("[45%], ..."),
// -1 when it draws none.
int DrawnChance(CGameWndManager& manager, const TactUnit& enemy)
{
    for (const CRadialInfo* panel : manager.GetTactGameWnd()->GetRadialInfos()) {
        if (!panel || panel->GetUnit() != &enemy || panel->IsHidden()) continue;
        const CGUIWnd* line = FindControl(panel, "ControlPercentage1");
        if (!line || line->IsHidden()) return -1;
        const std::string text = gametest::DrawnText(line);
        const size_t digit = text.find_first_of("0123456789");
        return digit == std::string::npos ? -1 : std::atoi(text.c_str() + digit);
    }
    return -1;
}

// One soldier's attack on the guard from a field `range` fields away, with
// a comrade standing half way in the line of fire when `blocked`.
struct SAttackCase {
    int range;
    bool blocked;
};

// The field `range` cells from `from` along x towards the squad's side (or,
// failing that, one cell aside) where `unit` can be put; false for none.
bool PutAt(TactUnit& unit, const SFieldId& from, int range, int side, SFieldId& put)
{
    for (const int aside : {0, 1, -1}) {
        put = SFieldId{from.x + side * range, from.y + aside, from.posInList};
        if (TactGame::GetFieldMng()->GetField(put) && unit.Place(put, side > 0 ? 6 : 2, true, false)) return true;
    }
    return false;
}

TEST_F(BattleOrderAnswersScreenTest, AnAttackIsMadeAtEveryRangeItsChanceLinePromisesElseItSaysWhyNot)
{
    EnterTheBattle();
    TactUnit* enemy = nullptr;
    TactUnit* comrade = nullptr;
    auto side = std::make_shared<int>(-1);
    screen.Then([&, side] {
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(enemy, nullptr);
        // Nobody falls: a guard lying stunned is shot at no more.
        enemy->GetVYXUnit()->GetHealth().SetDebugHealth();
        soldier->GetVYXUnit()->GetHealth().SetDebugHealth();
        for (const int32_t id : TactGame::GetSquadMng()->GetPlayerSquad()->unitIds)
            if (TactUnit* unit = TactGame::GetUnitMng()->GetUnit(id); unit != soldier && !comrade) comrade = unit;
        ASSERT_NE(comrade, nullptr);
        // The squad's side of the guard, where the open ground lies.
        *side = soldier->GetFieldId().x < enemy->GetFieldId().x ? -1 : 1;
    });
    const SAttackCase cases[] = {{2, false},  {4, false},  {6, true},   {8, false},
                                 {12, false}, {16, false}, {20, false}, {24, false}};
    auto shotsMade = std::make_shared<int>(0);
    for (const SAttackCase c : cases) {
        auto placed = std::make_shared<bool>(false);
        auto promised = std::make_shared<int>(-1);
        auto rounds = std::make_shared<int>(-1);
        auto lines = std::make_shared<std::vector<std::string>>();
        screen.Then([&, c, side, placed] {
            const SFieldId guard = enemy->GetFieldId();
            SFieldId put;
            *placed = PutAt(*soldier, guard, c.range, *side, put);
            if (*placed && c.blocked) *placed = PutAt(*comrade, guard, c.range - 2, *side, put);
            // With a comrade ahead both are ordered, as a player orders the
            // squad: the one behind finds the comrade's body in his line.
            TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
            if (c.blocked) TactGame::GetUnitMng()->SelectUnitBySlot(comrade->slot, true, false, false);
            gametest::LookThroughTheMinimap(screen, *manager, enemy->GetPosition());
        });
        // The pointer rests on the guard's chest: his panel draws the chance.
        auto frames = std::make_shared<int>(0);
        screen.WaitFor([&, placed, frames] {
            gametest::ShowToThePlayer(*enemy);
            std::array<int, 2> at{};
            jrx::SVec3 chest = enemy->GetPosition();
            chest.z += 80.0f;
            if (*placed && gametest::BattleViewPoint(*manager, chest, at)) screen.PostMouseTo(at[0], at[1]);
            return ++*frames > 25;
        });
        screen.Then([&, placed, promised, rounds, lines] {
            gametest::ShowToThePlayer(*enemy);
            std::array<int, 2> at{};
            jrx::SVec3 chest = enemy->GetPosition();
            chest.z += 80.0f;
            if (!*placed || !gametest::BattleViewPoint(*manager, chest, at)) {
                *placed = false;
                return;
            }
            *promised = DrawnChance(*manager, *enemy);
            *rounds = RoundsLeft(*soldier);
            *lines = ConsoleLines(*manager);
            screen.PostRightClick(at[0], at[1]);
        });
        auto attack = std::make_shared<gametest::CRunningAttack>();
        screen.Step("the attack from " + std::to_string(c.range) + " fields", 3000);
        screen.WaitFor([&, placed, rounds, attack] {
            if (!*placed) return true;
            const int32_t ran = attack->KeepRunning(screen, manager, *enemy);
            return RoundsLeft(*soldier) < *rounds || ran > 300;
        });
        screen.Then([&, c, placed, promised, rounds, lines, shotsMade] {
            if (!*placed) return;
            const std::string from =
                "from " + std::to_string(c.range) + " fields, the chance drawn " + std::to_string(*promised) + "%";
            const bool shot = RoundsLeft(*soldier) < *rounds;
            *shotsMade += shot ? 1 : 0;
            const std::vector<std::string> said = LinesSince(*lines, ConsoleLines(*manager));
            std::string told;
            for (const std::string& line : said) told += "\"" + line + "\" ";
            if (*promised > 0 && !c.blocked) {
                EXPECT_TRUE(shot) << from << ": no shot; the console says " << told;
            } else if (!shot) {
                const std::string nick = NickOf(*soldier);
                EXPECT_NE(told.find(nick), std::string::npos) << from << ": no shot and no word why: " << told;
            }
            for (const std::string& line : said)
                EXPECT_EQ(line.find("can't attack"), std::string::npos) << from << ": " << told << "gives no reason";
            // The battle paused again for the next range; the soldier's
            // orders taken back by their keys.
            if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
            screen.PostKeyDown(plat::VK_SHIFT);
            screen.PostKey(plat::VK_DELETE);
            screen.PostKeyUp(plat::VK_SHIFT);
            // The comrade steps out of the line for the ranges after.
            const SFieldId was = comrade->GetFieldId();
            for (int off = 4; c.blocked && off < 10; ++off)
                if (comrade->Place(SFieldId{was.x, was.y + off, was.posInList}, 0, true, false) ||
                    comrade->Place(SFieldId{was.x, was.y - off, was.posInList}, 0, true, false))
                    break;
        });
        Frames(screen, 5);
    }
    screen.Then([shotsMade] { EXPECT_GT(*shotsMade, 0) << "the guard within the rifle's reach is shot at"; });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// Where a fixed point of the map shows in the battle's view, {-1, -1} off it.
std::array<int, 2> WhereItShows(CGameWndManager& manager, const jrx::SVec3& point)
{
    std::array<int, 2> at{-1, -1};
    if (!gametest::BattleViewPoint(manager, point, at)) at = {-1, -1};
    return at;
}

TEST_F(BattleOrderAnswersScreenTest, ACameraChosenOverTheAutomaticOneStaysWhereThePlayerPutItAfterAnOrder)
{
    EnterTheBattle();
    const auto window = [this]() -> const CGUIWnd* { return manager->GetTactGameWnd(); };
    // The camera list opened by its button; the free camera chosen.
    screen.ClickAtRest(window, "ButtonCameras");
    Frames(screen, 5);
    screen.ClickAtRest(window, "CameraFree");
    Frames(screen, 10);
    auto mark = std::make_shared<jrx::SVec3>();
    auto before = std::make_shared<std::array<int, 2>>();
    screen.Then([&, mark, before] {
        ASSERT_EQ(TactGame::GetCameraMng()->GetCameraType(), 6) << "the free camera is on";
        // The view put on a spot of the map away from the squad: through the
        // minimap, which the free camera follows too.
        const FieldMng& fields = *TactGame::GetFieldMng();
        *mark = IntoTheGrid(fields, soldier->GetPosition() + jrx::SVec3{500.0f, -500.0f, 0.0f});
        gametest::LookThroughTheMinimap(screen, *manager, *mark);
    });
    Frames(screen, 40);
    screen.Then([&, mark, before] {
        *before = WhereItShows(*manager, *mark);
        ASSERT_NE((*before)[0], -1) << "the spot looked at shows";
        // A move ordered where the spot shows, a field off it.
        std::array<int, 2> at{};
        ASSERT_TRUE(gametest::BattleViewPoint(*manager, *mark + jrx::SVec3{kCell, 0.0f, 0.0f}, at));
        screen.PostRightClick(at[0], at[1]);
    });
    // The battle runs: the soldier walks, finishes his order and reports.
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&, frames] {
        gametest::KeepTheBattleRunning(screen, manager);
        return ++*frames > 150;
    });
    screen.Then([&, mark, before] {
        EXPECT_EQ(WhereItShows(*manager, *mark), *before) << "the view stays where the player put it";
        EXPECT_EQ(TactGame::GetCameraMng()->GetCameraType(), 6) << "the free camera stays on";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

}  // namespace
