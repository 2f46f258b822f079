#pragma once
// The keyword table a record reader or writer of the animation data installs
// on its stream: ids 1..N in list order. Keywords travel by name in both the
// text and the binary form. The stream keeps pointers into the table, so
// tables are objects of static duration.
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace ZYMO {

template <int N>
class CKeywordSet {
public:
    explicit constexpr CKeywordSet(const char* const (&list)[N]) : names{}, ids{}, counters{}
    {
        for (int i = 0; i < N; ++i) {
            names[i] = list[i];
            ids[i] = i + 1;
        }
    }
    void Install(jrx::CLoadStream& stream) { stream.SetKeywords(names, ids, nullptr, counters, N); }
    void Install(jrx::CSaveStream& stream) { stream.SetKeywords(names, ids, nullptr, counters, N); }

private:
    const char* names[N];
    int ids[N];
    int counters[N];
};

}  // namespace ZYMO
