/*
 * Keeps the choice among child check boxes exclusive by reacting to their notifications. A check
 * that notifies arrives in OnNotify and goes on to OnItemChecked, which records the sender,
 * unchecks the others and informs the parent. The group's own corrections are silent, so they do
 * not come back as new notifications.
 */
#include "jrxkit/gui/controls/GUIRadioButton.h"

#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kRadioButtonClassName[] = "CGUIRadioButton";

}  // namespace

CGUIRadioButton::CGUIRadioButton(CGUIWnd* parent) : CGUIControl(parent) {}

CGUIRadioButton::CGUIRadioButton(const CGUIRadioButton& other) : CGUIControl(other)
{
    // The base class has cloned the children in the same order. With nothing checked the index is
    // -1, for which GetItem answers null.
    checkedItem = GetItem(other.GetCheckedIndex());
}

CGUIRadioButton::~CGUIRadioButton() = default;

void CGUIRadioButton::GetClassName(tvk::CString& name) const { name = kRadioButtonClassName; }

bool CGUIRadioButton::IsClass(const char* name) const { return tvk::IsName(name, kRadioButtonClassName); }

bool CGUIRadioButton::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kRadioButtonClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIRadioButton::Clone() const { return new CGUIRadioButton(*this); }

CGUICheckBox* CGUIRadioButton::GetItem(int index) const
{
    if (index < 0 || index >= GetChildCount()) return nullptr;
    CGUIHierarchyObject* child = GetChild(index);
    // The test of the kind is what makes the cast valid; callers skip the null of other children.
    return child && child->IsKindOf("CGUICheckBox") ? static_cast<CGUICheckBox*>(child) : nullptr;
}

void CGUIRadioButton::UncheckAll()
{
    // Must be silent: a notification from the recorded item would make OnNotify check it again.
    for (int i = 0; i < GetChildCount(); ++i)
        if (CGUICheckBox* item = GetItem(i)) item->Uncheck(false);
}

int CGUIRadioButton::GetCheckedIndex() const
{
    // The index counts all children, not just check boxes: with a label, box A and a checked box B
    // the answer is 2.
    for (int i = 0; i < GetChildCount(); ++i)
        if (checkedItem && GetItem(i) == checkedItem) return i;
    return -1;
}

void CGUIRadioButton::SetChecked(int index, bool notify)
{
    if (CGUICheckBox* item = GetItem(index)) item->Check(notify);
}

void CGUIRadioButton::OnItemChecked(CGUICmdTarget* sender)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUICheckBox* item = GetItem(i);
        if (!item) continue;
        if (item == sender)
            checkedItem = item;
        else
            item->Uncheck(false);
    }
    // Sent after the loop, so a parent that asks for the checked index in its handler sees the
    // finished state.
    NotifyParent(GetName(), gnSelectionChanged, this);
}

bool CGUIRadioButton::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    switch (code) {
    case gnCheckBoxChecked: OnItemChecked(sender); return true;
    case gnCheckBoxUnchecked:
        // Clicking the checked item leaves it checked.
        if (checkedItem && sender == checkedItem) checkedItem->Check(false);
        // Unchecking is taken here whoever sent it, so the parent is not told of it.
        return true;
    default: NotifyParent(name, code, sender); return false;
    }
}

void CGUIRadioButton::PostLoad()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUICheckBox* item = GetItem(i);
        if (!item) continue;
        if (item->IsChecked()) checkedItem = item;
        item->SetRadioMark(true);
    }
    CGUIControl::PostLoad();
}

CGUIHierarchyObject* CGUIRadioButton::RemoveChild(CGUIHierarchyObject* child)
{
    // Compared before the base class detaches the child, whose owner may then delete it.
    if (child && child == checkedItem) checkedItem = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUIRadioButton::DeleteChildren()
{
    // Forgotten first, so the record does not outlive its item.
    checkedItem = nullptr;
    CGUIControl::DeleteChildren();
}

void CGUIRadioButton::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkRADIOBUTTON); }

CMemoryStats& CGUIRadioButton::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    stats.Add(int32_t(sizeof(CGUIRadioButton) - sizeof(CGUIControl)), "GUIRadioButton");
    return stats;
}
