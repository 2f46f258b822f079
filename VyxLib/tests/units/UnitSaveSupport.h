#pragma once
// Saving a unit to text and loading it back through the save scheme, in memory.
#include <string>

#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace unittest {

inline std::string SaveUnit(CVYXUnit& unit)
{
    jrx::CMemSaveStream stream(false);
    if (jrx::_MDSSave_ToStream(unit, &stream, jrx::kMDSGroup) != 0) return {};
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// Loads `text` into `unit`; the result of the record's loader.
inline int LoadUnit(CVYXUnit& unit, const std::string& text)
{
    vfstest::CMemoryFileSystem files;
    files.files["unit.txt"].assign(text.begin(), text.end());
    return jrx::_MDSLoad_FromFile(unit, &files, "unit.txt", jrx::kMDSGroup);
}

}  // namespace unittest
