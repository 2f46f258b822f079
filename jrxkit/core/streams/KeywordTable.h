#pragma once
// The keyword table a format reader or writer installs in its load or save
// stream: parallel arrays of names, ids and use counters, owned by the
// caller and borrowed here. The spare pointer and word are stored and never
// read.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jrx {

// The keyword table of a format: `N` names (counted by the compiler from the
// list) with ids `firstId`, `firstId` + 1 ... in name order and use counters
// of its own. Streams keep pointers to its arrays, so a table must outlive
// every stream it is installed in; formats keep theirs for the whole program.
template <int N>
struct SKeywordTable {
    const char* names[N];
    int ids[N];
    int counters[N];

    constexpr explicit SKeywordTable(const char* const (&list)[N], int firstId = 1) : names{}, ids{}, counters{}
    {
        for (int i = 0; i < N; ++i) {
            names[i] = list[i];
            ids[i] = firstId + i;
        }
    }
    // Installs the table as SetKeywords does: binary streams store names.
    template <class Stream>
    void Install(Stream& stream)
    {
        stream.SetKeywords(names, ids, nullptr, counters, N);
    }
    // Installs the table as SetKeywordsEx does: binary streams store ids.
    template <class Stream>
    void InstallEx(Stream& stream)
    {
        stream.SetKeywordsEx(names, ids, nullptr, counters, N);
    }
};

class CKeywordTable {
public:
    // `useIds` is the Ex form: binary streams then store keywords as ids.
    void Set(const char* const* names, const int* ids, const void* spare, int* counters, int count, int spareWord,
             bool useIds);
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
        if (length - 1 < kInlineLength && !nameSlots.empty()) return EntryOfShort(name, length);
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
    // Readers look up every token they meet: the first lookup after Set
    // builds an open-addressing hash of the names (the first of equal names
    // is the one found).
    void BuildNameIndex() const;

    // A slot of the name index. Names of up to kInlineLength bytes are
    // decided by the slot alone (its words hold every byte, see NameWords),
    // so a hit reads neither the name pointers nor the names; the rare longer
    // name is compared in full once its words match.
    static constexpr std::size_t kInlineLength = 24;
    struct alignas(32) SNameSlot {
        uint64_t words[3] = {};
        // 0 marks an empty slot: empty names are never looked up.
        uint32_t length = 0;
        int entry = -1;
    };

    const char* const* names = nullptr;
    const int* ids = nullptr;
    const void* spare = nullptr;
    int* counters = nullptr;
    int count = 0;
    int spareWord = 0;
    bool useIds = false;
    // A power of two long; a hash picks its first slot by its top bits.
    mutable std::vector<SNameSlot> nameSlots;
    mutable int slotShift = 0;
};

}  // namespace jrx
