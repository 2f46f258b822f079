#pragma once
// Reading a saved array of records into the planet's own elements in place:
// the territories and the borders are built once at start-up and pointed at
// (slots, borders, scenes), so a save may change them but never add or move
// one.
#include <cstddef>
#include <vector>

#include "jrxkit/core/streams/MDSItems.h"
#include "tvk/report/LogFacility.h"

// The n-th record of the array entry `name` is read into the n-th element
// by `load(element, inPlace)` (its record's result); records past the
// elements are read into a default-constructed scratch element (inPlace
// false) and dropped, with one report naming `what`. -6 at the first record
// that fails, else the container's result.
template <typename T, typename Load>
int LoadSavedInPlace(jrx::CMDSArchive& archive, jrx::SMDSName name, std::vector<T>& elements, const char* what,
                     Load load)
{
    int count = 0;
    if (const int result = jrx::mds::BeginContainer(archive, "_MDSLoad_ComplexVector", name, "ARRAY", count))
        return result;
    for (int i = 0; i < count; ++i) {
        T scratch;
        const bool inPlace = static_cast<size_t>(i) < elements.size();
        if (load(inPlace ? elements[static_cast<size_t>(i)] : scratch, inPlace) != 0) return -6;
    }
    if (static_cast<size_t>(count) > elements.size())
        tvk::LogPrintf("planet: a saved %s list holds %d, the planet %zu; the rest is skipped\n", what, count,
                       elements.size());
    archive.ReadToken();
    return 0;
}
