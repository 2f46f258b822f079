#include "StratGameLib/missions/SanctionTable.h"

void CSanctionTable::Add(const std::string& name)
{
    const auto [found, added] = index.try_emplace(name, entries.size());
    if (added)
        entries.push_back({name, 1});
    else
        ++entries[found->second].count;
}

int CSanctionTable::Get(std::string_view name) const
{
    const auto found = index.find(name);
    return found == index.end() ? 0 : entries[found->second].count;
}
