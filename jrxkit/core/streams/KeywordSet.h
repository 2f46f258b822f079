#pragma once
// A fixed keyword table of a format reader or writer: the names in id order
// (ids 1 to N) with their use counters, installed whole into a load or save
// stream. The streams keep pointers into it, so a set lives as long as the
// program (a namespace-scope object of the format's source file).
#include <array>

namespace jrx {

template <int N>
struct SKeywordSet {
    std::array<const char*, N> names;
    std::array<int, N> ids;
    std::array<int, N> counters;

    template <class... Names>
    constexpr explicit SKeywordSet(Names... keywordNames) : names{keywordNames...}, ids{}, counters{}
    {
        static_assert(sizeof...(Names) == N, "one name per keyword");
        for (int i = 0; i < N; ++i)
            ids[i] = i + 1;
    }

    // The text variant: binary streams store the keyword texts.
    template <class Stream>
    void Install(Stream& stream)
    {
        stream.SetKeywords(names.data(), ids.data(), nullptr, counters.data(), N);
    }
};

}  // namespace jrx
