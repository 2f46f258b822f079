#pragma once
// A record's save text and loading a record from a text, for the tests of
// the battle's save records (flags 14 and 13, purpose mask 2).
#include <string>

#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace recordtest {

template <typename T>
std::string Saved(T& record, const char* name = "")
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    const int result = record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(name), jrx::kMDSGroup);
    std::string text(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    return result == 0 ? text : "failed " + std::to_string(result) + ": " + text;
}

template <typename T>
int Loaded(T& record, const std::string& text, const char* name = "")
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    return record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(name), jrx::kMDSGroup);
}

// `text` without carriage returns and indentation: one entry a line.
std::string Lines(const std::string& text);

}  // namespace recordtest
