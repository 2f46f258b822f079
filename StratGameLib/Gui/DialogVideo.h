#pragma once
// The video control of a panel that shows a message-list dialogue (the
// globe's report panels, the diplomacy window's faction panels): the model
// the dialogue hands over is shown with its texture animations running.
// The control holds its own reference to the model it shows; the dialogue
// keeps its own. Main thread only.
class CGUIControl;

namespace jrx {
class CBasicModel;
}

// The model the control shows now; null for none or a null control.
jrx::CBasicModel* GetDialogVideo(const CGUIControl* control);
// The texture animations of the shown model stop; the model stays.
void StopDialogVideo(const CGUIControl* control);
// Stops and removes the shown model.
void ClearDialogVideo(CGUIControl* control);
// Stops the shown model, then shows `model` (null: the stopped model stays)
// with its texture animations playing. Nothing for a null control.
void ShowDialogVideo(CGUIControl* control, jrx::CBasicModel* model);
