/*
 * Loads a source by opening its file as a stream that lives only for the read.
 */
#include "anim/sources/NamedAnimSource.h"

#include <memory>

#include "jrxkit/core/streams/LoadStream.h"

int CNamedAnimSource::LoadFromFile(const tvk::CString& path)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    if (!stream) return -1;
    // Set before Read, so it stays set even when Read fails.
    fileName = path;
    return Read(*stream);
}
