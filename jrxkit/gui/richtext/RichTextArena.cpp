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

CRichTextArena::~CRichTextArena() { ReleaseBlocks(); }

void* CRichTextArena::AllocateSlow(size_t bytes)
{
    if (bytes > kBlockBytes / 2) return AllocateLarge(bytes);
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
    used = bytes;
    return blocks[current].get();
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
        large.push_back({Block(new std::byte[bytes]), bytes});
    } else {
        spares.bytes -= best->bytes;
        large.push_back({std::move(best->block), best->bytes});
        spares.pieces.erase(best);
    }
    return large.back().block.get();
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
    // The blocks stay with the arena for its next tree.
    current = 0;
    used = 0;
    units = nullptr;
    unitsRoom = unitsUsed = 0;
    ReleaseLarge();
}

void CRichTextArena::ReleaseBlocks()
{
    auto& spares = SpareBlocks();
    for (Block& block : blocks)
        if (spares.size() < kMaxSpareBlocks) spares.push_back(std::move(block));
    blocks.clear();
    ReleaseLarge();
}

void CRichTextArena::ReleaseLarge()
{
    SSpareLargeList& spares = SpareLarge();
    for (SLarge& piece : large) {
        if (spares.bytes + piece.bytes > kMaxSpareLargeBytes) continue;
        spares.bytes += piece.bytes;
        spares.pieces.push_back({std::move(piece.block), piece.bytes});
    }
    large.clear();
}
