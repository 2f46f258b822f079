#pragma once
// A table of the game database and its file: the list record `Name` with
// the one field "ListOf" + `Name`, an array of `Element` records.
//
//   Name RECORD
//     ListOfName ARRAY count
//       Element RECORD ... END_OF_Element     (count times)
//     END_OF_ListOfName
//   END_OF_Name
//
// The list record is read order-tolerantly: entries of other fields around
// the list are skipped, a file without the list leaves the table as it was.
// `Lists` 2 declares the list field twice on the same vector (the first read
// clears, the second reads into the elements in order and appends the
// rest), so a file holding the list once or twice gives the same table;
// saving writes it that many times.
//
// The table's list step runs once the list record's fields are read (not
// when the load ended early with a code, not on saving). `Step` is one of
//   SNoListStep                       nothing;
//   SNumbered<&Element::member>       each record's member = its position
//                                     (SNumberedByIndex<Element>: `index`);
//   the table's own class, derived    its OnLoaded(int objectFlags), for
//   from this one (CRTP)              tables with members of their own:
//
//   class CEffectList : public db::CDatabaseTable<SubEffect, "Effect", CEffectList> {
//   public:
//       void OnLoaded(int objectFlags);  // numbers, then caches ...
//   };
#include <type_traits>
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace db {

struct SNoListStep {
    template <typename Table>
    static void Run(Table&, int)
    {}
};

// Sets `member` of every record to the record's position, 0 first.
template <typename Element>
void NumberRecords(std::vector<Element>& list, int Element::*member)
{
    for (size_t i = 0; i < list.size(); ++i) list[i].*member = static_cast<int>(i);
}

// The position of the first element of `list` whose `Member` equals `value`, -1 when none.
template <auto Member, typename Element, typename Value>
int FindFirstIndex(const std::vector<Element>& list, const Value& value)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].*Member == value) return static_cast<int>(i);
    return -1;
}

template <auto Member>
struct SNumbered {
    template <typename Table>
    static void Run(Table& table, int)
    {
        NumberRecords(table.list, Member);
    }
};

// The numbering of most tables: each record's `index`.
template <typename Element>
using SNumberedByIndex = SNumbered<&Element::index>;

template <typename Element, SFixedName Name, typename Step = SNoListStep, int Lists = 1>
class CDatabaseTable {
public:
    static_assert(Lists == 1 || Lists == 2);
    using ElementType = Element;
    using ListStep = Step;
    static constexpr const char* kName = Name.text;

    // The table's records in file order; a record's index is its position.
    std::vector<Element> list;

    // The record at `index`, null when the index is not below the number of
    // records (negative indices included).
    const Element* GetItem(int index) const
    {
        return static_cast<size_t>(static_cast<unsigned>(index)) < list.size() ? &list[static_cast<size_t>(index)]
                                                                               : nullptr;
    }
    // The record at `index`, which must be below the number of records.
    const Element& GetItemUnchecked(int index) const { return list[static_cast<size_t>(index)]; }
    // The position of the first record whose `Member` equals `value`, -1 when none.
    template <auto Member, typename Value>
    int FindIndexBy(const Value& value) const
    {
        return FindFirstIndex<Member>(list, value);
    }
    // The position of the first record whose "name" is exactly `name`, -1 when none.
    int FindIndex(const char* name) const { return FindIndexBy<&Element::name>(name); }
    // The first record whose "name" is exactly `name`, null when none.
    const Element* Find(const char* name) const { return GetItem(FindIndex(name)); }

    // The list record's serializer (flags and results of MDSArchive.h).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        if constexpr (Lists == 1)
            return DBRecord(this, flags, archive, Name.text, fieldName, objectFlags,
                            jrx::MDSField(kListName.text, list, true));
        else
            return DBRecord(this, flags, archive, Name.text, fieldName, objectFlags,
                            jrx::MDSField(kListName.text, list, true), jrx::MDSField(kListName.text, list, false));
    }

    // The list step, run by Serialize.
    void OnLoaded(int objectFlags)
    {
        if constexpr (std::is_base_of_v<CDatabaseTable, Step>) {
            static_assert(!std::is_same_v<decltype(&Step::OnLoaded), decltype(&CDatabaseTable::OnLoaded)>,
                          "a table class named as its own list step declares OnLoaded");
            static_cast<Step*>(this)->OnLoaded(objectFlags);
        } else {
            Step::Run(*this, objectFlags);
        }
    }

    // Reads the table from `path` of `fileSystem` (the global one when null):
    // the list record's result, -1 when the file cannot be opened.
    int LoadFromFile(tvk::CVirtualFileSystem* fileSystem, const tvk::CString& path, int objectFlags)
    {
        jrx::CMDSArchive archive(fileSystem, path.GetText(), 0);
        return Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), objectFlags);
    }

private:
    static constexpr auto kListName = ListOf(Name);
};

}  // namespace db
