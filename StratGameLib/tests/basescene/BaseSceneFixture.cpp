/*
 * Sets up the game, window and anchor model that the base scene tests run on, and turns cells into
 * points of the view. Opening has a fixed order: the window comes first, the game is linked while
 * the test's folder is the global file system, the archive then takes over, and the anchor model
 * is registered before UnSuspend loads the scene. The same two position functions place the
 * anchors and answer CellCentre, so tests aim exactly where the anchors stand. PointAt joins
 * projection, pick and mouse move into one click.
 */
#include "StratGameLib/tests/basescene/BaseSceneFixture.h"

#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneCamera.h"

namespace strat_test {
namespace {

// Columns run along x and rows along y, so the arguments swap: platform (1, 3) is centred at
// (5000, -5000).
jrx::SVec3 PlatCentre(int px, int py) { return {float(py - 2) * 5000.0f, float(px - 2) * 5000.0f, 0.0f}; }

// Cell x goes along world x here, unlike the platform's row. Cell (2, 0) of platform (1, 3) lies
// at (5500, -6500).
jrx::SVec3 CellAnchor(int px, int py, int x, int y)
{
    const jrx::SVec3 centre = PlatCentre(px, py);
    return {centre.x - 1500.0f + 1000.0f * float(x), centre.y - 1500.0f + 1000.0f * float(y), 0.0f};
}

void AddAnchor(jrx::Model& model, const std::string& name, const jrx::SVec3& at, const std::set<std::string>& missing)
{
    if (missing.count(name)) return;
    auto* helper = new jrx::BasicHelper;
    helper->SetName(name.c_str());
    jrx::SMat4_4 m;
    m.SetIdentity();
    m.SetTranslation(at);
    helper->SetMatrix(m);
    model.AddHelper(helper);
}

}  // namespace

void BaseSceneTest::SetUp()
{
    EconomyTest::SetUp();
    AddTemplates();
}

void BaseSceneTest::TearDown()
{
    // The game's scripts end through the test's folder.
    tvk::SetGlobalFileSystem(&files);
    // The game goes before the window, because its scene uses the window's model manager.
    game.reset();
    // A test that never opened a window has no application to close.
    if (app) scene_test::CloseGameSceneWindow(app);
    EconomyTest::TearDown();
}

void BaseSceneTest::AddTemplates()
{
    const struct {
        const char* name;
        int size;
        bool inner;
    } templates[] = {{"Hut", 1, false}, {"Big", 2, false},  {"Lab", 1, true},
                     {"Hall", 2, true}, {"Aqua", 1, false}, {"Bay-c", 1, false}};
    for (const auto& t : templates) {
        SubBuilding& building = AddBuilding(t.name, t.size, t.inner, 2);
        building.g_modelid = t.size == 1 ? kBuilt1 : kBuilt2;
        building.g_modelbusyid = kBusy;
        AddEntity(t.name, "Building");
    }
}

void BaseSceneTest::OpenWindowAndGame()
{
    scene_test::OpenGameSceneWindow(archive, app, window);
    // This leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    ASSERT_TRUE(window);
    // The game's scripts come from the test's folder, and its scene takes
    // the window's model manager.
    tvk::SetGlobalFileSystem(&files);
    Link();
    tvk::SetGlobalFileSystem(&archive);
    // The corners are disabled, as a new game's base has them.
    for (int corner : {0, 4, 20, 24}) Plat(corner / 5, corner % 5).SetType(bptDisabled);
}

void BaseSceneTest::Open(const std::set<std::string>& missingAnchors)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindowAndGame());
    jrx::ModelManager& models = *window->GetModelManager();
    auto* model = new jrx::Model(&models, models.GetMaterialManager(), models.GetMeshManager());
    // The names are the scene's own; the content test checks them against
    // the content's anchor model.
    const CBaseSceneHelpers names;
    for (int px = 0; px < 5; ++px)
        for (int py = 0; py < 5; ++py) {
            // A platform without an anchor name gets no cell anchors either.
            if (!CBaseSceneHelpers::PlatAnchorName(px, py)) continue;
            AddAnchor(*model, names.Plat(px, py).name, PlatCentre(px, py), missingAnchors);
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    AddAnchor(*model, names.Cell(px, py, x, y).name, CellAnchor(px, py, x, y), missingAnchors);
        }
    model->SetFileName(CBaseSceneHelpers::kModelFile);
    // The test's reference keeps it listed, so the scene never reads the content's.
    models.Register(model, true);
    // Resuming is what loads the scene, so the model has to be registered by now.
    Base().UnSuspend();
    ASSERT_TRUE(Scene().HasContent());
}

jrx::SVec3 BaseSceneTest::CellCentre(int px, int py, int x, int y) { return CellAnchor(px, py, x, y); }

void BaseSceneTest::ScreenOf(const jrx::SVec3& point, float& x, float& y)
{
    // The mouse ray brings the camera's matrices up to date.
    jrx::SVec3 origin, direction;
    ASSERT_TRUE(Scene().MouseRay(0.5f, 0.5f, origin, direction));
    float depth = 0.0f, up = 0.0f;
    Scene().GetScene()->ProjectToScreen(point, x, up, depth);
    // The projection counts from the bottom and the mouse from the top: 0.25 up becomes y = 0.75.
    y = 1.0f - up;
}

void BaseSceneTest::PointAt(int px, int py, int x, int y)
{
    float sx = 0.0f, sy = 0.0f;
    ScreenOf(CellCentre(px, py, x, y), sx, sy);
    // Pick finds what lies under the point and leaves a click pending; MouseMove then carries the
    // click out, so the order matters.
    Scene().Pick(sx, sy);
    Scene().MouseMove(sx, sy);
}

std::string BaseSceneTest::ModelOf(const jrx::SceneNode* node) { return node ? node->GetFileName().CStr() : ""; }

int BaseSceneTest::CountNodes()
{
    // Visit also calls back for the root, and starting at -1 takes it out of the count.
    int count = -1;
    Scene().GetScene()->GetRoot()->Visit(&count, [](void* context, jrx::SceneNode*) {
        ++*static_cast<int*>(context);
        return true;
    });
    return count;
}

int BaseSceneTest::TemplateIndex(const char* name) const { return GetBuildingList()->FindIndex(name); }

}  // namespace strat_test
