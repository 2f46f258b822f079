#pragma once
// A late game of the content for the store windows' benchmarks: the
// content's listed item templates (a category of the five main ones), each
// copied under new names, stored three pieces each until the store holds
// 500 entries, on a 1280 x 960 GL window under Xvfb. One per process.
#include <memory>

#include "bench/gamescene/GameSceneWorld.h"

class CBarracks;
class CGUIWnd;
class CEntityManager;
class CItemManager;
class CStratGame;

struct SLateStore {
    static constexpr int kEntries = 500;

    SLateStore();
    ~SLateStore();
    SLateStore(const SLateStore&) = delete;
    SLateStore& operator=(const SLateStore&) = delete;

    // A window as the game window manager makes it: loaded, registered with
    // the desktop's GUI manager, hidden; and its end.
    template <class Window>
    Window* MakeWindow(const char* file)
    {
        auto* window = new Window(file, &world.Window());
        Register(window);
        return window;
    }
    void DeleteWindow(CGUIWnd* window);

    CGameSceneWorld world;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CStratGame> game;

private:
    void Register(CGUIWnd* window);
};

SLateStore& LateStore();
