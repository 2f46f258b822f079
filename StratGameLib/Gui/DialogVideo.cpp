/*
 * Controls the animated model in a control's first model slot; starting and stopping affect only a
 * jrx::DummyModel, while other models are just shown.
 */
#include "StratGameLib/Gui/DialogVideo.h"

#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/window/GUIControl.h"

jrx::CBasicModel* GetDialogVideo(const CGUIControl* control)
{
    const CGUIModel* holder = control ? control->GetModelHolder() : nullptr;
    return holder ? holder->GetModel(0) : nullptr;
}

void StopDialogVideo(const CGUIControl* control)
{
    if (auto* shown = dynamic_cast<jrx::DummyModel*>(GetDialogVideo(control))) shown->StopTextureAnimations();
}

void ClearDialogVideo(CGUIControl* control)
{
    if (!control || !GetDialogVideo(control)) return;
    // Stopped first, because once the model is removed it can no longer be reached through the
    // control.
    StopDialogVideo(control);
    control->SetModel(nullptr, false);
}

// The control's reference is released when the next model replaces it.
void ShowDialogVideo(CGUIControl* control, jrx::CBasicModel* model)
{
    if (!control) return;
    StopDialogVideo(control);
    if (!model) return;
    if (auto* animated = dynamic_cast<jrx::DummyModel*>(model)) animated->PlayTextureAnimations();
    // A model already shown has merely been restarted; another AddRef would leave a reference
    // nobody releases.
    if (model == GetDialogVideo(control)) return;
    model->AddRef();
    control->SetModel(model, false);
}
