#include "app/tests/support/GlobePoints.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace gametest {

namespace {

// The coarse grid's step and the fine search's reach around its best
// point, in GUI units: a small globe turns a degree or more a unit.
constexpr int kGridStep = 6;
// The globe picks the nearest mark within its pick distance.
constexpr float kHitDegrees = CGeoSelection::kPickDistance * 0.9f;

// Whether a shown child of the globe window (a panel, a button) covers the GUI point.
bool OverAChild(const CGeosphereWnd& globe, int x, int y)
{
    for (int i = 0; i < globe.GetChildCount(); ++i) {
        const auto* child = dynamic_cast<const CGUIWnd*>(globe.GetChild(i));
        if (child && !child->IsHidden() && x >= child->GetAbsoluteX() &&
            x < child->GetAbsoluteX() + child->GetWidth() && y >= child->GetAbsoluteY() &&
            y < child->GetAbsoluteY() + child->GetHeight())
            return true;
    }
    return false;
}

struct SNearest {
    float degrees = std::numeric_limits<float>::max();
    int x = 0, y = 0;
};

// The GUI point of {left, top, right, bottom} (every `step` units) whose
// pick lies nearest to `target`, outside the window's panels. Each is
// picked at the pixel a click on it reaches.
SNearest NearestPoint(const CGeosphereWnd& globe, const CGeoPoint& target, const std::array<int, 4>& area, int step)
{
    const DesktopWnd& desktop = *globe.GetDesktop();
    SNearest nearest;
    for (int y = area[1]; y < area[3]; y += step)
        for (int x = area[0]; x < area[2]; x += step) {
            // The globe picks at window pixels, y from the bottom.
            const std::optional<CGeoPoint> picked =
                globe.PickGlobe(desktop.GuiToWindowX(float(x)), desktop.GetHeight() - desktop.GuiToWindowY(float(y)));
            if (!picked || OverAChild(globe, x, y)) continue;
            const float distance = picked->GetDistanceOnSphere(target);
            if (distance < nearest.degrees) nearest = {distance, x, y};
        }
    return nearest;
}

}  // namespace

bool GlobeMarkPoint(CGeosphereWnd& globe, const CGeoPoint& target, std::array<int, 2>& point)
{
    const std::array<int, 4> window = {globe.GetAbsoluteX(), globe.GetAbsoluteY(),
                                       globe.GetAbsoluteX() + globe.GetWidth(),
                                       globe.GetAbsoluteY() + globe.GetHeight()};
    const SNearest coarse = NearestPoint(globe, target, window, kGridStep);
    const std::array<int, 4> around = {
        std::max(coarse.x - kGridStep, window[0]), std::max(coarse.y - kGridStep, window[1]),
        std::min(coarse.x + kGridStep + 1, window[2]), std::min(coarse.y + kGridStep + 1, window[3])};
    const SNearest fine = NearestPoint(globe, target, around, 1);
    point = {fine.x, fine.y};
    return fine.degrees < kHitDegrees;
}

}  // namespace gametest
