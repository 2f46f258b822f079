#pragma once
// The squads window on a new campaign over the packed content, driven
// through the window harness: the other strategic windows are the test
// windows of the shared layer; the window is shown, current and entered
// (its activation refresh run) before each test. The campaign's squad is
// disbanded; the tests found the squads they need.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

class CGUIListBox;
struct StoreItem;

namespace squads_test {

inline constexpr const char* kSquadsFile = "Interface/Configs/Strategic/SquadsWnd_opt.txt";

// Answers kind 8 with a real squads window.
class CSquadsTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;

    CSquadsWnd* squads = nullptr;
};

class SquadsWndTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;

    CUnitSquadMng& Squads() { return *barracks; }
    // A squad named as written, appended.
    CUnitSquad& Found(const char* name);
    // The activation refresh.
    void Enter();
    // Row `squad` of the squad list, its slot container `slot`, and the
    // parts of that slot.
    CGUIControl* SquadRow(int squad) const;
    CGUIControl* Slot(int squad, int slot) const;
    CGUIControl* UnitSlot(int squad, int slot) const;
    CGUIControl* ArmourSlot(int squad, int slot) const;
    // The unit picture of the list row showing barracks unit `unit`, or null.
    CGUIControl* ListUnit(CGUIListBox* list, int unit) const;
    // The armour picture of the list row of store entry `entry`, or null.
    CGUIControl* ListArmour(CGUIListBox* list, int entry) const;
    // The barracks unit ids of the human soldiers with a person, in order.
    std::vector<int> HumanSoldiers() const;
    // The first barracks unit id of the character record `name`; -1.
    int UnitOf(const char* name) const;
    // The store entry of the template, made with `count` pieces when missing.
    int Stock(const char* templateName, int count);
    StoreItem& Entry(int index);
    int TemplateOf(const char* name) const;
    // `from` dragged and released over `to`, as the engine reports a drop.
    void DragOnto(CGUIWnd* from, CGUIWnd* to);
    // The visible text of a control.
    static std::string TextOf(const CGUIWnd* control);
    // The unit ids of a squad's members by slot (-1 for an empty slot).
    static std::vector<int> MembersBySlot(const CUnitSquad& squad);
    // The names of the armours a squad's members wear, by slot ("" empty).
    static std::vector<std::string> ArmoursBySlot(const CUnitSquad& squad);

    std::unique_ptr<CItemManager> items;                   // the store's items; outlives the game
    CSquadsTestManager* manager = new CSquadsTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
    CSquadsWnd* window = nullptr;
};

}  // namespace squads_test
