#include "jrxkit/gui/richtext/RichTextRoot.h"

int CRichTextRoot::Parse(bool plain)
{
    // The old tree and its child list go before their room is handed out again.
    UseArena(&ownArena);
    ownArena.Reset();
    if (textLength <= 0 || !text.GetText()) return -1;
    auto block = MakeChild<CRichTextBlock>(rkBlock);
    block->SetRenderer(renderer);
    block->SetStyle(style);
    block->SetWidth(width);
    block->SetTextLength(textLength);
    block->SetPosition(0, 0);
    block->SetParent(this);
    const int used = block->ParseContent(std::u16string_view(text.GetText(), size_t(textLength)), 0, plain, 0);
    if (used >= 0) AddChild(std::move(block));
    Finish();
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
