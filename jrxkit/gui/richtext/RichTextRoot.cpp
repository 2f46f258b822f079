#include "jrxkit/gui/richtext/RichTextRoot.h"

void CRichTextRoot::SetText(const char16_t* units, int count) { SetUnits(units, count); }

int CRichTextRoot::Parse(bool plain)
{
    children.clear();
    if (textLength <= 0 || text.empty()) return -1;
    // Renderer, style, width and text length are the root's.
    auto block = MakeChild<CRichTextBlock>(rkBlock);
    block->SetInCell(false);
    block->SetPosition(0, 0);
    block->SetParent(this);
    const int used = block->ParseContent(Units(), 0, plain, 0);
    // Rows computed their columns at the end of their parse.
    if (used >= 0) AddChild(std::move(block));
    return used;
}

bool CRichTextRoot::Layout(bool noWrap)
{
    height = 0;
    for (SChild& child : children) {
        if (!child.element->Layout(noWrap)) return false;
        height += child.element->GetHeight();
    }
    if (!children.empty()) size = children.back().element->GetSize();
    return true;
}

bool CRichTextRoot::Write(std::u16string& out) const
{
    out.clear();
    return CRichTextBlock::Write(out);
}
