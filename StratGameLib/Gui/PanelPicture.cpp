/*
 * Compares the file name of the control's current model with the wanted one and creates a sprite
 * model only when they differ.
 */
#include "StratGameLib/Gui/PanelPicture.h"

#include <cstring>

#include "VyxLib/sprites/SpriteModel.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/window/GUIControl.h"

void ShowPanelPicture(CGUIControl* control, const char* file)
{
    if (!control) return;
    const CGUIModel* holder = control->GetModelHolder();
    const jrx::CBasicModel* shown = holder ? holder->GetModel(0) : nullptr;
    const bool none = !file || !*file;
    if (none) {
        if (shown) control->SetModel(nullptr, false);
        return;
    }
    // This leaves before Show, so a hidden control that already has the picture stays hidden;
    // callers manage visibility themselves.
    if (shown && std::strcmp(shown->GetFileName(), file) == 0) return;
    control->Show();
    control->SetModel(CreateSpriteModel(file, false, true, 0), false);
}
