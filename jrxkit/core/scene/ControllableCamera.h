#pragma once
// jrx::ControllableCamera: the camera a player steers. It keeps a pivot
// (translation = the pivot negated), a pitch and a yaw angle and an optional
// orbit distance (zoom), moves and turns by velocities that the command
// handlers switch on and off, turns by mouse look, pans, zooms and has a slow
// mode. Every Update rebuilds the view matrix from that state. Pitch 0 looks
// straight down, -90 horizontally, -180 straight up (Z-up world); it never
// leaves -180..0. The game's tactical cameras derive from it, adding their
// operations after this class's seven, and keep its state as 23 numbers.
// Main thread only.
#include <vector>

#include "jrxkit/core/scene/SceneCamera.h"

namespace tvk {
class CString;
}

namespace jrx {

class CMDSArchive;

class ControllableCamera : public SceneCamera {
public:
    ControllableCamera();

    // --- overrides, in the scene camera's table order ---------------------------
    ~ControllableCamera() override;
    // The CAMERA block, then SyncFromMatrix; the block's result.
    int Load(CLoadStream& stream) override;
    void Reset() override;
    // Keeps `m` as the stored matrix, then sets the view matrix.
    void SetMatrix(const SMat4_4* m) override;
    using SceneCamera::LookAt;
    // Pivot at `eye`, angles toward `target`; `up` is not used.
    void LookAt(const SVec3& eye, const SVec3& target, const SVec3& up) override;
    // Integrates the velocities and mouse look over `milliseconds` and
    // rebuilds the view; nothing when the viewport has no area.
    void Update(int milliseconds) override;
    bool IsMouseLookActive() const override { return mouseLook; }
    // On: speeds 200, 20, 10 and the velocities scaled down; off: 2700, 210,
    // 150 and scaled back. Only a change of the flag rescales.
    void SetSlowMode(bool on) override;
    uint8_t BeginMouseLook() override;
    uint8_t EndMouseLook() override;
    uint8_t PanModeOn() override;
    uint8_t PanModeOff() override;
    // With pan mode the pivot moves by v; without, pan mode is only switched on.
    uint8_t Pan(const SVec3& v) override;
    uint8_t ChangeFov(float degrees) override;
    uint8_t SetAngularVelocity(const SVec3& v) override;
    uint8_t YawPlus() override;
    uint8_t YawMinus() override;
    uint8_t PitchMinus() override;
    uint8_t PitchPlus() override;
    uint8_t RollMinus() override;
    uint8_t RollPlus() override;
    uint8_t StopTurning() override;
    uint8_t StopYaw() override;
    uint8_t StopPitch() override;
    uint8_t StopRoll() override;
    uint8_t SetLinearVelocity(const SVec3& v) override;
    uint8_t MoveXPlus() override;
    uint8_t MoveXMinus() override;
    uint8_t MoveZPlus() override;
    uint8_t MoveZMinus() override;
    uint8_t MoveYPlus() override;
    uint8_t MoveYMinus() override;
    uint8_t StopMoving() override;
    uint8_t StopMoveX() override;
    uint8_t StopMoveZ() override;
    uint8_t StopMoveY() override;
    // zoom = max(0, zoom - amount * zoomSpeed).
    uint8_t ZoomBy(float amount) override;
    uint8_t ZoomIn() override;
    uint8_t ZoomOut() override;
    uint8_t ZoomStop() override;
    uint8_t SlowModeOn() override;
    uint8_t SlowModeOff() override;
    // Orbit off; the view matrix becomes the stored matrix and the pivot and
    // angles are taken from it (exact for turns about x or z alone).
    uint8_t SyncFromMatrix() override;

    // --- this class's own operations ----------------------------------------------
    virtual SVec3 GetTranslation() const { return translation; }
    virtual void SetTranslation(const SVec3& v) { translation = v; }
    // (pitch, roll, yaw, 0).
    virtual SVec4 GetAngles() const { return {pitch, roll, yaw, 0.0f}; }
    virtual void SetAngles(const SVec4& v);
    virtual float GetZoom() const { return zoom; }
    virtual void SetZoom(float value) { zoom = value; }
    // Reads the GUI cursor; without free cursor, holds the system cursor on
    // the anchor.
    virtual void PollCursor();

    // The record "DebugCamera": the mouse-look mode ("screenLimitsCamera",
    // the free cursor), the three speeds, the 23 numbers of StoreState
    // ("tmpValues", filled before saving and restored after loading) and
    // "playing". A load that gives fewer than 23 numbers keeps the pose and
    // is reported in the log (once per run).
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int objFlags);

    // The 16 numbers of the stored matrix, zoom, translation, pitch, roll, yaw.
    void StoreState();
    // Those 23 values back, then Update(0).
    void RestoreState();
    const std::vector<float>& GetState() const { return state; }

    float GetPitch() const { return pitch; }
    float GetYaw() const { return yaw; }
    float GetRoll() const { return roll; }
    const SVec3& GetLinearVelocity() const { return linearVelocity; }
    const SVec3& GetAngularVelocity() const { return angularVelocity; }
    float GetZoomVelocity() const { return zoomVelocity; }
    float GetMoveSpeed() const { return moveSpeed; }
    float GetTurnSpeed() const { return turnSpeed; }
    float GetZoomSpeed() const { return zoomSpeed; }
    bool IsPanMode() const { return panMode; }
    void SetFreeCursor(bool on) { freeCursor = on; }
    const SMat4_4& GetStoredMatrix() const { return storedMatrix; }

protected:
    SVec3 pitchAxis{1.0f, 0.0f, 0.0f};
    SVec3 secondAxis{0.0f, 1.0f, 0.0f};  // for derived classes
    SVec3 yawAxis{0.0f, 0.0f, 1.0f};
    float turnSpeed = 210.0f;
    float moveSpeed = 2700.0f;
    float zoomSpeed = 150.0f;
    SVec3 translation{0.0f, 0.0f, 0.0f};
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
    SMat4_4 storedMatrix;
    SVec3 linearVelocity{0.0f, 0.0f, 0.0f};
    SVec3 angularVelocity{0.0f, 0.0f, 0.0f};  // (pitch, roll, yaw) degrees per second
    float zoomVelocity = 0.0f;
    bool panMode = false;
    bool mouseLook = false;
    int cursorX = 0, cursorY = 0;
    int anchorX = 0, anchorY = 0;
    int lastX = 0, lastY = 0;
    bool freeCursor = false;
    float zoom = 0.0f;
    std::vector<float> state;
};

}  // namespace jrx
