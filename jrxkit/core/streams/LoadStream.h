#pragma once
// Keyword load streams: the reader of every keyword file of the engine and
// the game.
//
// A load stream turns a file of the virtual file system, or a text held in
// memory, into white-space separated tokens and converts them into keywords,
// numbers, booleans and strings. The text stream reads 8-bit or UTF-16 text
// (token grammar in TextLoadStream.h); the binary stream reads what the
// binary save stream writes. Callers use the same operations on both.
//
// Buffers: the token operations read into the stream's current-token buffer,
// which grows to any length, and return a pointer to it (valid until the next
// read). A caller that passes a buffer of its own gets the token copied into
// it, cut to `capacity` - 1 characters and terminated. Numbers read through
// the same buffer; their `failed` out-argument, when given, is set to true
// when no token could be read and to false otherwise.
//
// End of input: token reads give null, 0, false or -1 and keep doing so; the
// current token becomes empty. Every read that loops stops at the end: a
// loop over keywords asks EndOfInput about each -1 that ReadKeyword gives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "jrxkit/core/streams/KeywordTable.h"

namespace tvk {
class CString;
class CVirtualFileSystem;
}  // namespace tvk

namespace jrx {

class CLoadStream {
public:
    // A stream for the file `fileName` of `fileSystem` (the global file
    // system when null), or null when the file cannot be opened for reading.
    // The kind is picked from the first bytes: FF FE starts UTF-16 text;
    // "#!BIN" a binary stream; any other "#!" a text stream. Where a header
    // starts the file ("#!..." in 8-bit or UTF-16) it is consumed and kept as
    // the type name. The stream owns the file and closes it when deleted.
    static CLoadStream* CreateLoadStream(tvk::CVirtualFileSystem* fileSystem, const char* fileName);
    static CLoadStream* CreateLoadStream(tvk::CVirtualFileSystem* fileSystem, const tvk::CString& fileName);
    // A stream for the file as CreateLoadStream makes it, that goes on with
    // the file's last `bytesLeft` bytes, where a stream of the file with
    // that BytesLeft stopped: a reader that must close its stream for a while
    // (few streams can be open at once) takes up its file again. The header
    // lies behind and is not read again. Null when the file cannot be
    // opened or is shorter than `bytesLeft`.
    static CLoadStream* ReopenLoadStream(tvk::CVirtualFileSystem* fileSystem, const char* fileName, int64_t bytesLeft);
    // A stream for a file's `bytes` held in memory (shared, kept alive by
    // the stream), of the kind CreateLoadStream would make for that file
    // under the name `fileName`, going on with the last `bytesLeft` bytes
    // (all of them: from the start, header read). A reader that must close
    // its stream for a while takes its file up again without reading it
    // again. Null when `bytesLeft` is negative or more than the bytes, or
    // the stream pool is exhausted.
    static CLoadStream* CreateLoadStream(std::shared_ptr<const std::string> bytes, const char* fileName,
                                         int64_t bytesLeft);
    // A text stream reading the zero-terminated `text` in place: the text
    // must stay alive and unchanged while the stream is used. `length` is
    // ignored (the text runs to its terminator). No header detection, empty
    // file name. Null only when the stream pool is exhausted.
    static CLoadStream* CreateLoadStream(const char* text, int length);
    static CLoadStream* CreateLoadStream(const tvk::CString& text);

    virtual ~CLoadStream();
    CLoadStream(const CLoadStream&) = delete;
    CLoadStream& operator=(const CLoadStream&) = delete;

    // Installs the keyword table: parallel arrays of `count` names, ids and
    // use counters (incremented on each read of that keyword), not owned.
    // `spare` and `spareWord` are stored and never read. SetKeywordsEx also
    // switches binary streams to 16-bit keyword ids.
    void SetKeywords(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                     int spareWord = 0);
    void SetKeywordsEx(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                       int spareWord = 0);
    // Takes the prebuilt name index of the table just installed (a format's
    // SKeywordTable) for its lookups.
    void UseKeywordIndex(const SKeywordIndex& index) { keywords.UseIndex(index); }

    // The header token consumed by ReadType (for text "#!TXT#TYPE#"), or null.
    const char* GetTypeName() const { return hasTypeName ? typeName.c_str() : nullptr; }

