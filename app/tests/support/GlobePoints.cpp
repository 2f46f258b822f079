#include "app/tests/support/GlobePoints.h"

#include <limits>
#include <optional>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace gametest {

namespace {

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

}  // namespace

bool GlobeMarkPoint(CGeosphereWnd& globe, const CGeoPoint& target, std::array<int, 2>& point)
{
    const int guiHeight = globe.GetDesktop() ? globe.GetDesktop()->GetGuiHeight() : globe.GetHeight();
    float best = std::numeric_limits<float>::max();
    for (int y = globe.GetAbsoluteY(); y < globe.GetAbsoluteY() + globe.GetHeight(); y += kGridStep)
        for (int x = globe.GetAbsoluteX(); x < globe.GetAbsoluteX() + globe.GetWidth(); x += kGridStep) {
            const std::optional<CGeoPoint> picked = globe.PickGlobe(x - globe.GetAbsoluteX(), guiHeight - y);
            if (!picked || OverAChild(globe, x, y)) continue;
            const float distance = picked->GetDistanceOnSphere(target);
            if (distance < best) {
                best = distance;
                point = {x, y};
            }
        }
    return best < kHitDegrees;
}

}  // namespace gametest
