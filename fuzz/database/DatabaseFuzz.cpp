// Reads arbitrary bytes as a table file of the game database: as a table of
// weapon ammunitions with their firing modes, and as the Subrace table.
#include <cstddef>
#include <cstdint>

#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

template <typename Table>
void ReadTable(const uint8_t* data, size_t size)
{
    jrx::CTextLoadStream stream(reinterpret_cast<const char*>(data), size);
    jrx::CMDSArchive archive(&stream);
    Table table;
    table.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), db::kDBObjectFlags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadTable<db::CDatabaseTable<SubWeaponAmmo, "WeaponAmmo">>(data, size);
    ReadTable<CSubRaceList>(data, size);
    return 0;
}
