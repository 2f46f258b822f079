/*
 * Finds keyword entries over arrays the caller owns: names through an open-addressing hash, ids by
 * a linear scan. A name passes from IdOf to ProbeSlots, with the index built on the way if there
 * is none, and CountEntry then counts the use. Set must precede UseIndex, because it drops the
 * index in use. Lookups are const yet write the counters and the mutable index.
 */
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
    // A size of 0 makes the next lookup build afresh; the old index would answer with entries of
    // the previous names.
    index = {};
}

void CKeywordTable::UseIndex(const SKeywordIndex& prebuilt) { index = prebuilt; }

namespace {

// Probes from the slot the hash picks: the entry of the first slot whose
// words, length and `confirm` agree; -1 at an empty slot.
template <class Confirm>
int ProbeSlots(const SKeywordIndex& index, const SKeywordNameWords& words, size_t length, Confirm confirm)
{
    const size_t mask = index.size - 1;
    for (size_t slot = KeywordHash(words, length) >> index.shift;; slot = (slot + 1) & mask) {
        const SKeywordSlot& candidate = index.slots[slot];
        // XOR gives 0 for equal fields and OR keeps any difference, so one test covers all four.
        const uint64_t differ = (candidate.words[0] ^ words.first) | (candidate.words[1] ^ words.last) |
                                (candidate.words[2] ^ words.middle) | (candidate.length ^ length);
        if (differ == 0 && confirm(candidate.entry)) return candidate.entry;
        // At least half the slots are empty, so a miss always ends here.
        if (candidate.length == 0) return -1;
    }
}

}  // namespace

void CKeywordTable::BuildNameIndex() const
{
    // 20 names get 64 slots (16 and 32 are below 40) and shift 58. Assigning also clears old
    // slots, which the fill relies on.
    ownSlots.assign(KeywordSlotCount(count), SKeywordSlot{});
    const int shift = FillKeywordIndex(names, count, ownSlots.data(), ownSlots.size());
    index = {ownSlots.data(), ownSlots.size(), shift};
}

int CKeywordTable::IndexOfId(int id) const
{
    if (!ids) return -1;
    for (int i = 0; i < count; ++i) {
        // With duplicate ids the first entry wins, and only its counter rises.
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
    return ProbeSlots(index, KeywordNameWords(name, length), length, [](int) { return true; });
}

int CKeywordTable::EntryOfAny(const char* name, size_t length) const
{
    // Length 0 would match an empty slot, and slots keep lengths in 32 bits.
    if (length == 0 || length > UINT32_MAX || !names || !ids) return -1;
    if (!index.size) BuildNameIndex();
    if (length <= kKeywordInlineLength) return EntryOfShort(name, length);
    // The words hold the start, the middle and the end of a long name: equal
    // words leave the rest to compare.
    return ProbeSlots(index, KeywordNameWords(name, length), length,
                      [&](int entry) { return std::memcmp(names[entry], name, length) == 0; });
}

int CKeywordTable::CountId(int id) const { return IndexOfId(id) < 0 ? -1 : id; }

const char* CKeywordTable::NameOf(int id) const
{
    if (!names) return nullptr;
    const int entry = IndexOfId(id);
    return entry < 0 ? nullptr : names[entry];
}

}  // namespace jrx
