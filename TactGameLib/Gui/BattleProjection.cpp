#include "TactGameLib/Gui/BattleProjection.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/windows/FullWidthView.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/gui/base/GUIDrawable.h"

bool ProjectToWindow(const jrx::SVec3& point, const CGUIDrawable& window, int& x, int& y)
{
    const jrx::UScene* scene = TactGame::Exists() ? TactGame::GetEngineScene() : nullptr;
    const jrx::SceneCamera* camera = scene ? scene->GetCurrentCamera() : nullptr;
    if (!camera) return false;
    jrx::SVec4 eye, clip;
    camera->GetModelView().TransformVec4({point.x, point.y, point.z, 1.0f}, eye);
    camera->GetProjection().TransformVec4(eye, clip);
    // A point behind the eye has a clip w of 0 or less; dividing by it
    // would mirror the point onto the screen.
    if (!(clip.w > 0.0f) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) return false;
    // Points just in front of the eye land far off the screen; the clamp
    // keeps their pixels within the int range.
    constexpr float kFarOff = 64.0f;
    const float fx = std::clamp((clip.x / clip.w + 1.0f) * 0.5f, -kFarOff, kFarOff);
    const float fy = std::clamp((clip.y / clip.w + 1.0f) * 0.5f, -kFarOff, kFarOff);
    // The view spans the main window's width: its columns reach beyond the
    // window's own at a display wider than 4:3.
    int viewLeft = 0, viewWidth = 0;
    fullwidth::GuiColumns(window, viewLeft, viewWidth);
    x = viewLeft + static_cast<int>(fx * static_cast<float>(viewWidth));
    y = static_cast<int>((1.0f - fy) * static_cast<float>(window.GetHeight()));
    return true;
}
