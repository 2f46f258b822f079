/*
 * Encodes values in the form that the binary load stream decodes and passes them to a
 * buffered-by-none-of-this-class output object, which it owns. Single values and text use that
 * object's typed writes, while arrays and matrices go through one raw byte path.
 */
#include "jrxkit/core/streams/BinSaveStream.h"

#include <climits>
#include <cstring>

#include "tvk/streams/OutStream.h"
#include "tvk/strings/String.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

CBinSaveStream::CBinSaveStream(const char* name, tvk::CVirtualFileSystem* fileSystem, bool mode, bool answerFailures)
    : out(std::make_unique<tvk::CBinOutStream>(mode, fileSystem ? fileSystem : tvk::GetGlobalFileSystem(), name, false,
                                               answerFailures)),
      fileName(name ? name : "")
{
    SetFlags(true, mode);
}

CBinSaveStream::~CBinSaveStream() = default;

int CBinSaveStream::Close() { return out->Close(); }

void CBinSaveStream::WriteRaw(const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // WriteBytes takes an int count, so larger blocks go out in pieces of at most INT_MAX
        // bytes.
        const int piece = size > INT_MAX ? INT_MAX : static_cast<int>(size);
        out->WriteBytes(bytes, piece);
        bytes += piece;
        size -= static_cast<size_t>(piece);
    }
}

void CBinSaveStream::WriteHeader(const char* typeName)
{
    // The base class decides whether a header is due; otherwise the call writes nothing.
    if (!TakeHeaderTurn()) return;
    // For the type name "Scene" the text is "#!BIN#Scene#"; a null name gives "#!BIN##".
    const std::string header = std::string("#!BIN#") + (typeName ? typeName : "") + "#";
    out->WriteText(header.c_str());
}

void CBinSaveStream::WriteKeyword(int id)
{
    const char* name = FindKeywordName(id);
    // An id without a registered name is dropped even when ids are written, so nothing reaches the
    // output for it.
    if (!name) return;
    if (UsesKeywordIds())
        out->WriteShort(static_cast<int16_t>(id));
    else
        out->WriteText(name);
}

void CBinSaveStream::WriteChar(int value) { out->WriteByte(static_cast<uint8_t>(value)); }

void CBinSaveStream::WriteShort(short value) { out->WriteShort(value); }

void CBinSaveStream::WriteInt(int value) { out->WriteInt(value); }

void CBinSaveStream::WriteFloat(float value) { out->WriteFloat(value); }

// Written as a character, because the reader compares the byte with '0' and would take a raw 0 for
// true.
void CBinSaveStream::WriteBool(bool value) { out->WriteByte(value ? '1' : '0'); }

void CBinSaveStream::WriteString(const tvk::CString& value) { out->WriteText(value.CStr()); }

void CBinSaveStream::WriteQuoted(const char* text) { out->WriteText(text ? text : ""); }

void CBinSaveStream::WriteWString(const char16_t* text)
{
    out->WriteWideText(text ? text : u"");
    // The zero unit ends the string; the reader collects units until it meets one.
    out->WriteShort(0);
}

void CBinSaveStream::WriteMatrix(const float* matrix) { WriteRaw(matrix, 16 * sizeof(float)); }

void CBinSaveStream::WriteFloats(const float* values, int count)
{
    // The test also stops negative counts, which would become huge sizes in the cast to size_t.
    if (count > 0) WriteRaw(values, static_cast<size_t>(count) * sizeof(float));
}

void CBinSaveStream::WriteBytes(const unsigned char* bytes, int count)
{
    if (count > 0) WriteRaw(bytes, static_cast<size_t>(count));
}

void CBinSaveStream::WriteInts(const int* values, int count)
{
    if (count > 0) WriteRaw(values, static_cast<size_t>(count) * sizeof(int32_t));
}

void CBinSaveStream::WriteShorts(const short* values, int count)
{
    if (count > 0) WriteRaw(values, static_cast<size_t>(count) * sizeof(int16_t));
}

}  // namespace jrx