    // Reads one token and keeps it as the type name. Null at the end.
    virtual const char* ReadType(char* buffer = nullptr, size_t capacity = 0) = 0;
    // Reads and drops 2 bytes; returns how many were read.
    virtual int SkipByteOrderMark() = 0;
    // The id of the keyword named by the next token (first match in table
    // order, exact bytes), counting its use; -1 at the end, for an empty
    // token or a name not in the table. Binary streams in id mode read a
    // 16-bit id instead.
    virtual int ReadKeyword(char* buffer = nullptr, size_t capacity = 0) = 0;
    // True when `id`, what the last ReadKeyword or ReadKeywordW gave, means
    // that the input ended rather than that the token named no keyword.
    // Every reader that loops over keywords stops on it. Binary streams that
    // read keywords as numbers keep the last text token, so their end shows
    // only as the end of the data.
    bool EndOfInput(int id) { return id == -1 && (!GetToken() || !*GetToken() || AtEnd()); }
    // As ReadKeyword from a UTF-16 token (narrowed to its low bytes). Binary:
    // ReadKeyword in id mode, else -1.
    virtual int ReadKeywordW(char* buffer = nullptr, size_t capacity = 0) = 0;
    // Text: the token's integer value cut to 8 bits; binary: one byte. 0 at
    // the end.
    virtual char ReadChar() = 0;
    virtual short ReadShort(bool* failed = nullptr) = 0;
    // Text: like atoi, clamped to the 32-bit range; binary: 4 bytes.
    virtual int ReadInt(bool* failed = nullptr) = 0;
    // The next token as 8-bit text; null at the end. Text: "" is a valid
    // empty string. Binary: an empty string reads as null.
    virtual const char* ReadString(char* buffer = nullptr, size_t capacity = 0) = 0;
    // Text: a UTF-16 token narrowed to its low bytes; binary: always null.
    virtual const char* ReadStringW(char* buffer = nullptr, size_t capacity = 0) = 0;
    // A UTF-16 token (text) or zero-terminated UTF-16 string (binary); null
    // at the end, and in binary for an empty string.
    virtual const char16_t* ReadWString(char16_t* buffer = nullptr, size_t capacity = 0) = 0;
    // Sixteen floats. Text lists the matrix transposed: the k-th value goes to
    // element k / 4 + 4 * (k % 4). Binary: 64 bytes in memory order. False
    // when the input ended first.
    virtual bool ReadMatrix(float* matrix) = 0;
    // Text: like atof (exact for float); binary: 4 bytes.
    virtual float ReadFloat(bool* failed = nullptr) = 0;
    // Text: true when the token starts with "T", "t" or "1"; binary: one byte,
    // true unless it is "0" or missing.
    virtual bool ReadBool() = 0;
    // Text: a number and a letter: "n" ("e") keeps it, "s" ("w") negates it,
    // anything else gives 0. Binary: 0.
    virtual float ReadLatitude() = 0;
    virtual float ReadLongitude() = 0;
    // The current 8-bit token: the last token read (or pushed back).
    virtual const char* GetToken() const = 0;
    // Read `count` values; return how many were read whole.
    virtual int ReadFloats(float* values, int count) = 0;
    virtual int ReadInts(int* values, int count) = 0;
    virtual int ReadShorts(short* values, int count) = 0;
    // Text: skips white space, then two hexadecimal digits per byte with no
    // separators. Binary: raw bytes. Returns the bytes read.
    virtual int ReadBytes(unsigned char* bytes, int count) = 0;
    virtual int ReadMatrices(float* matrices, int count) = 0;
    // Text: ReadBytes into nowhere, its result; binary: `count`, or 0 when
    // fewer bytes were left.
    virtual int SkipBytes(int count) = 0;
    // Text: how many of `count` ReadInt calls succeeded; binary as SkipBytes
    // with 4 * count bytes.
    virtual int SkipInts(int count) = 0;
    // The next token read returns the last one again (one level only).
    virtual void UnreadToken() = 0;
    // True when no byte of input is left (white space may remain while false).
    virtual bool AtEnd() = 0;
    // True when the last token read was a quoted string the input ended
    // inside (text streams read it as if closed); binary streams: false.
    virtual bool LastTokenCut() const { return false; }
    virtual int64_t BytesLeft() = 0;
    // The file name given at creation, empty for streams over memory.
    virtual const char* GetFileName() const = 0;
    // Text: the header token is read as UTF-16; binary: nothing.
    virtual void SetWide(bool wide) = 0;

    // Every load stream takes one of the five large blocks of the start-up
    // pool (tvk/alloc.h), so at most five exist at once; a sixth is the fatal
    // report "ErrorMemoryAlloc: %u\n", and without a log facility the
    // factories then give null. Deleting a stream returns its block.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* pointer) noexcept;

protected:
    CLoadStream() = default;

    // Looks `name` up, counting its use; -1 when absent or empty.
    int FindKeyword(const char* name) const;
    // FindKeyword for the current token, `length` bytes without a zero.
    // Readers often push a token back and read it again as a keyword, so
    // the entry found is kept until ForgetTokenKeyword: every change of
    // the current token must call it.
    int FindTokenKeyword(const char* token, size_t length)
    {
        if (tokenEntry == kEntryUnknown) tokenEntry = keywords.EntryOf(token, length);
        return tokenEntry < 0 ? -1 : keywords.CountEntry(tokenEntry);
    }
    void ForgetTokenKeyword() { tokenEntry = kEntryUnknown; }
    // Counts a use of `id`; -1 when the table does not hold it.
    int CountKeywordId(int id) const;
    bool UsesKeywordIds() const { return keywords.UsesIds(); }
    void StoreTypeName(const char* name);

    // Copies `token` into `buffer` (cut to `capacity` - 1) when a buffer is
    // given and returns the text the caller sees.
    static const char* Deliver(const std::string& token, char* buffer, size_t capacity);
    static const char16_t* Deliver(const std::u16string& token, char16_t* buffer, size_t capacity);

private:
    static constexpr int kEntryUnknown = -2;

    std::string typeName;
    bool hasTypeName = false;
    CKeywordTable keywords;
    // The keyword entry of the current token, -1 for none.
    int tokenEntry = kEntryUnknown;
};

}  // namespace jrx
