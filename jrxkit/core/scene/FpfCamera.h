#pragma once
// jrx::FpfCamera: a free-flying first-person camera. It turns about its own
// view axes (it can roll and loop), flies along them, pans and turns by
// dragging the mouse, all relative to a default placement that SetMatrix
// (and so a camera file) gives. Its state is saved as an FPF_CAMERA_CURRENT
// block. It never hides the mouse cursor. Zoom and slow-mode commands do
// nothing. Main thread only.
#include "jrxkit/core/scene/SceneCamera.h"

namespace jrx {

class FpfCamera : public SceneCamera {
public:
    FpfCamera();

    // --- overrides, in the scene camera's table order -----------------------------
    ~FpfCamera() override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // The FPF_CAMERA_CURRENT block (with the scene camera's CAMERA_CURRENT
    // block inside); -1 for a wrong first keyword, a foreign keyword or early
    // end; values read before stay.
    int LoadCurrent(CLoadStream& stream) override;
    // Writes the block; at rest it holds only the two matrices. Returns 0.
    int SaveCurrent(CSaveStream& stream) override;
    void Reset() override;
    // `m` becomes the default placement, then the view matrix.
    void SetMatrix(const SMat4_4* m) override;
    // view = rotation * T(pan) * default placement, after integrating the
    // velocities and the drag over `milliseconds`.
    void Update(int milliseconds) override;
    uint8_t BeginMouseLook() override;
    uint8_t EndMouseLook() override;
    uint8_t MouseMove(int dx, int dy) override;
    uint8_t PanModeOn() override;
    uint8_t PanModeOff() override;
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

    const SVec3& GetPan() const { return pan; }
    const SMat4_4& GetRotation() const { return rotation; }
    const SMat4_4& GetDefaultMatrix() const { return defaultMatrix; }
    const SVec3& GetLinearVelocity() const { return linearVelocity; }
    const SVec3& GetAngularVelocity() const { return angularVelocity; }
    bool IsDragging() const { return dragging; }
    bool IsPanEnabled() const { return panEnabled; }

private:
    // Offsets of the system cursor from the centre of the main window.
    void RecomputeOffsets();

    SVec3 pan{0.0f, 0.0f, 0.0f};
    SMat4_4 rotation;
    SMat4_4 defaultMatrix;
    SVec3 linearVelocity{0.0f, 0.0f, 0.0f};
    SVec3 angularVelocity{0.0f, 0.0f, 0.0f};
    bool panEnabled = true;
    bool dragging = false;
    int lastX = 0, lastY = 0;
    int cursorX = 0, cursorY = 0;
    int offsetX = 0, offsetY = 0;
    float turnSpeed = 70.0f;
    float moveSpeed = 900.0f;
    SVec3 axisX{1.0f, 0.0f, 0.0f};
    SVec3 axisY{0.0f, 1.0f, 0.0f};
    SVec3 axisZ{0.0f, 0.0f, 1.0f};
};

}  // namespace jrx
