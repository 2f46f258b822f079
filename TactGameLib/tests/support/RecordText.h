#pragma once
// A record written to text and read back from text, as a root (flags 14
// and 13, no field name) with the given objFlags.
#include <string>

#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace recordtest {

template <typename T>
std::string SaveText(T& record, int objFlags = jrx::kMDSGroup, int* result = nullptr)
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    const int code = record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), objFlags);
    if (result) *result = code;
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

template <typename T>
int LoadText(T& record, const std::string& text, int objFlags = jrx::kMDSGroup)
{
    jrx::CTextLoadStream stream(text.c_str(), text.size());
    jrx::CMDSArchive archive(&stream);
    return record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), objFlags);
}

}  // namespace recordtest
