#pragma once
// Saving a record (a unit, an item registry ...) to text and loading it back
// through the save scheme, in memory.
#include <string>

#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace unittest {

template <typename Record>
std::string SaveRecord(Record& record)
{
    jrx::CMemSaveStream stream(false);
    if (jrx::_MDSSave_ToStream(record, &stream, jrx::kMDSGroup) != 0) return {};
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// Loads `text` into `record`; the result of the record's loader.
template <typename Record>
int LoadRecord(Record& record, const std::string& text)
{
    vfstest::CMemoryFileSystem files;
    files.files["record.txt"].assign(text.begin(), text.end());
    return jrx::_MDSLoad_FromFile(record, &files, "record.txt", jrx::kMDSGroup);
}

}  // namespace unittest
