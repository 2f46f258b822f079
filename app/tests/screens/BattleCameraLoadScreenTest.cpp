// The battle camera quick saved while it glides, in the running program:
// the player sends it away along the map, centres it on a soldier with his
// Alt key and presses the quick save key while it is still on its way. The
// camera arrives, then the quick load key brings the saved battle back: the
// loaded camera glides on and arrives at the same place, with the same
// angles and zoom, and the battle window draws the same picture. The frames
// are kept as "battle_camera_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "app/flow/AppStateMachine.h"
#include "app/save/SaveArchive.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::Frames;
using gametest::SScreenshot;

constexpr int kGlideQuickSaveKey = plat::VK_F1 + 4;
constexpr int kGlideQuickLoadKey = plat::VK_F1 + 8;
// Held for a few frames, sends the camera along the map.
constexpr int kGlideStrafeLeftKey = 'A';
constexpr int kGlideStrafeFrames = 3;
// With Alt, selects the second soldier and centres the camera on him.
constexpr int kShowSecondSoldierKey = '2';
// The vertical shifts of the picture tried, in window pixels, and the part
// of the window compared: the map between the top and the bottom panels,
// left of the buttons at the right edge.
constexpr int kGlideMostShift = 60;
constexpr int kGlideViewLeft = 0, kGlideViewRight = 800, kGlideViewTop = 150, kGlideViewBottom = 600;
// The sampled pixels that may differ between two frames of the same view:
// the soldiers breathe, and the field under the pointer is marked only once
// the pointer has moved.
constexpr int kGlideViewNoise = 2;

class BattleCameraLoadScreenTest : public gametest::CGameRunTest {
protected:
    void SetUp() override
    {
        CGameRunTest::SetUp();
        // The pages that explain the soldiers' slots would stop the keys.
        tutorials = false;
    }
};

const AutoCamera* GlidingBattleCamera()
{
    const CameraMng* cameras = TactGame::GetTactGame() ? TactGame::GetCameraMng() : nullptr;
    return cameras && cameras->GetCameraType() == CameraMng::kAutoCamera ? cameras->GetAutoCamera() : nullptr;
}

bool GlidingCameraAtRest()
{
    const AutoCamera* camera = GlidingBattleCamera();
    return camera && !camera->IsLookAtMoving() && !camera->IsRotationMoving() && !camera->IsZoomMoving();
}

struct SGlidingCameraPose {
    jrx::SVec3 lookAt, rotation;
    float zoom = 0.0f;

    static SGlidingCameraPose Now()
    {
        const AutoCamera* camera = GlidingBattleCamera();
        if (!camera) return {};
        return {camera->GetLookAt(), camera->GetRotation(), camera->GetZoom()};
    }
};

// The share, in percent, of sampled pixels of the map part of `first` that
// differ from those of `second` drawn `shift` pixels lower.
int PercentApart(const SScreenshot& first, const SScreenshot& second, int shift)
{
    int apart = 0, sampled = 0;
    for (int y = kGlideViewTop; y < kGlideViewBottom; y += 3)
        for (int x = kGlideViewLeft; x < kGlideViewRight; x += 3) {
            if (!first.Contains(x, y) || !second.Contains(x, y + shift)) continue;
            const gametest::SPixel a = first.At(x, y), b = second.At(x, y + shift);
            ++sampled;
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30) ++apart;
        }
    return sampled ? apart * 100 / sampled : 100;
}

// The vertical shift that brings `second` closest to `first`.
int BestShift(const SScreenshot& first, const SScreenshot& second)
{
    int best = 0, bestApart = PercentApart(first, second, 0);
    for (int shift = -kGlideMostShift; shift <= kGlideMostShift; shift += 2)
        if (const int apart = PercentApart(first, second, shift); apart < bestApart) {
            best = shift;
            bestApart = apart;
        }
    return best;
}

