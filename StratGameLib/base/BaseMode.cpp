/*
 * Changes the base view's selection and keeps the scene's highlight in step with it. Each change
 * goes through Enter, which clears the old highlight, sets the mode and marks the view as changed;
 * the caller then fills in the new selection.
 */
#include "StratGameLib/base/BaseMode.h"

#include "StratGameLib/basescene/BaseScene.h"

namespace {

// The platforms (row x 5 + column) of the base's centre, which are lit together.
constexpr int kCentralPlats[] = {7, 11, 12, 13, 17};
constexpr int kPlatsPerRow = 5;

bool IsCentralPlat(int platIndex)
{
    for (int central : kCentralPlats)
        if (central == platIndex) return true;
    return false;
}

}  // namespace

void CBaseMode::Highlight(bool on)
{
    // Row 2, column 3 gives 13, a central platform, so building 0 of all five central platforms is
    // switched too.
    const int platIndex = selPlatX * kPlatsPerRow + selPlatY;
    scene.SetHighlight(platIndex, selValue, on);
    if (!IsCentralPlat(platIndex)) return;
    for (int central : kCentralPlats) scene.SetHighlight(central, 0, on);
}

void CBaseMode::Leave()
{
    if (baseMode == kBuilding) Highlight(false);
}

void CBaseMode::Enter(int mode)
{
    // Must run before the selection fields are overwritten, because Highlight reads them to find
    // what to switch off.
    Leave();
    baseMode = mode;
    changed = 1;
}

void CBaseMode::Reset() { Enter(kNothing); }

void CBaseMode::SelectBuilding(int platX, int platY, int buildingOffs)
{
    Enter(kBuilding);
    selPlatX = platX;
    selPlatY = platY;
    selValue = buildingOffs;
    Highlight(true);
}

void CBaseMode::SelectPlat(bool inner)
{
    Enter(kPlatform);
    selInner = inner;
}

void CBaseMode::StartPlacing(bool inner, int templateIndex)
{
    Enter(kPlacing);
    selInner = inner;
    selValue = templateIndex;
}

void CBaseMode::ShowUnavailable(bool inner, int templateIndex)
{
    Enter(kUnavailable);
    selInner = inner;
    selValue = templateIndex;
}
