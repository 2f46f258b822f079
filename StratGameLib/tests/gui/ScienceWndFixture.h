#pragma once
// The research window (and the manufacture window) on a new campaign over
// the packed content, driven through the window harness: the other
// strategic windows are the test windows of the shared layer; the window is
// shown, current and entered (its activation refresh run) before each test.
// The campaign has one laboratory with two scientists and one workshop; the
// base keeps one living quarters, so people taken out of a building have a
// place to go.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/ResearchWnd.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

class CBasePlatBuilding;
class CGUIListBox;

namespace science_test {

// Answers kinds 4 and 5 with a real research and manufacture window.
class CScienceTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;

    CResearchWnd* research = nullptr;
    CManufactureWnd* manufacture = nullptr;
};

class ScienceWndTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;

    CStratBarracks& Roster() { return game->GetStratBarracks(); }
    // A built building of template `id` on the outer platform (row, column);
    // the research and manufacture groups regrouped; null when it does not fit.
    CBasePlatBuilding* BuildOuter(const char* id, int row, int column);
    // New people of the character records named, who join the barracks
    // (the content's scientists and technicians).
    CStratUnit* Join(const char* character);
    // The values of the shown rows of a list, in order.
    static std::vector<int> RowValues(CGUIListBox* list);
    // The shown row of `list` with value `value`, or null.
    static CGUIControl* RowOf(CGUIListBox* list, int value);
    // The visible text of a control ("" when hidden).
    static std::string Shown(const CGUIWnd* control);
    // `from` dragged out of its row and released over `to`, as the engine
    // reports a drop: `to` and each of its ancestors, then the window.
    void DragOnto(CBasicGeosphereWnd& window, CGUIWnd* from, CGUIWnd* to);
    // A drop released at the centre of row `row` of `list` (a position
    // inside the list), with the dragged control's centre there.
    void DragOntoRow(CBasicGeosphereWnd& window, CGUIWnd* from, CGUIListBox* list, int row);
    // A notification of `control` reaching the window.
    static void Notify(CBasicGeosphereWnd& window, CGUIWnd* control, int code);

    std::unique_ptr<CItemManager> items;                     // the store's items; outlives the game
    CScienceTestManager* manager = new CScienceTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
};

class ResearchWndTest : public ScienceWndTest {
protected:
    void SetUp() override;
    void Enter();
    CResearchManager& Research() { return game->GetResearchManager(); }
    // The laboratory of the campaign (group 0).
    CBasePlatBuilding* Lab() { return Research().groups.front().GetLab(); }
    // The people list of the laboratory row `lab`.
    CGUIListBox* LabPeople(int lab);
    // The portrait of the person row of `id` in `list`.
    CGUIControl* PortraitIn(CGUIListBox* list, int id);

    CResearchWnd* window = nullptr;
};

class ManufactureWndTest : public ScienceWndTest {
protected:
    void SetUp() override;
    void Enter() { window->DismissAdvisor(); }
    CManufactureManager& Production() { return game->GetManufactureManager(); }
    CManufactureGroup& Workshop() { return Production().groups.front(); }
    // The item template index of `name`.
    static int ItemIndex(const char* name);
    // A technician of the content at work in the workshop (it has none
    // but its robot otherwise).
    int HireTechnician();
    // The people list of the workshop row `workshop`.
    CGUIListBox* WorkshopPeople(int workshop);
    CGUIControl* PortraitIn(CGUIListBox* list, int id);
    // The picture of the catalogue row of item `index`, or of the queue row
    // of `slot`.
    CGUIControl* CataloguePicture(int index);
    CGUIControl* QueuePicture(int slot);

    CManufactureWnd* window = nullptr;
};

}  // namespace science_test
