#include "jrxkit/gui/controls/GUIScrollPanel.h"

#include <cstring>

#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/file/GUIKeywords.h"

namespace {

const char kClassName[] = "CGUIScrollPanel";

bool Named(const char* name, const char* wanted) { return name && std::strcmp(name, wanted) == 0; }

}  // namespace

CGUIScrollPanel::CGUIScrollPanel(CGUIWnd* parent) : CGUIControlPanel(parent) {}

void CGUIScrollPanel::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CGUIScrollPanel::IsClass(const char* name) const { return Named(name, kClassName); }

bool CGUIScrollPanel::IsKindOf(const char* name) const
{
    return Named(name, "CGUIControlPanel") || Named(name, kClassName) || CGUIControlPanel::IsKindOf(name);
}

CGUIControl* CGUIScrollPanel::Clone() const { return new CGUIScrollPanel(*this); }

CGUIHierarchyObject* CGUIScrollPanel::RemoveChild(CGUIHierarchyObject* child)
{
    CGUIHierarchyObject* parent = IsTopLevel() ? nullptr : GetParent();
    auto* list = parent && parent->IsKindOf("CGUIListBox") ? static_cast<CGUIListBox*>(parent) : nullptr;
    if (list) list->BeginUpdate();
    CGUIControlPanel::RemoveChild(child);
    if (list) list->EndUpdate();
    return child;
}

bool CGUIScrollPanel::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    if (code == gnActivated && sender && sender->IsInitialised() && sender->GetParent() == this &&
        GetChild(sender->GetIndexInParent()) == sender)
        return NotifyParent(GetName(), gnSelectionChanged, sender);
    NotifyParent(name, code, sender);
    return false;
}

void CGUIScrollPanel::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkSCROLLPANEL); }

bool CGUIScrollPanel::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    GetClippingArea(clipX, clipY, clipW, clipH);
    SetClippingArea(clipX, clipY, clipW + dw, clipH + dh);
    if (dw != 0 || dh != 0) MarkLookChanged();
    return CGUIControlPanel::ResizeBy(dx, dy, dw, dh, start);
}

void CGUIScrollPanel::SetAutoResize(bool on, bool recursive)
{
    CGUIControlPanel::SetAutoResize(on, recursive);
    ForEachTemplate([on, recursive](CGUIControl& entry) { entry.SetAutoResize(on, recursive); });
}
