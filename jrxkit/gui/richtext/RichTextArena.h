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
#include <type_traits>
#include <utility>
#include <vector>

class CRichTextElement;

class CRichTextArena {
public:
    // Pieces up to half a block come from blocks of this size; larger ones
    // (the child list of a long text's top block) get a heap block each.
    static constexpr size_t kBlockBytes = size_t(32) << 10;

    CRichTextArena() = default;
    ~CRichTextArena();
    CRichTextArena(const CRichTextArena&) = delete;
    CRichTextArena& operator=(const CRichTextArena&) = delete;

    // Room for `bytes` at the alignment of std::max_align_t.
    void* Allocate(size_t bytes);
    // Makes the room handed out so far available again; every object in it
    // must be destroyed already.
    void Reset();

private:
    using Block = std::unique_ptr<std::byte[]>;

    // Gives the blocks back to the thread's spares.
    void ReleaseBlocks();

    std::vector<Block> blocks;
    size_t current = 0;  // the block being handed out
    size_t used = 0;     // bytes of it handed out
    std::vector<Block> large;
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
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* room = arena->Allocate(sizeof(T));
    return std::unique_ptr<T, SElementDeleter>(::new (room) T(std::forward<Args>(args)...), SElementDeleter{true});
}
