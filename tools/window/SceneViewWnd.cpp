#include "tools/window/SceneViewWnd.h"

#include <algorithm>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "platform/window/VirtualKeys.h"
#include "tools/window/WindowOrtho.h"

namespace {

constexpr int kMaxFrameMs = 250;
constexpr float kWalkSpeed = 400.0f;  // centimetres a second
constexpr float kHurryFactor = 4.0f;
constexpr float kTurnSpeed = 60.0f;  // degrees a second

bool IsDown(int key) { return (plat::GetKeyState(key) & 0x8000) != 0; }

// +1, -1 or 0 for a pair of keys, each with its alternative.
float Axis(int plus, int plusToo, int minus, int minusToo)
{
    return float((IsDown(plus) || IsDown(plusToo)) - (IsDown(minus) || IsDown(minusToo)));
}

}  // namespace

CSceneViewWnd::CSceneViewWnd(DesktopWnd* desktop) : CGUIWnd(desktop), view(desktop->GetSkeletonManager())
{
    SetName("SceneView");
    SetAlwaysAtBottom(true);
    SetRect(0, 0, desktop->GetGuiWidth(), desktop->GetGuiHeight());
}

int CSceneViewWnd::TakeFrameTime()
{
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastFrame).count();
    lastFrame = now;
    if (firstFrame) {
        firstFrame = false;
        return 0;
    }
    return int(std::clamp<long long>(elapsed, 0, kMaxFrameMs));
}

// The player's camera moves along its own view: forward (+y), to the right
// (-x) and up (-z) in the controllable camera's velocity terms.
void CSceneViewWnd::SteerCamera()
{
    jrx::ControllableCamera* camera = view.GetPlayerCamera();
    if (!camera || view.IsFlying()) return;
    const float speed = kWalkSpeed * (IsDown(plat::VK_SHIFT) ? kHurryFactor : 1.0f);
    const float forward = Axis('W', plat::VK_UP, 'S', plat::VK_DOWN);
    const float right = Axis('D', 'D', 'A', 'A');
    const float rise = Axis('R', plat::VK_PRIOR, 'F', plat::VK_NEXT);
    const float turn = Axis(plat::VK_RIGHT, plat::VK_RIGHT, plat::VK_LEFT, plat::VK_LEFT);
    camera->SetLinearVelocity({-right * speed, forward * speed, -rise * speed});
    camera->SetAngularVelocity({0.0f, 0.0f, turn * kTurnSpeed});
}

void CSceneViewWnd::Render3D()
{
    SteerCamera();
    view.Advance(TakeFrameTime());
    view.Draw();
}

// The key line over the scene, in GUI coordinates; the scene's depth is
// still in the buffer, so the text ignores it.
void CSceneViewWnd::Render()
{
    const DesktopWnd* desktop = GetDesktop();
    TextRenderer* text = desktop->GetTextRenderer();
    if (!text) return;
    BeginWindowOrtho(*desktop);
    glDisable(GL_DEPTH_TEST);
    static const char kKeys[] =
        "W A S D, arrows: move and turn   R F: up and down   Shift: faster   right mouse: look   F3: flight   "
        "F2: 2D demo";
    TextRenderer::SDrawParams p;
    p.font = 0;
    p.x = 12;
    p.y = 8;
    p.red = p.green = p.blue = 1.0f;
    text->DrawText(p, kKeys);
    glEnable(GL_DEPTH_TEST);
}

void CSceneViewWnd::OnRightPress(int, int)
{
    if (jrx::ControllableCamera* camera = view.GetPlayerCamera(); camera && !view.IsFlying()) camera->BeginMouseLook();
}

void CSceneViewWnd::OnRightRelease(int, int)
{
    if (jrx::ControllableCamera* camera = view.GetPlayerCamera()) camera->EndMouseLook();
}
