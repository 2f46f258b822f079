/*
 * Counts plays per name with a vector that holds the records and a hash index that holds their
 * positions in it. Entries are only appended between loads, so a stored position stays right. Only
 * the vector is saved; loading replaces it and builds the index anew.
 */
#include "StratGameLib/missions/SanctionTable.h"

// The position offered to the index is the size before the append, which is where the new entry
// will land: the third new name gets 2. When the name is known, the offer is ignored and the
// stored position is used.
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

int SSanction::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SSanction", fieldName, objFlags, jrx::MDSField("id", name),
                            jrx::MDSField("val", count));
}

// The entry carries a raw pointer to this table, which the two static callbacks cast back, so the
// table must outlive the entry's use.
jrx::SMDSEntry CSanctionTable::Field(const char* name) { return {name, this, &SaveEntries, &LoadEntries, true, true}; }

int CSanctionTable::SaveEntries(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* table, int groupMask,
                                bool clear)
{
    return jrx::MDSSaveValue(flags, archive, name, static_cast<CSanctionTable*>(table)->entries, groupMask, clear);
}

int CSanctionTable::LoadEntries(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* table, int groupMask,
                                bool clear)
{
    CSanctionTable& self = *static_cast<CSanctionTable*>(table);
    const int result = jrx::MDSLoadValue(flags, archive, name, self.entries, groupMask, clear);
    // The old positions describe the replaced entries, so the index is emptied and refilled
    // whatever result the load gave.
    self.index.clear();
    for (size_t i = 0; i < self.entries.size(); ++i) self.index.try_emplace(self.entries[i].name, i);
    return result;
}
