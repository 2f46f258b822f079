#pragma once
// The text of a save entry, built and read in memory: a save renders every
// entry before the archive is made, and a load reads entries only from the
// bytes whose seal it has checked.
#include <functional>
#include <memory>
#include <string>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSArchive.h"

namespace jrx {
class CSaveStream;
}

// What `write` puts into a memory text save stream.
std::string WriteEntryText(const std::function<void(jrx::CSaveStream&)>& write);

// A text load stream over `text`, which must outlive it; null when none can
// be made. The text ends at its first zero byte.
std::unique_ptr<jrx::CLoadStream> ReadEntryText(const std::string& text);

// Writes the root record `object` (flags 14, group 2) into `text`: the
// record's result.
template <typename T>
int SaveRootToText(T& object, std::string& text)
{
    int result = 0;
    text = WriteEntryText(
        [&](jrx::CSaveStream& stream) { result = jrx::_MDSSave_ToStream(object, &stream, jrx::kMDSGroup); });
    return result;
}

// Reads the root record `object` (flags 13, group 2) from `text`: the
// record's result, -1 without a stream.
template <typename T>
int LoadRootFromText(T& object, const std::string& text)
{
    const std::unique_ptr<jrx::CLoadStream> stream = ReadEntryText(text);
    if (!stream) return -1;
    jrx::CMDSArchive archive(stream.get());
    return object.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup);
}
