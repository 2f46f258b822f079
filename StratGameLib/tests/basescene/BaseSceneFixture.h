#pragma once
// A strategic game over a small database (EconomyTest) whose base scene
// draws into a hidden main window of the packed game data: the scene's
// models are the content's, except the anchor model, which the test makes
// (optionally without some anchors) and lists in the model manager before
// the scene loads it. Anchors follow the content's geometry: platform
// (row, column) centred at ((column - 2) x 5,000, (row - 2) x 5,000), the
// anchor of cell (x, y) at its centre, the platform's centre plus
// (-1,500 + 1,000 x, -1,500 + 1,000 y).
#include <memory>
#include <set>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/tests/EconomyFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"

namespace strat_test {

class BaseSceneTest : public EconomyTest {
protected:
    static constexpr const char* kBuilt1 = "Game/Models/Strategic/building_1x1_built.txt";
    static constexpr const char* kBuilt2 = "Game/Models/Strategic/building_2x2_built.txt";
    static constexpr const char* kBusy = "Game/Models/Strategic/building_4x4_built.txt";

    void SetUp() override;
    void TearDown() override;

    // Templates: "Hut" (outer, 1), "Big" (outer, 2), "Lab" (inner, 1),
    // "Hall" (inner, 2), "Aqua" (outer, 1), "Bay-c" (outer, 1, busy model
    // kBusy); each shows kBuilt1 or kBuilt2 when built.
    void AddTemplates();
    // The window, then the game (corners disabled).
    void OpenWindowAndGame();
    // OpenWindowAndGame, the anchor model without the named anchors and the
    // scene. Call once per test, first.
    void Open(const std::set<std::string>& missingAnchors = {});

    CBaseScene& Scene() { return Base().GetScene(); }
    CBaseScenePlat& PlatObject(int x, int y) { return Scene().GetPlatObject(x, y); }
    // The world position of the centre (the anchor) of cell (x, y) of platform (px, py).
    static jrx::SVec3 CellCentre(int px, int py, int x, int y);
    // Where that point shows in the view, as mouse fractions (y from the top).
    void ScreenOf(const jrx::SVec3& point, float& x, float& y);
    // Pick and MouseMove at the centre of that cell.
    void PointAt(int px, int py, int x, int y);
    // The model file a node shows, "" for none.
    static std::string ModelOf(const jrx::SceneNode* node);
    // Nodes below the scene's root, the root not counted.
    int CountNodes();
    int TemplateIndex(const char* name) const;

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    std::unique_ptr<BasicApp> app;
    DesktopWnd* window = nullptr;  // owned by the application
};

}  // namespace strat_test
