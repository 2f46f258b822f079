#include "jrxkit/gui/richtext/RichTextRoot.h"

#include <cstring>

void CRichTextRoot::SetText(const char16_t* units, int count)
{
    sourceArena.Reset();
    text.Set(nullptr);
    textLength = 0;
    if (!units || count <= 0) return;
    auto* copy = static_cast<char16_t*>(sourceArena.Allocate((size_t(count) + 1) * sizeof(char16_t)));
    std::memcpy(copy, units, size_t(count) * sizeof(char16_t));
    copy[count] = 0;
    text.Set(copy);
    textLength = count;
}

int CRichTextRoot::Parse(bool plain)
{
    // The old tree and its child list go before their room is handed out again.
    UseArena(&ownArena);
    ownArena.Reset();
    if (textLength <= 0 || !text.GetText()) return -1;
    // The runs' collapsed texts never outgrow the text they come from, one
    // terminator each included (every run but the last ends at a "<" that
    // no run takes): one area holds them all.
    ownArena.ReserveUnits(size_t(textLength) + 1);
    // Renderer, style, width and text length are the root's.
    auto block = MakeChild<CRichTextBlock>(rkBlock);
    block->SetInCell(false);
    block->SetPosition(0, 0);
    block->SetParent(this);
    const int used = block->ParseContent(std::u16string_view(text.GetText(), size_t(textLength)), 0, plain, 0);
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
