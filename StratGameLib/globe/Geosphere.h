#pragma once
// CGeosphere: the strategic globe as the player sees it. It owns the camera
// controller, the globe scene, the strategic camera list and the six border
// colour materials, and is the object through which the geosphere window
// updates, draws and steers the globe and the game clock's speed.
//
// The strategic game makes one and suspends it around a battle: suspending
// destroys the globe scene, unsuspending builds it again (the controller
// keeps its state). A new geosphere is suspended until its first
// unsuspend. Saved as the record "CGeosphere" with the field "controller".
// Times are milliseconds of the application clock. Main thread only.
#include <array>
#include <cstdint>

#include "StratGameLib/globe/GeosphereController.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/globe/StratCameras.h"
#include "VyxLib/state/MDSObject.h"

class CGeosphere : public CMDSObject {
public:
    // Border colours, the index into GetBorderMaterials.
    enum EBorderColour { kWhite = 0, kBlue, kGreen, kYellow, kPurple, kRed, kBorderColours };
    // Command ids of OnCommand.
    enum ECommand {
        kSpeedLow = 168,
        kSpeedMedium = 169,
        kSpeedHigh = 170,
        kPause = 171,
        kUnPause = 172,
        kTogglePause = 173,
        kFaster = 174,
        kSlower = 175,
        kTurnWest = 181,
        kTurnEast = 182,
        kTurnNorth = 183,
        kTurnSouth = 184,
        kZoomIn = 185,
        kZoomOut = 186,
    };

    // The controller, the scene object (no scene yet), the camera list read
    // from its file and the six border materials.
    CGeosphere();
    // Releases the border materials; the scene object destroys its scene.
    ~CGeosphere() override;
    CGeosphere(const CGeosphere&) = delete;
    CGeosphere& operator=(const CGeosphere&) = delete;

    // One frame: the controller's motion, the camera turned against the
    // globe, the scene's animations by `elapsed`, the sun and the stars.
    // The design calls this Advance.
    void Update(uint32_t now, int elapsed);
    void Render() { globeScene.RenderFrame(); }
    // The time controls 168-175 (they need a strategic game) and the camera
    // keys 181-186; other ids do nothing. `time` is the application's time.
    // The design calls this HandleAction.
    void OnCommand(int id, uint32_t time);
    // For 181-186 the key is no longer held; other ids do nothing.
    // The design calls this ReleaseAction.
    void OnKeyUp(int id);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask) override;

    // The sun's orientation at the current game time: turned about z with
    // the time of the Veskar day (once in 88,775 s), then about y by the
    // season's tilt.
    static void GetSunMatrix(jrx::SMat4_4& out);

    CGeosphereController& GetController() { return controller; }
    CGeosphereScene& GetScene() { return globeScene; }
    CStratCameraList& GetCameras() { return cameras; }
    const std::array<int, kBorderColours>& GetBorderMaterials() const { return borderMaterials; }
    uint32_t GetLastPauseTime() const { return lastPauseTime; }

protected:
    void OnSuspend() override;
    void OnUnSuspend() override;

private:
    uint32_t lastPauseTime = 0;
    CGeosphereController controller;
    CGeosphereScene globeScene;
    CStratCameraList cameras;
    std::array<int, kBorderColours> borderMaterials{};
};

// The application's current time in milliseconds (the frame time), the
// clock of the controller's motions; 0 without an application.
uint32_t GetGlobeClock();
