#include "jrxkit/gui/controls/GUITextTreeView.h"

#include <cstring>

#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUITreeControl.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kTextTreeViewClassName[] = "CGUITextTreeView";

}  // namespace

void CGUITextTreeView::GetClassName(tvk::CString& name) const { name = kTextTreeViewClassName; }

bool CGUITextTreeView::IsClass(const char* name) const { return tvk::IsName(name, kTextTreeViewClassName); }

bool CGUITextTreeView::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUITreeView") || tvk::IsName(name, kTextTreeViewClassName) ||
           CGUITreeView::IsKindOf(name);
}

CGUIControl* CGUITextTreeView::Clone() const { return new CGUITextTreeView(*this); }

std::unique_ptr<CGUITreeItem> CGUITextTreeView::NewItem() { return std::make_unique<CGUITextTreeItem>(this); }

CGUIControl* CGUITextTreeView::CreateTreeControl() { return new CGUITextTreeControl(this); }

CGUITextTreeItem* CGUITextTreeView::AddTextNode(const char* name, CGUITreeItem* parent, const char* text, void* data,
                                                bool expanded, bool shown, const float* textColour,
                                                const float* backColour)
{
    auto* node = static_cast<CGUITextTreeItem*>(AddNode(name, parent, data, expanded, shown));
    if (!node) return nullptr;
    if (text) node->SetText(text);
    if (textColour) node->SetTextColour(textColour);
    if (backColour) node->SetBackColour(backColour);
    MarkDirty();
    return node;
}

void CGUITextTreeView::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTEXT_TREE_VIEW); }
