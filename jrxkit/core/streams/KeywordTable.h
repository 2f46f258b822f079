#pragma once
// The keyword table a format reader or writer installs in its load or save
// stream: parallel arrays of names, ids and use counters, owned by the
// caller and borrowed here. The spare pointer and word are stored and never
// read.
#include <cstddef>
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
    // `id` when it is one of the table's ids, else -1.
    int CountId(int id) const;
    // The name of `id`, null when it is none of them.
    const char* NameOf(int id) const;

private:
    int IndexOfId(int id) const;
    // Readers look up every token they meet: the first lookup after Set
    // builds an open-addressing hash of the names (the first of equal names
    // is the one found).
    void BuildNameIndex() const;

    const char* const* names = nullptr;
    const int* ids = nullptr;
    const void* spare = nullptr;
    int* counters = nullptr;
    int count = 0;
    int spareWord = 0;
    bool useIds = false;
    // Entry index per slot, -1 for an empty slot; a power of two long.
    mutable std::vector<int> nameSlots;
    // The length of every name, by entry.
    mutable std::vector<std::size_t> nameLengths;
};

}  // namespace jrx
