// The first battle as a player meets it in the running program: a new
// profile's new game reaches the battle, whose window draws the map (the
// ground with the soldiers standing on it; tilted towards the horizon, the
// house, the land beyond the map and the sky above it, with nothing left
// empty), says in words when it is paused, keeps the battle in sight behind
// its system menu, lets a held camera key move the picture and opens the
// developers' console with the developers' menu bar on the key left of 1
// (its "File" menu opened by a click and the bar taken away by its item),
// where "?" lists the battle's commands and "fields" draws the field grid
// over the ground of the 3D view. The
// map holds both storeys of the house joined by its stairs, its door and
// the passages of the logic graph; killing the enemies from the console
// wins the battle, which then gives way to the campaign. The frames are
// kept as "battle_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/database/SharedData.h"
#include "TactGameLib/units/GroundMng.h"
#include "VyxLib/missions/Mission.h"
#include "app/flow/AppStateMachine.h"
#include "app/save/SaveArchive.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::Frames;
using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

// The kinds of pixel the map's painted surfaces show under the battle's
// light: the sand's warm shades and the sky's blue.
bool IsSand(const SPixel& p)
{
    return p[0] > p[1] && p[1] > p[2] && p[0] - p[2] > 35 && p[0] > 70 && p[0] < 235 && p[1] * 10 >= p[0] * 7;
}
bool IsSky(const SPixel& p) { return p[2] > p[0] + 40 && p[2] > 150; }
// Nothing drawn: the clear colour where neither ground nor sky covers the view.
bool IsEmpty(const SPixel& p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }
// Where a soldier's chest lies between his feet and his eyes.
constexpr float kChestShare = 0.75f;
// The keys that tilt the battle camera towards the horizon.
constexpr int kTiltTowardsHorizonKey = plat::VK_UP;
// The banner of a paused battle.
constexpr SPixel kPausedFace = {176, 40, 40};
// The pause and the three speeds, in their row.
constexpr const char* kSpeedButtons[] = {"CheckboxPause", "CheckboxSpeed1", "CheckboxSpeed2", "CheckboxSpeed3"};

// A pixel this near a caption's colour (each channel) is of its letters.
constexpr int kCaptionReach = 48;
// The letter a player holds beside the arrow key.
constexpr int kStrafeRightKey = 'D';
// With Alt, selects the first soldier and centres the camera on him.
constexpr int kShowFirstSoldierKey = '1';
// The grid's squares cover the ground in view: far more pixels change
// than the idle bodies move in a few frames.
constexpr int kGridDrawnPixels = 20000;
// The keys of the quick save and the quick load.
constexpr int kQuickSaveKey = plat::VK_F1 + 4;
constexpr int kQuickLoadKey = plat::VK_F1 + 8;
// How far from a muzzle's projected point the rifle's pixels are looked for.
constexpr int kMuzzleReach = 6;
// Two frames of a paused battle differ at most by this much in a pixel and
// in this many pixels around a muzzle.
constexpr int kPixelNoise = 24;
constexpr int kMuzzleNoise = 4;

class BattleScreenTest : public gametest::CGameRunTest {
protected:
    void SetUp() override
    {
        CGameRunTest::SetUp();
        arguments += " --option enable_system_console=true";
    }

    // Runs the script on a new profile's game; the exit code.
    int RunScript(gametest::CGameScreen& screen, CGameWndManager*& manager)
    {
        return PlayOnANewProfile(screen, manager);
    }
};

// The player's way from the main menu into the first battle, with some
// frames of it drawn.
// Waits `count` frames.
void ScriptTheWayIntoTheBattle(gametest::CGameScreen& screen, CGameWndManager*& manager)
{
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
}

// The battle's automatic camera, when it is the current one, neither moves
// its look-at point nor turns nor zooms any more.
bool StartingCameraSettled()
{
    const CameraMng* cameras = TactGame::GetTactGame() ? TactGame::GetCameraMng() : nullptr;
    if (!cameras || cameras->GetCameraType() != CameraMng::kAutoCamera) return true;
    const AutoCamera* camera = cameras->GetAutoCamera();
    return !camera || (!camera->IsLookAtMoving() && !camera->IsRotationMoving() && !camera->IsZoomMoving());
}

