#pragma once
// jrx::SceneCamera: the camera of a scene. A name, an optional view matrix, a
// perspective or orthographic projection that Apply hands to the camera host
// (GL), an optional keyframe flight (jrx::Animation) read from a camera file,
// and a playback state saved as a CAMERA_CURRENT block. It declares the whole
// virtual interface of the engine's cameras, including the input command
// handlers that the controllable and first-person cameras implement (here
// they do nothing and answer 0); Execute turns command codes into handler
// calls. The game's cameras derive from these classes and replace operations
// by their place in the table, so the order below is fixed.
//
// Units: angles in degrees inside the program; camera files store "ROTANGLE"
// and "FOV" in radians. The camera owns its view matrix, animation and
// projection cache; a scene owns the cameras added to it. Main thread only.
//
// Camera files: the writer writes "FOV" as the horizontal angle, which is what
// the reader takes, and writes "CAMERA_ANIM_COUNT", so a flight and the field
// of view survive any number of saves. A camera block or first key with an
// angle but no "POS" or "ROTAXIS" uses the origin and the axis (0, 0, 1);
// later keys keep the previous key's values. Readers stop at the end of input
// with -1.
#include <cstdint>
#include <memory>

#include "jrxkit/core/scene/FrustumSupplier.h"

namespace jrx {

class Animation;

class SceneCamera : public FrustumSupplier {
public:
    // The command codes of Execute: 1 to 35 the handlers from BeginMouseLook
    // to SlowModeOff in table order, 36 Command36, 37 SetLocked, 38
    // SyncFromMatrix.
    enum ECommand {
        cmdBeginMouseLook = 1,
        cmdEndMouseLook,
        cmdMouseMove,
        cmdPanModeOn,
        cmdPanModeOff,
        cmdPan,
        cmdChangeFov,
        cmdSetAngularVelocity,
        cmdYawPlus,
        cmdYawMinus,
        cmdPitchMinus,
        cmdPitchPlus,
        cmdRollMinus,
        cmdRollPlus,
        cmdStopTurning,
        cmdStopYaw,
        cmdStopPitch,
        cmdStopRoll,
        cmdSetLinearVelocity,
        cmdMoveXPlus,
        cmdMoveXMinus,
        cmdMoveZPlus,
        cmdMoveZMinus,
        cmdMoveYPlus,
        cmdMoveYMinus,
        cmdStopMoving,
        cmdStopMoveX,
        cmdStopMoveZ,
        cmdStopMoveY,
        cmdZoomBy,
        cmdZoomIn,
        cmdZoomOut,
        cmdZoomStop,
        cmdSlowModeOn,
        cmdSlowModeOff,
        cmdCommand36,
        cmdSetLocked,
        cmdSyncFromMatrix,
    };

    SceneCamera();

    // --- virtual operations, in table order ----------------------------------
    ~SceneCamera() override;
    // Reads a CAMERA block (see the file comment); -1 for a block that does
    // not start with "CAMERA", a keyword outside the table or input that ends
    // early. What was read stays. The camera is locked while it reads.
    int Load(CLoadStream& stream) override;
    // Writes a CAMERA block with its type header. Returns 0.
    int Save(CSaveStream& stream) override;
    // Reads the viewport (the aspect follows it unless fixed; a viewport of
    // zero height keeps the aspect) and loads the projection (cached) and the
    // view: the flight's key at the current frame, else the view matrix, else
    // the model-view is left as it is.
    void Apply() override;
    // "FrustumSupplier", "SceneCamera", then the animation's rows.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // The CAMERA_CURRENT block: playback direction, tick, frame, change
    // coefficient and playing. LoadCurrent: -1 for a block that does not
    // start with "CAMERA_CURRENT", a foreign keyword or early end. SaveCurrent
    // writes nothing while every value is at its default; returns 0.
    virtual int LoadCurrent(CLoadStream& stream);
    virtual int SaveCurrent(CSaveStream& stream);
    // fovY 53, animation start, key count, zoom factor and tick 0, no
    // animation, no projection cache, changed.
    virtual void Reset();
    // Elements 12-14 of the view matrix; needs one.
    virtual SVec3 GetViewTranslation() const;
    // The view matrix's rotation: a unit axis and an angle in radians.
    virtual SVec4 GetViewRotation() const;
    // Copies `m` into the view matrix (allocated when missing) and sets
    // changed; null frees it (changed when there was one).
    virtual void SetMatrix(const SMat4_4* m);
    virtual void LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                        float upY, float upZ);
    // View matrix rows s, u, -f times T(-eye); changed.
    virtual void LookAt(const SVec3& eye, const SVec3& target, const SVec3& up);
    // Advances the flight while playing, clamped to [0, playTime].
    virtual void Update(int milliseconds);
    virtual bool IsMouseLookActive() const;
    virtual void SetSlowMode(bool on);
    virtual uint8_t BeginMouseLook();
    virtual uint8_t EndMouseLook();
    virtual uint8_t MouseMove(int dx, int dy);
    virtual uint8_t PanModeOn();
    virtual uint8_t PanModeOff();
    virtual uint8_t Pan(const SVec3& v);
    virtual uint8_t ChangeFov(float degrees);
    virtual uint8_t SetAngularVelocity(const SVec3& v);
    virtual uint8_t YawPlus();
    virtual uint8_t YawMinus();
    virtual uint8_t PitchMinus();
    virtual uint8_t PitchPlus();
    virtual uint8_t RollMinus();
    virtual uint8_t RollPlus();
    virtual uint8_t StopTurning();
    virtual uint8_t StopYaw();
    virtual uint8_t StopPitch();
    virtual uint8_t StopRoll();
    virtual uint8_t SetLinearVelocity(const SVec3& v);
    virtual uint8_t MoveXPlus();
    virtual uint8_t MoveXMinus();
    virtual uint8_t MoveZPlus();
    virtual uint8_t MoveZMinus();
    virtual uint8_t MoveYPlus();
    virtual uint8_t MoveYMinus();
    virtual uint8_t StopMoving();
    virtual uint8_t StopMoveX();
    virtual uint8_t StopMoveZ();
    virtual uint8_t StopMoveY();
    virtual uint8_t ZoomBy(float amount);
    virtual uint8_t ZoomIn();
    virtual uint8_t ZoomOut();
    virtual uint8_t ZoomStop();
    virtual uint8_t SlowModeOn();
    virtual uint8_t SlowModeOff();
    virtual uint8_t SyncFromMatrix();
    // Called before every dispatched command.
    virtual uint8_t OnCommand(int code);
    // No effect in the engine; the game's cameras use it.
    virtual uint8_t Command36();
    virtual uint8_t SetLocked(bool on);

