#pragma once
// A late game of the content for the strategic windows' benchmarks, on a
// 1280 x 960 GL window under Xvfb (llvmpipe): 300 people (one robot in
// ten), every platform holding up to four working buildings of the work
// kinds in turn and one person in two at work where a building takes them
// (or, when asked, no buildings and the campaign's people as they start);
// optionally the technology table grown to a given size with copies of
// its first technology, all researchable from the start, and the store
// grown to a given number of entries: the content's listed item templates
// (a category of the five main ones), each copied under new names, stored
// three pieces each. Made once per benchmark program.
#include <memory>
#include <vector>

#include "bench/gamescene/GameSceneWorld.h"

class CBarracks;
class CEntityManager;
class CGUIWnd;
class CItemManager;
class CStratGame;
struct SubItemTemplate;

class CLateGame {
public:
    static constexpr int kPeople = 300;
    static constexpr int kStoreEntries = 500;

    // `technologies`: the size of the technology table the game starts
    // with; the content's table as it stands when smaller.
    // `buildingsPerPlat`: the buildings raised on each platform; with 0
    // nobody is put to work either.
    // `storeEntries`: the store's entries at least (as far as the copied
    // templates reach); 0 leaves the store as the new game fills it.
    explicit CLateGame(int technologies = 0, int buildingsPerPlat = 4, int storeEntries = 0);
    CLateGame(const CLateGame&) = delete;
    CLateGame& operator=(const CLateGame&) = delete;
    ~CLateGame();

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
    void GrowTechnologies(int count);
    // Before any item exists: items keep their template's address.
    std::vector<const SubItemTemplate*> CopyListedTemplates(int storeEntries);
    void FillStore(const std::vector<const SubItemTemplate*>& listed, int storeEntries);
    void BuildAndStaff(int buildingsPerPlat);

    CGameSceneWorld world;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CStratGame> game;
};
