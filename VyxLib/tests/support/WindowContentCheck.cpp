/*
 * Turns failed control lookups and missing text keys into lines of one report list. The two
 * callbacks add a line as each event arrives, while CheckTexts walks a window's control tree on
 * demand. Nothing here clears the list, so reports add up over the object's life.
 */
#include "VyxLib/tests/support/WindowContentCheck.h"

#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace wndtest {

namespace {
std::string TopName(const CGUIWnd& window)
{
    const CGUIHierarchyObject* top = window.GetTopLevel();
    return top ? top->GetName().CStr() : "";
}
}  // namespace

void CWindowContentCheck::OnPlaceholder(const CGUIWnd& window, const char* name)
{
    reports.push_back(TopName(window) + ": no control \"" + name + "\", a placeholder stands in");
}

void CWindowContentCheck::OnKindMismatch(const CGUIWnd& window, const char* name, const char* kindName)
{
    reports.push_back(TopName(window) + ": the control \"" + name + "\" is no " + kindName);
}

void CWindowContentCheck::CheckTexts(const CGUIWnd& window, const LocalizationPack& pack)
{
    // The starting window's name stays the section for the whole walk; child windows do not switch
    // to their own.
    CheckTextsBelow(window, window.GetName().CStr(), pack);
}

void CWindowContentCheck::CheckTextsBelow(const CGUIWnd& control, const char* section, const LocalizationPack& pack)
{
    // Texts shown as written (and their children's, with state 2) are no keys.
    if (control.GetNoLocalize() == 2) return;
    const char* key = control.GetText().GetCaption().CStr();
    tvk::CWString found;
    // A state other than 0 or 2 skips only this control's text; its children are still checked.
    if (control.GetNoLocalize() == 0 && key && *key && !pack.Lookup(section, key, found, false))
        reports.push_back(std::string(section) + ": no text \"" + key + "\" for \"" + control.GetName().CStr() + "\"");
    // A child that is not a CGUIWnd is passed over together with everything below it.
    for (int index = 0; index < control.GetChildCount(); ++index)
        if (const auto* child = dynamic_cast<const CGUIWnd*>(control.GetChild(index)))
            CheckTextsBelow(*child, section, pack);
}

}  // namespace wndtest
