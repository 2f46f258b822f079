// The globe of the packed content in a hidden window: one frame of the
// globe scene with the planet's borders, the aqueduct and the slot marks,
// read back at the view's centre; ribbons behind the planet hidden by it;
// and a battle's suspend and resume that
// rebuild the scene without leaking materials.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/globe/GlobeMaterials.h"
#include "StratGameLib/tests/geography/ShippedPlanet.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"

namespace {

scene_test::SPixel Pixel(int x, int y)
{
    uint8_t rgba[4];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

class GlobeSceneGLTest : public strat_test::ShippedPlanet {
protected:
    void SetUp() override
    {
        ShippedDatabase::SetUp();
        scene_test::OpenGameSceneWindow(archive, app, window);
        ASSERT_TRUE(window);
        StartGame();
        // Every territory seen, owned in turn by the player (blue borders)
        // and the servants (purple), so both sides of most borders are drawn.
        for (CTerritory& territory : game->GetTerritoryList().territories) {
            territory.visibility = tvVisible;
            territory.owner = territory.offs % 2 == 0 ? gsHuman : gsServants;
        }
        game->GetGeosphere().UnSuspend();
        game->GetTerritoryBorderList().Synchronize();
        game->GetAquaduct().NewGame();
        game->GetTerritoryList().UnSuspend();
    }
    void TearDown() override
    {
        // The game's scene goes before the window that draws it.
        game.reset();
        if (app) scene_test::CloseGameSceneWindow(app);
        ShippedPlanet::TearDown();
    }

    // Turns the globe to face (longitude, lattitude) at the nearest zoom,
    // with the sun behind the camera, and draws one frame; the pixel at the
    // view's centre.
    scene_test::SPixel FrameFacing(float longitude, float lattitude)
    {
        CGeosphere& geosphere = game->GetGeosphere();
        geosphere.GetController().ZoomIn(8, 0);
        geosphere.GetController().ForceRotate(longitude, lattitude);
        geosphere.Update(kLongAfter, 16);
        const jrx::SVec3 facing = CGeoPoint(longitude, lattitude).GetUnitVector();
        geosphere.GetScene().SetLightDir({facing.x, facing.y, facing.z, 1.0f});
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        geosphere.Render();
        glFinish();
        return Pixel(scene_test::kWidth / 2, scene_test::kHeight / 2);
    }
    int LiveMaterials() const
    {
        int live = 0;
        const jrx::CMaterialManager& materials = *window->GetMaterialManager();
        for (int id = 0; id < materials.GetCapacity(); ++id) live += materials.IsValidMaterial(id);
        return live;
    }

    static constexpr uint32_t kLongAfter = 1000000;
    std::unique_ptr<BasicApp> app;
    DesktopWnd* window = nullptr;  // owned by the application
};

TEST_F(GlobeSceneGLTest, OneFrameShowsThePlanetAndItsBorders)
{
    const CGeosphereScene& scene = game->GetGeosphere().GetScene();
    ASSERT_TRUE(scene.IsSceneLoaded());
    ASSERT_NE(scene.GetGlobeNode(), nullptr);
    EXPECT_GT(scene.GetBorderNode()->GetChildCount(), 0);
    EXPECT_EQ(scene.GetAquaductNode()->GetChildCount(), 2) << "the route and its source";

    // Inside a territory, away from its borders: the planet's surface.
    const scene_test::SPixel ground = FrameFacing(15.0f, 23.5f);
    EXPECT_GT(ground[0] + ground[1] + ground[2], 60) << "not the empty background";
    EXPECT_GT(ground[0], ground[2]) << "the rust-coloured planet";
    // Facing the meridian border at 30 degrees: its ribbons (and their
    // neighbours') show in blue or purple; without them no pixel is blue.
    const auto blue = [] {
        int count = 0;
        for (int y = 0; y < scene_test::kHeight; ++y)
            for (int x = 0; x < scene_test::kWidth; ++x) {
                const scene_test::SPixel p = Pixel(x, y);
                count += p[2] > p[0] + 20 && p[2] > p[1];
            }
        return count;
    };
    FrameFacing(30.0f, 23.5f);
    EXPECT_GT(blue(), 0);
    // The aqueduct's channel is blue too.
    game->GetTerritoryBorderList().Suspend();
    game->GetAquaduct().Suspend();
    FrameFacing(30.0f, 23.5f);
    EXPECT_EQ(blue(), 0) << "the planet alone";
}

// The planet seen whole, facing (longitude, lattitude): the nearest zoom
// at which no pixel of the frame's edge shows the planet, with only what
// `show` leaves drawn. Every pixel, row by row.
std::vector<scene_test::SPixel> ReadFrame()
{
    std::vector<scene_test::SPixel> frame;
    for (int y = 0; y < scene_test::kHeight; ++y)
        for (int x = 0; x < scene_test::kWidth; ++x) frame.push_back(Pixel(x, y));
    return frame;
}

bool EdgeIsEmpty(const std::vector<scene_test::SPixel>& frame)
{
    const auto empty = [&frame](int x, int y) {
        const scene_test::SPixel& p = frame[size_t(y * scene_test::kWidth + x)];
        return p[0] + p[1] + p[2] < 30;
    };
    for (int x = 0; x < scene_test::kWidth; ++x)
        if (!empty(x, 0) || !empty(x, scene_test::kHeight - 1)) return false;
    for (int y = 0; y < scene_test::kHeight; ++y)
        if (!empty(0, y) || !empty(scene_test::kWidth - 1, y)) return false;
    return true;
}

TEST_F(GlobeSceneGLTest, TheRibbonsOnThePlanetsFarSideAreHiddenByIt)
{
    CGeoPoint facing(15.0f, 23.5f);
    CGeosphere& geosphere = game->GetGeosphere();
    const auto draw = [&] {
        const jrx::SVec3 eye = facing.GetUnitVector();
        geosphere.GetController().ForceRotate(facing);
        geosphere.Update(kLongAfter, 16);
        geosphere.GetScene().SetLightDir({eye.x, eye.y, eye.z, 1.0f});
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        geosphere.Render();
        glFinish();
        return ReadFrame();
    };
    const auto changed = [](const std::vector<scene_test::SPixel>& a, const std::vector<scene_test::SPixel>& b) {
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int c = 0; c < 3; ++c) count += std::abs(int(a[i][c]) - int(b[i][c])) > 8 ? 1 : 0;
        return count;
    };
    // The planet alone, as large as the frame holds it whole.
    CTerritoryBorderList& borders = game->GetTerritoryBorderList();
    borders.Suspend();
    game->GetAquaduct().Suspend();
    geosphere.GetController().ZoomIn(8, 0);
    std::vector<scene_test::SPixel> planet = draw();
    for (int step = 8; step > 0 && !EdgeIsEmpty(planet); --step) {
        geosphere.GetController().ZoomOut(1, 0);
        planet = draw();
    }
    ASSERT_TRUE(EdgeIsEmpty(planet)) << "the whole planet in the frame";

    // Only the borders that lie wholly on the far side, each side drawn
    // with its fin standing 10 units high.
    const jrx::SVec3 eye = facing.GetUnitVector();
    std::vector<CTerritoryBorder*> far;
    for (CTerritoryBorder& border : borders.borders) {
        bool onFarSide = border.Size() >= 2;
        for (unsigned i = 0; onFarSide && i < border.Size(); ++i) {
            const jrx::SVec3 point = border.GetPoint(i).position.GetUnitVector();
            onFarSide = point.x * eye.x + point.y * eye.y + point.z * eye.z < -0.5f;
        }
        if (onFarSide) far.push_back(&border);
    }
    ASSERT_FALSE(far.empty());
    for (CTerritoryBorder* border : far) border->Synchronize();
    EXPECT_EQ(changed(planet, draw()), 0) << "the planet's face is crossed by ribbons behind it";

    // Seen from the other side the same ribbons are drawn.
    facing = CGeoPoint(facing.longitude - 180.0f, -facing.lattitude);
    const std::vector<scene_test::SPixel> withBorders = draw();
    for (CTerritoryBorder* border : far) border->Suspend();
    EXPECT_GT(changed(draw(), withBorders), 0);
}

TEST_F(GlobeSceneGLTest, TheTexturesReadWithMipmapsLoadWithTheirChain)
{
    const jrx::CTextureManager& textures = *window->GetMaterialManager()->GetTextureManager();
    for (const char* file : {globe_materials::kNormalTexture, globe_materials::kGradTexture,
                             globe_materials::kDetailTexture, globe_materials::kFibresTexture}) {
        bool loaded = false;
        for (int handle = 0; handle < textures.GetTableCapacity(); ++handle) {
            const jrx::CTextureManager::STexture* texture = textures.GetTexture(handle);
            loaded = loaded || (texture && texture->fileName == file && texture->mipmaps && texture->image &&
                                texture->image->maxLevel > 0);
        }
        EXPECT_TRUE(loaded) << file;
    }
}

TEST_F(GlobeSceneGLTest, ABattleRebuildsTheSceneWithoutLeakingMaterials)
{
    FrameFacing(0.0f, 0.0f);
    const auto battle = [this] {
        game->Suspend();
        EXPECT_FALSE(game->GetGeosphere().GetScene().IsSceneLoaded());
        game->UnSuspend();
        EXPECT_TRUE(game->GetGeosphere().GetScene().IsSceneLoaded());
        FrameFacing(0.0f, 0.0f);
    };
    battle();
    const int live = LiveMaterials();
    battle();
    battle();
    EXPECT_EQ(LiveMaterials(), live);
}

}  // namespace
