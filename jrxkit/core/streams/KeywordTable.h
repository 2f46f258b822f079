#pragma once
// The keyword table a format reader or writer installs in its load or save
// stream: parallel arrays of names, ids and use counters, owned by the
// caller and borrowed here. The spare pointer and word are stored and never
// read.
namespace jrx {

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

    const char* const* names = nullptr;
    const int* ids = nullptr;
    const void* spare = nullptr;
    int* counters = nullptr;
    int count = 0;
    int spareWord = 0;
    bool useIds = false;
};

}  // namespace jrx
