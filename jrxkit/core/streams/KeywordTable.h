#pragma once
// The keyword table a format reader or writer installs in its load or save
// stream: parallel arrays of names, ids and use counters, owned by the
// caller and borrowed here. The spare pointer and word are stored and never
// read.
//
// Readers look up every token they meet by name, through an open-addressing
// hash of the table's names. A format's own table (SKeywordTable) builds that
// index once, with the table; a table put together at run time gets one on
// its first lookup after each Set.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace jrx {

// A slot of a name index. Names of up to kKeywordInlineLength bytes are
// decided by the slot alone (its words hold every byte, see
// KeywordNameWords), so a hit reads neither the name pointers nor the names;
// the rare longer name is compared in full once its words match.
inline constexpr std::size_t kKeywordInlineLength = 24;
struct alignas(32) SKeywordSlot {
    uint64_t words[3] = {};
    // 0 marks an empty slot: empty names are never looked up.
    uint32_t length = 0;
    int entry = -1;
};

// A built index: `size` slots, a power of two; a hash picks its first slot
// by its top bits (64 - `shift` of them).
struct SKeywordIndex {
    const SKeywordSlot* slots = nullptr;
    std::size_t size = 0;
    int shift = 0;
};

// The `Bytes` (4 or 8) bytes at `bytes` as a little-endian number, whatever
// the machine, so that an index built by the compiler matches the lookups.
template <std::size_t Bytes>
constexpr uint64_t KeywordLoad(const char* bytes)
{
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        std::conditional_t<Bytes == 8, uint64_t, uint32_t> value;
        std::memcpy(&value, bytes, Bytes);
        return value;
    }
    uint64_t value = 0;
    for (std::size_t k = 0; k < Bytes; ++k) value |= uint64_t(uint8_t(bytes[k])) << (8 * k);
    return value;
}

// A name of `length` (> 0) bytes as three words read from its start, its end
// and its middle, overlapping where the name is short: with the length they
// hold every byte of a name of up to 24 bytes, so equal words and lengths
// mean equal names, and each costs a few loads whatever its length. Only
// bytes of the name are read.
struct SKeywordNameWords {
    uint64_t first;
    uint64_t last;
    uint64_t middle;
};

constexpr SKeywordNameWords KeywordNameWords(const char* name, std::size_t length)
{
    if (length >= 8)
        return {KeywordLoad<8>(name), KeywordLoad<8>(name + length - 8),
                length > 16 ? KeywordLoad<8>(name + length / 2 - 4) : 0};
    if (length >= 4) return {KeywordLoad<4>(name) | KeywordLoad<4>(name + length - 4) << 32, 0, 0};
    const uint64_t bytes = uint64_t(uint8_t(name[0])) | uint64_t(uint8_t(name[length / 2])) << 8 |
                           uint64_t(uint8_t(name[length - 1])) << 16;
    return {bytes, 0, 0};
}

// Keywords of one format often share long prefixes and suffixes
// ("..._AND_FOCUSED" beside "..._AND_PRESSED"): every word counts. A reader
// waits for each lookup before it goes on, so the words are mixed side by
// side rather than one after the other; the top bits pick the slot.
constexpr uint64_t KeywordHash(const SKeywordNameWords& words, std::size_t length)
{
    return (words.first + length) * 0x9E3779B97F4A7C15ull ^ words.last * 0xC2B2AE3D27D4EB4Full ^
           words.middle * 0x165667B19E3779F9ull;
}

// The slots an index of `count` names has: at most half full, so that a miss
// ends after a probe or two.
constexpr std::size_t KeywordSlotCount(int count)
{
    std::size_t size = 16;
    while (size < std::size_t(count) * 2) size *= 2;
    return size;
}

constexpr bool SameKeywordName(const char* a, const char* b, std::size_t length)
{
    return std::char_traits<char>::length(a) == length && std::char_traits<char>::compare(a, b, length) == 0;
}

