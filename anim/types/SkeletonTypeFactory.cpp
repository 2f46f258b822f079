/*
 * Keeps one list for the whole program that maps a kind name to the function making that skeleton
 * type. Every access goes through Table(), which builds the list on first use, so registering
 * works at any point of start-up. An entry pointer handed out by a lookup holds only until the
 * next registration or removal, since both may move the entries.
 */
#include "anim/types/SkeletonTypeFactory.h"

#include <algorithm>
#include <vector>

#include "anim/types/HumanoidSkeletonType.h"

namespace {

constexpr size_t kTableStep = 16;

std::vector<SSkeletonTypeFactoryEntry>& Table()
{
    static std::vector<SSkeletonTypeFactoryEntry> table = [] {
        std::vector<SSkeletonTypeFactoryEntry> entries;
        entries.reserve(kTableStep);
        entries.push_back({tvk::CString("HUMANOID_SKELETON_TYPE"), &CreateHumanoidSkeletonType});
        return entries;
    }();
    return table;
}

}  // namespace

void RegisterSkeletonTypeFactory(const char* name, SkeletonTypeFactory factory)
{
    if (FindSkeletonTypeFactory(name)) return;
    std::vector<SSkeletonTypeFactoryEntry>& table = Table();
    // Room grows in steps of 16: a full table of 16 entries gets space for 32.
    if (table.size() == table.capacity()) table.reserve(table.capacity() + kTableStep);
    table.push_back({tvk::CString(name), factory});
}

void UnregisterSkeletonTypeFactory(const char* name)
{
    std::vector<SSkeletonTypeFactoryEntry>& table = Table();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [name](const SSkeletonTypeFactoryEntry& e) { return e.name.Equals(name); });
    if (it != table.end()) table.erase(it);
    if (table.empty()) table.shrink_to_fit();
}

const SSkeletonTypeFactoryEntry* FindSkeletonTypeFactory(const char* name)
{
    for (const SSkeletonTypeFactoryEntry& entry : Table())
        if (entry.name.Equals(name)) return &entry;
    return nullptr;
}
