#include "jrxkit/gui/richtext/RichTextArena.h"

#include "jrxkit/gui/richtext/RichTextElement.h"

void* CRichTextArena::Allocate(size_t bytes)
{
    constexpr size_t kAlign = alignof(std::max_align_t);
    bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (blocks.empty() || used + bytes > kBlockBytes) {
        if (!blocks.empty()) ++current;
        if (current == blocks.size()) blocks.emplace_back(new std::byte[kBlockBytes]);
        used = 0;
    }
    void* room = blocks[current].get() + used;
    used += bytes;
    return room;
}

void CRichTextArena::Reset()
{
    if (blocks.size() > 1) blocks.resize(1);
    current = 0;
    used = 0;
}

void SElementDeleter::operator()(CRichTextElement* element) const
{
    if (inArena)
        element->~CRichTextElement();
    else
        delete element;
}
