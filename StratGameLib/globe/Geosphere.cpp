/*
 * Runs the globe frame by frame and turns command ids into changes of the game clock or the
 * camera. Update moves the controller first, takes the globe matrix from it to place the camera,
 * and then sets the sun and stars from the game date. Commands only change the controller's
 * targets, and the next updates carry the motion out. The scene comes and goes with suspending,
 * while the controller, cameras and border materials last as long as the object.
 */
#include "StratGameLib/globe/Geosphere.h"

#include <ctime>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/globe/GlobeMaterials.h"
#include "VyxLib/scene/StarSkyBox.h"
#include "VyxLib/state/StartupState.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Degrees the sun turns per second of the Veskar day.
constexpr float kSunDegreesPerSecond = 0.0040551955f;
// Indexed by EBorderColour, so the order must stay white, blue, green, yellow, purple, red. All
// have an alpha of one half.
const jrx::SVec4 kBorderColourValues[CGeosphere::kBorderColours] = {
    {1.0f, 1.0f, 1.0f, 0.5f}, {0.0f, 0.3f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.0f, 0.5f},
    {1.0f, 1.0f, 0.0f, 0.5f}, {0.7f, 0.3f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.0f, 0.5f},
};

// Treats pause as the step below sLow: from pause the game resumes at sLow whatever its speed was
// before, and at sHigh nothing happens. The arithmetic needs ESpeed values without gaps.
void Faster(CStratGame& game)
{
    if (game.IsPaused()) {
        game.UnPause();
        game.SetSpeed(sLow);
    } else if (game.GetSpeed() != sHigh) {
        game.SetSpeed(ESpeed(game.GetSpeed() + 1));
    }
}

void Slower(CStratGame& game)
{
    if (game.IsPaused()) return;
    if (game.GetSpeed() == sLow)
        game.Pause();
    else
        game.SetSpeed(ESpeed(game.GetSpeed() - 1));
}

}  // namespace

CGeosphere::CGeosphere()
{
    for (int i = 0; i < kBorderColours; ++i)
        borderMaterials[size_t(i)] = globe_materials::CreateBorderMaterial(kBorderColourValues[i]);
}

CGeosphere::~CGeosphere()
{
    // Each handle made in the constructor is released once here; copying is deleted, so no second
    // object can hold the same handles.
    for (int material : borderMaterials) globe_materials::ReleaseMaterial(material);
}

void CGeosphere::OnSuspend() { globeScene.DestroyScene(); }

void CGeosphere::OnUnSuspend() { globeScene.Build(controller, cameras); }

void CGeosphere::Update(uint32_t now, int elapsed)
{
    // Must come before GetGlobeMatrix, or the camera would show the previous frame's view.
    controller.Update(now);
    jrx::SMat4_4 globe;
    controller.GetGlobeMatrix(globe, globeScene.GetBaseCameraMatrix());
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    // The globe itself stays unturned; the whole rotation and zoom go into the camera. Turning the
    // root as well would apply them twice.
    globeScene.SetRootTransform(identity);
    if (jrx::SceneCamera* camera = globeScene.GetCurrentCamera()) {
        // Starts from the base matrix each frame, so turns do not add up from frame to frame.
        jrx::SMat4_4 view = globeScene.GetBaseCameraMatrix();
        view.PreMultiply(globe);
        camera->SetMatrix(&view);
    }
    globeScene.UpdateScene(elapsed, 1.0f);
    jrx::SMat4_4 sun;
    GetSunMatrix(sun);
    // The sun shines along the sun matrix's x axis.
    const jrx::SVec4 light{sun.m[0], sun.m[1], sun.m[2], 1.0f};
    globeScene.SetLightDir(light);
    skyLightVector = {light.x, light.y, light.z, skyLightVector[3]};
    // The star box takes the same matrix as the light, so the stars and the sun turn together.
    if (VyxUScene* scene = globeScene.GetScene()) scene->GetStarSkyBox()->Orientation() = sun;
}

void CGeosphere::GetSunMatrix(jrx::SMat4_4& out)
{
    out.SetIdentity();
    const CTimeAndDate* time = GTimeAndDate();
    // Without a game clock the matrix stays the identity, and Update then lights along plain +x.
    if (!time) return;
    std::tm date{};
    time->GetVeskarDate(date, -1);
    const int seconds = date.tm_hour * 3600 + date.tm_min * 60 + date.tm_sec;
    // At 06:00:00 this is 21600 s, a turn of about -87.6 degrees about z.
    out.RotateDeg(-float(seconds) * kSunDegreesPerSecond, {0.0f, 0.0f, 1.0f});
    out.RotateDeg(float(time->GetSeasonTilt(-1)), {0.0f, 1.0f, 0.0f});
}

void CGeosphere::OnCommand(int id, uint32_t time)
{
    CStratGame* game = GStratGame();
    // Lets the cases 168 to 175 use `game` unchecked. A new clock command outside this range would
    // need its own check.
    if (id >= kSpeedLow && id <= kSlower && !game) return;
    switch (id) {
    case kSpeedLow: game->SetSpeed(sLow); break;
    case kSpeedMedium: game->SetSpeed(sMedium); break;
    case kSpeedHigh: game->SetSpeed(sHigh); break;
    case kPause:
        game->Pause();
        lastPauseTime = time;
        break;
    case kUnPause: game->UnPause(); break;
    case kTogglePause:
        if (game->IsPaused())
            game->UnPause();
        else
            game->Pause();
        // Stored on resuming as well as on pausing, so GetLastPauseTime may be the time of an
        // unpause.
        lastPauseTime = time;
        break;
    case kFaster: Faster(*game); break;
    case kSlower: Slower(*game); break;
    case kTurnWest: controller.KeyTurnWest(1, time); break;
    case kTurnEast: controller.KeyTurnEast(1, time); break;
    case kTurnNorth: controller.KeyTurnNorth(1, time); break;
    case kTurnSouth: controller.KeyTurnSouth(1, time); break;
    case kZoomIn: controller.KeyZoomIn(1, time); break;
    case kZoomOut: controller.KeyZoomOut(1, time); break;
    default: break;
    }
}

void CGeosphere::OnKeyUp(int id)
{
    static constexpr CGeosphereController::EKey kKeys[] = {
        CGeosphereController::kWestKey,  CGeosphereController::kEastKey,   CGeosphereController::kNorthKey,
        CGeosphereController::kSouthKey, CGeosphereController::kZoomInKey, CGeosphereController::kZoomOutKey};
    // The table must follow the id order from kTurnWest on: id 184 gives index 3, the south key.
    if (id >= kTurnWest && id <= kZoomOut) controller.ReleaseKey(kKeys[id - kTurnWest]);
}

int CGeosphere::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CGeosphere", fieldName, groupMask, jrx::MDSField("controller", controller));
}

uint32_t GetGlobeClock()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? uint32_t(app->GetFrameTime()) : 0u;
}
