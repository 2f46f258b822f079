// Reads arbitrary bytes as one database record declaring a field of every
// kind, with records nested by pointer, by value and in lists, and as a
// table of such records; what loaded is copied, written and read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/tests/database/EveryKindRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    dbtest::SEveryKind record;
    db::LoadRecordText(record, input);
    const dbtest::SEveryKind copy = record;
    std::string saved;
    db::SaveRecordText(record, saved);
    db::LoadRecordText(record, saved);

    db::CDatabaseTable<dbtest::SEveryKind, "EveryKind"> table;
    table.list.push_back(copy);
    db::LoadRecordText(table, input);
    return 0;
}
