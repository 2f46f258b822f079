#pragma once
// The named graphics of "Game/Configs/PGraphic.txt": graphic names to the
// file names of models and pictures, with the files of 27 fixed names kept
// ready after each load. A load that fails keeps the index and the kept file
// names as they were; lookups check that the index still names the record
// at its position.
#include <array>
#include <string>
#include <string_view>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/NameIndex.h"

// One named graphic ("SubPGraphic"). It has no id.
struct SubPGraphic {
    int index = -1;  // position in the table, not in the file
    std::string name;
    std::string file;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

class CPGraphicList : public db::CDatabaseTable<SubPGraphic, "PGraphic", CPGraphicList> {
public:
    static constexpr int kCachedFiles = 27;
    // The fixed graphic names whose files are kept, in the order of cachedFiles.
    static const char* const kCachedNames[kCachedFiles];

    // The list step: numbers the records, indexes their names (the first of
    // two equal names keeps it) and keeps the file of each fixed name.
    void OnLoaded(int objectFlags);

    // The file of the graphic named `name` (exactly, letter case counts), an
    // empty string when there is none. The reference stays valid until the
    // table is loaded again.
    const std::string& GetFile(std::string_view name) const;

    db::CNameIndex nameIndex;                           // filled after loading
    std::array<std::string, kCachedFiles> cachedFiles;  // empty until loaded; empty for a missing name
};
