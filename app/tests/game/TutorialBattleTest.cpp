// The opening battle with tutorials on, played through the running program
// and its input alone on the fixed frame clock from a fixed seed: the pages
// its first steps bring are drawn, each once. A soldier's first move shows
// the page on plans (a soldier on the practice ground then calls up the old
// walker), a click on the minimap the minimap's page, the first
// change of equipment (an item of a bag right-clicked in the equipment
// window, then OK) the pages on equipment and on the kill objective in the
// battle and the item-drag page in the equipment window, and the first
// shot at the old walker the page on damage. Doing each again shows none of
// them again. Every page is kept as "tutorial_page_*.tga" in the tests'
// output folder.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/Gui/TactEquipmentWnd.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/ShownControls.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/GameScreen.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;
using gametest::SScreenshot;

class TutorialBattleTest : public gametest::CCampaignRunTest {};

// The pages the test looks for, by what they explain.
struct SPage {
    int id;
    const char* what;
};
constexpr SPage kPages[] = {{tiTAdd, "move"},    {tiTMinimap, "minimap"},    {tiTEquip, "equip"},
                            {tiTAttack, "kill"}, {tiTDragItem, "item_drag"}, {tiTDamage, "attack"}};
// Frames between the clicks on a shown page's Ok.
constexpr int kOkFrames = 10;
// Frames the battle runs on after each action done again.
constexpr int kAgainFrames = 60;
// A move of a few cells, towards the walker.
constexpr float kShortMove = 150.0f;
// A longer move, towards the practice ground.
constexpr float kLongMove = 400.0f;
// Frames between the moves on the way to the practice ground.
constexpr int kWalkFrames = 40;
// Frames the pointer rests before and after a click in the equipment
// window.
constexpr int kRestFrames = 3;

// The text the page `id` draws in the running game.
std::string PageText(const CGameWndManager& manager, int id)
{
    const CTutorialWindowList* table = GetTutorialWindowList();
    const int row = table ? table->GetRowOfId(id) : -1;
    if (row < 0) return "(no row for tutorial " + std::to_string(id) + ")";
    char key[16];
    std::snprintf(key, sizeof key, "%03d::text", table->list[static_cast<size_t>(row)].id);
    return gametest::LocalisedText(manager, "TutorialWindow", key);
}

// The colour just inside the top left corner of `control` on the frame:
// the ground its text is drawn on.
gametest::SPixel GroundOf(const SScreenshot& shot, const CGUIWnd& control)
{
    const int gui[4] = {control.GetAbsoluteX(), control.GetAbsoluteY(), control.GetWidth(), control.GetHeight()};
    int window[4] = {};
    control.GetDesktop()->GuiRectToWindow(gui, window, false);
    return shot.At(window[0] + 1, window[1] + 1);
}

const TactUnit* TheWalker()
{
    if (!TactGame::GetTactGame() || !TactGame::GetUnitMng()) return nullptr;
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
        if (unit->placed && unit->IsRobot() && !unit->IsInPlayerSquad() && unit->IsAlive()) return unit.get();
    return nullptr;
}

// The middle of the practice ground, where the walker is called up.
jrx::SVec3 ThePracticeGround()
{
    jrx::SVec3 centre{0.0f, 0.0f, 0.0f};
    const CArea* area =
        TactGame::GetTactGame() && TactGame::GetAreasMng() ? TactGame::GetAreasMng()->GetArea("practice") : nullptr;
    if (area) area->GetCenter(centre);
    return centre;
}

const TactUnit* TheFirstSoldier()
{
    if (!TactGame::GetTactGame() || !TactGame::GetUnitMng()) return nullptr;
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
        if (unit->placed && unit->IsInPlayerSquad() && unit->IsConscious() && unit->slot == 0) return unit.get();
    return nullptr;
}

jrx::SVec3 Direction(const jrx::SVec3& way) { return (1.0f / std::sqrt(way.LengthSq())) * way; }

jrx::SVec3 Where(const TactUnit& unit) { return TactGame::GetFieldMng()->GetFieldPositionById(unit.GetFieldId()); }

// The centre of a control in GUI units.
std::array<int, 2> Centre(const CGUIWnd& control)
{
    return {control.GetAbsoluteX() + control.GetWidth() / 2, control.GetAbsoluteY() + control.GetHeight() / 2};
}

using gametest::ShownControls;

// Whether a grid of the equipment window is a hand (the others are the
// soldier's bags and belt).
bool IsHand(const CGUIWnd& grid)
{
    for (const char* hand : {"MainHand", "OffHand", "DoubleHand", "RobotHand"})
        if (grid.GetName() == hand) return true;
    return false;
}

