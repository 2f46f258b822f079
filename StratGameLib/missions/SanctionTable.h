#pragma once
// How often each name (a tactical map, scene template or ground) was
// played: entries in the order they first appeared, as saves keep them,
// with a name index so a map choice over many candidates looks each name up
// in constant time.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SSanction {
    std::string name;
    int count = 0;
};

class CSanctionTable {
public:
    // Adds 1 to the entry of `name`, or appends it with count 1.
    void Add(const std::string& name);
    // The count of `name`, 0 when absent.
    int Get(std::string_view name) const;
    const std::vector<SSanction>& GetEntries() const { return entries; }

private:
    std::vector<SSanction> entries;
    // Hashes names and views alike, so lookups need no string.
    struct SNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, size_t, SNameHash, std::equal_to<>> index;  // name to position in entries
};
