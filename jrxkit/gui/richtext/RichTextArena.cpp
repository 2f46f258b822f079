#include "jrxkit/gui/richtext/RichTextArena.h"

namespace {

// Blocks of trees gone, for the next trees of the thread: a text laid out
// again and again (a control's caption) then costs no heap traffic for its
// blocks. Bounded to 2 MiB of blocks and 8 MiB of large pieces.
constexpr size_t kMaxSpareBlocks = 64;
constexpr size_t kMaxSpareLargeBytes = size_t(8) << 20;

std::vector<std::unique_ptr<std::byte[]>>& SpareBlocks()
{
    thread_local std::vector<std::unique_ptr<std::byte[]>> spares;
    return spares;
}

struct SSpareLarge {
    std::unique_ptr<std::byte[]> block;
    size_t bytes = 0;
};

struct SSpareLargeList {
    std::vector<SSpareLarge> pieces;
    size_t bytes = 0;
};

SSpareLargeList& SpareLarge()
{
    thread_local SSpareLargeList spares;
    return spares;
}

// Large pieces are sized in steps of a block, so that a text parsed again
// finds the pieces of its last parse.
size_t LargeSize(size_t bytes)
{
    return (bytes + CRichTextArena::kBlockBytes - 1) & ~(CRichTextArena::kBlockBytes - 1);
}

}  // namespace

CRichTextArena::~CRichTextArena()
{
    DestroyKept();
    ReleaseBlocks();
}

void CRichTextArena::Keep(CRichTextElement& element, bool onHeap)
{
    auto* entry = static_cast<SKept*>(Allocate(sizeof(SKept)));
    *entry = {kept, &element, onHeap};
    kept = entry;
}

void CRichTextArena::DestroyKept()
{
    // The entries live in the blocks, which stay until the walk is done.
    for (SKept* entry = kept; entry; entry = entry->next) {
        if (entry->onHeap)
            delete entry->element;
        else
            entry->element->~CRichTextElement();
    }
    kept = nullptr;
}

void* CRichTextArena::AllocateSlow(size_t bytes)
{
    if (bytes > kBlockBytes / 2) return AllocateLarge(bytes);
    if (!blocks.empty()) ++current;
    if (current == blocks.size()) {
        auto& spares = SpareBlocks();
        if (spares.empty()) {
            std::unique_ptr<std::byte[]> fresh(new std::byte[kBlockBytes]);
            blocks.push_back(fresh.get());
            fresh.release();
        } else {
            blocks.push_back(spares.back().get());
            spares.back().release();
            spares.pop_back();
        }
    }
    std::byte* const block = blocks[current];
    cursor = block + bytes;
    limit = block + kBlockBytes;
    return block;
}

void* CRichTextArena::AllocateLarge(size_t bytes)
{
    bytes = LargeSize(bytes);
    SSpareLargeList& spares = SpareLarge();
    // The smallest spare that is large enough.
    auto best = spares.pieces.end();
    for (auto it = spares.pieces.begin(); it != spares.pieces.end(); ++it)
        if (it->bytes >= bytes && (best == spares.pieces.end() || it->bytes < best->bytes)) best = it;
    if (best == spares.pieces.end()) {
        std::unique_ptr<std::byte[]> fresh(new std::byte[bytes]);
        large.push_back({fresh.get(), bytes});
        fresh.release();
    } else {
        spares.bytes -= best->bytes;
        large.push_back({best->block.get(), best->bytes});
        best->block.release();
        spares.pieces.erase(best);
    }
    return large.back().block;
}

void CRichTextArena::ReserveUnits(size_t most)
{
    // A new area when the texts to come do not fit what is left: the old
    // rest stays unused, which a tree whose area was reserved never leaves.
    if (most > unitsRoom - unitsUsed) {
        units = static_cast<char16_t*>(Allocate(most * sizeof(char16_t)));
        unitsRoom = most;
        unitsUsed = 0;
    }
}

void CRichTextArena::Reset()
{
    DestroyKept();
    // The blocks stay with the arena for its next tree.
    current = 0;
    cursor = blocks.empty() ? nullptr : blocks[0];
    limit = cursor ? cursor + kBlockBytes : nullptr;
    units = nullptr;
    unitsRoom = unitsUsed = 0;
    ReleaseLarge();
}

void CRichTextArena::ReleaseBlocks()
{
    auto& spares = SpareBlocks();
    for (std::byte* const block : blocks) {
        if (spares.size() < kMaxSpareBlocks)
            spares.emplace_back(block);
        else
            delete[] block;
    }
    blocks.clear();
    cursor = limit = nullptr;
    ReleaseLarge();
}

void CRichTextArena::ReleaseLarge()
{
    SSpareLargeList& spares = SpareLarge();
    for (const SLarge& piece : large) {
        if (spares.bytes + piece.bytes > kMaxSpareLargeBytes) {
            delete[] piece.block;
            continue;
        }
        spares.bytes += piece.bytes;
        spares.pieces.push_back({std::unique_ptr<std::byte[]>(piece.block), piece.bytes});
    }
    large.clear();
}
