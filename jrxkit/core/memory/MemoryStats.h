#pragma once
// The list that memory reports fill. Every reporting object adds one row for
// itself under its short class name and merges the lists of what it owns, so
// the application's report becomes a per-class summary of the whole engine.
#include <cstdint>
#include <vector>

namespace tvk {
class CString;
}

class CMemoryStats {
public:
    // One row of the summary. `name` holds at most 63 characters and is
    // always zero-terminated.
    struct SEntry {
        int32_t blocks;
        int32_t bytes;
        char name[64];
    };

    // Adds `bytes` to the row called `name` (case-sensitive); the row's block
    // count grows by 1 unless `keepBlockCount` is set. A new name appends a
    // row that starts at 1 block. Longer names are cut to 63 characters.
    void Add(int32_t bytes, const char* name, bool keepBlockCount = false);

    // Adds every row of `other`, in its order, to the row of the same name
    // here, appending a copy where none exists. Returns this list.
    CMemoryStats& Merge(const CMemoryStats& other);

    // Replaces `text` by one line "<name>: blocks: <n>, bytes: <n>" per row
    // in order, each ending in a line feed, then "Total: <n> blocks, <n>
    // bytes" with the sums (no line end).
    void FormatReport(tvk::CString& text) const;

    // Rows in the order their names first appeared.
    const std::vector<SEntry>& GetEntries() const { return entries; }
    // The row called `name`, or null.
    const SEntry* Find(const char* name) const;

private:
    SEntry* FindMutable(const char* name);

    std::vector<SEntry> entries;
};
