// Reads arbitrary bytes as one database record declaring a field of every
// kind, with records nested by pointer, by value and in lists, and as a
// table of such records; what loaded is copied, written and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/tests/database/EveryKindRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

template <typename Record>
int Load(Record& record, const char* data, size_t size)
{
    jrx::CTextLoadStream stream(data, size);
    jrx::CMDSArchive archive(&stream);
    return record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), db::kDBObjectFlags);
}

template <typename Record>
std::string Save(Record& record)
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), db::kDBObjectFlags);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* const text = reinterpret_cast<const char*>(data);
    dbtest::SEveryKind record;
    Load(record, text, size);
    const dbtest::SEveryKind copy = record;
    const std::string saved = Save(record);
    Load(record, saved.data(), saved.size());

    db::CDatabaseTable<dbtest::SEveryKind, "EveryKind"> table;
    table.list.push_back(copy);
    Load(table, text, size);
    return 0;
}
