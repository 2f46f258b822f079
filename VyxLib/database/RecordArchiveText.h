#pragma once
// A database record or table as the root of a text archive: what the
// database's writers put in a table file, and reading such a text back.
// Table files on disk go through CDatabaseTable::LoadFromFile; these are for
// texts already in memory (written tables, fixtures, fuzz inputs).
#include <string>
#include <string_view>

#include "VyxLib/database/DatabaseRecord.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace db {

// The text that `write(archive)` puts into a fresh text archive.
template <typename Write>
std::string ArchiveText(Write&& write)
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    write(archive);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// Writes `record` (a record or a table) as the root of a text archive into
// `text`; answers the record's writer's result.
template <typename Record>
int SaveRecordText(Record& record, std::string& text, int objectFlags = kDBObjectFlags)
{
    int result = 0;
    text = ArchiveText([&](jrx::CMDSArchive& archive) {
        result = record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), objectFlags);
    });
    return result;
}

// Reads `record` (a record or a table) as the root of the text archive in
// `text`; answers the record's reader's result.
template <typename Record>
int LoadRecordText(Record& record, std::string_view text, int objectFlags = kDBObjectFlags)
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    return record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), objectFlags);
}

}  // namespace db
