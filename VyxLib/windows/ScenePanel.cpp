/*
 * Draws a 3D scene inside a GUI control and lets the mouse turn and zoom it. Button events only
 * open and close a drag; the per-frame UpdateHook turns the cursor's distance from the drag start
 * into angles and sets them on the scene's root. Angles are kept in two parts, a committed total
 * and the delta of the running drag, and their sum is what is shown. Drawing happens separately in
 * DrawOverlay, which borrows the OpenGL state and puts the viewport and matrices back.
 */
#include "VyxLib/windows/ScenePanel.h"

#include <algorithm>
#include <cstring>

#include "VyxLib/scene/SceneObject.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/strings/TextOps.h"

namespace {

constexpr char kScenePanelClassName[] = "CScenePanel";

}  // namespace

CScenePanel::CScenePanel(CGUIWnd* parent) : CGUIControl(parent), sceneObject(std::make_unique<SceneObject>())
{
    updateHook = 1;
    Reset();
}

// Reset gives the copy the default limits and axis switches, not those of the source, and its new
// scene object has to be filled by the owner.
CScenePanel::CScenePanel(const CScenePanel& other) : CGUIControl(other), sceneObject(std::make_unique<SceneObject>())
{
    Reset();
}

CScenePanel::~CScenePanel() = default;

void CScenePanel::GetClassName(tvk::CString& name) const { name = kScenePanelClassName; }

bool CScenePanel::IsClass(const char* name) const { return tvk::IsName(name, kScenePanelClassName); }

bool CScenePanel::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kScenePanelClassName) || tvk::IsName(name, "CGUIControl") || CGUIControl::IsKindOf(name);
}

CGUIControl* CScenePanel::Clone() const { return new CScenePanel(*this); }

void CScenePanel::Reset()
{
    pitchDelta = yawDelta = pitchTotal = yawTotal = 0.0f;
    fovMin = 14.0f;
    fovMax = 20.0f;
    pitchMin = -15.0f;
    pitchMax = 45.0f;
    rotation.SetIdentity();
    CursorPosition(dragStartX, dragStartY);
    dragging = false;
    zoomEnabled = yawEnabled = true;
    pitchEnabled = false;
}

bool CScenePanel::AddCameraFromFile(const char* fileName)
{
    if (!fileName) return false;
    auto camera = std::make_unique<jrx::ControllableCamera>();
    // Zero means the file was loaded. On failure the unique_ptr frees the camera before the scene
    // object has seen it.
    if (camera->LoadAnimation(fileName) != 0) return false;
    sceneObject->SelectCamera(camera.release());
    return true;
}

// Without a manager the cursor counts as being at 0, 0.
void CScenePanel::CursorPosition(float& x, float& y) const
{
    const CGUIWndManager* manager = GetManager();
    x = manager ? float(manager->GetCursorX()) : 0.0f;
    y = manager ? float(manager->GetCursorY()) : 0.0f;
}

bool CScenePanel::TurningButtonDown() const
{
    const CGUIWndManager* manager = GetManager();
    return manager && (manager->IsKeyDown(plat::VK_RBUTTON) || manager->IsKeyDown(plat::VK_MBUTTON));
}

void CScenePanel::BeginDrag()
{
    CursorPosition(dragStartX, dragStartY);
    pitchDelta = yawDelta = 0.0f;
    dragging = true;
}

// Commits the deltas that ApplyRotation last computed. Moving them into the totals leaves the sum
// unchanged, so the scene does not jump. A second call, as when a release follows a drag already
// ended by OnMouseMove, adds zero.
void CScenePanel::EndDrag()
{
    CursorPosition(dragStartX, dragStartY);
    pitchTotal += pitchDelta;
    yawTotal += yawDelta;
    pitchDelta = yawDelta = 0.0f;
    dragging = false;
}

void CScenePanel::OnMiddlePress(int, int) { BeginDrag(); }

// A quick second press is still the start of a drag.
void CScenePanel::OnMiddleDouble(int, int) { BeginDrag(); }

void CScenePanel::OnMiddleRelease(int, int) { EndDrag(); }

void CScenePanel::OnRightPress(int, int) { BeginDrag(); }

void CScenePanel::OnRightDouble(int, int) { BeginDrag(); }