// Fills the `size` empty slots (KeywordSlotCount of `count`) with the names;
// the first of equal names is the one found. Empty and null names are left
// out. Returns the index's shift.
constexpr int FillKeywordIndex(const char* const* names, int count, SKeywordSlot* slots, std::size_t size)
{
    const int shift = 64 - std::countr_zero(size);
    for (int i = 0; i < count; ++i) {
        if (!names[i] || !*names[i]) continue;
        const std::size_t length = std::char_traits<char>::length(names[i]);
        const SKeywordNameWords words = KeywordNameWords(names[i], length);
        std::size_t slot = KeywordHash(words, length) >> shift;
        while (slots[slot].length != 0 && !SameKeywordName(names[slots[slot].entry], names[i], length))
            slot = (slot + 1) & (size - 1);
        if (slots[slot].length == 0) slots[slot] = {{words.first, words.last, words.middle}, uint32_t(length), i};
    }
    return shift;
}

// The keyword table of a format: `N` names (counted by the compiler from the
// list) with ids `firstId`, `firstId` + 1 ... in name order, use counters of
// its own and the index of its names, built with it. Streams keep pointers
// to its arrays, so a table must outlive every stream it is installed in;
// formats keep theirs for the whole program.
template <int N>
struct SKeywordTable {
    const char* names[N];
    int ids[N];
    int counters[N];
    std::array<SKeywordSlot, KeywordSlotCount(N)> slots;
    int slotShift;

    constexpr explicit SKeywordTable(const char* const (&list)[N], int firstId = 1)
        : names{}, ids{}, counters{}, slots{}, slotShift(0)
    {
        for (int i = 0; i < N; ++i) {
            names[i] = list[i];
            ids[i] = firstId + i;
        }
        slotShift = FillKeywordIndex(names, N, slots.data(), slots.size());
    }
    SKeywordIndex Index() const { return {slots.data(), slots.size(), slotShift}; }
    // Installs the table as SetKeywords does: binary streams store names.
    template <class Stream>
    void Install(Stream& stream)
    {
        stream.SetKeywords(names, ids, nullptr, counters, N);
        stream.UseKeywordIndex(Index());
    }
    // Installs the table as SetKeywordsEx does: binary streams store ids.
    template <class Stream>
    void InstallEx(Stream& stream)
    {
        stream.SetKeywordsEx(names, ids, nullptr, counters, N);
        stream.UseKeywordIndex(Index());
    }
};

class CKeywordTable {
public:
    // `useIds` is the Ex form: binary streams then store keywords as ids.
    void Set(const char* const* names, const int* ids, const void* spare, int* counters, int count, int spareWord,
             bool useIds);
    // Takes `index`, built over the names just Set (SKeywordTable's), instead
    // of building one on the first lookup.
    void UseIndex(const SKeywordIndex& index);
    bool UsesIds() const { return useIds; }

    // Each lookup that finds its keyword counts one use of it.
    // The id of `name` (compared byte-exactly), -1 when it is none of them.
    int IdOf(const char* name) const;
    // The entry (table index) of the `length` bytes at `name`, without
    // counting a use; -1 when they name no keyword.
    int EntryOf(const char* name, std::size_t length) const
    {
        // Nearly every token a reader looks up is short and meets a built
        // index: that path makes no calls.
        if (length - 1 < kKeywordInlineLength && index.size) return EntryOfShort(name, length);
        return EntryOfAny(name, length);
    }
    // Counts a use of `entry`, an index EntryOf gave, and answers its id.
    int CountEntry(int entry) const
    {
        if (counters) ++counters[entry];
        return ids[entry];
    }
    // `id` when it is one of the table's ids, else -1.
    int CountId(int id) const;
    // The name of `id`, null when it is none of them.
    const char* NameOf(int id) const;

private:
    int IndexOfId(int id) const;
    int EntryOfShort(const char* name, std::size_t length) const;
    int EntryOfAny(const char* name, std::size_t length) const;
    // The index of a table put together at run time, built on its first
    // lookup after Set.
    void BuildNameIndex() const;

    const char* const* names = nullptr;
    const int* ids = nullptr;
    const void* spare = nullptr;
    int* counters = nullptr;
    int count = 0;
    int spareWord = 0;
    bool useIds = false;
    // The index in use: a format's own, or `ownSlots`.
    mutable SKeywordIndex index;
    mutable std::vector<SKeywordSlot> ownSlots;
};

}  // namespace jrx
