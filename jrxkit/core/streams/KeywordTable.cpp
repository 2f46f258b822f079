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

// A name of `length` (> 0) bytes as three words read from its start, its end
// and its middle, overlapping where the name is short: with the length they
// hold every byte of a name of up to 24 bytes, so equal words and lengths
// mean equal names, and each costs a few loads whatever its length. Only
// bytes of the name are read.
struct SNameWords {
    uint64_t first;
    uint64_t last;
    uint64_t middle;
};

SNameWords NameWords(const char* name, size_t length)
{
    if (length >= 8) return {Load8(name), Load8(name + length - 8), length > 16 ? Load8(name + length / 2 - 4) : 0};
    if (length >= 4) return {Load4(name) | Load4(name + length - 4) << 32, 0, 0};
    const uint64_t bytes = uint8_t(name[0]) | uint8_t(name[length / 2]) << 8 | uint8_t(name[length - 1]) << 16;
    return {bytes, 0, 0};
}

// Keywords of one format often share long prefixes and suffixes
// ("..._AND_FOCUSED" beside "..._AND_PRESSED"): every word counts. A reader
// waits for each lookup before it goes on, so the words are mixed side by
// side rather than one after the other; the top bits pick the slot.
uint64_t HashWords(const SNameWords& words, size_t length)
{
    return (words.first + length) * 0x9E3779B97F4A7C15ull ^ words.last * 0xC2B2AE3D27D4EB4Full ^
           words.middle * 0x165667B19E3779F9ull;
}

// Probes from the slot the hash picks: the entry of the first slot whose
// words, length and `confirm` agree; -1 at an empty slot.
template <class Slots, class Confirm>
int ProbeSlots(const Slots& slots, int shift, const SNameWords& words, size_t length, Confirm confirm)
{
    const size_t mask = slots.size() - 1;
    for (size_t slot = HashWords(words, length) >> shift;; slot = (slot + 1) & mask) {
        const auto& candidate = slots[slot];
        const uint64_t differ = (candidate.words[0] ^ words.first) | (candidate.words[1] ^ words.last) |
                                (candidate.words[2] ^ words.middle) | (candidate.length ^ length);
        if (differ == 0 && confirm(candidate.entry)) return candidate.entry;
        if (candidate.length == 0) return -1;
    }
}

}  // namespace

void CKeywordTable::BuildNameIndex() const
{
    // At most half full: a miss ends after a probe or two.
    size_t size = 16;
    int bits = 4;
    while (size < size_t(count) * 2) {
        size *= 2;
        ++bits;
    }
    slotShift = 64 - bits;
    nameSlots.assign(size, SNameSlot{});
    for (int i = 0; i < count; ++i) {
        if (!names[i] || !*names[i]) continue;
        const size_t length = std::strlen(names[i]);
        const SNameWords words = NameWords(names[i], length);
        size_t slot = HashWords(words, length) >> slotShift;
        while (nameSlots[slot].length != 0 && std::strcmp(names[nameSlots[slot].entry], names[i]) != 0)
            slot = (slot + 1) & (size - 1);
        if (nameSlots[slot].length == 0)
            nameSlots[slot] = {{words.first, words.last, words.middle}, uint32_t(length), i};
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

int CKeywordTable::EntryOfShort(const char* name, size_t length) const
{
    return ProbeSlots(nameSlots, slotShift, NameWords(name, length), length, [](int) { return true; });
}

int CKeywordTable::EntryOfAny(const char* name, size_t length) const
{
    if (length == 0 || length > UINT32_MAX || !names || !ids) return -1;
    if (nameSlots.empty()) BuildNameIndex();
    if (length <= kInlineLength) return EntryOfShort(name, length);
    // The words hold the start, the middle and the end of a long name: equal
    // words leave the rest to compare.
    return ProbeSlots(nameSlots, slotShift, NameWords(name, length), length,
                      [&](int entry) { return std::memcmp(names[entry], name, length) == 0; });
}

int CKeywordTable::CountId(int id) const { return IndexOfId(id) < 0 ? -1 : id; }

const char* CKeywordTable::NameOf(int id) const
{
    if (!names) return nullptr;
    const int index = IndexOfId(id);
    return index < 0 ? nullptr : names[index];
}

}  // namespace jrx
