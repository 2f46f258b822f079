#pragma once
// The people window on a new campaign over the packed content, driven
// through the window harness: the other strategic windows are the test
// windows of the shared layer; the window is shown, current and entered
// (its activation refresh run) before each test.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

class CBasePlatBuilding;
class CGUIListBox;

namespace people_test {

inline constexpr const char* kPeopleFile = "Interface/Configs/Strategic/PeopleWnd_opt.txt";

// Answers kind 7 with a real people window.
class CPeopleTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;

    CPeopleWnd* people = nullptr;
};

class PeopleWndTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;

    CStratBarracks& Roster() { return game->GetStratBarracks(); }
    // A new person of the character record named `character`; null when
    // the content lacks it.
    CStratUnit* Join(const char* character);
    // The person dies and moves to the inactive people.
    void Bury(CStratUnit& person);
    // A built building of template `id` on the outer platform (row, column),
    // the window's building lists refilled; null when it does not fit.
    CBasePlatBuilding* BuildOuter(const char* id, int row, int column);
    // The activation refresh with `preselected` as the person asked for.
    void Enter(int preselected = -1);
    // The person ids of the rows a list shows, in order.
    static std::vector<int> RowIds(CGUIListBox* list);
    // The shown row of person `id`, or null.
    static CGUIControl* RowOf(CGUIListBox* list, int id);
    // The visible text of a control.
    static std::string TextOf(const CGUIWnd* control);
    // The sheets the action list offers, by name, in order.
    std::vector<std::string> ActionNames() const;
    // A left click on the centre of `control` (names repeat across sheets).
    void ClickOn(const CGUIWnd* control);
    // `from` dragged and released over `to`, as the engine reports a drop.
    void DragOnto(CGUIWnd* from, CGUIWnd* to);
    // Binds the key-mapping row to the shortcut text ("F1", "Ctrl+1"...).
    void BindKey(int row, const char* shortcut);

    std::unique_ptr<CItemManager> items;  // the store's items; outlives the game
    CPeopleTestManager* manager = new CPeopleTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
    CPeopleWnd* window = nullptr;
};

// Gives the person its soldier, scientist and technician levels.
void SetLevels(CStratUnit& person, int soldier, int scientist, int technician);

}  // namespace people_test
