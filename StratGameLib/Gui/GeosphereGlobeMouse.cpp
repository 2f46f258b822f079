// The geosphere window's mouse on the globe: picking, the
// left click's selection, the right click's centring, the right or middle
// drag, the wheel's zoom and the hover light.
#include <algorithm>
#include <cmath>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/windows/FullWidthView.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

// Mouse buttons entering the key-binding system as virtual keys.
constexpr int kLeftButtonKey = 1;
constexpr int kRightButtonKey = 2;
// The value is 4 because Windows virtual key 3 is the cancel key, not a mouse button.
constexpr int kMiddleButtonKey = 4;
const jrx::SVec4 kHoverColour{0.5f, 0.5f, 0.5f, 0.0f};
// Used when the cursor misses the globe. It is a full unit vector like a real hit, but its w is 0
// where UpdateHover puts 1 for a picked point.
const jrx::SVec4 kNoHoverDirection{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

CGUIWndManager* CGeosphereWnd::Gui() const { return GetManager(); }

// Height against which the cursor is flipped in CursorWindowPoint. Without a desktop the window's
// own height stands in.
int CGeosphereWnd::GuiHeight() const
{
    const DesktopWnd* desktop = GetDesktop();
    return desktop ? desktop->GetGuiHeight() : GetHeight();
}

void CGeosphereWnd::SetCursor(const char* name)
{
    if (CGUIWndManager* gui = Gui()) gui->SetCursor(name);
}

void CGeosphereWnd::GetWindowRect(int rect[4]) const { fullwidth::ViewportRect(*this, rect); }

void CGeosphereWnd::GetViewportRect(int rect[4]) const { GetWindowRect(rect); }

// Converts the manager's cursor position into the coordinates GetPickRay expects: x from the left,
// y from the bottom. Without a manager the cursor counts as (0, 0).
void CGeosphereWnd::CursorWindowPoint(int& x, int& y) const
{
    const CGUIWndManager* gui = Gui();
    const int guiX = gui ? gui->GetCursorX() : 0, guiY = gui ? gui->GetCursorY() : 0;
    const DesktopWnd* desktop = GetDesktop();
    x = desktop ? desktop->GuiToWindowX(float(guiX)) : guiX - GetAbsoluteX();
    // The GUI counts y downwards and the pick ray counts it upwards, hence the subtraction from
    // the height.
    y = desktop ? desktop->GetHeight() - desktop->GuiToWindowY(float(guiY)) : GuiHeight() - guiY;
}

// The camera's perspective as the scene sets it for drawing, undone
// analytically: the eye-space points at the near and the far plane, then
// the inverse of the view matrix the globe put into the camera.
bool CGeosphereWnd::GetPickRay(int x, int y, jrx::SVec3& nearPoint, jrx::SVec3& farPoint) const
{
    CStratGame* game = GStratGame();
    const jrx::SceneCamera* camera = game ? game->GetGeosphere().GetScene().GetCurrentCamera() : nullptr;
    const jrx::SMat4_4* view = camera ? camera->GetViewMatrix() : nullptr;
    int viewport[4];
    GetViewportRect(viewport);
    // A missing game, camera or view matrix ends here, as does an empty viewport, which would
    // otherwise be a divisor below. Both output points are then left untouched.
    if (!view || viewport[2] <= 0 || viewport[3] <= 0) return false;
    // Maps the viewport to -1..1 on both axes. In a viewport 1280 wide starting at 0, x = 960
    // gives (960 - 640) * 2 / 1280 = 0.5.
    const float nx = (float(x - viewport[0]) - viewport[2] * 0.5f) * 2.0f / float(viewport[2]);
    const float ny = (float(y - viewport[1]) - viewport[3] * 0.5f) * 2.0f / float(viewport[3]);
    const float aspect = float(viewport[2]) / float(viewport[3]);
    // Half the height of the view at depth 1. The field of view is vertical, so only the
    // horizontal coordinate is multiplied by the aspect ratio.
    const float tanHalf = std::tan(camera->GetVerticalFov() * 0.5f * jrx::kRadiansPerDegree);
    jrx::SMat4_4 eyeToGlobe;
    view->Inverse(eyeToGlobe);
    const auto atDepth = [&](float depth) {
        // The camera looks along negative z, so a point in front of it has z = -depth. With nx =
        // 0.5, tanHalf = 1, aspect = 1.5 and depth = 10, the eye-space x is 7.5.
        return eyeToGlobe.TransformPoint({nx * tanHalf * aspect * depth, ny * tanHalf * depth, -depth});
    };
    nearPoint = atDepth(float(camera->GetZNear()));
    farPoint = atDepth(float(camera->GetZFar()));
    return true;
}

// Empty when there is no ray or the ray misses the sphere. Callers treat that as the cursor being
// beside the globe.
std::optional<CGeoPoint> CGeosphereWnd::PickGlobe(int x, int y) const
{
    jrx::SVec3 nearPoint{}, farPoint{};
    if (!GetPickRay(x, y, nearPoint, farPoint)) return std::nullopt;
    float longitude = 0.0f, lattitude = 0.0f;
    if (!IntersectRayWithGlobe(longitude, lattitude, nearPoint, farPoint, CGeosphereScene::kRadius))
        return std::nullopt;
    return CGeoPoint(longitude, lattitude);
}

// Tells the globe from the controls drawn over it: first this window's children, then the
// manager's other visible windows. Takes GUI coordinates, not those of CursorWindowPoint.
bool CGeosphereWnd::IsPointOverControl(int x, int y)
{
    if (IsPointOverChildren(x, y)) return true;
    const CGUIWndManager* gui = Gui();
    for (int i = 0; gui && i < gui->GetWindowCount(); ++i) {
        CGUIWnd* window = gui->GetWindow(i);
        // This window is skipped because a hit on its own area would make the bare globe count as
        // a control.
        if (window && window != this && !window->IsHidden() && window->HitTest(x, y, true)) return true;
    }
    return false;
}

void CGeosphereWnd::OnLeftPress(int x, int y)
{
    CBasicGeosphereWnd::OnLeftPress(x, y);
    OnMouseButtonKey(kLeftButtonKey, true);
}

void CGeosphereWnd::OnLeftRelease(int x, int y)
{
    CBasicGeosphereWnd::OnLeftRelease(x, y);
    OnMouseButtonKey(kLeftButtonKey, false);
    CStratGame* game = GStratGame();
    // The key release has been passed on above, so a button bound as a key does not stay down when
    // a meeting or the system menu swallows the click.
    if (!game || meetingActive || IsSystemMenuOpen()) return;
    int wx = 0, wy = 0;
    CursorWindowPoint(wx, wy);
    const std::optional<CGeoPoint> point = PickGlobe(wx, wy);
    // A click beside the globe is passed on as null rather than dropped, so the selection hears of
    // it too.
    game->GetGeoSelection().Click(point ? &*point : nullptr);
}

// Remembers the press in GUI coordinates, the same ones ContinueDrag measures the distance in.
// Nothing moves and the cursor keeps its shape until the threshold is passed.
void CGeosphereWnd::ArmDrag()
{
    const CGUIWndManager* gui = Gui();
    pressX = gui ? gui->GetCursorX() : 0;
    pressY = gui ? gui->GetCursorY() : 0;
    dragArmed = true;
    dragging = false;
}

void CGeosphereWnd::OnMiddlePress(int x, int y)
{
    CBasicGeosphereWnd::OnMiddlePress(x, y);
    OnMouseButtonKey(kMiddleButtonKey, true);
    ArmDrag();
}

// The release of the first click has disarmed the drag, so the second click arms it again and can
// be held and moved.
void CGeosphereWnd::OnMiddleDouble(int x, int y)
{
    CBasicGeosphereWnd::OnMiddleDouble(x, y);
    ArmDrag();
}

void CGeosphereWnd::OnRightPress(int x, int y)
{
    CBasicGeosphereWnd::OnRightPress(x, y);
    OnMouseButtonKey(kRightButtonKey, true);
    ArmDrag();
}

void CGeosphereWnd::OnRightDouble(int x, int y)
{
    CBasicGeosphereWnd::OnRightDouble(x, y);
    ArmDrag();
}

void CGeosphereWnd::OnMiddleRelease(int x, int y)
{
    CBasicGeosphereWnd::OnMiddleRelease(x, y);
    OnMouseButtonKey(kMiddleButtonKey, false);
    EndGlobeDrag();
}

// A release while only armed is a click: the globe turns smoothly to the
// point under the cursor.
void CGeosphereWnd::OnRightRelease(int x, int y)
{
    CBasicGeosphereWnd::OnRightRelease(x, y);
    OnMouseButtonKey(kRightButtonKey, false);
    CStratGame* game = GStratGame();
    // Must be tested before EndGlobeDrag, which clears both flags. The middle button has no such
    // click action.
    if (dragArmed && !dragging && game) {
        int wx = 0, wy = 0;
        CursorWindowPoint(wx, wy);
        jrx::SVec3 nearPoint{}, farPoint{};
        if (GetPickRay(wx, wy, nearPoint, farPoint))
            game->GetGeosphere().GetController().RotateToPicked(nearPoint, farPoint, CGeosphereScene::kRadius,
                                                                GetGuiTime());
    }
    EndGlobeDrag();
}

void CGeosphereWnd::EndGlobeDrag()
{
    // The cursor was changed only if the drag really began, so an armed press that never moved
    // leaves it alone.
    if (dragging) SetCursor("DefaultStrat");
    dragArmed = false;
    dragging = false;
}

void CGeosphereWnd::OnMouseMove(int dx, int dy)
{
    if (meetingActive) return;
    const CGUIWndManager* gui = Gui();
    const int cursorX = gui ? gui->GetCursorX() : 0, cursorY = gui ? gui->GetCursorY() : 0;
    // A drag under way goes on across panels, but one that is merely armed cannot begin while the
    // cursor is over a control.
    if (!dragging && IsPointOverControl(cursorX, cursorY)) return;
    CBasicGeosphereWnd::OnMouseMove(dx, dy);
    if (dragArmed) ContinueDrag();
}

// The grabbed point stays under the cursor: the view centre moves by the
// offset from the point now under the cursor back to the anchor.
void CGeosphereWnd::ContinueDrag()
{
    CStratGame* game = GStratGame();
    if (!game) return;
    const CGUIWndManager* gui = Gui();
    const int cursorX = gui ? gui->GetCursorX() : 0, cursorY = gui ? gui->GetCursorY() : 0;
    int wx = 0, wy = 0;
    CursorWindowPoint(wx, wy);
    const std::optional<CGeoPoint> point = PickGlobe(wx, wy);
    if (!dragging) {
        // Straight-line distance from the press, cut to whole pixels: 3 across and 4 down give 5.
        const int distance = int(std::hypot(float(cursorX - pressX), float(cursorY - pressY)));
        if (distance < kDragThresholdPixels || !point) return;
        dragging = true;
        SetCursor("DragGlobu");
        // The anchor is the point under the cursor now, not at the press, so the globe does not
        // jump by the threshold distance when the drag starts.
        dragAnchor = *point;
        return;
    }
    // Off the globe the view stands still, but the drag stays active and resumes when the cursor
    // returns.
    if (!point) return;
    CGeosphereController& controller = game->GetGeosphere().GetController();
    // With the view at longitude 10, the anchor at 30 and the cursor now over 25, the view moves
    // to 15. Latitude works alike but stops at the poles: 85 + 20 - 10 gives 95 and is held at 90.
    const float longitude = controller.GetZRot() + dragAnchor.GetLongitude() - point->GetLongitude();
    const float lattitude =
        std::clamp(controller.GetXRot() + dragAnchor.GetLattitude() - point->GetLattitude(), -90.0f, 90.0f);
    controller.ForceRotate(longitude, lattitude);
    // Controller and globe are brought up to date at once because the pick below must see the
    // turned camera, not the one from before the move.
    controller.Update(GetGuiTime());
    game->GetGeosphere().Update(GetGuiTime(), 0);
    // Picking again absorbs what the turn did not deliver, for instance at the clamped pole, so
    // the error does not pile up over later moves. On a miss the old anchor stays.
    if (const std::optional<CGeoPoint> after = PickGlobe(wx, wy)) dragAnchor = *after;
}

int CGeosphereWnd::OnWheelInside(int delta)
{
    if (meetingActive || IsSystemMenuOpen()) return 1;
    // A 0 from the base class ends the handling here, so the globe does not zoom as well.
    if (CBasicGeosphereWnd::OnWheelInside(delta) == 0) return 0;
    CStratGame* game = GStratGame();
    if (!game) return 1;
    CGeosphereController& controller = game->GetGeosphere().GetController();
    // Only the sign of delta counts: each call zooms by one step, however large the value.
    if (delta < 0)
        controller.ZoomOut(1, GetGuiTime());
    else if (delta > 0)
        controller.ZoomIn(1, GetGuiTime());
    return 0;
}

void CGeosphereWnd::OnWindowActivated()
{
    // A key released while another window had the focus may never be reported here, so the
    // controller's key state is dropped on activation.
    if (CStratGame* game = GStratGame()) game->GetGeosphere().GetController().ResetKeys();
}

void CGeosphereWnd::UpdateHover()
{
    CStratGame* game = GStratGame();
    const CGUIWndManager* gui = Gui();
    if (!game || !gui || game->GetTerritoryList().editor) return;
    // Over a control the last hover and its light stay as they were; they are cleared only when
    // the cursor is over neither globe nor control.
    if (IsPointOverControl(gui->GetCursorX(), gui->GetCursorY())) return;
    int wx = 0, wy = 0;
    CursorWindowPoint(wx, wy);
    const std::optional<CGeoPoint> point = PickGlobe(wx, wy);
    game->GetGeoSelection().Hover(point ? &*point : nullptr);
    jrx::SVec4 direction = kNoHoverDirection;
    if (point) {
        const jrx::SVec3 unit = point->GetUnitVector();
        direction = {unit.x, unit.y, unit.z, 1.0f};
    }
    game->GetGeosphere().GetScene().SetSelection(direction, kHoverColour);
}
