#include "jrxkit/core/streams/KeywordTable.h"

#include <algorithm>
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

// Readers hash every token they meet: the length and four sampled bytes
// (the terminator of a name of one byte) tell a format's keywords apart
// well enough, at a fixed cost however long the token.
uint32_t HashName(const char* name, size_t length)
{
    const size_t last = length > 0 ? length - 1 : 0;
    uint32_t hash = uint32_t(length);
    for (const size_t at : {size_t(0), std::min(length, size_t(1)), length / 2, last})
        hash = hash * 131u + uint8_t(name[at]);
    hash *= 0x9E3779B1u;
    return hash ^ (hash >> 16);
}

}  // namespace

void CKeywordTable::BuildNameIndex() const
{
    size_t size = 16;
    while (size < size_t(count) * 2) size *= 2;
    nameSlots.assign(size, -1);
    nameLengths.assign(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        if (!names[i]) continue;
        const size_t length = std::strlen(names[i]);
        nameLengths[size_t(i)] = length;
        size_t slot = HashName(names[i], length) & (size - 1);
        while (nameSlots[slot] >= 0 && std::strcmp(names[nameSlots[slot]], names[i]) != 0)
            slot = (slot + 1) & (size - 1);
        if (nameSlots[slot] < 0) nameSlots[slot] = i;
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
    if (!name || !*name || !names || !ids) return -1;
    if (nameSlots.empty()) BuildNameIndex();
    const size_t length = std::strlen(name);
    const size_t mask = nameSlots.size() - 1;
    for (size_t slot = HashName(name, length) & mask; nameSlots[slot] >= 0; slot = (slot + 1) & mask) {
        const int entry = nameSlots[slot];
        if (nameLengths[size_t(entry)] != length || std::memcmp(names[entry], name, length) != 0) continue;
        if (counters) ++counters[entry];
        return ids[entry];
    }
    return -1;
}

int CKeywordTable::CountId(int id) const { return IndexOfId(id) < 0 ? -1 : id; }

const char* CKeywordTable::NameOf(int id) const
{
    if (!names) return nullptr;
    const int index = IndexOfId(id);
    return index < 0 ? nullptr : names[index];
}

}  // namespace jrx
