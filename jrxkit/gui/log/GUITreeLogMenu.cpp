// The type menu of the log tree: filling it from a type's settings and the
// reactions to its entries, including the priority and colour dialogs.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "jrxkit/gui/log/GUITreeLog.h"
#include "jrxkit/gui/log/LogType.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

// The suffixes of the three state entries of a submenu, in state order,
// and the show submenu's extra entry.
const char* const kStateSuffixes[] = {"No", "Yes", "Parent"};
constexpr const char* kShowForce = "TypeShowForce";

// The state named by an entry: "No" is tested first, then "Yes", then
// "Parent"; -1 for none.
int StateOfName(const char* name)
{
    for (int state = ltsNo; state <= ltsParent; ++state)
        if (std::strstr(name, kStateSuffixes[state])) return state;
    return -1;
}

// Leading white space, an optional sign and decimal digits, as "%d" reads
// them; values beyond the 32-bit range are clamped. False without digits.
bool ReadLeadingInt(const char* text, int32_t& value)
{
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text) return false;
    value = int32_t(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
    return true;
}

// Three numbers separated by white space, as "%f %f %f" reads them;
// infinities and NaN are refused, since a colour of them means nothing.
bool ReadThreeFloats(const char* text, float rgb[3])
{
    float read[3];
    for (float& component : read) {
        char* end = nullptr;
        component = std::strtof(text, &end);
        if (end == text || !std::isfinite(component)) return false;
        text = end;
    }
    std::memcpy(rgb, read, sizeof(read));
    return true;
}

}  // namespace

CGUIMenuItem* CGUITreeLog::MenuEntry(const char* menu, const char* name) const
{
    auto* owner = popupMenu ? dynamic_cast<CGUIMenuItem*>(popupMenu->FindChild(menu)) : nullptr;
    CGUIMenu* submenu = owner ? owner->GetSubmenu() : nullptr;
    return submenu ? dynamic_cast<CGUIMenuItem*>(submenu->FindChild(name)) : nullptr;
}

void CGUITreeLog::FillStateEntries(const char* menu, int state, bool hasParent)
{
    for (int entryState = ltsNo; entryState <= ltsParent; ++entryState) {
        const std::string name = std::string(menu) + kStateSuffixes[entryState];
        CGUIMenuItem* entry = MenuEntry(menu, name.c_str());
        if (!entry) continue;
        entry->SetChecked(entryState == state, false);
        if (entryState == ltsParent) hasParent ? entry->Show() : entry->Hide();
    }
}

void CGUITreeLog::ShowTypeMenu(CLogType* type)
{
    if (!type || !popupMenu) return;
    // The current type is set before the entries are filled: the show
    // force entry notifies, and its handler must store into this type, not
    // into the one whose menu was open before.
    currentType = type;
    const CLogTypeSettings& settings = type->Settings();
    const bool hasParent = type->GetParent() != nullptr;
    FillStateEntries("TypeShow", settings.showState, hasParent);
    if (CGUIMenuItem* force = MenuEntry("TypeShow", kShowForce)) force->SetChecked(settings.showForce, true);
    FillStateEntries("TypeLog", settings.logState, hasParent);
    FillStateEntries("TypeExpand", settings.expandState, hasParent);
    popupMenu->SetPosition(GetMouseX() - GetAbsoluteX(), GetMouseY() - GetAbsoluteY(), true);
    popupMenu->Show();
}

void CGUITreeLog::HideMenu()
{
    if (popupMenu) popupMenu->Hide();
}

int CGUITreeLog::ApplyStateChoice(CGUICmdTarget* sender, int32_t CLogTypeSettings::*choice)
{
    const auto* entry = dynamic_cast<const CGUIWnd*>(sender);
    const int state = entry ? StateOfName(entry->GetName().CStr()) : -1;
    if (!currentType || state < 0) return 0;
    currentType->Settings().*choice = state;
    return 1;
}

int CGUITreeLog::OnShowChoice(CGUICmdTarget* sender)
{
    if (ApplyStateChoice(sender, &CLogTypeSettings::showState)) dirty = true;
    return 0;
}

int CGUITreeLog::OnLogChoice(CGUICmdTarget* sender)
{
    ApplyStateChoice(sender, &CLogTypeSettings::logState);
    return 0;
}

int CGUITreeLog::OnExpandChoice(CGUICmdTarget* sender)
{
    ApplyStateChoice(sender, &CLogTypeSettings::expandState);
    return 0;
}

int CGUITreeLog::OnShowForce(CGUICmdTarget* sender)
{
    const auto* entry = dynamic_cast<const CGUIMenuItem*>(sender);
    if (!currentType || !entry) return 0;
    currentType->Settings().showForce = entry->IsChecked();
    dirty = true;
    return 0;
}

int CGUITreeLog::AskText(const char* prompt, tvk::CString& text)
{
    return MessageBox(gdConfirm | gdCancel, CGUIWndManager::kInputDialog, kInputCaption, prompt, &text, true);
}

void CGUITreeLog::ShowError(const char* message)
{
    MessageBox(gdConfirm, CGUIWndManager::kMessageDialog, kErrorCaption, message, nullptr, true);
}

int CGUITreeLog::OnPriority(CGUICmdTarget*)
{
    if (!currentType) return 0;
    tvk::CString text;
    text.FormatRaw("%d", currentType->Settings().priority);
    if (!(AskText(kPriorityPrompt, text) & gdConfirm) || text.GetLength() == 0) return 0;
    int32_t priority = 0;
    if (ReadLeadingInt(text.CStr(), priority))
        currentType->Settings().priority = priority;
    else
        ShowError(kBadPriority);
    return 0;
}

int CGUITreeLog::AskColour(SLogTypeColour& colour)
{
    tvk::CString text;
    text.FormatRaw("%f %f %f", double(colour.rgb[0]), double(colour.rgb[1]), double(colour.rgb[2]));
    if (!(AskText(kColourPrompt, text) & gdConfirm) || text.GetLength() == 0) return 0;
    if (!ReadThreeFloats(text.CStr(), colour.rgb)) {
        ShowError(kBadColour);
        return 0;
    }
    // A new colour shows on the next frame, as a new show choice does.
    dirty = true;
    return 0;
}

int CGUITreeLog::OnTextColour(CGUICmdTarget*)
{
    return currentType ? AskColour(currentType->Settings().textColour) : 0;
}

int CGUITreeLog::OnBackColour(CGUICmdTarget*)
{
    return currentType ? AskColour(currentType->Settings().backColour) : 0;
}