void CScenePanel::OnRightRelease(int, int) { EndDrag(); }

void CScenePanel::OnMouseMove(int dx, int dy)
{
    CGUIControl::OnMouseMove(dx, dy);
    if (dragging && !TurningButtonDown()) EndDrag();
}

int CScenePanel::OnWheelInside(int notches)
{
    if (!zoomEnabled) return 1;
    const VyxUScene* scene = sceneObject->GetScene();
    const jrx::SceneCamera* camera = scene ? scene->GetCurrentCamera() : nullptr;
    if (!camera) return 1;
    // Positive notches narrow the view. From 18 degrees, one notch gives 16; three would give 12,
    // which the default limits hold at 14.
    const float fov = std::clamp(camera->GetHorizontalFov() - kFovPerNotch * float(notches), fovMin, fovMax);
    const float aspect = camera->GetAspect();
    // Every camera gets the same field of view and aspect, so the zoom stays when another camera
    // becomes the current one.
    for (int i = 0; i < scene->GetCameraCount(); ++i) {
        jrx::SceneCamera* each = scene->GetCamera(i);
        each->SetAspect(aspect);
        each->SetHorizontalFov(fov);
    }
    return 0;
}

void CScenePanel::UpdateHook()
{
    CGUIControl::UpdateHook();
    ApplyRotation();
}

void CScenePanel::ApplyRotation()
{
    const VyxUScene* scene = sceneObject->GetScene();
    jrx::SceneNode* root = scene ? scene->GetRoot() : nullptr;
    if (!root) return;
    if (dragging) {
        float x = 0.0f, y = 0.0f;
        CursorPosition(x, y);
        // Computed from the drag start each time rather than added up per frame, so moving the
        // cursor back to the start undoes the turn.
        yawDelta = (x - dragStartX) * kYawPerUnit;
        pitchDelta = (y - dragStartY) * kPitchPerUnit;
        // The delta is cut, not the total, so the sum stays within the limits. With a total of 40
        // and a drag of 30 units down, the delta of 10 would reach 50 and is cut to 5.
        if (pitchTotal + pitchDelta > pitchMax)
            pitchDelta = pitchMax - pitchTotal;
        else if (pitchTotal + pitchDelta < pitchMin)
            pitchDelta = pitchMin - pitchTotal;
    }
    jrx::SMat4_4 pitch, yaw;
    pitch.SetIdentity();
    yaw.SetIdentity();
    // A disabled axis keeps the identity matrix, though its angle is still tracked and returns
    // when the axis is enabled.
    if (pitchEnabled) pitch.SetRotationDeg(pitchTotal + pitchDelta, jrx::SVec3{1.0f, 0.0f, 0.0f});
    if (yawEnabled) yaw.SetRotationDeg(yawTotal + yawDelta, jrx::SVec3{0.0f, 0.0f, 1.0f});
    pitch.Multiply(yaw, rotation);
    sceneObject->SetNodeTransform(root, &rotation);
}

void CScenePanel::DrawOverlay() { RenderScene(); }

// Texturing is switched off for the fill and restored only if it was on, so the caller's setting
// survives.
void CScenePanel::FillDepth()
{
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    DrawDepthMaskFar();
    if (textured) glEnable(GL_TEXTURE_2D);
}

// A scene without a camera has no view to draw.
void CScenePanel::RenderScene()
{
    const VyxUScene* scene = sceneObject->GetScene();
    if (!scene || !scene->GetCurrentCamera()) return;
    FillDepth();
    GLint viewport[4] = {};
    // The old viewport is saved because the scene gets one of its own: the panel's rectangle
    // converted from GUI to window coordinates. Without a desktop the current viewport is used.
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (const DesktopWnd* desktop = GetDesktop()) {
        const int gui[4] = {GetAbsoluteX(), GetAbsoluteY(), GetWidth(), GetHeight()};
        int window[4] = {};
        desktop->GuiRectToWindow(gui, window, true);
        glViewport(window[0], window[1], window[2], window[3]);
    }
    // Both matrix stacks are saved so that whatever RenderFrame loads is undone afterwards. Each
    // pop must select the same stack as its push, and the mode is left at modelview.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    sceneObject->RenderFrame();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Clears away the scene's own depth values, after the viewport is back to the one the GUI
    // draws with.
    FillDepth();
}
