#pragma once
// CInlineList: a growable list of trivially copyable values whose first N
// live inside the list itself. Laid-out runs mostly take one or two lines; a
// text of hundreds of runs then lays out without a heap block per run. The
// rest goes where `Alloc` puts it (a tree's arena for the lines of its runs).
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <typename T, size_t N, typename Alloc = std::allocator<T>>
class CInlineList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

public:
    // The inline room is not initialised: only values pushed are read.
    CInlineList() {}
    explicit CInlineList(const Alloc& allocator) : spilled(allocator) {}

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }
    const T& operator[](size_t index) const { return data()[index]; }
    T& back() { return data()[count - 1]; }
    const T& back() const { return data()[count - 1]; }

    void clear()
    {
        count = 0;
        spilled.clear();
    }
    void pop_back()
    {
        --count;
        if (!spilled.empty()) spilled.pop_back();
    }
    void push_back(const T& value) { Append() = value; }
    // A new last value for the caller to fill in (uninitialised while
    // inline): a value written field by field right where it stays, not
    // built elsewhere and copied whole straight after.
    T& Append()
    {
        if (spilled.empty() && count < N) return local[count++];
        return AppendSpilled();
    }

private:
    // Out of line: callers that append in a loop keep their state in
    // registers around the rare move to the spill storage.
    [[gnu::noinline]] T& AppendSpilled()
    {
        // Past N the values move to the spill storage, all of them, once.
        if (spilled.empty()) spilled.assign(local, local + N);
        ++count;
        return spilled.emplace_back();
    }
    T* data() { return spilled.empty() ? local : spilled.data(); }
    const T* data() const { return spilled.empty() ? local : spilled.data(); }

    // The count first: a list of one value touches one stretch of memory.
    std::vector<T, Alloc> spilled;  // every value once more than N were held
    size_t count = 0;
    union {
        T local[N];
    };
};