TEST_F(BattleScreenTest, TheBattleIsDrawnItsCameraMovesAndItsConsoleDrawsTheGrid)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto window = [&manager]() -> const CGUIWnd& { return *manager->GetTactGameWnd(); };
    // The frames compared with later ones.
    auto kept = std::make_shared<std::map<std::string, SScreenshot>>();
    const auto keep = [&screen, kept](const std::string& name) {
        screen.Shoot(name);
        screen.Check(name, [kept, name](const SScreenshot& shot) { (*kept)[name] = shot; });
    };
    // A console line typed key by key.
    const auto type = [&screen](const std::string& line) {
        for (const char c : line) screen.Then([&screen, c] { screen.PostCharacter(c); });
        screen.Then([&screen] { screen.PostKey(plat::VK_RETURN); });
    };

    ScriptTheWayIntoTheBattle(screen, manager);
    // The opening plan checks leave the camera on the last soldier, near
    // the map's edge: the key that selects the first soldier and centres on
    // him brings it back. The camera glides there at its own pace: the
    // first view is taken once it has arrived.
    screen.Then([&screen] { screen.PostKeyDown(plat::VK_MENU); });
    screen.Then([&screen] { screen.PostKey(kShowFirstSoldierKey); });
    screen.Then([&screen] { screen.PostKeyUp(plat::VK_MENU); });
    // Choosing a soldier by his slot explains the slots: closed by its Ok.
    gametest::CloseTutorialPages(screen, manager);
    screen.Then([&screen] { screen.PostMouseTo(640, 400); });
    screen.WaitFor(StartingCameraSettled);
    Frames(screen, 2);
    keep("battle_start");
    screen.Then([&] {
        const SScreenshot& shot = kept->at("battle_start");
        ASSERT_FALSE(manager->GetTactGameWnd()->IsHidden());
        EXPECT_GT(screen.ShareOf(shot, window(), IsSand), 0.3) << "the ground fills the view";
        // The first soldier stands: his head shows above his feet, and his
        // body is drawn between them.
        const TactSquad* squad = TactGame::GetSquadMng()->GetPlayerSquad();
        ASSERT_TRUE(squad && !squad->unitIds.empty());
        const TactUnit* soldier = TactGame::GetUnitMng()->GetUnit(squad->unitIds[0]);
        ASSERT_NE(soldier, nullptr);
        const jrx::SVec3 feet = soldier->GetFieldPosition(), eyes = soldier->GetEyesPosition();
        int footX = 0, footY = 0, headX = 0, headY = 0, bodyX = 0, bodyY = 0;
        ASSERT_TRUE(ProjectToWindow(feet, window(), footX, footY));
        ASSERT_TRUE(ProjectToWindow(eyes, window(), headX, headY));
        ASSERT_TRUE(ProjectToWindow(feet + (eyes - feet) * kChestShare, window(), bodyX, bodyY));
        EXPECT_LT(headY, footY - 20) << "the head shows above the feet";
        const int gui[4] = {bodyX, bodyY, 1, 1};
        int drawn[4] = {};
        manager->GetDesktop()->GuiRectToWindow(gui, drawn, false);
        const SPixel body = shot.At(drawn[0], drawn[1]);
        EXPECT_FALSE(IsSand(body)) << "the body is drawn below the head at " << bodyX << ", " << bodyY << ": "
                                   << body[0] << " " << body[1] << " " << body[2];
    });
    // A paused battle says so in words over the view; the system menu keeps
    // the battle in sight and stands clear of the log.
    screen.Then([&] {
        if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
    });
    Frames(screen, 2);
    screen.Shoot("battle_paused");
    screen.Check("battle_paused", [&](const SScreenshot& shot) {
        const CGUIWnd* banner = FindControl(&window(), "TimeAnimaceP");
        ASSERT_NE(banner, nullptr);
        EXPECT_FALSE(banner->IsHidden());
        EXPECT_GT(screen.ShareNear(shot, *banner, kPausedFace, 2), 0.5) << "the paused banner";
        EXPECT_GT(screen.CountApart(shot, *banner, kPausedFace, 2), 30) << "its word";
        // The speed buttons say what they are: each caption drawn whole on
        // its button.
        for (const char* name : kSpeedButtons) {
            const CGUIWnd* button = FindControl(&window(), name);
            ASSERT_NE(button, nullptr) << name;
            const CGUIText& text = button->GetText();
            const int width = text.GetTextWidth();
            EXPECT_GT(width, 0) << name << ": a caption";
            EXPECT_LE(text.GetX() + width, button->GetWidth()) << name << ": the caption fits its button";
            const int gui[4] = {button->GetAbsoluteX() + text.GetX(), button->GetAbsoluteY() + text.GetY(), width,
                                text.GetTextHeight()};
            int drawn[4] = {};
            manager->GetDesktop()->GuiRectToWindow(gui, drawn, false);
            // Letters of the caption's own colour (light on the buttons' dark
            // face, dark on a light one).
            const CGUIText::SStateColor& c = text.GetStateColor(button->GetVisualState());
            const auto isInk = [&c](const SPixel& p) {
                return std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)}) < kCaptionReach;
            };
            int ink = 0;
            for (int y = drawn[1]; y < drawn[1] + drawn[3]; ++y)
                for (int x = drawn[0]; x < drawn[0] + drawn[2]; ++x) ink += shot.Contains(x, y) && isInk(shot.At(x, y));
            EXPECT_GT(ink, 3) << name << ": its caption is drawn";
        }
        screen.PostKey(plat::VK_ESCAPE);
    });
    screen.WaitFor([&] { return manager->GetTactGameWnd()->IsSystemMenuOpen(); });
    Frames(screen, 15);
    screen.Shoot("battle_system_menu");
    screen.Check("battle_system_menu", [&](const SScreenshot& shot) {
        const CGUIWnd* resume = FindControl(&window(), "ButtonResume");
        ASSERT_NE(resume, nullptr);
        EXPECT_GT(screen.ShareNear(shot, *resume, kButtonFace, 3), 0.5) << "nothing covers the first button";
        EXPECT_GT(screen.ShareOf(shot, window(), IsSand), 0.15) << "the battle stays in sight";
        screen.PostKey(plat::VK_ESCAPE);
    });
    screen.WaitFor([&] { return !manager->GetTactGameWnd()->IsSystemMenuOpen(); });
    Frames(screen, 15);
    // A held strafe key moves the picture.
    screen.Then([&] { screen.PostKeyDown(kStrafeRightKey); });
    Frames(screen, 15);
    screen.Then([&] { screen.PostKeyUp(kStrafeRightKey); });
    Frames(screen, 5);
    keep("battle_moved");
    screen.Then([&] {
        EXPECT_GT(screen.CountChanged(kept->at("battle_start"), kept->at("battle_moved"), window()), 10000)
            << "the camera key moves the view";
    });
    // Tilted as far towards the horizon as the camera goes, the view shows
    // the land beyond the map and the sky above it, and no part of it is
    // left empty.
    screen.Then([&screen] { screen.PostKeyDown(plat::VK_CONTROL); });
    screen.Then([&screen] { screen.PostKeyDown(kTiltTowardsHorizonKey); });
    Frames(screen, 25);
    screen.Then([&screen] { screen.PostKeyUp(kTiltTowardsHorizonKey); });
    screen.Then([&screen] { screen.PostKeyUp(plat::VK_CONTROL); });
    Frames(screen, 5);
    keep("battle_horizon");
    screen.Then([&] {
        const SScreenshot& shot = kept->at("battle_horizon");
        const std::vector<int> sky = screen.RowProfileOf(shot, window(), IsSky);
        const size_t half = sky.size() / 2;
        const int skyAbove = std::accumulate(sky.begin(), sky.begin() + long(half), 0);
        const int skyBelow = std::accumulate(sky.begin() + long(half), sky.end(), 0);
        EXPECT_GT(skyAbove, 1000) << "the sky over the horizon";
        EXPECT_LT(skyBelow, skyAbove / 10) << "the sky is above the ground, not below it";
        // Black text and icon rims aside, no stretch of a row is left empty.
        const std::vector<int> empty = screen.RowProfileOf(shot, window(), IsEmpty);
        EXPECT_LT(*std::max_element(empty.begin(), empty.end()), shot.width / 8) << "no part of the view is empty";
    });
    // The console: its key opens it, "?" fills it, "fields" draws the grid.
    screen.Then([&] { screen.PostKey(plat::VK_OEM_3); });
    screen.WaitFor([&] { return !manager->GetConsoleWindow()->IsHidden(); });
    Frames(screen, 3);
    keep("battle_console");
    screen.Then([&] {
        // The developers' menu bar comes with the console.
        const CGUIWnd* menu = manager->GetEditorMenuWindow();
        ASSERT_FALSE(menu->IsHidden());
        EXPECT_GT(screen.CountChanged(kept->at("battle_moved"), kept->at("battle_console"), *menu), 1000)
            << "the menu bar is drawn";
    });
    type("?");
    Frames(screen, 5);
    keep("battle_console_help");
    screen.Then([&] {
        EXPECT_GT(screen.CountChanged(kept->at("battle_console"), kept->at("battle_console_help"), window()), 500)
            << "the command list is printed";
    });
    // The grid is drawn in the world: the 3D view with the console closed
    // before and after "fields" differs all over the ground.
    const auto closeConsole = [&] {
        screen.Then([&] { screen.PostKey(plat::VK_OEM_3); });
        screen.WaitFor([&] { return manager->GetConsoleWindow()->IsHidden(); });
        Frames(screen, 3);
    };
    closeConsole();
    keep("battle_without_fields");
    screen.Then([&] { screen.PostKey(plat::VK_OEM_3); });
    screen.WaitFor([&] { return !manager->GetConsoleWindow()->IsHidden(); });
    type("fields");
    screen.WaitFor([] { return TactGame::GetTactGame()->debugInfo.drawFields; });
    closeConsole();
    keep("battle_fields");
    screen.Then([&] {
        EXPECT_GT(screen.CountChanged(kept->at("battle_without_fields"), kept->at("battle_fields"), window()),
                  kGridDrawnPixels)
            << "the grid is drawn over the ground";
    });
    // The developers' menu bar answers clicks in the battle: "File" draws
    // its items over the battle, and its "Menu bar" takes the bar away
    // while the console stays.
    const auto menuItem = [&manager](const char* name) {
        return [&manager, name] { return FindControl(manager->GetEditorMenuWindow(), name); };
    };
    screen.Then([&] { screen.PostKey(plat::VK_OEM_3); });
    screen.WaitFor([&] { return !manager->GetConsoleWindow()->IsHidden(); });
    Frames(screen, 3);
    keep("battle_menu_bar");
    screen.Click(menuItem("FileMenu"));
    screen.WaitFor([&] { return !menuItem("FileItems")()->IsHidden(); });
    Frames(screen, 2);
    keep("battle_menu_file");
    screen.Then([&] {
        for (const char* item : {"SavePersonalOptions", "WindowMenu", "Exit"})
            EXPECT_GT(screen.CountChanged(kept->at("battle_menu_bar"), kept->at("battle_menu_file"), *menuItem(item)()),
                      100)
                << item << " is drawn";
    });
    screen.Click(menuItem("WindowMenu"));
    screen.WaitFor([&] { return manager->GetEditorMenuWindow()->IsHidden(); });
    Frames(screen, 2);
    keep("battle_menu_gone");
    screen.Then([&] {
        EXPECT_FALSE(manager->GetConsoleWindow()->IsHidden());
        const CGUIWnd& bar = *manager->GetEditorMenuWindow();
        EXPECT_GT(screen.CountChanged(kept->at("battle_menu_bar"), kept->at("battle_menu_gone"), bar), 1000)
            << "the bar is no longer drawn";
    });
    screen.Quit();
    EXPECT_EQ(RunScript(screen, manager), 0);
}

