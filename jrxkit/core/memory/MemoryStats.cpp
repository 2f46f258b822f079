/*
 * Accumulates block and byte counts in rows keyed by name and prints them as text. Add and Merge
 * both search for the name before appending, which keeps names unique and rows in order of first
 * appearance. The search is linear, and names are compared only as far as a row can store them.
 */
#include "jrxkit/core/memory/MemoryStats.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "tvk/strings/String.h"

namespace {

// Rows are compared on the stored (possibly cut) form of the name, so a name
// that was too long still accumulates into one row.
bool IsStoredName(const char* stored, const char* name)
{
    return std::strncmp(stored, name, sizeof(CMemoryStats::SEntry::name) - 1) == 0;
}

CMemoryStats::SEntry MakeEntry(int32_t blocks, int32_t bytes, const char* name)
{
    CMemoryStats::SEntry entry{blocks, bytes, {}};
    // The entry starts zero-filled and at most 63 characters are copied, so the last byte stays 0
    // and terminates a cut name.
    std::strncpy(entry.name, name, sizeof(entry.name) - 1);
    return entry;
}

}  // namespace

const CMemoryStats::SEntry* CMemoryStats::Find(const char* name) const
{
    for (const SEntry& entry : entries) {
        if (IsStoredName(entry.name, name)) return &entry;
    }
    return nullptr;
}

CMemoryStats::SEntry* CMemoryStats::FindMutable(const char* name) { return const_cast<SEntry*>(Find(name)); }

void CMemoryStats::Add(int32_t bytes, const char* name, bool keepBlockCount)
{
    if (name == nullptr) name = "";
    if (SEntry* entry = FindMutable(name)) {
        entry->bytes += bytes;
        if (!keepBlockCount) entry->blocks += 1;
        return;
    }
    // The first block is counted even when `keepBlockCount` is set; the flag affects existing rows
    // only.
    entries.push_back(MakeEntry(1, bytes, name));
}

CMemoryStats& CMemoryStats::Merge(const CMemoryStats& other)
{
    if (&other == this) {
        for (SEntry& entry : entries) {
            entry.blocks *= 2;
            entry.bytes *= 2;
        }
        return *this;
    }
    for (const SEntry& row : other.entries) {
        if (SEntry* entry = FindMutable(row.name)) {
            entry->blocks += row.blocks;
            entry->bytes += row.bytes;
        } else {
            // May reallocate `entries`, so row pointers obtained earlier from Find are not valid
            // after a merge or an Add.
            entries.push_back(row);
        }
    }
    return *this;
}

void CMemoryStats::FormatReport(tvk::CString& text) const
{
    std::string report;
    char line[128];
    int64_t blocks = 0;
    int64_t bytes = 0;
    for (const SEntry& entry : entries) {
        // A row needs at most 106 bytes with a 63-character name and two 11-character numbers, so
        // `line` never cuts it.
        std::snprintf(line, sizeof(line), "%s: blocks: %i, bytes: %i\n", entry.name, entry.blocks, entry.bytes);
        report += line;
        blocks += entry.blocks;
        bytes += entry.bytes;
    }
    // The sums are printed as the 32-bit counts the rows hold.
    std::snprintf(line, sizeof(line), "Total: %i blocks, %i bytes", static_cast<int32_t>(blocks),
                  static_cast<int32_t>(bytes));
    report += line;
    text.Assign(report.c_str());
}
