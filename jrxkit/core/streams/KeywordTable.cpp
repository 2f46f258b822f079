#include "jrxkit/core/streams/KeywordTable.h"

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
    // Tables are searched for every keyword a reader meets; the first letter
    // rules out most entries without a call.
    for (int i = 0; i < count; ++i) {
        if (names[i] && names[i][0] == name[0] && std::strcmp(names[i], name) == 0) {
            if (counters) ++counters[i];
            return ids[i];
        }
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
