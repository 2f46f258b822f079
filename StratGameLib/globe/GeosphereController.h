#pragma once
// CGeosphereController: the globe's camera controller. It turns the globe so
// that a wanted globe point (longitude `zrot`, lattitude `xrot`, degrees)
// faces the viewer and steps through a table of nine zoom levels. Every
// change of the target starts an 800 ms motion whose speed ramps up
// linearly to a peak at half time and down to 0 at its end; a motion started
// while another runs begins at the speed the running one has reached, so the
// globe never jumps. Held camera keys step again every half motion.
//
// Times are milliseconds of the application clock; a time before the last
// motion's start counts as long past. Saved as the record
// "GeosphereController". Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "tvk/strings/String.h"

class CGeoPoint;
class CGUIWnd;

namespace jrx {
class CMDSArchive;
}

class CGeosphereController {
public:
    // The held camera keys, in the order of their commands.
    enum EKey { kZoomInKey = 0, kZoomOutKey, kWestKey, kEastKey, kNorthKey, kSouthKey, kKeyCount };

    static constexpr int kZoomSteps = 9;
    static constexpr float kGlobeScale = 1.7f;

    // The farthest zoom (step 0), no rotation, no motion, no key held.
    CGeosphereController();

    // Target (longitude, lattitude) at the current zoom step; starts a motion at `time`.
    void Rotate(float longitude, float lattitude, uint32_t time);
    void Rotate(const CGeoPoint& point, uint32_t time);
    // Target and current rotation become the point at once; the next update
    // ends any motion there with the zoom at the current step's value.
    void ForceRotate(float longitude, float lattitude);
    void ForceRotate(const CGeoPoint& point);
    // Rotate to where the ray from `p0` to `p1` (globe coordinates) first
    // meets the sphere of `radius`; nothing when it misses.
    // The design calls this RotateToPick.
    void RotateToPicked(const jrx::SVec3& p0, const jrx::SVec3& p1, float radius, uint32_t time);
    // The zoom step plus or minus `count`, kept in 0..8; starts a motion
    // even when the step stays.
    void ZoomIn(int count, uint32_t time);
    void ZoomOut(int count, uint32_t time);
    // A camera key pressed: when it is not held yet, one step (25 degrees of
    // longitude, 25 of lattitude kept in -90..90, or one zoom step) and a
    // motion; then the key counts as held until OnKeyUp or ResetKeys.
    void KeyTurnWest(int count, uint32_t time) { PressKey(kWestKey, count, time); }
    void KeyTurnEast(int count, uint32_t time) { PressKey(kEastKey, count, time); }
    void KeyTurnNorth(int count, uint32_t time) { PressKey(kNorthKey, count, time); }
    void KeyTurnSouth(int count, uint32_t time) { PressKey(kSouthKey, count, time); }
    void KeyZoomIn(int count, uint32_t time) { PressKey(kZoomInKey, count, time); }
    void KeyZoomOut(int count, uint32_t time) { PressKey(kZoomOutKey, count, time); }
    void ReleaseKey(EKey key) { keyHeld[key] = false; }
    // Clears every held and previously held key (the window lost the focus).
    // The design calls this ReleaseAllKeys.
    void ResetKeys();

    // Advances the motion to `now`.
    void Update(uint32_t now);
    // The matrix that places the globe in front of a camera with view
    // matrix `camera`: scale 1.7, the camera's rotation undone, the view
    // centre turned onto the viewing axis with north up, then the zoom.
    void GetGlobeMatrix(jrx::SMat4_4& out, const jrx::SMat4_4& camera) const;

    // The cursor, or a screen position, in pixels relative to the host
    // window's client rectangle (y from the bottom when `flip`); the plain
    // value without a host window.
    int GetCursorWindowX() const;
    int GetCursorWindowY(bool flip) const;
    // The design calls these GuiToWindowX and GuiToWindowY.
    int GetWindowX(int screenX) const;
    int GetWindowY(int screenY, bool flip) const;
    void SetHostWindow(CGUIWnd* window) { hostWindow = window; }

    // The record "GeosphereController"; afterwards the zoom follows the
    // saved step, the targets are the current rotation and no motion runs.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    float GetZoomFactor() const { return zoomFactor; }
    float GetXRot() const { return xrot; }
    float GetZRot() const { return zrot; }
    float GetDesiredXRot() const { return desiredXRot; }
    float GetDesiredRot() const { return desiredRot; }
    float GetDesiredZoomFactor() const { return desiredZoomFactor; }
    int GetDesiredZoomStep() const { return desiredZoomStep; }
    bool IsMoving() const { return moving; }
    bool IsKeyHeld(EKey key) const { return keyHeld[key]; }

private:
    // One axis of a motion: its start value and speed, peak speed and distance.
    struct SAxisMotion {
        float* start;
        float* startSpeed;
        float* peakSpeed;
        float* distance;
        float* value;
    };

    void StartMotion(uint32_t time);
    void PressKey(EKey key, int count, uint32_t time);
    // The key's step on the targets, without starting a motion.
    void StepKey(EKey key, int count);
    void RepeatHeldKeys(uint32_t now);
    void ResetZoomTable();
    std::array<SAxisMotion, 3> Axes();

    CGUIWnd* hostWindow = nullptr;
    float zoomFactor = 0.0f;
    float xrot = 0.0f;
    float yrot = 0.0f;
    float zrot = 0.0f;
    float desiredZoomFactor = 0.0f;
    float desiredXRot = 0.0f;
    float desiredYRot = 0.0f;
    float desiredRot = 0.0f;
    float rotateStep = 25.0f;
    int motionTime = 800;
    float zoomFactorVMax = 0.0f;
    float xrotMax = 0.0f, yrotMax = 0.0f, zrotMax = 0.0f;
    float oldZoomFactor = 0.0f;
    float startXRot = 0.0f, startYRot = 0.0f, startZRot = 0.0f;
    float zoomFactorV0 = 0.0f;
    float xrotV0 = 0.0f, yrotV0 = 0.0f, zrotV0 = 0.0f;
    float zoomFactorS = 0.0f;
    float xrotS = 0.0f, yrotS = 0.0f, zrotS = 0.0f;
    uint32_t motionStart = 0;
    int desiredZoomStep = 0;
    std::vector<float> zoomTable;
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyHeldBefore{};
    bool moving = false;
};

// The nearer point where the ray from `p0` through `p1` meets the sphere of
// `radius` about the origin, as a longitude (-180..180) and lattitude in
// degrees: 1 on a hit, 0 when the ray misses or has no length.
int IntersectRayWithGlobe(float& longitude, float& lattitude, const jrx::SVec3& p0, const jrx::SVec3& p1, float radius);
