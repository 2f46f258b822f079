#pragma once
// CGameContext: the container of one game: the shared game state
// (CVYXGame: barracks, items, tutorial progress, story entities, the
// player's craft), the strategic game and the tactical game object.
//
// Exactly one context is current at a time (GetGameContext): the one that
// CreateGameContext built and the process owns until DeleteGameContext (the
// jobs' DestroyGameContext and the game window manager's shutdown). It
// becomes current only once all its parts exist and stops being current
// before they go. Building one reports progress to the process's window
// manager (when one exists; each report renders a frame while the loading
// screen shows), makes the animation system anew, loads the game database only when none exists,
// copies the current profile's difficulties into the constants and seeds
// the game's generators from a new game seed (app/flow/GameRandom.h);
// destroying one also deletes the game database and the animation system,
// so every game starts from freshly read tables. A failure inside a part is
// that part's own report; the context has no error path. Main thread only.
#include <memory>

#include "StratGameLib/game/StratGame.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"

// The shared game state: the record "CVYXGame" of the save entry "shared"
// (saved in the order barracks, itemManager, entityManager, vyx,
// tutorialManager; entry operations in app/save/SharedEntry.h).
struct CVYXGame {
    // After reading "shared", once the item registry is read too: the
    // inventories' checks, every weapon finds its holding unit again, then
    // every unit takes its squad's inventory and armour again.
    void AfterLoad();
    // After a damaged "shared" entry, whose records stopped before their
    // after-load steps: those steps are checks that hold on whatever was
    // read, so the barracks', registry's, story's, tutorials' and this
    // record's run on it (again for those that did run).
    void AfterFailedLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    std::unique_ptr<CBarracks> barracks;  // set by the context
    CItemManager itemManager;
    TutorialManager tutorialManager;
    std::unique_ptr<CEntityManager> entityManager;  // set by the context
    std::unique_ptr<CVyx> vyx;                      // set by the context
};

class CGameContext {
public:
    // Without a current profile the difficulties are 1 (medium) for both
    // layers.
    static constexpr int kDefaultDifficulty = 1;

    CGameContext();
    // Tactical game, strategic game, barracks, story entities, craft, the
    // items' animation subjects, game database, animation front end, then
    // tutorial and item manager.
    ~CGameContext();
    CGameContext(const CGameContext&) = delete;
    CGameContext& operator=(const CGameContext&) = delete;

    std::unique_ptr<CStratGame> stratGame;
    std::unique_ptr<TactGame> tactGame;
    CVYXGame vyxGame;
};

// Deletes the current context, if any, then builds a new one and makes it
// current. The first call also makes the process's exit delete the context
// that is current then, before the globals go: a lost display or a fatal
// report ends the game's objects in the context's one order too.
CGameContext& CreateGameContext();
// Deletes the current context; nothing without one.
void DeleteGameContext();
// The current context, null when none exists.
CGameContext* GetGameContext();
bool HasGameContext();
