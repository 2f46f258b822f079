#pragma once
// The base management window on a new campaign over the packed content,
// driven through the window harness: the other strategic windows are the
// test windows of the shared layer; the window is shown, current and
// entered (its activation refresh run) before each test. The harness draws
// nothing, so the base scene has no 3D content: picks are counted by the
// window, not resolved by the scene.
#include <memory>
#include <string>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

namespace base_test {

inline constexpr const char* kBaseFile = "Interface/Configs/Strategic/BaseManagementWnd_opt.txt";

// Answers kind 2 with a real base management window.
class CBaseTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;

    CBaseManagementWnd* base = nullptr;
};

class BaseWndTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;

    CBase& Base() { return game->GetBase(); }
    CStratBarracks& Roster() { return game->GetStratBarracks(); }
    // The campaign's cupola platform.
    static constexpr int kInnerX = 2, kInnerY = 2;
    // A building of template `id` at cell (cellX, cellY) of platform (x, y),
    // built or under construction; null when it does not fit.
    CBasePlatBuilding* Build(const char* id, int x, int y, int cellX, int cellY, bool built = true);
    // The visible slot panel over `building`, or null.
    CGUIControl* PanelOf(const CBasePlatBuilding* building);
    // The person ids the frames of `panel` show, in frame order; -1 for a
    // shown frame without a face.
    static std::vector<int> FaceIds(const CGUIControl* panel);
    // `from` dragged and released over `to`, as the engine reports a drop:
    // the control under the release, then each ancestor, then the window.
    void DragOnto(CGUIWnd* from, CGUIWnd* to);
    // The visible text of a control.
    static std::string TextOf(const CGUIWnd* control);
    // The harness's scene has no 3D content, so nothing takes the changes of
    // the platforms in: the test does, as the scene's refresh would.
    void SceneCaughtUp();
    // The campaign's base has two living quarters, and a person taken out of
    // a work building only goes back to the only one: the second goes.
    void KeepOneLivingQuarters();
    // Every person out of every building but the living quarters.
    void EmptyWorkBuildings();
    // The activation refresh.
    void Enter();

    std::unique_ptr<CItemManager> items;  // the store's items; outlives the game
    CBaseTestManager* manager = new CBaseTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
    CBaseManagementWnd* window = nullptr;
};

}  // namespace base_test
