/*
 * Hands a pending field-of-view override to a camera's panel once; the mark is cleared even when
 * there is no panel.
 */
#include "StratGameLib/Gui/CameraFovOverride.h"

#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/windows/ScenePanel.h"

void ApplyFovOverride(ECameraFovOverride camera, CScenePanel* panel)
{
    CStratGame* game = GStratGame();
    if (!game) return;
    SCameraFovOverride& fov = game->GetFovOverride(camera);
    if (!fov.pending) return;
    fov.pending = false;
    if (panel) panel->SetFovRange(fov.minimum, fov.maximum);
}
