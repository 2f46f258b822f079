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
// With `kAfterLoad` the table's after-load step (STableAfterLoad, below) runs
// once the list is read. `Lists` 2 declares the list field twice on the same
// vector (the first read clears, the second reads into the elements in
// order and appends the rest), so a file holding the list once or twice
// gives the same table; saving writes it that many times.
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace db {

// The after-load step of the table of `Element` records (object flags);
// tables whose element records declare one specialise this.
template <typename Element>
struct STableAfterLoad {
    static void Run(std::vector<Element>&, int) {}
};

constexpr bool kAfterLoad = true;

template <typename Element, SFixedName Name, bool AfterLoad = false, int Lists = 1>
class CDatabaseTable {
public:
    static_assert(Lists == 1 || Lists == 2);
    using ElementType = Element;
    static constexpr const char* kName = Name.text;

    // The table's records in file order; a record's index is its position.
    std::vector<Element> list;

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

    void OnLoaded(int objectFlags)
    {
        if constexpr (AfterLoad) STableAfterLoad<Element>::Run(list, objectFlags);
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
