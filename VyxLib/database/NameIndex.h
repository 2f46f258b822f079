#pragma once
// The name index of a table: each record's exact name (letter case counts)
// to its position, for tables whose records carry a std::string or
// tvk::CString `name`. Lookups take any string view without building a
// string; the answers are those of a walk from the first record.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tvk/strings/String.h"

namespace db {

struct SNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using CNameIndex = std::unordered_map<std::string, int, SNameHash, std::equal_to<>>;

// A record's name as the index compares it: its bytes up to the first zero.
inline std::string_view NameView(const std::string& name) { return name; }
inline std::string_view NameView(const tvk::CString& name) { return name.CStr(); }

// Empties `nameIndex`, then sets each record's index to its position and
// enters its name; of two equal names the first keeps it.
template <typename Record>
void IndexByName(std::vector<Record>& list, CNameIndex& nameIndex)
{
    nameIndex.clear();
    nameIndex.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].index = static_cast<int>(i);
        nameIndex.emplace(list[i].name, static_cast<int>(i));
    }
}

// Empties `nameIndex`, then enters each record's name with its position,
// leaving the records as they are; of two equal names the first keeps it.
template <typename Record>
void IndexNames(const std::vector<Record>& list, CNameIndex& nameIndex)
{
    nameIndex.clear();
    nameIndex.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) nameIndex.emplace(NameView(list[i].name), static_cast<int>(i));
}

// The position `nameIndex` gives for `name`, -1 when it gives none.
inline int FindIndexedPosition(const CNameIndex& nameIndex, std::string_view name)
{
    const auto found = nameIndex.find(name);
    return found == nameIndex.end() ? -1 : found->second;
}

// The record the index gives for `name`, null when it gives none or when the
// list no longer holds that name at that position (a load that failed after
// the index was built refills the list but not the index).
template <typename Record>
const Record* FindIndexed(const std::vector<Record>& list, const CNameIndex& nameIndex, std::string_view name)
{
    const auto found = nameIndex.find(name);
    if (found == nameIndex.end()) return nullptr;
    const size_t position = static_cast<size_t>(found->second);
    if (position >= list.size() || list[position].name != name) return nullptr;
    return &list[position];
}

}  // namespace db
