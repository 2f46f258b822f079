/*
 * Stands up a seeded strategic game behind a real GL window and takes it down again. The
 * constructor goes from window to shared data, managers and game, and the destructor resets the
 * game and managers before the shared data they were built on. Windows made for a bench enter
 * through Adopt and leave through Forget.
 */
#include "bench/stratgame/LateGame.h"

#include <string>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "lua_utils/assertion.h"

namespace {

constexpr int kGuiWidth = 1280;
constexpr int kGuiHeight = 960;

}  // namespace

CLateGame::CLateGame(const strat_test::SSeedSizes& sizes) : seed(sizes)
{
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    jrx::SetLocalizationPack(world.Window().GetLocalizationPack());
    world.Window().Resize(kGuiWidth, kGuiHeight, true);
    // The resize reaches the window as a size message, and a bench reads
    // none: the window is told its new size as that message tells it, or it
    // would go on drawing a GUI of 320 x 240 pixels.
    world.Window().OnSize(kGuiWidth, kGuiHeight, 0);
    items = std::make_unique<CItemManager>();
    CSharedData* data = CreateSharedData(nullptr);
    data->LoadAll();
    // The tables grow after loading and before the managers and the game exist, so that none of
    // these is built on the smaller tables.
    seed.GrowDatabase(*data);
    entities = std::make_unique<CEntityManager>();
    barracks = std::make_unique<CBarracks>();
    game = std::make_unique<CStratGame>();
    game->NewGame();
    seed.Seed(*game);
}

CLateGame::~CLateGame()
{
    CStratWindowSwitch::Get().Reset();
    // Reset by hand, since the members' own destruction would come only after this body, with the
    // shared data already gone.
    game.reset();
    barracks.reset();
    entities.reset();
    DestroySharedData();
    items.reset();
    jrx::SetLocalizationPack(nullptr);
    lua_utils::set_assertion_dialog_hook(nullptr);
}

strat_test::SSeedSizes CLateGame::Sizes(int technologies, int buildingsPerPlat, int storeEntries)
{
    strat_test::SSeedSizes sizes = strat_test::LateSizes();
    sizes.technologies = technologies;
    sizes.buildingsPerPlat = buildingsPerPlat;
    sizes.storeEntries = storeEntries;
    // No territories or meetings are asked for here; a caller that wants them sets these fields in
    // the returned sizes.
    sizes.territories = 0;
    sizes.ownedTerritories = 0;
    sizes.meetings = 0;
    return sizes;
}

void CLateGame::Adopt(CGUIWnd* window)
{
    world.Window().GetGUI()->RegisterWindow(window);
    window->Hide();
}

void CLateGame::Forget(CGUIWnd* window)
{
    CStratWindowSwitch::Get().Reset();
    delete world.Window().GetGUI()->UnregisterWindow(window);
}

void CLateGame::Frame()
{
    world.Window().GetGUI()->UpdateWindows();
    world.Window().Update();
    // Waits for the GL commands to finish, so that a timed frame includes its drawing.
    glFinish();
}
