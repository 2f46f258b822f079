/*
 * Decodes values, strings and keywords from a byte source that is either memory or a chunk reader.
 * Strings and keyword names go through a token buffer, wide strings through a second one, and
 * keyword ids through a remembered number, so that an unread item can be delivered again.
 * Fixed-size values are copied raw from the source. Reads advance one shared position, so callers
 * must ask for values in the order they were written.
 */
#include "jrxkit/core/streams/BinLoadStream.h"

#include <cstring>

namespace jrx {

CBinLoadStream::CBinLoadStream(const void* data, size_t length)
{
    source.SetMemory(static_cast<const char*>(data), length);
}

CBinLoadStream::CBinLoadStream(std::unique_ptr<CChunkReader> reader, const char* name) : fileName(name ? name : "")
{
    source.SetReader(std::move(reader));
}

CBinLoadStream::~CBinLoadStream() = default;

int CBinLoadStream::NextToken()
{
    // The unread flag is shared by narrow tokens, wide tokens and keyword ids. The read after
    // UnreadToken must therefore be of the same kind as the one undone, or it delivers an older
    // item.
    if (pushedBack) {
        pushedBack = false;
        return static_cast<int>(token.size());
    }
    token.clear();
    // Tells the end of the data (-1) from an empty string, which has a terminator to consume and
    // gives 0.
    if (!source.Refill()) return -1;
    // A string may span several chunks: each pass appends up to the zero or the chunk's end. For
    // the bytes 'a', 'b', 0, 'c', the first call gives "ab" and the second "c", since the end of
    // the data also closes a string.
    while (source.Refill()) {
        const unsigned char* const start = source.Cursor();
        const unsigned char* const e = source.End();
        const void* zero = std::memchr(start, 0, static_cast<size_t>(e - start));
        const unsigned char* stop = zero ? static_cast<const unsigned char*>(zero) : e;
        token.append(reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start));
        if (zero) {
            source.Advance(stop + 1);
            break;
        }
        source.Advance(e);
    }
    return static_cast<int>(token.size());
}

int CBinLoadStream::NextWideToken()
{
    if (pushedBack) {
        pushedBack = false;
        return static_cast<int>(wideToken.size());
    }
    wideToken.clear();
    unsigned char pair[2];
    if (source.Read(pair, 2) < 2) return -1;
    for (;;) {
        // Low byte first: the bytes 0x41, 0x00 give the unit 0x0041. The returned length counts
        // such units, not bytes.
        const char16_t unit = static_cast<char16_t>(pair[0] | pair[1] << 8);
        if (unit == 0) break;
        wideToken.push_back(unit);
        if (source.Read(pair, 2) < 2) break;
    }
    return static_cast<int>(wideToken.size());
}

bool CBinLoadStream::ReadRaw(void* value, size_t size, bool* failed)
{
    const bool ok = source.Read(value, size) == size;
    // Clears partly read bytes too, so callers such as ReadInt return 0 instead of an
    // uninitialised or half-filled value.
    if (!ok) std::memset(value, 0, size);
    if (failed) *failed = !ok;
    return ok;
}

const char* CBinLoadStream::ReadType(char* buffer, size_t capacity)
{
    if (NextToken() < 0) return nullptr;
    StoreTypeName(token.c_str());
    return Deliver(token, buffer, capacity);
}

// Skips two bytes without looking at them; the caller must know that a mark is there.
int CBinLoadStream::SkipByteOrderMark() { return static_cast<int>(source.Skip(2)); }

int CBinLoadStream::ReadKeyword(char* buffer, size_t capacity)
{
    if (!UsesKeywordIds()) {
        const int length = NextToken();
        Deliver(token, buffer, capacity);
        // An empty name gives -1, just like the end of the data.
        return length <= 0 ? -1 : FindKeyword(token.c_str());
    }
    if (pushedBack) {
        pushedBack = false;
    } else {
        int16_t id;
        if (!ReadRaw(&id, sizeof id, nullptr)) return -1;
        // Remembered so that an unread keyword can be answered again without touching the source.
        // In id mode the caller's buffer is not filled.
        lastId = id;
    }
    return CountKeywordId(lastId);
}

int CBinLoadStream::ReadKeywordW(char* buffer, size_t capacity)
{
    return UsesKeywordIds() ? ReadKeyword(buffer, capacity) : -1;
}

char CBinLoadStream::ReadChar()
{
    char value;
    ReadRaw(&value, sizeof value, nullptr);
    return value;
}

short CBinLoadStream::ReadShort(bool* failed)
{
    int16_t value;
    ReadRaw(&value, sizeof value, failed);
    return value;
}

int CBinLoadStream::ReadInt(bool* failed)
{
    int32_t value;
    ReadRaw(&value, sizeof value, failed);
    return value;
}

float CBinLoadStream::ReadFloat(bool* failed)
{
    float value;
    ReadRaw(&value, sizeof value, failed);
    return value;
}

bool CBinLoadStream::ReadBool()
{
    unsigned char value;
    // The explicit false matters: a failed read zeroes the byte, and 0 differs from the character
    // '0', so the test below would answer true.
    if (!ReadRaw(&value, sizeof value, nullptr)) return false;
    return value != '0';
}

const char* CBinLoadStream::ReadString(char* buffer, size_t capacity)
{
    // An empty string gives null as well, so the result alone does not tell it from the end of the
    // data.
    if (NextToken() <= 0) return nullptr;
    return Deliver(token, buffer, capacity);
}

const char* CBinLoadStream::ReadStringW(char*, size_t) { return nullptr; }

const char16_t* CBinLoadStream::ReadWString(char16_t* buffer, size_t capacity)
{
    if (NextWideToken() <= 0) return nullptr;
    return Deliver(wideToken, buffer, capacity);
}

bool CBinLoadStream::ReadMatrix(float* matrix) { return ReadValues(matrix, 16, sizeof(float)) == 16; }

int CBinLoadStream::ReadValues(void* values, int count, size_t size)
{
    if (count <= 0) return 0;
    // The division drops an incomplete last value: with 10 bytes left, asking for three 4-byte
    // values answers 2.
    return static_cast<int>(source.Read(values, static_cast<size_t>(count) * size) / size);
}

int CBinLoadStream::ReadFloats(float* values, int count) { return ReadValues(values, count, sizeof(float)); }

int CBinLoadStream::ReadInts(int* values, int count) { return ReadValues(values, count, sizeof(int32_t)); }

int CBinLoadStream::ReadShorts(short* values, int count) { return ReadValues(values, count, sizeof(int16_t)); }

int CBinLoadStream::ReadBytes(unsigned char* bytes, int count) { return ReadValues(bytes, count, 1); }

int CBinLoadStream::ReadMatrices(float* matrices, int count) { return ReadValues(matrices, count, 16 * sizeof(float)); }

int CBinLoadStream::SkipValues(int count, size_t size)
{
    if (count <= 0) return 0;
    const uint64_t bytes = static_cast<uint64_t>(count) * size;
    // All or nothing, unlike ReadValues: skipping three 4-byte values needs 12 bytes, and with 10
    // left the answer is 0.
    return source.Skip(bytes) == bytes ? count : 0;
}

int CBinLoadStream::SkipBytes(int count) { return SkipValues(count, 1); }

int CBinLoadStream::SkipInts(int count) { return SkipValues(count, sizeof(int32_t)); }

}  // namespace jrx
