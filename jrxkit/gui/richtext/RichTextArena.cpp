#include "jrxkit/gui/richtext/RichTextArena.h"

#include "jrxkit/gui/richtext/RichTextElement.h"

namespace {

// Blocks of trees gone, for the next trees of the thread: a text laid out
// again and again (a control's caption) then costs no heap traffic for its
// blocks. Bounded to 2 MiB.
constexpr size_t kMaxSpareBlocks = 64;

std::vector<std::unique_ptr<std::byte[]>>& SpareBlocks()
{
    thread_local std::vector<std::unique_ptr<std::byte[]>> spares;
    return spares;
}

}  // namespace

CRichTextArena::~CRichTextArena() { ReleaseBlocks(); }

void* CRichTextArena::Allocate(size_t bytes)
{
    constexpr size_t kAlign = alignof(std::max_align_t);
    bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (bytes > kBlockBytes / 2) {
        large.emplace_back(new std::byte[bytes]);
        return large.back().get();
    }
    if (blocks.empty() || used + bytes > kBlockBytes) {
        if (!blocks.empty()) ++current;
        if (current == blocks.size()) {
            auto& spares = SpareBlocks();
            if (spares.empty()) {
                blocks.emplace_back(new std::byte[kBlockBytes]);
            } else {
                blocks.push_back(std::move(spares.back()));
                spares.pop_back();
            }
        }
        used = 0;
    }
    void* room = blocks[current].get() + used;
    used += bytes;
    return room;
}

void CRichTextArena::Reset()
{
    // The blocks stay with the arena for its next tree.
    current = 0;
    used = 0;
    large.clear();
}

void CRichTextArena::ReleaseBlocks()
{
    auto& spares = SpareBlocks();
    for (Block& block : blocks)
        if (spares.size() < kMaxSpareBlocks) spares.push_back(std::move(block));
    blocks.clear();
    large.clear();
}

void SElementDeleter::operator()(CRichTextElement* element) const
{
    if (inArena)
        element->~CRichTextElement();
    else
        delete element;
}