bool QuickSaveHoldsTheBattle(const std::string& archive)
{
    SaveEntries entries;
    return ReadSaveArchive(archive.c_str(), true, entries) == 0 && !entries["tact_game"].empty();
}

TEST_F(BattleCameraLoadScreenTest, ACameraSavedOnItsWayArrivesWhereItWouldHaveArrivedAfterTheLoad)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const std::string archive = (run / "Profiles/Ann/Saves/quicksave.vfs").string();
    auto shots = std::make_shared<std::map<std::string, SScreenshot>>();
    SGlidingCameraPose arrived, arrivedAfterLoad;
    int32_t savedTick = -1;
    bool glidingAtTheSave = false, glidingAfterTheLoad = false;

    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
    });
    screen.WaitFor([] { return GlidingCameraAtRest() && !TactGame::GetTactGame()->running; });
    // Away along the map, so that the way back to a soldier is long.
    screen.Then([&] { screen.PostKeyDown(kGlideStrafeLeftKey); });
    Frames(screen, kGlideStrafeFrames);
    screen.Then([&] { screen.PostKeyUp(kGlideStrafeLeftKey); });
    screen.WaitFor(GlidingCameraAtRest);
    screen.Then([&] { screen.PostKeyDown(plat::VK_MENU); });
    screen.Then([&] {
        screen.PostKeyDown(kShowSecondSoldierKey);
        screen.PostKeyUp(kShowSecondSoldierKey);
        screen.PostKeyUp(plat::VK_MENU);
        savedTick = TactGame::GetTactGame()->gameTick;
        screen.PostKeyDown(kGlideQuickSaveKey);
    });
    screen.Then([&] { screen.PostKeyUp(kGlideQuickSaveKey); });
    screen.WaitFor([&] { return QuickSaveHoldsTheBattle(archive); });
    screen.Then([&] { glidingAtTheSave = GlidingBattleCamera() && GlidingBattleCamera()->IsLookAtMoving(); });
    screen.WaitFor(GlidingCameraAtRest);
    Frames(screen, 2);
    screen.Then([&] { arrived = SGlidingCameraPose::Now(); });
    screen.Shoot("battle_camera_arrived");
    screen.Check("battle_camera_arrived", [shots](const SScreenshot& shot) { (*shots)["arrived"] = shot; });

    screen.Then([&] { screen.PostKeyDown(kGlideQuickLoadKey); });
    screen.Then([&] { screen.PostKeyUp(kGlideQuickLoadKey); });
    screen.WaitFor([&] {
        return manager->GetStateMachine().GetState() == asTacticalGame && TactGame::GetTactGame() &&
               TactGame::GetTactGame()->gameTick == savedTick && GlidingBattleCamera();
    });
    screen.Then([&] { glidingAfterTheLoad = GlidingBattleCamera()->IsLookAtMoving(); });
    screen.WaitFor(GlidingCameraAtRest);
    Frames(screen, 2);
    screen.Then([&] { arrivedAfterLoad = SGlidingCameraPose::Now(); });
    screen.Shoot("battle_camera_arrived_after_load");
    screen.Check("battle_camera_arrived_after_load", [shots](const SScreenshot& shot) {
        const SScreenshot& before = shots->at("arrived");
        EXPECT_LE(PercentApart(before, shot, 0), kGlideViewNoise)
            << "the loaded battle shows the picture the saved one came to";
        EXPECT_EQ(BestShift(before, shot), 0) << "the picture stands where it stood, not higher or lower";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);

    EXPECT_TRUE(glidingAtTheSave) << "the camera was on its way when the battle was saved";
    EXPECT_TRUE(glidingAfterTheLoad) << "the loaded camera goes on with its way";
    EXPECT_EQ(arrivedAfterLoad.lookAt, arrived.lookAt) << "the look-at point";
    EXPECT_EQ(arrivedAfterLoad.rotation, arrived.rotation) << "the angles";
    EXPECT_EQ(arrivedAfterLoad.zoom, arrived.zoom);
}

}  // namespace
