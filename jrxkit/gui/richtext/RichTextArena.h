#pragma once
// CRichTextArena: the storage of one parsed tree. A text of a few kilobytes
// makes hundreds of elements, each a heap block of its own otherwise; the
// arena hands out pieces of a few large blocks instead and frees them all at
// once when the tree goes. Elements made here hold nothing outside the
// arena (child lists, lines and column widths come from it too) but the few
// kept with KeepForDestruction, so the arena drops them without visiting
// them: walking a large tree only to free it costs a cache miss per element.
// Elements made without an arena are ordinary heap objects.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "jrxkit/gui/richtext/InlineList.h"
#include "jrxkit/gui/richtext/RichTextElement.h"

class CRichTextArena {
public:
    // Pieces that fit the rest of the current block, or up to half a
    // block, come from blocks of this size; larger ones (a long text, the
    // child list of a long text's top block) get a piece of their own. Both
    // are kept for the thread's next trees.
    static constexpr size_t kBlockBytes = size_t(32) << 10;

    CRichTextArena() = default;
    ~CRichTextArena();
    CRichTextArena(const CRichTextArena&) = delete;
    CRichTextArena& operator=(const CRichTextArena&) = delete;

    // Room for `bytes` at the alignment of std::max_align_t.
    void* Allocate(size_t bytes)
    {
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        // Every element and list of a tree comes through here: the room
        // left is one subtraction away. Without a block both are null.
        if (!cursor || bytes > size_t(limit - cursor)) return AllocateSlow(bytes);
        void* room = cursor;
        cursor += bytes;
        return room;
    }
    // Room for up to `most` units of text at the end of the text area,
    // which is filled front to back; EndUnits takes the `count` units used
    // and a terminator after them (`count` < `most`). Texts of a tree then
    // share a few large pieces, the first of them sized by ReserveUnits.
    char16_t* BeginUnits(size_t most)
    {
        if (most > unitsRoom - unitsUsed) ReserveUnits(std::max(most, kMinUnitsArea));
        return units + unitsUsed;
    }
    void EndUnits(size_t count) { unitsUsed += count + 1; }
    // Makes the text area hold at least `most` more units.
    void ReserveUnits(size_t most);
    // Runs the destructor of `element`, made here, when the arena is reset
    // or goes: for the elements that took something outside the arena (a
    // properties text), each kept once.
    void KeepForDestruction(CRichTextElement& element) { Keep(element, false); }
    // Deletes `element`, made on the heap and joining a tree of the arena,
    // when the arena is reset or goes.
    void KeepForDeletion(CRichTextElement& element) { Keep(element, true); }
    // Destroys the elements kept, then makes the room handed out so far
    // available again.
    void Reset();

private:
    struct SLarge {
        std::byte* block;  // owned
        size_t bytes;
    };
    struct SKept {
        SKept* next;
        CRichTextElement* element;
        bool onHeap;
    };
    static constexpr size_t kAlign = alignof(std::max_align_t);
    // A text area not reserved for the tree's texts: an eighth of a block.
    static constexpr size_t kMinUnitsArea = kBlockBytes / 8 / sizeof(char16_t);

    void Keep(CRichTextElement& element, bool onHeap);
    void DestroyKept();
    void* AllocateSlow(size_t bytes);
    void* AllocateLarge(size_t bytes);
    // Gives the blocks back to the thread's spares.
    void ReleaseBlocks();
    void ReleaseLarge();

    // Owned; the lists start inside the arena, so that a tree of a few
    // blocks takes no heap block for the lists themselves.
    CInlineList<std::byte*, 8> blocks;
    size_t current = 0;           // the block being handed out
    std::byte* cursor = nullptr;  // its first byte not handed out
    std::byte* limit = nullptr;   // its end
    CInlineList<SLarge, 4> large;
    char16_t* units = nullptr;  // the text area
    size_t unitsRoom = 0;
    size_t unitsUsed = 0;
    SKept* kept = nullptr;  // the last kept first
};

// Hands out the memory of std containers in a tree from its arena (nothing
// is given back before the arena goes), or from the heap without one.
template <typename T>
struct SRichTextAllocator {
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    SRichTextAllocator() = default;
    explicit SRichTextAllocator(CRichTextArena* to) : arena(to) {}
    template <typename U>
    SRichTextAllocator(const SRichTextAllocator<U>& other) noexcept  // NOLINT: allocators convert implicitly
        : arena(other.arena)
    {}

    T* allocate(size_t count)
    {
        if (!arena) return std::allocator<T>().allocate(count);
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(arena->Allocate(count * sizeof(T)));
    }
    void deallocate(T* values, size_t count)
    {
        if (!arena) std::allocator<T>().deallocate(values, count);
    }
    friend bool operator==(const SRichTextAllocator& a, const SRichTextAllocator& b) { return a.arena == b.arena; }

    CRichTextArena* arena = nullptr;
};

// Deletes elements made on the heap; those made in an arena go with it.
struct SElementDeleter {
    bool inArena = false;
    void operator()(CRichTextElement* element) const
    {
        if (!inArena) delete element;
    }
};

using RichTextElementPtr = std::unique_ptr<CRichTextElement, SElementDeleter>;

// A new T in `arena`, or on the heap when `arena` is null. Always inline:
// what the parser sets next then overwrites no stores of the constructor.
template <typename T, typename... Args>
[[gnu::always_inline]] inline std::unique_ptr<T, SElementDeleter> MakeRichTextElement(CRichTextArena* arena,
                                                                                      Args&&... args)
{
    if (!arena) return std::unique_ptr<T, SElementDeleter>(new T(std::forward<Args>(args)...), SElementDeleter{false});
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* room = arena->Allocate(sizeof(T));
    return std::unique_ptr<T, SElementDeleter>(::new (room) T(std::forward<Args>(args)...), SElementDeleter{true});
}
