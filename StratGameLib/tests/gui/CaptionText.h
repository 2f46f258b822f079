#pragma once
// The caption of a strategic window's control as the tests compare it.
#include <string>

#include "jrxkit/gui/window/GUIWnd.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

namespace strat_test {

// The wide caption narrowed, else the plain one; "<none>" without a control.
inline std::string TextOf(const CGUIWnd* control)
{
    if (!control) return "<none>";
    const tvk::CMLString& caption = control->GetCaption();
    if (!caption.GetWide().GetText()) return caption.GetPlain().CStr();
    tvk::CString narrow;
    caption.GetWideAsNarrow(narrow);
    return narrow.CStr();
}

}  // namespace strat_test