// The quick save's entry `name`; empty when it cannot be read.
std::string QuickSaveEntry(const std::string& archive, const char* name)
{
    SaveEntries entries;
    return ReadSaveArchive(archive.c_str(), true, entries) == 0 ? entries[name] : std::string();
}

// The record `head` ("<field> <tag>") of `entry` to its end line, empty when
// there is none.
std::string Block(const std::string& entry, const std::string& head)
{
    const size_t begin = entry.find(head + " RECORD");
    if (begin == std::string::npos) return {};
    const std::string tag = head.substr(head.find(' ') + 1);
    const size_t end = entry.find("END_OF_" + tag, begin);
    return end == std::string::npos ? entry.substr(begin) : entry.substr(begin, end - begin);
}

size_t Count(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

// Where the muzzles of the rifles the player's soldiers hold show on the
// battle window.
std::vector<std::pair<int, int>> PlayerMuzzlesOnWindow(const CGUIWnd& window)
{
    std::vector<std::pair<int, int>> muzzles;
    const TactSquad* squad = TactGame::GetSquadMng()->GetPlayerSquad();
    for (const int32_t id : squad ? squad->unitIds : std::vector<int32_t>{}) {
        const TactUnit* soldier = TactGame::GetUnitMng()->GetUnit(id);
        if (!soldier || !soldier->GetHandItem(TactUnit::kWeaponHand)) continue;
        jrx::SVec3 muzzle;
        soldier->GetWeaponFirePoint(muzzle, TactUnit::kWeaponHand);
        int x = 0, y = 0;
        if (ProjectToWindow(muzzle, window, x, y)) muzzles.emplace_back(x, y);
    }
    return muzzles;
}

// Whether a window drawn over the battle, one of its own panels or one
// beside it, covers its GUI point (x, y).
bool CoveredByAPanel(CGUIWnd& battle, int x, int y)
{
    if (battle.IsPointOverChildren(x, y)) return true;
    const CGUIHierarchyObject* parent = battle.GetParent();
    for (int i = 0; parent && i < parent->GetChildCount(); ++i) {
        auto* beside = dynamic_cast<CGUIDrawable*>(parent->GetChild(i));
        if (beside && beside != &battle && !beside->IsHidden() && beside->HitTest(x, y, true)) return true;
    }
    return false;
}

// The rifle's dark wood and steel, darker than the shaded sand and the
// soldiers' green suits.
bool IsRifle(const SPixel& p) { return p[0] < 90 && p[1] < 80 && p[2] < 70 && p[0] >= p[1] && p[1] >= p[2]; }

// The pixels within kMuzzleReach of the GUI point (x, y) that differ
// between the frames, and those of them that are the rifle's in `second`.
struct SMuzzleChange {
    int changed = 0, rifleInSecond = 0;
};
SMuzzleChange CompareNear(const gametest::CGameScreen& screen, const SScreenshot& first, const SScreenshot& second,
                          int x, int y)
{
    int gui[4] = {x, y, 1, 1};
    int drawn[4] = {};
    screen.GetManager()->GetDesktop()->GuiRectToWindow(gui, drawn, false);
    SMuzzleChange result;
    for (int dy = -kMuzzleReach; dy <= kMuzzleReach; ++dy)
        for (int dx = -kMuzzleReach; dx <= kMuzzleReach; ++dx) {
            const int px = drawn[0] + dx, py = drawn[1] + dy;
            if (px < 0 || py < 0 || px >= first.width || py >= first.height) continue;
            const SPixel a = first.At(px, py), b = second.At(px, py);
            const int apart = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            if (apart > kPixelNoise) ++result.changed;
            if (IsRifle(b)) ++result.rifleInSecond;
        }
    return result;
}

TEST_F(BattleScreenTest, AQuickSaveOfTheBattleLoadsBackAtItsTick)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const std::string archive = (run / "Profiles/Ann/Saves/quicksave.vfs").string();
    const auto state = [&] { return manager->GetStateMachine().GetState(); };
    int32_t saved = -1, loaded = -2;
    std::string savedEntry, resavedEntry;

    ScriptTheWayIntoTheBattle(screen, manager);
    // The battle as it starts and as its quick save (F5) loads back (F9),
    // both paused with the camera at rest: the same picture.
    auto kept = std::make_shared<std::map<std::string, SScreenshot>>();
    std::vector<std::pair<int, int>> startMuzzles, loadedMuzzles;
    const auto keepAtRest = [&](const std::string& name, std::vector<std::pair<int, int>>& muzzles) {
        screen.WaitFor(StartingCameraSettled);
        Frames(screen, 2);
        screen.Then([&] { muzzles = PlayerMuzzlesOnWindow(*manager->GetTactGameWnd()); });
        screen.Shoot(name);
        screen.Check(name, [kept, name](const SScreenshot& shot) { (*kept)[name] = shot; });
    };
    screen.Then([&] {
        if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
    });
    keepAtRest("battle_before_quick_save", startMuzzles);
    // The battle's controls read the keys held at a frame.
    const auto press = [&](int key) {
        screen.Then([&screen, key] { screen.PostKeyDown(key); });
        Frames(screen, 2);
        screen.Then([&screen, key] { screen.PostKeyUp(key); });
    };
    int32_t quickSaved = -1;
    screen.Then([&] { quickSaved = TactGame::GetTactGame()->gameTick; });
    press(kQuickSaveKey);
    screen.WaitFor([&] { return !QuickSaveEntry(archive, "tact_game").empty(); });
    screen.Then([&] { TactGame::GetTactGame()->gameTick += 30; });
    press(kQuickLoadKey);
    screen.WaitFor([&] { return state() == asTacticalGame && TactGame::GetTactGame()->gameTick == quickSaved; });
    keepAtRest("battle_after_quick_load", loadedMuzzles);
    screen.Then([&] {
        const SScreenshot& before = kept->at("battle_before_quick_save");
        const SScreenshot& after = kept->at("battle_after_quick_load");
        EXPECT_LT(screen.CountChanged(before, after, *manager->GetTactGameWnd()), before.width * before.height / 50)
            << "the loaded battle shows the picture the saved one showed";
        ASSERT_FALSE(startMuzzles.empty());
        EXPECT_EQ(loadedMuzzles, startMuzzles) << "the camera shows the rifles where it showed them";
        // Each rifle is drawn where it was, and every soldier whose muzzle
        // is in the open shows his: the frame's foot can cut a muzzle off
        // and a panel (the squad's bar, the menu button) can cover one.
        CGUIWnd& battle = *manager->GetTactGameWnd();
        int inTheOpen = 0, riflesShown = 0;
        for (const auto& [x, y] : loadedMuzzles) {
            const SMuzzleChange change = CompareNear(screen, before, after, x, y);
            EXPECT_LE(change.changed, kMuzzleNoise) << "the rifle held at " << x << ", " << y << " before the save";
            if (x < 0 || y < 0 || x >= battle.GetWidth() || y >= battle.GetHeight() || CoveredByAPanel(battle, x, y))
                continue;
            ++inTheOpen;
            riflesShown += change.rifleInSecond > 0 ? 1 : 0;
        }
        ASSERT_GT(inTheOpen, 0) << "a soldier's rifle is in the open";
        EXPECT_EQ(riflesShown, inTheOpen) << "the soldiers hold their rifles";
    });
    screen.Then([&] {
        // A soldier selected, a clip dropped at his feet.
        const TactUnit* soldier = TactGame::GetUnitMng()->GetUnitBySlot(0);
        ASSERT_NE(soldier, nullptr);
        TactGame::GetSelection()->unitsIds = {soldier->id};
        CItemManager* items = GetItemManager();
        CItem* clip = items->CreateItem(&GSharedData()->itemTemplate.list[0]);
        ASSERT_TRUE(TactGame::GetGroundMng()->GetGround().AddItem(soldier->GetFieldId(), clip->id));
        items->ReleaseItemRef(clip);
        TactGame::GetTactGame()->gameTick += 7;
        // The squad predicted at the new tick, as any order does: the doors'
        // schedules start from it, as the load's prediction starts them.
        TactGame::GetUnitMng()->RepredictPlayerUnits();
        saved = TactGame::GetTactGame()->gameTick;
        manager->GetDesktop()->PostCommand(61, nullptr);
    });
    screen.Then([&] {
        savedEntry = QuickSaveEntry(archive, "tact_game");
        TactGame::GetTactGame()->gameTick += 50;
        manager->GetDesktop()->PostCommand(62, nullptr);
    });
    screen.WaitFor([&] { return state() == asTacticalGame && TactGame::GetTactGame()->gameTick != saved + 50; });
    Frames(screen, 3);
    screen.Then([&] {
        loaded = TactGame::GetTactGame()->gameTick;
        manager->GetDesktop()->PostCommand(61, nullptr);
    });
    screen.Then([&] { resavedEntry = QuickSaveEntry(archive, "tact_game"); });
    screen.Quit();
    // The log goes to the standard error: the units' bodies load back.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScript(screen, manager), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("does not load; it starts afresh"), std::string::npos) << log;
    EXPECT_EQ(log.find("does not take its saved body"), std::string::npos) << log;
    EXPECT_EQ(loaded, saved) << "the loaded battle stands at the saved tick";
    for (const char* entry : {"TactGame RECORD", "slots PARRAY 1", "unitsIds ARRAY 1", "ChildBuilding", "ChildDoor"})
        EXPECT_NE(savedEntry.find(entry), std::string::npos) << entry;
    // The records the frames after the load leave alone come back the same;
    // the units' after-load set-up re-bases their command times and starts
    // their animation clocks, and the camera moves on with the frames.
    for (const char* record : {"logger Logger", "playerSelection CSelection", "GroundMng GroundMng",
                               "NodesInfoMng NodesInfoMng", "DoorMng DoorMng", "AreasMng AreasManager"})
        EXPECT_EQ(Block(resavedEntry, record), Block(savedEntry, record)) << record << " saved again unchanged";
    EXPECT_EQ(Count(resavedEntry, "stringId STR"), Count(savedEntry, "stringId STR"));
}

