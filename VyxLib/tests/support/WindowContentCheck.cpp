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

void CWindowContentCheck::OnMissingText(const char* section, const char* key)
{
    reports.push_back(std::string(section) + ": no text \"" + key + "\"");
}

void CWindowContentCheck::OnFormatMismatch(const char* key, const tvk::CWString& format,
                                           const std::vector<db::SFormatValue>& values)
{
    static const char* const kKinds[] = {"int", "real", "text"};
    std::string kinds;
    for (const db::SFormatValue& value : values) kinds += std::string(kinds.empty() ? "" : ", ") + kKinds[value.kind];
    std::string narrow;
    for (const char16_t* unit = format.GetText(); unit && *unit; ++unit) narrow += *unit < 0x80 ? char(*unit) : '?';
    reports.push_back("text \"" + std::string(key) + "\": the format \"" + narrow + "\" does not take (" + kinds + ")");
}

void CWindowContentCheck::CheckTexts(const CGUIWnd& window, const LocalizationPack& pack)
{
    CheckTextsBelow(window, window.GetName().CStr(), pack);
}

void CWindowContentCheck::CheckTextsBelow(const CGUIWnd& control, const char* section, const LocalizationPack& pack)
{
    // Texts shown as written (and their children's, with state 2) are no keys.
    if (control.GetNoLocalize() == 2) return;
    const char* key = control.GetText().GetCaption().CStr();
    tvk::CWString found;
    if (control.GetNoLocalize() == 0 && key && *key && !pack.Lookup(section, key, found, false))
        reports.push_back(std::string(section) + ": no text \"" + key + "\" for \"" + control.GetName().CStr() + "\"");
    for (int index = 0; index < control.GetChildCount(); ++index)
        if (const auto* child = dynamic_cast<const CGUIWnd*>(control.GetChild(index)))
            CheckTextsBelow(*child, section, pack);
}

}  // namespace wndtest