    // --- non-virtual interface ---------------------------------------------------
    // Loads the camera file through the global file system; -1 when it cannot
    // be opened, else the result of Load.
    int LoadAnimation(const char* file);
    // The dispatcher: a locked camera answers its lock for every code but 37
    // and runs nothing. Otherwise OnCommand(code), then the code's handler
    // with the arguments it takes; a code outside 1-38 runs no handler and
    // answers 0.
    uint8_t Execute(int code, const SVec3* v, int a, int b, float c, bool d);
    uint8_t Execute(int code);
    uint8_t Execute(int code, float c);

    // yScale = 1 / tan(fovY / 2), xScale = yScale / aspect.
    void GetProjectionScales(float* xScale, float* yScale) const;
    // Degrees, through the aspect.
    float GetHorizontalFov() const;
    void SetHorizontalFov(float degrees);
    void SetVerticalFov(float degrees);
    float GetVerticalFov() const { return fovY; }
    // The view matrix decomposed as a flight key: eye point, unit axis and
    // angle in degrees. Needs a view matrix.
    void GetEyeAndRotation(SVec3* eye, float rotation[4]) const;

    const SMat4_4* GetViewMatrix() const { return viewMatrix.get(); }
    const Animation* GetAnimation() const { return animation.get(); }
    const tvk::CString& GetName() const { return name; }
    void SetName(const char* text) { name = text; }
    float GetAspect() const { return aspect; }
    void SetAspect(float value);
    void SetFixedAspect(bool on) { fixedAspect = on; }
    bool IsPerspective() const { return perspective; }
    void SetPerspective(bool on);
    double GetZNear() const { return zNear; }
    double GetZFar() const { return zFar; }
    void SetDepthRange(double nearValue, double farValue);
    float GetZoomFactor() const { return zoomFactor; }
    int GetPlayTime() const { return playTime; }
    void SetPlayTime(int ms) { playTime = ms; }
    bool IsPlaying() const { return playing; }
    void SetPlaying(bool on) { playing = on; }
    bool IsForward() const { return forward; }
    void SetForward(bool on) { forward = on; }
    int GetCurrentTick() const { return currentTick; }
    float GetCurrentFrame() const { return currentFrame; }
    float GetChangeKoef() const { return changeKoef; }
    int GetKeyCount() const { return keyCount; }
    bool IsLocked() const { return locked; }
    bool IsSlowMode() const { return slowMode != 0; }
    float GetExportVersion() const { return exportVersion; }

protected:
    void DropProjectionCache() { projectionCache.reset(); }
    // The scene camera's own SetMatrix, for derived classes whose override
    // stores the matrix elsewhere first.
    void SetViewMatrix(const SMat4_4* m);

    std::unique_ptr<SMat4_4> viewMatrix;
    std::unique_ptr<Animation> animation;
    std::unique_ptr<SMat4_4> projectionCache;
    int slowMode = 0;
    float exportVersion = 4.0f;
    tvk::CString name;
    float fovY = 53.0f;
    float aspect = 4.0f / 3.0f;
    bool fixedAspect = false;
    bool forward = true;
    int animStart = 0;
    int keyCount = 0;
    float currentFrame = 0.0f;
    float changeKoef = 0.01f;
    float zoomFactor = 0.0f;
    int playTime = 0;
    bool playing = false;
    int currentTick = 0;
    double zNear = 30.0;
    double zFar = 50000.0;
    bool perspective = true;
    bool locked = false;

private:
    int ReadAnimationBlock(CLoadStream& stream);
    void WriteAnimationBlock(CSaveStream& stream) const;
};

}  // namespace jrx
