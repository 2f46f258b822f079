#pragma once
// CScenePanel: a control that draws a small 3D scene inside its rectangle,
// as the equipment windows show the selected unit. The panel owns the scene
// object; its owner creates and fills the scene, adds the cameras and says
// which axes the player may turn. Dragging with the right or middle button
// turns the scene's root (half a degree per unit across, a third of a
// degree per unit down, the pitch kept within its limits); the wheel
// narrows or widens the field of view by 2 degrees a notch within its
// limits. The scene is drawn in the GUI's drawing pass between two depth
// fills, so neither what the GUI drew before nor what it draws afterwards
// is hidden by depth. Main thread only.
#include <memory>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/gui/window/GUIControl.h"

class SceneObject;

class CScenePanel : public CGUIControl {
public:
    static constexpr float kYawPerUnit = 0.5f;
    static constexpr float kPitchPerUnit = 0.33333334f;
    static constexpr float kFovPerNotch = 2.0f;

    explicit CScenePanel(CGUIWnd* parent);
    // The control's settings with a fresh scene object of its own.
    CScenePanel(const CScenePanel& other);
    ~CScenePanel() override;
    CScenePanel& operator=(const CScenePanel&) = delete;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override;

    // A drag begins at the cursor; a release commits its rotation.
    void OnMiddlePress(int x, int y) override;
    void OnMiddleDouble(int x, int y) override;
    void OnMiddleRelease(int x, int y) override;
    void OnRightPress(int x, int y) override;
    void OnRightDouble(int x, int y) override;
    void OnRightRelease(int x, int y) override;
    // A drag whose buttons were released outside the panel ends here.
    void OnMouseMove(int dx, int dy) override;
    // 0 (consumed) when the zoom is on.
    int OnWheelInside(int notches) override;
    // The rotation step, every frame.
    void UpdateHook() override;
    // The scene, drawn after the window's own looks.
    void DrawOverlay() override;

    // No turning, the default limits, the drag start at the cursor.
    void Reset();
    // A camera from `fileName` becomes the scene's current one; a file that
    // does not load leaves the cameras as they were. False then.
    bool AddCameraFromFile(const char* fileName);
    // Turns the scene's root by the drag in progress and the committed turn.
    void ApplyRotation();
    // Draws the scene into the panel's rectangle (nothing without a scene
    // or camera).
    void RenderScene();

    SceneObject& GetSceneObject() const { return *sceneObject; }
    void SetZoomEnabled(bool on) { zoomEnabled = on; }
    void SetYawEnabled(bool on) { yawEnabled = on; }
    void SetPitchEnabled(bool on) { pitchEnabled = on; }
    void SetFovRange(float minimum, float maximum)
    {
        fovMin = minimum;
        fovMax = maximum;
    }
    float GetFovMin() const { return fovMin; }
    float GetFovMax() const { return fovMax; }
    float GetYaw() const { return yawTotal + yawDelta; }
    float GetPitch() const { return pitchTotal + pitchDelta; }
    bool IsDragging() const { return dragging; }
    const jrx::SMat4_4& GetRotation() const { return rotation; }

private:
    void BeginDrag();
    void EndDrag();
    void CursorPosition(float& x, float& y) const;
    bool TurningButtonDown() const;
    // The depth buffer over the panel at the far plane, colour untouched.
    void FillDepth();

    std::unique_ptr<SceneObject> sceneObject;
    float pitchDelta = 0.0f, yawDelta = 0.0f;
    float pitchTotal = 0.0f, yawTotal = 0.0f;
    bool dragging = false;
    float dragStartX = 0.0f, dragStartY = 0.0f;
    bool zoomEnabled = true, yawEnabled = true, pitchEnabled = false;
    float fovMin = 14.0f, fovMax = 20.0f;
    float pitchMin = -15.0f, pitchMax = 45.0f;
    jrx::SMat4_4 rotation;
};
