#pragma once
// The equipment window on a new campaign over the packed content, driven
// through the window harness: squad 0 ("One") holds two human soldiers in
// slots 0 and 3, squad 1 ("Two") one in slot 0; the store holds rifles,
// their magazines and pistols. The window is shown and entered before each
// test, in mode 0 (the soldier craft at the base).
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

class CGUIListBox;
class Store;

namespace equipment_test {

inline constexpr const char* kEquipmentFile = "Interface/Configs/Strategic/EquipmentWnd_opt.txt";

// Answers kind 9 with a real equipment window.
class CEquipmentTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;

    CEquipmentWnd* equipment = nullptr;
};

class EquipmentWndTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;

    CUnitSquadMng& Squads() { return *barracks; }
    CUnitSquad& Squad(int i) { return *Squads().GetUnitSquad(i); }
    Store& Stock() { return game->GetStore(); }
    // The activation refresh with the squad and slot asked for.
    void Enter(int squad = -1, int slot = -1);
    // The craft away (mode 1), or a battle's result waiting with an active
    // mission entry whose ground holds nothing yet (mode 2).
    void SendCraftAway();
    void ReturnFromBattle();
    // Pieces of the template in the store (full entries, waste excluded).
    int Stored(const char* templateName) const;
    // A new item of the template (one use, the caller's).
    int NewItem(const char* templateName);
    // Puts a new item of the template at the first place of the member's
    // (or, for -1, the craft cargo's) inventory; its id or -1.
    int Give(int squad, int member, const char* templateName);
    // The item ids of the rows a list shows, in order.
    static std::vector<int> RowItems(CGUIListBox* list);
    // The visible text of a control.
    static std::string TextOf(const CGUIWnd* control);
    void BindKey(int row, const char* shortcut);

    std::unique_ptr<CItemManager> items;                         // the store's items; outlives the game
    CEquipmentTestManager* manager = new CEquipmentTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
    CEquipmentWnd* window = nullptr;
    std::vector<int> soldiers;
};

}  // namespace equipment_test
