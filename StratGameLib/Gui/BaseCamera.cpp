// The base management window's 3D view: the orbiting camera (right or
// middle drag, wheel zoom), the clicks passed into the base scene, the
// placing of the slot panels while the camera's matrices are applied, and
// the drawing of the scene inside the window.
#include <algorithm>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/basescene/BaseScene.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/windows/FullWidthView.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/gui/manager/WndManager.h"
#include <GL/gl.h>

namespace {

// Degrees of turn per GUI unit of a camera drag, and of zoom per wheel notch.
constexpr float kYawPerUnit = 0.5f;
constexpr float kPitchPerUnit = -1.0f / 3.0f;
constexpr float kFovPerNotch = 2.0f;
const jrx::SVec3 kWorldUp{0.0f, 0.0f, 1.0f};

}  // namespace

void CBaseManagementWnd::GetWindowRect(int rect[4]) const { fullwidth::ViewportRect(*this, rect); }

void CBaseManagementWnd::GetViewportRect(int rect[4]) const { GetWindowRect(rect); }

void CBaseManagementWnd::OnRightPress(int x, int y)
{
    CBasicGeosphereWnd::OnRightPress(x, y);
    const CGUIWndManager* gui = GetManager();
    dragStartX = float(gui ? gui->GetCursorX() : 0);
    dragStartY = float(gui ? gui->GetCursorY() : 0);
    pitchDelta = yawDelta = 0.0f;
    rotating = true;
}

void CBaseManagementWnd::OnMiddlePress(int x, int y)
{
    CBasicGeosphereWnd::OnMiddlePress(x, y);
    const CGUIWndManager* gui = GetManager();
    dragStartX = float(gui ? gui->GetCursorX() : 0);
    dragStartY = float(gui ? gui->GetCursorY() : 0);
    pitchDelta = yawDelta = 0.0f;
    rotating = true;
}

void CBaseManagementWnd::OnRightRelease(int x, int y)
{
    CBasicGeosphereWnd::OnRightRelease(x, y);
    EndCameraDrag();
}

void CBaseManagementWnd::OnMiddleRelease(int x, int y)
{
    CBasicGeosphereWnd::OnMiddleRelease(x, y);
    EndCameraDrag();
}

// Either release ends the drag, whichever button began it.
void CBaseManagementWnd::EndCameraDrag()
{
    const CGUIWndManager* gui = GetManager();
    dragStartX = float(gui ? gui->GetCursorX() : 0);
    dragStartY = float(gui ? gui->GetCursorY() : 0);
    rotating = false;
    pitch += pitchDelta;
    yaw += yawDelta;
    pitchDelta = yawDelta = 0.0f;
}

void CBaseManagementWnd::OnMouseMove(int dx, int dy)
{
    if (rotating) {
        viewDirty = true;
        return;
    }
    CBasicGeosphereWnd::OnMouseMove(dx, dy);
}

int CBaseManagementWnd::OnWheelInside(int delta)
{
    fov = std::clamp(fov - kFovPerNotch * float(delta), kMinFov, kMaxFov);
    viewDirty = true;
    return 0;
}

bool CBaseManagementWnd::IsPointOverControl(int x, int y) { return IsPointOverChildren(x, y); }

// The window never sends itself the click notification: a release over
// the bare scene is a pick, one over a control or ending a drag is not.
void CBaseManagementWnd::OnLeftRelease(int x, int y)
{
    CBasicGeosphereWnd::OnLeftRelease(x, y);
    if (GetDraggedControl()) return;
    const CGUIWndManager* gui = GetManager();
    const int mx = gui ? gui->GetCursorX() : x, my = gui ? gui->GetCursorY() : y;
    if (IsPointOverControl(mx, my)) return;
    PickAt(x, y);
}

void CBaseManagementWnd::PickAt(int x, int y)
{
    ++picks;
    if (CBaseScene* scene = GBaseScene()) scene->Pick(GetRelativeX(x), GetRelativeY(y, false));
}

// The slot panels lie over the scene: a plain click on them picks what
// lies beneath, unless it is the release that ended a drop.
void CBaseManagementWnd::OnSlotClicked(CGUICmdTarget*)
{
    if (swallowSlotClick) {
        swallowSlotClick = false;
        return;
    }
    if (GetDraggedControl()) return;
    const CGUIWndManager* gui = GetManager();
    if (gui) PickAt(gui->GetCursorX(), gui->GetCursorY());
}

void CBaseManagementWnd::UpdateCamera()
{
    if (rotating) {
        const CGUIWndManager* gui = GetManager();
        const float mx = float(gui ? gui->GetCursorX() : 0), my = float(gui ? gui->GetCursorY() : 0);
        yawDelta = (mx - dragStartX) * kYawPerUnit;
        pitchDelta = (my - dragStartY) * kPitchPerUnit;
        if (pitch + pitchDelta > kPitchLimit) pitchDelta = kPitchLimit - pitch;
        if (pitch + pitchDelta < -kPitchLimit) pitchDelta = -pitch - kPitchLimit;
    }
    VyxUScene* scene = baseScene ? baseScene->GetScene() : nullptr;
    jrx::SceneCamera* camera = scene ? scene->GetCurrentCamera() : nullptr;
    const jrx::SMat4_4* defaultMatrix = baseScene ? baseScene->GetDefaultCameraMatrix() : nullptr;
    if (!camera || !defaultMatrix) return;
    jrx::SMat4_4 view = *defaultMatrix, inverse;
    view.Inverse(inverse);
    // The pitch turns about the camera's own x axis, seen in the world.
    const jrx::SVec3 axis = inverse.TransformPoint({1.0f, 0.0f, 0.0f}) - inverse.TransformPoint({0.0f, 0.0f, 0.0f});
    view.RotateDeg(pitch + pitchDelta, axis);
    view.RotateDeg(yaw + yawDelta, kWorldUp);
    camera->SetMatrix(&view);
    camera->SetHorizontalFov(fov);
}

void CBaseManagementWnd::UpdateGraphicsTree()
{
    baseScene = GBaseScene();
    UpdateCamera();
    if (SlotPanelsOutOfDate()) {
        RebuildSlotPanels();
        viewDirty = true;
    }
    VyxUScene* scene = baseScene ? baseScene->GetScene() : nullptr;
    if (viewDirty && scene && scene->GetCurrentCamera()) {
        int rect[4];
        GetViewportRect(rect);
        float saved[4];
        jrx::UScene::SaveViewState(saved);
        glViewport(rect[0], rect[1], rect[2], rect[3]);
        scene->ApplyCurrentCamera();
        scene->GetCurrentCamera()->Update(0);
        PlaceSlotPanels();
        viewDirty = false;
        jrx::UScene::RestoreViewState(saved);
    }
    CBasicGeosphereWnd::UpdateGraphicsTree();
}

void CBaseManagementWnd::Render3D()
{
    if (!baseScene) return;
    int rect[4];
    GetViewportRect(rect);
    float saved[4];
    jrx::UScene::SaveViewState(saved);
    glViewport(rect[0], rect[1], rect[2], rect[3]);
    // The scene clears nothing itself and its sky box draws without depth:
    // depth left by what was drawn before it would hide the whole base
    // behind the sky.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    baseScene->RenderFrame();
    jrx::UScene::RestoreViewState(saved);
}
