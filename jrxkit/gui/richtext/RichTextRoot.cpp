#include "jrxkit/gui/richtext/RichTextRoot.h"

void CRichTextRoot::SetText(const char16_t* units, int count)
{
    source.clear();
    if (units && count > 0) source.assign(units, size_t(count));
    SetUnits(source.data(), int(source.size()));
}

int CRichTextRoot::Parse(bool plain)
{
    children.clear();
    runChars.clear();
    if (textLength <= 0 || text.empty()) return -1;
    // A run's characters never outnumber the units they are read from, so
    // with room for the whole text they never move while runs are added.
    runChars.reserve(Units().size());
    SParse parse{Units(), runChars};
    // Renderer, style, width and text length are the root's.
    auto block = MakeChild<CRichTextBlock>(rkBlock);
    block->SetInCell(false);
    block->SetPosition(0, 0);
    block->SetParent(this);
    const int used = block->ParseContent(parse, 0, plain, 0);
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
