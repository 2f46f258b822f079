/*
 * Turns what a callback writes into a string copied out of a memory stream, and opens a load
 * stream over such a string.
 */
#include "app/save/EntryText.h"

#include "jrxkit/core/streams/TextSaveStream.h"

std::string WriteEntryText(const std::function<void(jrx::CSaveStream&)>& write)
{
    jrx::CMemSaveStream stream(false);
    write(stream);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

std::unique_ptr<jrx::CLoadStream> ReadEntryText(const std::string& text)
{
    return std::unique_ptr<jrx::CLoadStream>(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
}
