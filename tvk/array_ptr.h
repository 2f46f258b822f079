#pragma once
// tvk::CArrayPtr: the slot table in which the engine's managers keep their
// records. A fixed number of slots, each empty or pointing to an element;
// slots never move, so an index names its element for the element's life.
// The table neither creates nor deletes elements, and never grows by itself:
// owners resize it (by their own step) before adding to a full table.
//
// The table comes from tvk::AllocateHeap (filed under this header and the
// allocating function) and is grown with realloc and freed with free.
//
// Every access checks its index; a wrong one is a fatal report. Without a
// log facility the report returns and the access answers its failure value
// (null, false, kInvalidIndex) instead of touching the table.
#include <cstdint>
#include <cstdlib>

#include "tvk/alloc.h"
#include "tvk/report/LogFacility.h"

namespace tvk {

template <typename T>
class CArrayPtr;

inline constexpr uint32_t kInvalidIndex = UINT32_MAX;

// Names one slot; also the iterator over the used slots.
template <typename T>
struct SArrayPtrHandle {
    CArrayPtr<T>* array;
    uint32_t index;

    // The element of the slot; an empty slot is the fatal "ErrorArrayPtr" report.
    T* operator*() const
    {
        T* element = array->GetSlot(index);
        if (!element) TVK_REPORT("ErrorArrayPtr");
        return element;
    }
    // To the next used slot, or to the slot count.
    SArrayPtrHandle& operator++()
    {
        index = array->NextUsed(index + 1);
        return *this;
    }
    bool operator==(const SArrayPtrHandle& other) const { return array == other.array && index == other.index; }
    bool operator!=(const SArrayPtrHandle& other) const { return !(*this == other); }
};

template <typename T>
class CArrayPtr {
public:
    using Handle = SArrayPtrHandle<T>;

    // `slotCount` empty slots (none for 0).
    explicit CArrayPtr(uint32_t slotCount = 0)
    {
        if (slotCount == 0) return;
        slots = static_cast<T**>(AllocateHeap(sizeof(T*) * slotCount, __FILE__, __PRETTY_FUNCTION__, __LINE__));
        if (!slots) {
            TVK_REPORT("ErrorMemoryAlloc");
            return;
        }
        this->slotCount = capacity = slotCount;
        ClearSlots(0, slotCount);
    }
    // Frees the table; the elements are the owner's.
    virtual ~CArrayPtr() { std::free(slots); }
    CArrayPtr(const CArrayPtr&) = delete;
    CArrayPtr& operator=(const CArrayPtr&) = delete;

    // Grows with empty slots, or shrinks forgetting (not deleting) the
    // elements of the dropped slots. 0 frees the table. Returns 0, or -1 when
    // the table cannot be reallocated (it is then unchanged).
    int Resize(uint32_t newCount)
    {
        if (newCount == slotCount) return 0;
        if (newCount > slotCount) {
            T** grown =
                slots ? static_cast<T**>(std::realloc(slots, sizeof(T*) * newCount))
                      : static_cast<T**>(AllocateHeap(sizeof(T*) * newCount, __FILE__, __PRETTY_FUNCTION__, __LINE__));
            if (!grown) {
                TVK_REPORT("ErrorMemoryAlloc");
                return -1;
            }
            slots = grown;
            ClearSlots(slotCount, newCount);
            slotCount = capacity = newCount;
            return 0;
        }
        for (uint32_t i = slotCount; i-- > newCount;) {
            if (slots[i]) {
                slots[i] = nullptr;
                --usedCount;
            }
        }
        if (newCount == 0) {
            std::free(slots);
            slots = nullptr;
        } else if (T** shrunk = static_cast<T**>(std::realloc(slots, sizeof(T*) * newCount))) {
            slots = shrunk;
        }
        slotCount = capacity = newCount;
        return 0;
    }

    // Stores `element` in the first empty slot. A full table is the fatal
    // "ErrorArrayPtr" report; the handle's index is then kInvalidIndex.
    Handle Add(T* element)
    {
        if (usedCount >= slotCount) {
            TVK_REPORT("ErrorArrayPtr");
            return Handle{this, kInvalidIndex};
        }
        uint32_t index = 0;
        while (slots[index]) ++index;
        slots[index] = element;
        ++usedCount;
        return Handle{this, index};
    }

    // The element at `index`; an index out of range or an empty slot is the
    // fatal "ErrorArrayPtr" report (null without a facility).
    T* At(uint32_t index) const
    {
        T* element = GetSlot(index);
        if (!element) TVK_REPORT("ErrorArrayPtr");
        return element;
    }
    T* operator[](uint32_t index) const { return At(index); }

    bool IsUsed(uint32_t index) const
    {
        if (!CheckIndex(index)) return false;
        return slots[index] != nullptr;
    }

    // Stores `element`; a previous element is forgotten, not deleted.
    void Set(uint32_t index, T* element)
    {
        if (!CheckIndex(index)) return;
        if (!slots[index] && element)
            ++usedCount;
        else if (slots[index] && !element)
            --usedCount;
        slots[index] = element;
    }

    // Empties the slot and returns its element (null for an empty slot); the
    // caller deletes it.
    T* Detach(uint32_t index)
    {
        if (!CheckIndex(index)) return nullptr;
        T* element = slots[index];
        if (element) {
            slots[index] = nullptr;
            --usedCount;
        }
        return element;
    }
    T* Detach(const Handle& handle)
    {
        if (handle.array != this) {
            TVK_REPORT("ErrorArrayPtr");
            return nullptr;
        }
        return Detach(handle.index);
    }

    // The index a handle names; a handle of another table or out of range is
    // the fatal "ErrorArray" report (kInvalidIndex without a facility).
    uint32_t IndexOf(const Handle& handle) const
    {
        if (handle.array != this || handle.index >= slotCount) {
            TVK_REPORT("ErrorArray");
            return kInvalidIndex;
        }
        return handle.index;
    }

    Handle begin() { return Handle{this, NextUsed(0)}; }
    Handle end() { return Handle{this, slotCount}; }

    uint32_t GetSlotCount() const { return slotCount; }
    uint32_t GetCapacity() const { return capacity; }
    uint32_t GetUsedCount() const { return usedCount; }
    bool IsFull() const { return usedCount >= capacity; }

    // The slot's element, or null for an empty slot or an index out of range.
    T* GetSlot(uint32_t index) const { return index < slotCount ? slots[index] : nullptr; }
    // The first used slot from `index`, or the slot count.
    uint32_t NextUsed(uint32_t index) const
    {
        while (index < slotCount && !slots[index]) ++index;
        return index < slotCount ? index : slotCount;
    }

private:
    bool CheckIndex(uint32_t index) const
    {
        if (index < slotCount) return true;
        TVK_REPORT("ErrorArrayPtr");
        return false;
    }
    void ClearSlots(uint32_t from, uint32_t to)
    {
        for (uint32_t i = from; i < to; ++i) slots[i] = nullptr;
    }

    T** slots = nullptr;
    uint32_t slotCount = 0;
    uint32_t capacity = 0;
    uint32_t usedCount = 0;
};

}  // namespace tvk
