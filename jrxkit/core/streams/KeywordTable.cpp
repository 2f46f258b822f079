#include "jrxkit/core/streams/KeywordTable.h"

#include <cstdint>
#include <cstring>

namespace jrx {

void CKeywordTable::Set(const char* const* names_, const int* ids_, const void* spare_, int* counters_, int count_,
                        int spareWord_, bool useIds_)
{
    names = names_;
    ids = ids_;
    spare = spare_;
    counters = counters_;
    count = count_;
    spareWord = spareWord_;
    useIds = useIds_;
    nameSlots.clear();
}

namespace {

uint64_t Load8(const char* bytes)
{
    uint64_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

uint64_t Load4(const char* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// Readers hash every token they meet. Keywords of one format often share
// long prefixes and suffixes ("..._AND_FOCUSED" beside "..._AND_PRESSED"),
// so the hash reads whole words from the start, the middle and the end:
// every byte of a name of up to 24 bytes counts, at a fixed cost.
uint32_t HashName(const char* name, size_t length)
{
    uint64_t words = 0;
    if (length >= 8) {
        words = Load8(name) ^ Load8(name + length - 8) * 0xC2B2AE3D27D4EB4Full;
        if (length > 16) words ^= Load8(name + length / 2 - 4) * 0x165667B19E3779F9ull;
    } else if (length >= 4) {
        words = Load4(name) | Load4(name + length - 4) << 32;
    } else {
        for (size_t i = 0; i < length; ++i) words = words << 8 | uint8_t(name[i]);
    }
    const uint64_t mixed = (words ^ length) * 0x9E3779B97F4A7C15ull;
    return uint32_t(mixed >> 32) ^ uint32_t(mixed);
}

}  // namespace

void CKeywordTable::BuildNameIndex() const
{
    // At most half full: a miss ends after a probe or two, and the index
    // stays small enough to remain in the cache while a reader allocates.
    size_t size = 16;
    while (size < size_t(count) * 2) size *= 2;
    nameSlots.assign(size, SNameSlot{});
    for (int i = 0; i < count; ++i) {
        if (!names[i]) continue;
        const size_t length = std::strlen(names[i]);
        const uint32_t hash = HashName(names[i], length);
        size_t slot = hash & (size - 1);
        while (nameSlots[slot].entry >= 0 && std::strcmp(names[nameSlots[slot].entry], names[i]) != 0)
            slot = (slot + 1) & (size - 1);
        if (nameSlots[slot].entry < 0) nameSlots[slot] = {hash, uint32_t(length), i};
    }
}

int CKeywordTable::IndexOfId(int id) const
{
    if (!ids) return -1;
    for (int i = 0; i < count; ++i) {
        if (ids[i] == id) {
            if (counters) ++counters[i];
            return i;
        }
    }
    return -1;
}

int CKeywordTable::IdOf(const char* name) const
{
    if (!name) return -1;
    const int entry = EntryOf(name, std::strlen(name));
    return entry < 0 ? -1 : CountEntry(entry);
}

int CKeywordTable::EntryOf(const char* name, size_t length) const
{
    if (length == 0 || !names || !ids) return -1;
    if (nameSlots.empty()) BuildNameIndex();
    const uint32_t hash = HashName(name, length);
    const size_t mask = nameSlots.size() - 1;
    for (size_t slot = hash & mask; nameSlots[slot].entry >= 0; slot = (slot + 1) & mask) {
        const SNameSlot& candidate = nameSlots[slot];
        if (candidate.hash == hash && candidate.length == length &&
            std::memcmp(names[candidate.entry], name, length) == 0)
            return candidate.entry;
    }
    return -1;
}

int CKeywordTable::CountEntry(int entry) const
{
    if (counters) ++counters[entry];
    return ids[entry];
}

int CKeywordTable::CountId(int id) const { return IndexOfId(id) < 0 ? -1 : id; }

const char* CKeywordTable::NameOf(int id) const
{
    if (!names) return nullptr;
    const int index = IndexOfId(id);
    return index < 0 ? nullptr : names[index];
}

}  // namespace jrx
