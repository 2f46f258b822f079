#pragma once
// Setting the caption of a control of the game windows that may be null (a
// control of the wrong kind in the window file): a null control is skipped.
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/strings/MLString.h"

// The caption becomes `text` as written, never taken for a localisation key.
inline void SetControlCaption(CGUIControl* control, const tvk::CMLString& text)
{
    if (control) control->SetCaption(text, false);
}

// The caption becomes the localised text of `key`.
inline void SetControlTextKey(CGUIControl* control, const char* key)
{
    if (control) control->SetCaption(tvk::CMLString(key), true);
}