// The cells reachable from `from` over free links.
std::set<const Field*> Reachable(const Field* from)
{
    std::set<const Field*> seen{from};
    std::queue<const Field*> open;
    open.push(from);
    while (!open.empty()) {
        const Field* cell = open.front();
        open.pop();
        for (int d = 0; d < 8; ++d)
            if (const Field* next = cell->GetNeighbour(d); next && seen.insert(next).second) open.push(next);
    }
    return seen;
}

TEST_F(BattleScreenTest, TheMapHoldsTheHouseAndKillingTheEnemiesWinsTheBattle)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto state = [&manager] { return manager->GetStateMachine().GetState(); };
    CMission* mission = nullptr;
    ScriptTheWayIntoTheBattle(screen, manager);
    screen.Then([&] {
        TactGame& game = *TactGame::GetTactGame();
        mission = game.mission;
        const FieldMng& grid = *TactGame::GetFieldMng();
        EXPECT_EQ(grid.Width(), 30);
        EXPECT_EQ(grid.Height(), 30);
        const Field* entry = grid.Column(4, 24).data();
        ASSERT_NE(entry, nullptr);
        bool upperFloor = false;
        for (const Field* cell : Reachable(entry)) upperFloor = upperFloor || (cell->level == 1 && cell->height > 250);
        EXPECT_TRUE(upperFloor) << "the stairs join the upper floor to the ground";
        EXPECT_EQ(grid.Column(0, 11).data()->logicType, Field::kLogicClosed) << "the logic-field file closes cells";
        // The ground's blend weights reach the grid: the sand, and the rock
        // and moss squares of the blended patch east of the house.
        const auto groundCode = [&grid](int x, int y) { return grid.Column(x, y).data()->mat & ~Field::kStairsBit; };
        EXPECT_EQ(groundCode(4, 24), 11) << "sand";
        EXPECT_EQ(groundCode(22, 16), 7) << "rock";
        EXPECT_EQ(groundCode(26, 16), 10) << "moss";
        for (const char* name : {"entry", "enemy_spawn", "patrol", "walker", "practice"}) {
            const CArea* area = TactGame::GetAreasMng()->GetArea(name);
            ASSERT_NE(area, nullptr) << name;
            ASSERT_GT(area->GetFieldCount(), 0) << name;
            for (int i = 0; i < area->GetFieldCount(); ++i)
                EXPECT_NE(grid.GetField(area->GetFieldId(i)), nullptr) << name << " field " << i;
        }
        DoorMng& doors = *TactGame::GetDoorMng();
        ASSERT_EQ(doors.GetDoorCount(), 1);
        Door& door = *doors.GetDoor(0);
        ASSERT_FALSE(door.fields.empty());
        doors.SetAllStatesNow(TTick(game.gameTick));
        doors.ApplyAllReservations();
        EXPECT_TRUE(door.fields.front()->HasReservationOfKindAt(TTick(game.gameTick) + 1, 2))
            << "the closed door reserves its fields";
        size_t passages = 0;
        for (const LogicNode* node : TactGame::GetLogicNodeTree()->Nodes())
            for (const auto& group : node->passageGroups) passages += group->passages.size();
        EXPECT_GT(passages, 0u) << "the logic nodes are joined";
        ASSERT_EQ(manager->GetTactGameWnd()->OnConsoleCommand("kill_enemies"), true);
        game.SetSpeed(3);
    });
    // The battle pauses whenever soldiers have finished their orders (at
    // its start too); the player goes on each time.
    screen.WaitFor(
        [] {
            TactGame& game = *TactGame::GetTactGame();
            if (!game.running && !game.victoryRequest) game.Unpause();
            return game.victoryRequest;
        },
        [&] { EXPECT_TRUE(mission->victory) << "the script records the objective as met"; });
    // The tutorial battle, won, leaves for the campaign.
    screen.WaitFor([&] { return state() == asGeosphere; });
    screen.Quit();
    EXPECT_EQ(RunScript(screen, manager), 0);
}

}  // namespace
