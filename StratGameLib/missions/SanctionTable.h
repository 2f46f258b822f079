#pragma once
// How often each name (a tactical map, scene template or ground) was
// played: entries in the order they first appeared, as saves keep them,
// with a name index so a map choice over many candidates looks each name up
// in constant time.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jrxkit/core/streams/MDSRecord.h"

// Saved record "SSanction": "id" (the name), "val" (the count).
struct SSanction {
    std::string name;
    int count = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CSanctionTable {
public:
    // Adds 1 to the entry of `name`, or appends it with count 1.
    void Add(const std::string& name);
    // The count of `name`, 0 when absent.
    int Get(std::string_view name) const;
    const std::vector<SSanction>& GetEntries() const { return entries; }
    // The field `name` of a record: the entries as a vector of records
    // "SSanction", emptied before loading; a name stored twice stays twice
    // and Get and Add find the first.
    jrx::SMDSEntry Field(const char* name);

private:
    static int SaveEntries(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* table, int groupMask,
                           bool clear);
    static int LoadEntries(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* table, int groupMask,
                           bool clear);

    std::vector<SSanction> entries;
    // Hashes names and views alike, so lookups need no string.
    struct SNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, size_t, SNameHash, std::equal_to<>> index;  // name to position in entries
};