// Where an item of the soldier's bags is drawn in the equipment window,
// else one of the ground's list, else one in his hands: a right click there
// takes it into his hands (where they are full, onto the ground), from the
// ground, or out of his hands.
bool BagItem(CTactEquipmentWnd& window, std::array<int, 2>& at)
{
    std::vector<CGUIWnd*> items;
    ShownControls(&window, "ControlInventoryItem", items);
    for (const CGUIWnd* item : items) {
        const auto* cell = item ? dynamic_cast<const CGUIWnd*>(item->GetParent()) : nullptr;
        const auto* grid = cell ? dynamic_cast<const CGUIWnd*>(cell->GetParent()) : nullptr;
        if (!grid || IsHand(*grid)) continue;
        at = Centre(*item);
        return true;
    }
    std::vector<CGUIWnd*> ground;
    ShownControls(&window, "ControlItemPic", ground);
    if (!ground.empty()) items = ground;
    if (items.empty()) return false;
    at = Centre(*items.front());
    return true;
}

TEST_F(TutorialBattleTest, TheOpeningBattlesFirstStepsDrawTheirPagesEachOnce)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto tutorial = [&manager]() -> CGUIWnd* { return manager->GetTutorialWindow(); };
    const auto battle = [&manager]() -> CGUIWnd* { return manager->GetTactGameWnd(); };
    const auto equipment = [&manager]() -> CGUIWnd* { return manager->GetTactEquipmentWnd(); };
    const auto shownText = [tutorial] {
        const CGUIWnd* window = tutorial();
        return window->IsHidden() ? std::string() : gametest::DrawnText(FindControl(window, "ControlTutorialText"));
    };
    // Every page drawn, counted each time it comes up, and the page waited
    // for: the others that come up on the way are closed by their Ok.
    std::map<std::string, int> showings;
    std::string lastShown;
    std::string awaited;
    int frames = 0;
    // Whether the battle runs: it stands while orders are given (the
    // ferals are near), and runs while the orders are carried out.
    bool letRun = false;
    // One frame's look: counts a page that came up, closes one not waited
    // for and the objectives, and while neither shows pauses the battle by
    // its key or lets it run on as `letRun` says. True while the awaited
    // page shows.
    const auto look = [&] {
        const std::string shown = shownText();
        if (!shown.empty() && shown != lastShown) ++showings[shown];
        lastShown = shown;
        ++frames;
        if (!shown.empty()) {
            if (shown == awaited) return true;
            const CGUIWnd* ok = FindControl(tutorial(), "ButtonOk");
            if (ok && frames % kOkFrames == 0) screen.PostClick(Centre(*ok)[0], Centre(*ok)[1]);
            return false;
        }
        // The objectives a page brings are read and closed by Enter.
        if (manager->IsDialogRunning()) {
            if (frames % kOkFrames == 0) screen.PostKey(plat::VK_RETURN);
            return false;
        }
        const TactGame* game = TactGame::GetTactGame();
        if (game && game->running != letRun && !battle()->IsHidden() && equipment()->IsHidden() &&
            frames % kOkFrames == 0)
            screen.PostKey(plat::VK_SPACE);
        return false;
    };
    // Whether the player may act this frame: no page over the view, and
    // a few frames since the last act.
    const auto mayAct = [&] {
        return !look() && shownText().empty() && !manager->IsDialogRunning() && frames % kOkFrames == kOkFrames / 2;
    };
    const auto awaitPage = [&](const SPage& page) {
        screen.Step(std::string("the ") + page.what + " page drawn");
        screen.Then([&, page] { awaited = PageText(*manager, page.id); });
        screen.WaitFor([&] { return look(); });
        const std::string name = std::string("tutorial_page_") + page.what;
        screen.Shoot(name);
        screen.Check(name, [&, page](const SScreenshot& shot) {
            const CGUIWnd& text = *FindControl(tutorial(), "ControlTutorialText");
            EXPECT_GT(screen.CountApart(shot, text, GroundOf(shot, text), 3), 100)
                << "the " << page.what << " page's text is drawn";
        });
        screen.Then([&] { awaited.clear(); });
        screen.WaitFor([&] { return !look() && tutorial()->IsHidden(); });
    };
    const auto page = [](int id) {
        for (const SPage& p : kPages)
            if (p.id == id) return p;
        return SPage{id, "unknown"};
    };

    // The first soldier, selected by his key, moved towards the walker, or
    // towards the practice ground while the walker is not called up.
    const auto towards = [](const TactUnit& soldier) {
        const TactUnit* walker = TheWalker();
        return Direction((walker ? Where(*walker) : ThePracticeGround()) - Where(soldier));
    };
    const auto move = [&](const char* step) {
        screen.Step(step);
        screen.WaitFor([&] { return mayAct(); }, [&] { screen.PostKey('1'); });
        screen.WaitFor([&] {
            const TactUnit* soldier = mayAct() ? TheFirstSoldier() : nullptr;
            std::array<int, 2> at{};
            if (!soldier || !gametest::MovePoint(*manager, Where(*soldier), kShortMove * towards(*soldier), at))
                return false;
            screen.PostRightClick(at[0], at[1]);
            return true;
        });
    };
    // The first soldier walked onto the practice ground, where the walker
    // comes; the battle runs while he walks.
    const auto walkToThePractice = [&](const char* step) {
        screen.Step(step, 3000);
        screen.Then([&] { letRun = true; });
        auto walked = std::make_shared<int>(0);
        screen.WaitFor([&, walked] {
            if (TheWalker()) return true;
            const TactUnit* soldier = mayAct() ? TheFirstSoldier() : nullptr;
            std::array<int, 2> at{};
            if (!soldier || frames < *walked ||
                !gametest::MovePoint(*manager, Where(*soldier), kLongMove * towards(*soldier), at))
                return false;
            screen.PostKey('1');
            screen.PostRightClick(at[0], at[1]);
            *walked = frames + kWalkFrames;
            return false;
        });
        screen.Then([&] { letRun = false; });
    };
    // A click on the walker's place on the minimap.
    const auto minimap = [&](const char* step) {
        screen.Step(step);
        screen.WaitFor([&] { return mayAct() && TheWalker(); },
                       [&] { gametest::LookThroughTheMinimap(screen, *manager, Where(*TheWalker())); });
    };
    // The equipment window opened by its key and an item of a bag
    // right-clicked there; OK closes it.
    auto item = std::make_shared<std::array<int, 2>>();
    const auto openEquipment = [&] {
        screen.WaitFor([&] { return mayAct(); }, [&] { screen.PostKey('I'); });
        screen.WaitFor([&] {
            look();
            return !equipment()->IsHidden();
        });
    };
    const auto equip = [&](const char* step) {
        screen.Step(step);
        openEquipment();
        player.Frames(kRestFrames);
        screen.WaitFor([&] { return !look() && BagItem(*manager->GetTactEquipmentWnd(), *item); },
                       [&] { screen.PostMouseTo((*item)[0], (*item)[1]); });
        player.Frames(kRestFrames);
        screen.Then([&] { screen.PostRightClick((*item)[0], (*item)[1]); });
        player.Frames(kRestFrames);
        screen.Shoot(std::string("tutorial_equipment_") + step);
    };
    const auto closeEquipment = [&] {
        player.Click(equipment, "ButtonOk");
        screen.WaitFor([&] {
            look();
            return equipment()->IsHidden();
        });
    };
    // The attack cursor by its key (the walker is neither friend nor foe),
    // then a right click on the walker where it is drawn; the minimap
    // brings it into the view.
    const auto shoot = [&](const char* step) {
        screen.Step(step);
        screen.WaitFor([&] { return mayAct(); },
                       [&] {
                           screen.PostKeyDown(plat::VK_CONTROL);
                           screen.PostKey('T');
                           screen.PostKeyUp(plat::VK_CONTROL);
                       });
        auto tries = std::make_shared<int>(0);
        screen.WaitFor([&, tries] {
            const TactUnit* walker = mayAct() ? TheWalker() : nullptr;
            std::array<int, 2> at{};
            if (!walker) return false;
            if (!gametest::ShotPoint(*manager, *walker, at)) {
                if (++*tries % 3 == 0) gametest::LookThroughTheMinimap(screen, *manager, Where(*walker));
                return false;
            }
            screen.PostRightClick(at[0], at[1]);
            return true;
        });
        // The usual cursor back.
        screen.WaitFor([&] { return mayAct(); }, [&] { screen.PostKey('B'); });
    };

    ScriptTheWayIntoTheOpeningBattle(player, true);
    move("the first soldier moved");
    awaitPage(page(tiTAdd));
    screen.Then([] { EXPECT_EQ(TheWalker(), nullptr) << "the walker comes only to the practice ground"; });
    walkToThePractice("the first soldier on the practice ground");
    screen.Then([] {
        const CArea* stand = TactGame::GetAreasMng()->GetArea("walker");
        ASSERT_NE(stand, nullptr);
        EXPECT_TRUE(stand->ContainsField(TheWalker()->GetFieldId())) << "the walker stands where it is called up";
    });
    minimap("a click on the minimap");
    awaitPage(page(tiTMinimap));
    equip("an item right-clicked in the equipment window");
    closeEquipment();
    screen.Then([&] { letRun = true; });
    awaitPage(page(tiTEquip));
    awaitPage(page(tiTAttack));
    screen.Then([&] { letRun = false; });
    screen.Step("the equipment window opened again");
    openEquipment();
    awaitPage(page(tiTDragItem));
    closeEquipment();
    shoot("a shot at the walker");
    screen.Then([&] { letRun = true; });
    awaitPage(page(tiTDamage));
    screen.Then([&] { letRun = false; });

    // Each done again brings none of the pages again.
    move("a second move");
    minimap("a second click on the minimap");
    shoot("a second shot at the walker");
    equip("a second change of equipment");
    closeEquipment();
    screen.Step("the battle runs on");
    screen.Then([&] { letRun = true; });
    auto rest = std::make_shared<int>(0);
    screen.WaitFor([&, rest] {
        look();
        return ++*rest > kAgainFrames;
    });
    screen.Then([&] {
        for (const SPage& p : kPages) EXPECT_EQ(showings[PageText(*manager, p.id)], 1) << "the " << p.what << " page";
    });
    screen.Quit();

    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
