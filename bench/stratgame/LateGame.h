#pragma once
// A late game of the content for the strategic windows' benchmarks, on a
// 1280 x 960 GL window under Xvfb (llvmpipe): the seeded game of
// StratGameLib/tests/gui/SeededGame.h at the sizes asked (the full late
// campaign by default: 300 people, one robot in ten, 150 technologies, 500
// store entries, 100 territories of which 90 owned, 50 meetings, four
// working buildings on every platform). Made once per benchmark program.
#include <memory>

#include "StratGameLib/tests/gui/SeededGame.h"
#include "bench/gamescene/GameSceneWorld.h"

class CBarracks;
class CEntityManager;
class CGUIWnd;
class CItemManager;
class CStratGame;

class CLateGame {
public:
    static constexpr int kPeople = strat_test::kLatePeople;
    static constexpr int kStoreEntries = strat_test::kLateStoreEntries;

    explicit CLateGame(const strat_test::SSeedSizes& sizes = strat_test::LateSizes());
    CLateGame(const CLateGame&) = delete;
    CLateGame& operator=(const CLateGame&) = delete;
    ~CLateGame();

    // The late campaign's 300 people on the content's globe with its
    // meetings unplayed, grown in three ways only:
    // `technologies`: the size of the technology table the game starts
    // with; the content's table as it stands when smaller.
    // `buildingsPerPlat`: the buildings raised on each platform; with 0
    // nobody is put to work either.
    // `storeEntries`: the store's entries at least (as far as the copied
    // templates reach); 0: one entry of each item type.
    static strat_test::SSeedSizes Sizes(int technologies, int buildingsPerPlat, int storeEntries = 0);

    CGameSceneWorld& World() { return world; }
    CStratGame& Game() { return *game; }

    // A window of `fileName` as the window manager makes it: loaded,
    // registered with the desktop's GUI manager, hidden.
    template <class TWindow>
    TWindow* MakeWindow(const char* fileName)
    {
        auto* window = new TWindow(fileName, &world.Window());
        Adopt(window);
        return window;
    }
    // The window switch forgets its current window, then `window` is
    // unregistered and deleted.
    void Forget(CGUIWnd* window);

    // One frame of the program: the windows' updates (the game's window
    // manager runs them before its idle pass), the GUI passes and the
    // drawing, waited for.
    void Frame();

private:
    void Adopt(CGUIWnd* window);

    CGameSceneWorld world;
    strat_test::CGameSeed seed;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CStratGame> game;
};
