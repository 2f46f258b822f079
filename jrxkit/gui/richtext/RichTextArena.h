#pragma once
// CRichTextArena: the storage of one parsed tree. A text of a few kilobytes
// makes hundreds of elements, each a heap block of its own otherwise; the
// arena hands out pieces of a few large blocks instead and frees them all at
// once when the tree goes. Elements made here are destroyed through
// SElementDeleter, which runs their destructor and leaves the memory to the
// arena; elements made without an arena are ordinary heap objects.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class CRichTextElement;

class CRichTextArena {
public:
    CRichTextArena() = default;
    CRichTextArena(const CRichTextArena&) = delete;
    CRichTextArena& operator=(const CRichTextArena&) = delete;

    static constexpr size_t kBlockBytes = size_t(32) << 10;

    // Room for `bytes` (at most kBlockBytes) at the alignment of
    // std::max_align_t.
    void* Allocate(size_t bytes);
    // Makes the room handed out so far available again; every object in it
    // must be destroyed already. The first block stays for the next tree.
    void Reset();

private:
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    size_t current = 0;  // the block being handed out
    size_t used = 0;     // bytes of it handed out
};

struct SElementDeleter {
    bool inArena = false;
    void operator()(CRichTextElement* element) const;
};

using RichTextElementPtr = std::unique_ptr<CRichTextElement, SElementDeleter>;

// A new T in `arena`, or on the heap when `arena` is null.
template <typename T, typename... Args>
std::unique_ptr<T, SElementDeleter> MakeRichTextElement(CRichTextArena* arena, Args&&... args)
{
    if (!arena) return std::unique_ptr<T, SElementDeleter>(new T(std::forward<Args>(args)...), SElementDeleter{false});
    static_assert(alignof(T) <= alignof(std::max_align_t) && sizeof(T) <= CRichTextArena::kBlockBytes);
    void* room = arena->Allocate(sizeof(T));
    return std::unique_ptr<T, SElementDeleter>(::new (room) T(std::forward<Args>(args)...), SElementDeleter{true});
}
